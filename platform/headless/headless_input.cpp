#include "platform/headless/headless_input.hpp"

namespace nyla {

void ScriptedInput::poll(InputFrame& f) {
  f.mouse_x = mouse_x_;
  f.mouse_y = mouse_y_;
  for (int b = 0; b < kButtonCount; ++b) {
    f.down[b] = want_[b];
    f.pressed[b] = want_[b] && !was_[b];
    f.released[b] = !want_[b] && was_[b];
    was_[b] = want_[b];
  }
  for (int k = 0; k < kKeyCount; ++k) {
    f.key_down[k] = want_key_[k];
    f.key_pressed[k] = want_key_[k] && !was_key_[k];
    f.key_released[k] = !want_key_[k] && was_key_[k];
    was_key_[k] = want_key_[k];
  }
  f.quit = quit_;
}

}  // namespace nyla
