#pragma once
// Figure chains: a figure plays its picture and, when the picture ends, becomes the next
// object of its chain, keeping its place, scale and fields. One class serves every figure
// that is only its row; a figure with behaviour of its own derives from `figure`.
//
//   const FigureRow kDeath[] = {
//       {.object = "obj_deadlee_enter", .sprite = "spr_deadlee_enter", .step_frames = 3,
//        .first_step = 2, .next = "obj_deadlee_moves"},
//       {.object = "obj_deadlee_moves", .sprite = "spr_deadlee_moves", .step_frames = 3,
//        .next = "obj_deadlee_moves"},  // an idle loop: it becomes itself again
//   };
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hotspot.hpp"

namespace nyla::game {

// How a stepped figure plays: once forward (or backward), or forward and then back down.
enum class Back {
  Never,
  AtOnce,      // from its last picture straight back down
  AfterAStep,  // its last picture holds one step more before it goes back
};

// What a stepped figure does as it steps on from one of its frames: a sound, an action.
struct FrameAct {
  int frame = 0;
  const char* sound = nullptr;  // played while sounds are on
  void (*act)(Instance& self) = nullptr;
};

struct FigureRow {
  const char* object = "";
  const char* sprite = "";  // its picture; "" takes its defaults' sprite
  double speed = 1;         // image_speed, where the runtime's animation plays it
  // Above 0: it steps one frame every step_frames frames instead (image_speed 0), the first
  // step `first_step` frames after its creation (0: step_frames); its end comes one step
  // after its last frame.
  int step_frames = 0;
  int first_step = 0;
  bool backward = false;       // from its last frame down to frame 0
  Back back = Back::Never;     // forward, then back down to frame 0
  bool ends_on_last = false;   // its end comes as it reaches its last picture, not a step later
  int top_hold = 0;            // Back::AfterAStep: frames more its last picture holds
  int end_hold = 0;            // frames it holds its end before on_end and next
  int (*hold)() = nullptr;     // the same, drawn anew each time
  int (*again)() = nullptr;    // a loop (next: itself): frames before it plays again, drawn anew
  const char* next = nullptr;  // the object it becomes when the picture ends; nullptr: holds its last frame
  void (*on_create)(Instance& self) = nullptr;  // after the row's settings
  void (*on_step)(Instance& self) = nullptr;    // a stepped figure: before each step of its picture
  void (*on_end)(Instance& self) = nullptr;     // runs when the picture ends, before the change
  ObjectDefaults defaults{};                    // an instance that becomes it keeps its depth
  double x = 0, y = 0;                          // where its room places it
  // Pictures played after its own, each from its first frame to its last (stepped figures).
  std::vector<const char*> then{};
  int plays = 1;                    // times through its pictures before its end
  DepthLine depth_line{};           // its depth against the girl's, every step
  std::vector<FrameAct> leaving{};  // stepped: as it steps on from these frames
  int holds_at = -1;                // the frame it holds at its end with nothing next; -1 its last
  void (*each_frame)(Instance& self) = nullptr;  // every frame it lives, stepped or not
  // Stepped: each picture of `then` goes on from the frame index reached instead of its first
  // frame (one shorter than that shows its last frame for a step).
  bool then_keeps_frame = false;
  // When one of its pictures has ended and another follows: `ended` 0 for its own, then 1, 2...
  // for those of `then` (the last one's end is on_end).
  void (*on_picture)(Instance& self, int ended) = nullptr;
};

struct figure : Instance {
  NYLA_OBJECT(figure, Instance)
  Real done = 0;       // 1 once its picture has ended and it holds (nothing next); 2 while its end holds
  Real returning = 0;  // 1 while it plays back down (Back)
  Real picture = 0;    // which of its pictures plays: 0 its own, then those of `then`
  Real pass = 0;       // times through its pictures so far
  void create() override;
  void alarm(int n) override;
  void step() override;
  void animation_end() override;
  NYLA_FIELDS(done, returning, picture, pass)

  // A figure with behaviour of its own may name its row itself and step otherwise than it.
  virtual const FigureRow* figure_row() const { return row<FigureRow>(); }
  virtual int step_frames() const;
  virtual bool backward() const;
  // Plays again from its first picture in its direction, the first step `first_step` frames on.
  void restart(int first_step);

 private:
  // At the end of a picture: the next picture, the next pass, or the figure's end.
  void picture_ended();
  void ended();
};

// The alarm a stepped figure plays on.
inline constexpr int kFigureStepAlarm = 0;

}  // namespace nyla::game
