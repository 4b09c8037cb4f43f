#pragma once
#include <vector>

#include "engine/services/input.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace nyla {

class SdlDisplay;

// Mouse, keys, the gamepad's A button and the window's close button, from SDL's events.
class SdlInput final : public Input {
 public:
  explicit SdlInput(const SdlDisplay& display);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void poll(InputFrame& frame) override;

 private:
  void handle(const SDL_Event& e, InputFrame& frame);
  void open_controller(int device);

  const SdlDisplay& display_;
  double window_x_ = 0, window_y_ = 0;  // the pointer in window coordinates
  std::array<bool, kButtonCount> down_{};
  std::array<bool, kKeyCount> key_down_{};
  std::vector<SDL_GameController*> controllers_;
  int gamepad_held_ = 0;  // A buttons held over all pads
};

}  // namespace nyla
