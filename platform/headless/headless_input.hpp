#pragma once
#include "engine/services/input.hpp"

namespace nyla {

// Input that the harness scripts: it holds the state of the next frame and turns
// held buttons and keys into press / held / release edges.
class ScriptedInput : public Input {
 public:
  void poll(InputFrame& frame) override;
  void move(double gx, double gy) {
    mouse_x_ = gx;
    mouse_y_ = gy;
  }
  void button(Button b, bool down) { want_[static_cast<int>(b)] = down; }
  void key(Key k, bool down) { want_key_[static_cast<int>(k)] = down; }
  void quit() { quit_ = true; }
  double mouse_x() const { return mouse_x_; }
  double mouse_y() const { return mouse_y_; }

 private:
  double mouse_x_ = 0, mouse_y_ = 0;
  std::array<bool, kButtonCount> want_{}, was_{};
  std::array<bool, kKeyCount> want_key_{}, was_key_{};
  bool quit_ = false;
};

}  // namespace nyla
