#pragma once
// Pictures without behaviour of their own (a stain, a front piece, a shadow): one row each,
// placed by their room with placed_rows and switched or moved by the scene.
//   const PictureRow kPictures[] = {
//       {.object = "obj_up_olja1", .defaults = {.sprite = "spr_up_olja1", .depth = 9}, .x = 560, .y = 330},
//   };
//   NYLA_ROWS(picture, kPictures)
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct PictureRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where its room places it
  // On creation: the story's say on it (shown, hidden, gone); none: nothing.
  void (*on_create)(Instance& self) = nullptr;
};

struct picture : Instance {
  NYLA_OBJECT(picture, Instance)
  void create() override;
};

}  // namespace nyla::game
