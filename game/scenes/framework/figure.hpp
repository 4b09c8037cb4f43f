#pragma once
// Figure chains: a figure plays its picture and, when the picture ends, becomes the next
// object of its chain, keeping its place, scale and fields. One class serves every figure
// that is only its row; a figure with behaviour of its own derives from `figure`.
#include "engine/world/object_def.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

struct FigureRow {
  const char* object = "";
  const char* sprite = "";
  double speed = 1;            // image_speed
  const char* next = nullptr;  // the object it becomes when the picture ends; nullptr: holds its last frame
  void (*on_end)(Instance& self) = nullptr;  // runs when the picture ends, before the change
  ObjectDefaults defaults{};
};

struct figure : Instance {
  NYLA_OBJECT(figure, Instance)
  void create() override;
  void animation_end() override;
};

}  // namespace nyla::game
