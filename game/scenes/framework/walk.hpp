#pragma once
// Walks of a scene: one builder of open paths, and the walk that, at its end, becomes its
// next object (the girl again, or the figure that follows the walk).
#include <initializer_list>
#include <vector>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// A point of an open path; `speed` is the percent of the path's speed on the leg towards it.
struct PathPoint {
  double x, y, speed = 100;
};
// An open path of straight legs through the points (from the instance's own place first when
// `from_here`), started at `spd` pixels a frame; the instance keeps its id in `owned` and
// gives it back with release_path() (scene_walk does so itself).
void start_open_path(Instance& who, PathId& owned, std::initializer_list<PathPoint> points, double spd,
                     bool from_here = false);
void start_open_path(Instance& who, PathId& owned, const std::vector<PathPoint>& points, double spd,
                     bool from_here = false);

// One walk, one row: NYLA_ROWS(scene_walk, kWalks). Created where the walk begins, it walks
// the row's path and, at its end, gives way to `becomes` at its place.
//   {.object = "obj_deadlenyla_walk", .path = {{234, 358}}, .becomes = "obj_moose_nylaclimb1",
//    .becomes_at = {0, 8}}
struct WalkRow {
  const char* object = "";
  ObjectDefaults defaults{.sprite = "spr_nyla_walk"};
  double start_x = -1, start_y = -1;  // where it starts whatever its creation point; -1: there
  std::vector<PathPoint> path{};      // after its own place
  double path_speed = 4.5;
  double image_speed = 0.8;
  double scale = 0;        // its scale; 0: the room's depth scale for the girl
  double ends_at = 1;      // below 1: at this path position it stops, and ends a frame later
  double girl_faces = -1;  // the tracker's direction from its creation on; -1: left alone
  bool steps = false;      // her steps on dirt, pitched at random, while she walks
  const char* becomes = "obj_nyla_blink";
  PathPoint becomes_at{-1, -1};   // where `becomes` is created; -1: at the walk's end
  double becomes_scale = 0;       // 0: the room's depth scale
  bool becomes_mirrored = false;  // the girl's picture turned (her x scale below 0)
  double becomes_direction = 0;
  void (*on_create)(Instance& walk) = nullptr;
  void (*on_end)(Instance& next) = nullptr;  // on what it became (or on the walk, when nothing)
  double fade = 0;  // alpha it loses a frame from its start, down to 0 (it walks on unseen)
};

struct scene_walk : Instance {
  NYLA_OBJECT(scene_walk, Instance)
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void alarm(int n) override;
  void path_end() override;
  void room_end() override;
  void cleanup() override;

 private:
  void finish();
};

}  // namespace nyla::game
