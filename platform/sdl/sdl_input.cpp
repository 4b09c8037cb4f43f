/*
 * Turns SDL's event queue into one InputFrame per poll. handle records two kinds of state: presses
 * and releases go straight into the frame, while what is held stays in members that poll copies
 * out once the queue is empty. The pointer is kept in window coordinates and converted at the end
 * of each poll. Pads are opened at construction or when SDL announces them, and closed on removal
 * or destruction.
 */
#include "platform/sdl/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_display.hpp"

namespace nyla {

namespace {

// Physical keys, so the digit row works on every keyboard layout.
bool key_of(SDL_Scancode sc, Key* out) {
  struct Pair {
    SDL_Scancode sc;
    Key key;
  };
  static constexpr Pair kKeys[] = {
      {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_0, Key::D0},
      {SDL_SCANCODE_KP_0, Key::D0},
  };
  // The range test after this loop needs Key::D1 to Key::D9 to be consecutive: keypad 3 lies 2
  // past keypad 1 and becomes D1 + 2.
  for (const Pair& p : kKeys)
    if (p.sc == sc) return *out = p.key, true;
  // SDL orders 1..9 then 0, on the main row and the keypad alike.
  for (SDL_Scancode first : {SDL_SCANCODE_1, SDL_SCANCODE_KP_1})
    if (sc >= first && sc < first + 9)
      return *out = static_cast<Key>(static_cast<int>(Key::D1) + (sc - first)), true;
  return false;
}

bool button_of(Uint8 b, int* out) {
  if (b == SDL_BUTTON_LEFT) return *out = static_cast<int>(Button::Left), true;
  if (b == SDL_BUTTON_RIGHT) return *out = static_cast<int>(Button::Right), true;
  return false;
}

}  // namespace

SdlInput::SdlInput(const SdlDisplay& display) : display_(display) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_controller(i);
  // Gives the pointer a position before the first motion event arrives.
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  window_x_ = x, window_y_ = y;
}

SdlInput::~SdlInput() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::open_controller(int device) {
  if (!SDL_IsGameController(device)) return;
  SDL_GameController* c = SDL_GameControllerOpen(device);
  if (!c) return;
  // SDL announces the pads present at start again; opening one twice only counts it twice.
  if (std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end())
    SDL_GameControllerClose(c);
  else
    controllers_.push_back(c);
}

void SdlInput::handle(const SDL_Event& e, InputFrame& f) {
  int b = 0;
  Key k{};
  switch (e.type) {
    case SDL_QUIT: f.quit = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) f.quit = true;
      break;
    case SDL_MOUSEMOTION: window_x_ = e.motion.x, window_y_ = e.motion.y; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      window_x_ = e.button.x, window_y_ = e.button.y;
      // The position is taken even from a button the game does not use.
      if (!button_of(e.button.button, &b)) break;
      down_[b] = e.type == SDL_MOUSEBUTTONDOWN;
      (down_[b] ? f.pressed : f.released)[b] = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key reports one press.
      if (e.key.repeat || !key_of(e.key.keysym.scancode, &k)) break;
      key_down_[static_cast<int>(k)] = e.type == SDL_KEYDOWN;
      (e.type == SDL_KEYDOWN ? f.key_pressed : f.key_released)[static_cast<int>(k)] = true;
      break;
    // Here which is a device index; in the removal event below it is an instance id, hence the
    // different lookup.
    case SDL_CONTROLLERDEVICEADDED: open_controller(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          // erase invalidates the iterator, so the loop must be left at once.
          controllers_.erase(it);
          gamepad_held_ = 0;
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) ++gamepad_held_, f.gamepad_pressed = true;
      break;
    case SDL_CONTROLLERBUTTONUP:
      // Removing a pad zeroes the count for all pads, so a release can come later; at -1 the next
      // press would only bring it to 0 and not show as held.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) gamepad_held_ = std::max(0, gamepad_held_ - 1);
      break;
    default: break;
  }
}

// A tap that starts and ends between two polls shows as both pressed and released, with down
// false.
void SdlInput::poll(InputFrame& f) {
  f.pressed = {}, f.released = {}, f.key_pressed = {}, f.key_released = {};
  f.gamepad_pressed = false, f.quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, f);
  f.down = down_;
  f.key_down = key_down_;
  f.gamepad_down = gamepad_held_ > 0;
  display_.window_to_gui(window_x_, window_y_, &f.mouse_x, &f.mouse_y);
}

}  // namespace nyla
