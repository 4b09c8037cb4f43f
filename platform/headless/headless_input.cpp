#include "platform/headless/headless_input.hpp"

namespace nyla {

namespace {

// The held state and its edges since the last frame. From copies, which the frame cannot
// alias, so that the compiler takes the whole array at once.
template <std::size_t N> void edges(const std::array<bool, N> want, std::array<bool, N>& was,
                                    std::array<bool, N>& down, std::array<bool, N>& pressed,
                                    std::array<bool, N>& released) {
  const std::array<bool, N> before = was;
  for (std::size_t i = 0; i < N; ++i) {
    pressed[i] = want[i] > before[i];  // down now, up before
    released[i] = want[i] < before[i];
  }
  down = want;
  was = want;
}

}  // namespace

void ScriptedInput::poll(InputFrame& f) {
  f.mouse_x = mouse_x_;
  f.mouse_y = mouse_y_;
  edges(want_, was_, f.down, f.pressed, f.released);
  edges(want_key_, was_key_, f.key_down, f.key_pressed, f.key_released);
  f.quit = quit_;
}

}  // namespace nyla
