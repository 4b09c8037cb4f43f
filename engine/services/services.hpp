#pragma once
#include "engine/services/audio.hpp"
#include "engine/services/input.hpp"
#include "engine/services/renderer.hpp"
#include "engine/services/system.hpp"

namespace nyla {

// Every service the engine and the game call; app/ or the harness fills it in.
struct Services {
  Renderer* renderer = nullptr;
  Audio* audio = nullptr;
  Input* input = nullptr;
  ImageLoader* images = nullptr;
  Browser* browser = nullptr;
  Achievements* achievements = nullptr;
  MessageBox* message_box = nullptr;
  Display* display = nullptr;
  Clock* clock = nullptr;
};

}  // namespace nyla
