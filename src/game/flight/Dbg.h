#pragma once
// The flight controller's trace log: a single-instance component that accepts messages and writes
// nothing itself. Tools (the headless runner's --trace) may listen to what it is handed.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Dbg : public Component {
 public:
  QF_COMPONENT(Dbg)

  std::string LogFile = "log.txt";       ///< name of the log file (held, never opened)
  bool EchoToConsole = true;             ///< held, never read
  bool AddTimeStamp = true;              ///< held, never read
  std::ostream* OutputStream = nullptr;  ///< the open log file: never opened

  /// The registered instance; empty when none was registered or it has been destroyed.
  static Ref<Dbg> Singleton;
  static Dbg* Instance() { return Singleton.get(); }

  void describe(FieldVisitor& v) override;
  /// Registers this instance unless a live one is registered already.
  void earlyCreate() override;

  /// Accepts a message and does nothing.
  void Write(const std::string& message);
  /// Accepts a message; works with or without an instance. Forwarded to the listener, if any.
  static void Trace(std::string_view Message);

  /// Receives every traced message (one listener per process; empty function removes it).
  using Listener = std::function<void(std::string_view)>;
  static void setListener(Listener listener);
  /// Whether someone listens, so callers can skip building messages nobody reads.
  static bool hasListener();
};

}  // namespace qf
