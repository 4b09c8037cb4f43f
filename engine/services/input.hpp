#pragma once
#include <array>
#include <string_view>

namespace nyla {

enum class Key {
  Backspace,
  Enter,
  Escape,
  Space,
  Left,
  Right,
  Up,
  Down,
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);
// "backspace", "enter", "escape", "space", "left", "right", "up", "down", "0".."9"
std::string_view key_name(Key k);
bool key_from_name(std::string_view name, Key* out);

enum class Button { Left = 0, Right = 1 };
inline constexpr int kButtonCount = 2;

// What the player did since the last frame. The mouse is in interface coordinates
// (854 x 480, through the window's scaling); the engine adds the view for room coordinates.
struct InputFrame {
  double mouse_x = 0, mouse_y = 0;
  std::array<bool, kButtonCount> down{}, pressed{}, released{};
  std::array<bool, kKeyCount> key_down{}, key_pressed{}, key_released{};
  bool gamepad_pressed = false, gamepad_down = false;
  bool quit = false;  // the window's close button
};

class Input {
 public:
  virtual ~Input() = default;
  virtual void poll(InputFrame& frame) = 0;
};

}  // namespace nyla
