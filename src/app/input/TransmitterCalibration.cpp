#include "app/input/TransmitterCalibration.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "core/prefs/PreferenceStore.h"

namespace qf::app {
namespace {

/// A -1..1 value as a bar with its number.
void valueBar(float v, float width = 150.f) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.2f", static_cast<double>(v));
  ImGui::ProgressBar((v + 1.f) * 0.5f, ImVec2(width, 0.f), text);
}

std::string axisName(int axis) {
  return axis < 0 ? std::string("none") : "axis " + std::to_string(axis);
}

/// A combo of "none" and 0..count-1; returns true when the choice changed.
bool indexCombo(const char* label, int& value, int count, const char* noun) {
  const std::string preview =
      value < 0 ? std::string("none") : std::string(noun) + " " + std::to_string(value);
  bool changed = false;
  if (ImGui::BeginCombo(label, preview.c_str())) {
    for (int i = -1; i < count; ++i) {
      const std::string item = i < 0 ? std::string("none") : std::string(noun) + " " + std::to_string(i);
      if (ImGui::Selectable(item.c_str(), value == i)) {
        changed = value != i;
        value = i;
      }
    }
    ImGui::EndCombo();
  }
  return changed;
}

}  // namespace

TransmitterCalibration::TransmitterCalibration(const Device& device, PreferenceStore& prefs)
    : prefs_(prefs),
      id_(device.id),
      session_(device.axisCount),
      draft_(device.profile),
      saved_(loadRcProfile(prefs, device.guid, device.axisCount)) {}

void TransmitterCalibration::update(Device& device) {
  session_.observe(device.raw);
  if (detecting_) {
    if (const auto found = session_.detect(device.raw)) {
      AxisBinding& b = draft_.binding(*detecting_);
      b.axis = found->axis;
      b.calibration.invert = found->towardsLow;
      detecting_.reset();
      session_.stopDetection();
    }
  }
  device.profile = session_.applyTo(draft_);
}

void TransmitterCalibration::revert(Device& device) {
  device.profile = draft_ = saved_;
  session_.restart();
  detecting_.reset();
  session_.stopDetection();
}

void TransmitterCalibration::draw(Device& device) {
  ImGui::TextWrapped(
      "1. Move every stick to all its ends, in full circles.  2. Let the sticks centre (the throttle may "
      "stay anywhere) and press Capture centre.  3. Check which axis is which; Detect asks you to move one "
      "stick.  4. Save.");
  drawAxes(device);
  ImGui::Separator();
  drawRoles(device);
  ImGui::Separator();
  drawButtons(device);
  ImGui::Separator();
  drawActions(device);
}

void TransmitterCalibration::drawAxes(const Device& device) {
  if (!ImGui::BeginTable("axes", 4, ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit)) return;
  ImGui::TableSetupColumn("Axis");
  ImGui::TableSetupColumn("Raw");
  ImGui::TableSetupColumn("Ends seen");
  ImGui::TableSetupColumn("Centre");
  ImGui::TableHeadersRow();
  for (int i = 0; i < device.axisCount && i < static_cast<int>(device.raw.size()); ++i) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::Text("%d", i);
    ImGui::TableNextColumn();
    valueBar(device.raw[static_cast<std::size_t>(i)]);
    ImGui::TableNextColumn();
    const auto lo = session_.low(i), hi = session_.high(i);
    if (lo && hi) {
      ImGui::Text("%+.2f .. %+.2f%s", static_cast<double>(*lo), static_cast<double>(*hi),
                  session_.travelled(i) ? "  ok" : "");
    } else {
      ImGui::TextDisabled("-");
    }
    ImGui::TableNextColumn();
    if (const auto c = session_.centre(i)) {
      ImGui::Text("%+.2f", static_cast<double>(*c));
    } else {
      ImGui::TextDisabled("-");
    }
  }
  ImGui::EndTable();
  if (ImGui::Button("Capture centre")) session_.captureCentre(device.raw);
  ImGui::SameLine();
  if (ImGui::Button("Start over")) session_.restart();
}

void TransmitterCalibration::drawRoles(const Device& device) {
  if (detecting_) {
    ImGui::TextColored(
        ImVec4(1.f, 0.85f, 0.3f, 1.f), "Move the %s stick %s now...", roleLabel(*detecting_),
        *detecting_ == StickRole::Throttle || *detecting_ == StickRole::Pitch ? "up" : "right");
    ImGui::SameLine();
    if (ImGui::SmallButton("Stop")) {
      detecting_.reset();
      session_.stopDetection();
    }
  }
  if (!ImGui::BeginTable("roles", 5, ImGuiTableFlags_SizingFixedFit)) return;
  const RcSticks out = device.profile.evaluate(device.raw);
  const float outputs[] = {out.throttle, out.yaw, out.pitch, out.roll};
  for (StickRole role : kStickRoles) {
    AxisBinding& b = draft_.binding(role);
    ImGui::PushID(static_cast<int>(role));
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(roleLabel(role));
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(90.f);
    indexCombo("##axis", b.axis, device.axisCount, "axis");
    ImGui::SameLine();
    if (ImGui::SmallButton("Detect")) {
      detecting_ = role;
      session_.startDetection(device.raw);
    }
    ImGui::TableNextColumn();
    ImGui::Checkbox("invert", &b.calibration.invert);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(110.f);
    ImGui::SliderFloat("##dz", &b.calibration.deadZone, 0.f, 0.25f, "dead zone %.2f");
    ImGui::TableNextColumn();
    valueBar(outputs[static_cast<int>(role)], 120.f);
    ImGui::PopID();
  }
  ImGui::EndTable();
}

void TransmitterCalibration::drawButtons(const Device& device) {
  ImGui::TextUnformatted("Switches:");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(110.f);
  indexCombo("Restart", draft_.restartButton, device.buttonCount, "button");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(110.f);
  indexCombo("CameraSwitch", draft_.cameraButton, device.buttonCount, "button");
  std::string held;
  for (int i = 0; i < device.buttonCount; ++i) {
    if (device.joystick && SDL_JoystickGetButton(device.joystick, i)) held += " " + std::to_string(i);
  }
  ImGui::Text("Buttons held now:%s", held.empty() ? " none" : held.c_str());
}

void TransmitterCalibration::drawActions(Device& device) {
  if (ImGui::Button("Save")) {
    saveRcProfile(prefs_, device.guid, device.profile);
    saved_ = draft_ = device.profile;
    device.savedProfile = true;
    session_.restart();
  }
  ImGui::SameLine();
  if (ImGui::Button("Revert")) revert(device);
  ImGui::SameLine();
  if (ImGui::Button("Defaults")) {
    draft_ = RcProfile::defaults(device.axisCount);
    session_.restart();
  }
  ImGui::SameLine();
  if (dirty(device)) {
    ImGui::TextColored(ImVec4(1.f, 0.6f, 0.3f, 1.f), "unsaved changes (flying with them now)");
  } else {
    ImGui::TextDisabled(device.savedProfile ? "saved" : "defaults, not saved yet");
  }
  const std::string summary = "throttle " + axisName(device.profile.binding(StickRole::Throttle).axis) +
                              ", yaw " + axisName(device.profile.binding(StickRole::Yaw).axis) + ", pitch " +
                              axisName(device.profile.binding(StickRole::Pitch).axis) + ", roll " +
                              axisName(device.profile.binding(StickRole::Roll).axis);
  ImGui::TextDisabled("%s", summary.c_str());
}

}  // namespace qf::app
