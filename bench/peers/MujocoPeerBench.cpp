// The bare-Bullet benchmark body stepped in MuJoCo instead: same box, mass, inertia, height, ground
// contact, step and per-step body-frame force and torque, so the steps/s figures compare engines.

#include <benchmark/benchmark.h>
#include <mujoco/mujoco.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// MuJoCo's world is z-up by default; gravity along -y and a plane whose normal is +y keep Bullet's
// y-up axes, so the box sizes, inertia, force and torque carry over unchanged. Sliding friction is
// Bullet's product of the two bodies' default 0.5 (MuJoCo takes the larger of the two geoms').
constexpr std::string_view kModelXml = R"(<mujoco model="peer">
  <option timestep="0.001" gravity="0 -9.81 0"/>
  <default>
    <geom friction="0.25 0.005 0.0001"/>
  </default>
  <worldbody>
    <geom name="ground" type="plane" size="0 0 1" zaxis="0 1 0"/>
    <body name="drone" pos="0 20 0">
      <freejoint/>
      <inertial pos="0 0 0" mass="0.4" diaginertia="0.0012 0.0015 0.001"/>
      <geom type="box" size="0.125 0.03 0.125"/>
    </body>
  </worldbody>
</mujoco>)";

constexpr const char* kModelName = "peer.xml";

struct ModelDeleter {
  void operator()(mjModel* m) const { mj_deleteModel(m); }
};
struct DataDeleter {
  void operator()(mjData* d) const { mj_deleteData(d); }
};
struct VfsDeleter {
  void operator()(mjVFS* v) const {
    mj_deleteVFS(v);
    delete v;
  }
};

/// Compiles the model from memory: a VFS avoids a temporary file. Null on failure.
std::unique_ptr<mjModel, ModelDeleter> loadModel() {
  // mjVFS holds its name table inline (about 2 MB), too big for the stack.
  std::unique_ptr<mjVFS, VfsDeleter> vfs(new mjVFS);
  mj_defaultVFS(vfs.get());
  if (mj_makeEmptyFileVFS(vfs.get(), kModelName, static_cast<int>(kModelXml.size())) != 0) return nullptr;
  const int file = mj_findFileVFS(vfs.get(), kModelName);
  if (file < 0) return nullptr;
  std::memcpy(vfs->filedata[file], kModelXml.data(), kModelXml.size());
  char error[1000] = "";
  return std::unique_ptr<mjModel, ModelDeleter>(mj_loadXML(kModelName, vfs.get(), error, sizeof error));
}

void BM_MuJoCoPeer(benchmark::State& state) {
  const auto model = loadModel();
  if (!model) {
    state.SkipWithError("MuJoCo could not compile the peer model");
    return;
  }
  const std::unique_ptr<mjData, DataDeleter> data(mj_makeData(model.get()));
  if (!data) {
    state.SkipWithError("MuJoCo could not allocate the peer data");
    return;
  }
  const int body = mj_name2id(model.get(), mjOBJ_BODY, "drone");
  if (body < 0 || model->nq != 7) {
    state.SkipWithError("MuJoCo peer model has an unexpected layout");
    return;
  }
  // The torque flips sign every step, so the body wobbles in place instead of tumbling to the
  // ground: the whole run is flight, not resting contact.
  const mjtNum lift[3] = {0, 3.924, 0};
  mjtNum torque[3] = {0.0001, 0, -0.0002};
  mjtNum* pos = data->qpos;  // the free joint: position, then quaternion (w, x, y, z)
  const mjtNum* quat = data->qpos + 3;
  mjtNum* applied = data->xfrc_applied + 6 * body;  // world-frame force, then torque
  mjtNum start[7];
  mju_copy(start, pos, 7);
  for (auto _ : state) {
    // The quaternion in qpos is the current pose; xmat still holds the one before the last step.
    mju_rotVecQuat(applied, lift, quat);
    mju_rotVecQuat(applied + 3, torque, quat);
    mj_step(model.get(), data.get());
    for (mjtNum& t : torque) t = -t;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Position and orientation together: at hover a short run turns the body before it shifts it.
  mjtNum moved = 0;
  for (int i = 0; i < 7; ++i) moved += std::abs(pos[i] - start[i]);
  if (!std::isfinite(moved) || (state.iterations() > 0 && moved == 0))
    state.SkipWithError("MuJoCo peer body did not move");
}

BENCHMARK(BM_MuJoCoPeer);

}  // namespace
