#pragma once
// Named input axes and buttons ("Horizontal", "Boost", "Restart", ...), fed by pluggable sources
// (scripted for headless runs and tests; keyboard, pads and transmitters in the window).

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf {

/// One device or script that can drive axes and buttons.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Current value of an axis, -1..1 (0 when this source does not drive it).
  virtual float axis(const std::string& name) const = 0;
  /// Whether the button is held now.
  virtual bool button(const std::string& name) const = 0;
};

/// A source whose values are set by code: tests, the headless runner's --axis and input scripts.
class ScriptedInput final : public InputSource {
 public:
  void setAxis(const std::string& name, float value) { axes_[name] = value; }
  void setButton(const std::string& name, bool held) { buttons_[name] = held; }
  float axis(const std::string& name) const override;
  bool button(const std::string& name) const override;

 private:
  std::map<std::string, float> axes_;
  std::map<std::string, bool> buttons_;
};

class Input {
 public:
  /// The axes and buttons every scene may use.
  static const std::vector<std::string>& standardAxes();
  static const std::vector<std::string>& standardButtons();

  void addSource(std::shared_ptr<InputSource> source);
  void removeSource(const InputSource* source);

  /// Value of the axis: of all sources, the one with the largest magnitude.
  float getAxis(const std::string& name) const;
  /// Held now (any source).
  bool getButton(const std::string& name) const;
  /// Went down / up in this frame (between the last two beginFrame calls).
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;

  /// Held by any source at this moment (what the next beginFrame latches).
  bool getButtonLive(const std::string& name) const { return heldNow(name); }
  /// Latches button states for the new frame; the World calls it once at the start of a frame.
  void beginFrame();

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  bool heldNow(const std::string& name) const;
  std::vector<std::shared_ptr<InputSource>> sources_;
  std::map<std::string, ButtonState> buttons_;
};

}  // namespace qf
