#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace qf {

float ScriptedInput::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

bool ScriptedInput::button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second;
}

const std::vector<std::string>& Input::standardAxes() {
  static const std::vector<std::string> names{"Horizontal", "Vertical", "Boost"};
  return names;
}

const std::vector<std::string>& Input::standardButtons() {
  static const std::vector<std::string> names{"Restart", "Cancel", "CameraSwitch", "BackToPad"};
  return names;
}

void Input::addSource(std::shared_ptr<InputSource> source) {
  if (source) sources_.push_back(std::move(source));
}

void Input::removeSource(const InputSource* source) {
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [source](const auto& s) { return s.get() == source; }),
      sources_.end());
}

float Input::getAxis(const std::string& name) const {
  float best = 0.f;
  for (const auto& s : sources_) {
    const float v = s->axis(name);
    if (std::abs(v) > std::abs(best)) best = v;
  }
  return best;
}

bool Input::heldNow(const std::string& name) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const auto& s) { return s->button(name); });
}

bool Input::getButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() ? it->second.held : heldNow(name);
}

bool Input::getButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool Input::getButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

void Input::beginFrame() {
  for (const auto& name : standardButtons()) buttons_.try_emplace(name);
  for (auto& [name, state] : buttons_) {
    const bool held = heldNow(name);
    state.down = held && !state.held;
    state.up = !held && state.held;
    state.held = held;
  }
}

}  // namespace qf
