#include "game/flight/Dbg.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

TEST(Dbg, TraceWithoutAnInstanceDoesNothing) {
  World w;
  EXPECT_EQ(Dbg::Instance(), nullptr);
  Dbg::Trace("nobody listens");
}

TEST(Dbg, SecondLiveInstanceIsRefusedOnceAndStaysUsable) {
  ScopedLogCapture log;
  World w;
  Dbg& first = w.createObject("A").addComponent<Dbg>();
  w.runPendingCreation();
  Dbg& second = w.createObject("B").addComponent<Dbg>();
  w.runPendingCreation();
  EXPECT_EQ(Dbg::Instance(), &first);
  EXPECT_EQ(log.sink().count(LogLevel::Error, "Multiple Dbg Singletons exist!"), 1);
  second.Write("still fine");
  EXPECT_EQ(first.LogFile, "log.txt");
  EXPECT_TRUE(first.EchoToConsole);
  EXPECT_TRUE(first.AddTimeStamp);
  EXPECT_EQ(first.OutputStream, nullptr);
}

TEST(Dbg, ALaterInstanceRegistersOnceTheFirstIsGone) {
  ScopedLogCapture log;
  World w;
  Dbg& first = w.createObject("A").addComponent<Dbg>();
  w.runPendingCreation();
  w.destroy(first.gameObject());
  Dbg& next = w.createObject("B").addComponent<Dbg>();
  w.runPendingCreation();
  EXPECT_EQ(Dbg::Instance(), &next);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST(Dbg, RegistersBeforeOrdinaryCreationSteps) {
  // A component created in the same scene that traces in its creation step sees the instance.
  struct Probe : Component {
    QF_COMPONENT(Probe)
    void create() override { sawInstance = Dbg::Instance() != nullptr; }
    bool sawInstance = false;
  };
  World w;
  Probe& probe = w.createObject("Probe").addComponent<Probe>();
  w.createObject("Log").addComponent<Dbg>();
  w.runPendingCreation();
  EXPECT_TRUE(probe.sawInstance);
}

}  // namespace
}  // namespace qf
