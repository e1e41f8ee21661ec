#include "app/input/StatusPanel.h"

#include <imgui.h>

namespace qf::app {
namespace {

std::string roleText(const RcProfile& p, StickRole role) {
  const AxisBinding& b = p.binding(role);
  std::string s = std::string(roleKey(role)) + " ";
  s += b.axis < 0 ? "-" : "axis " + std::to_string(b.axis);
  if (b.axis >= 0 && b.calibration.invert) s += " (inverted)";
  return s;
}

}  // namespace

std::string describeMapping(const Device& d) {
  if (d.kind == Device::Kind::Pad) {
    return "Mode 2: right stick pitch/roll, left stick yaw + throttle rate, right trigger throttle, left "
           "trigger boost, B restart, Y/Back camera, Start cancel";
  }
  std::string s;
  for (StickRole role : kStickRoles) s += (s.empty() ? "" : ", ") + roleText(d.profile, role);
  s += d.savedProfile ? " [calibrated]" : " [defaults, not calibrated]";
  return s;
}

void drawStatusPanel(const ConnectedDevices& devices, const StickOwners& owners, bool& openCalibration) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8.f, vp->WorkPos.y + 8.f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.6f);
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoCollapse;
  if (ImGui::Begin("Input (F1 hides, F2 calibrates)", nullptr, flags)) {
    ImGui::TextUnformatted("Keyboard: W/S throttle, A/D yaw, arrows pitch/roll, Shift boost");
    if (devices.all().empty()) ImGui::TextDisabled("No pad or joystick detected");
    for (const auto& d : devices.all()) {
      ImGui::Text("%s \"%s\"", d->kind == Device::Kind::Pad ? "Pad" : "Joystick", d->name.c_str());
      ImGui::TextDisabled("  %s, %d axes  %s", d->guid.c_str(), d->axisCount, describeMapping(*d).c_str());
    }
    ImGui::Text("Right stick: %s   Yaw: %s   Throttle: %s", owners.right.c_str(), owners.yaw.c_str(),
                owners.throttle.c_str());
    if (!owners.problem.empty())
      ImGui::TextColored(ImVec4(1.f, 0.5f, 0.4f, 1.f), "%s", owners.problem.c_str());
    if (ImGui::SmallButton("Calibrate...")) openCalibration = true;
  }
  ImGui::End();
}

}  // namespace qf::app
