#include "app/input/CalibrationWindow.h"

#include <imgui.h>

#include <algorithm>

#include <cstdio>
#include <string>

#include "core/prefs/PreferenceStore.h"

namespace qf::app {
namespace {

const char* const kPadAxisNames[] = {"left x",  "left y",       "right x",
                                     "right y", "left trigger", "right trigger"};

std::string deviceLabel(const Device& d) {
  return std::string(d.kind == Device::Kind::Pad ? "Pad: " : "Joystick: ") + d.name;
}

}  // namespace

void CalibrationWindow::setOpen(bool open) {
  if (!open && transmitter_) {
    if (Device* d = devices_.find(transmitter_->deviceId())) transmitter_->revert(*d);
  }
  if (!open) transmitter_.reset();
  open_ = open;
}

void CalibrationWindow::select(SDL_JoystickID id) {
  if (transmitter_ && transmitter_->deviceId() != id) {
    if (Device* d = devices_.find(transmitter_->deviceId())) transmitter_->revert(*d);
    transmitter_.reset();
  }
  selected_ = id;
}

void CalibrationWindow::update() {
  if (!open_) return;
  Device* d = devices_.find(selected_);
  if (!d && !devices_.all().empty()) d = devices_.all().front().get();
  if (!d) {
    transmitter_.reset();
    selected_ = -1;
    return;
  }
  select(d->id);
  if (d->kind != Device::Kind::Transmitter) {
    transmitter_.reset();
    return;
  }
  if (!transmitter_) transmitter_.emplace(*d, prefs_);
  transmitter_->update(*d);
}

void CalibrationWindow::draw() {
  if (!open_) return;
  // Inside the game window whatever its size: at most 620 x 520, centred when it opens, and held
  // inside the window (it can still be moved and resized within it).
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 room(std::max(vp->WorkSize.x - 16.f, 120.f), std::max(vp->WorkSize.y - 16.f, 80.f));
  ImGui::SetNextWindowSize(ImVec2(std::min(620.f, room.x), std::min(520.f, room.y)), ImGuiCond_Appearing);
  ImGui::SetNextWindowPos(
      ImVec2(vp->WorkPos.x + vp->WorkSize.x * 0.5f, vp->WorkPos.y + vp->WorkSize.y * 0.5f),
      ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.f, 0.f), room);
  bool open = true;
  if (ImGui::Begin("Controllers and calibration (F2)", &open)) {
    drawDeviceList();
    ImGui::Separator();
    if (Device* d = devices_.find(selected_)) drawDevice(*d);
  }
  keepInside();
  ImGui::End();
  if (!open) setOpen(false);
}

void CalibrationWindow::keepInside() {
  // A window moved or left past the edge (the game window shrank) is pulled back in.
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  const ImVec2 max(vp->WorkPos.x + vp->WorkSize.x - size.x, vp->WorkPos.y + vp->WorkSize.y - size.y);
  const ImVec2 fixed(std::clamp(pos.x, vp->WorkPos.x, std::max(vp->WorkPos.x, max.x)),
                     std::clamp(pos.y, vp->WorkPos.y, std::max(vp->WorkPos.y, max.y)));
  if (fixed.x != pos.x || fixed.y != pos.y) ImGui::SetWindowPos(fixed);
}

void CalibrationWindow::drawDeviceList() {
  if (devices_.all().empty()) {
    ImGui::TextWrapped(
        "No game pad or joystick detected. Plug one in; it is picked up at once. A transmitter must be in "
        "USB-joystick (HID) mode.");
  }
  for (const auto& d : devices_.all()) {
    if (ImGui::Selectable((deviceLabel(*d) + "##" + std::to_string(d->id)).c_str(), d->id == selected_)) {
      select(d->id);
    }
  }
  const char* file = SDL_GetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE);
  if (file && *file) {
    ImGui::TextDisabled("Pad mappings also from %s", file);
    ImGui::SameLine();
    if (ImGui::SmallButton("Reload")) reloaded_ = SDL_GameControllerAddMappingsFromFile(file);
    if (reloaded_ && *reloaded_ >= 0) {
      ImGui::SameLine();
      ImGui::TextDisabled("%d mappings read; replug a pad to use them", *reloaded_);
    } else if (reloaded_) {
      ImGui::SameLine();
      ImGui::TextDisabled("cannot read it: %s", SDL_GetError());
    }
  } else {
    ImGui::TextDisabled("Extra pad mappings: set SDL_GAMECONTROLLERCONFIG_FILE to a mapping file.");
  }
}

void CalibrationWindow::drawDevice(Device& d) {
  ImGui::Text("%s", d.name.c_str());
  ImGui::TextDisabled("GUID %s   %d axes, %d buttons", d.guid.c_str(), d.axisCount, d.buttonCount);
  if (d.kind == Device::Kind::Pad) {
    drawPad(d);
    return;
  }
  if (d.mappedByControllerDb) {
    if (ImGui::Button("Fly as a game pad (SDL mapping)")) {
      prefs_.deleteKey(asTransmitterKey(d.guid));
      transmitter_.reset();
      devices_.reopen(d.id);
      return;
    }
  }
  if (transmitter_ && transmitter_->deviceId() == d.id) transmitter_->draw(d);
}

void CalibrationWindow::drawPad(Device& d) {
  ImGui::TextWrapped("Mapping: %s", d.mapping.empty() ? "(none)" : d.mapping.c_str());
  ImGui::TextWrapped(
      "Mode 2: right stick pitch and roll; left stick x yaw, y moves the throttle (centred it stays); right "
      "trigger sets the throttle while pulled (let go: idle); left trigger boost.");
  for (std::size_t i = 0; i < d.raw.size() && i < std::size(kPadAxisNames); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", static_cast<double>(d.raw[i]));
    const bool trigger = i >= 4;
    ImGui::ProgressBar(trigger ? d.raw[i] : (d.raw[i] + 1.f) * 0.5f, ImVec2(150.f, 0.f), text);
    ImGui::SameLine();
    ImGui::TextUnformatted(kPadAxisNames[i]);
  }
  float deadZone = d.pad.deadZone();
  ImGui::SetNextItemWidth(200.f);
  if (ImGui::SliderFloat("dead zone", &deadZone, 0.f, 0.5f, "%.2f")) {
    d.pad.setDeadZone(deadZone);
    prefs_.setFloat(padDeadZoneKey(d.guid), d.pad.deadZone());
  }
  if (ImGui::Button("Fly its raw axes as a transmitter")) {
    prefs_.setInt(asTransmitterKey(d.guid), 1);
    devices_.reopen(d.id);
  }
}

}  // namespace qf::app
