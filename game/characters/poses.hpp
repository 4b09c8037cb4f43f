#pragma once
// The girl's poses. When she does not walk she is one of these objects: the idle pose, its
// variation, and a gesture or reaction for each pose flag of the tracker. Each plays its
// frames on its own timer and then holds, loops, or hands back to the walking girl or the
// idle pose; most holding poses end on the next free press.
#include "game/characters/girl.hpp"

namespace nyla::game {

struct PoseRow;

struct nyla_pose : nyla_girl {
  NYLA_OBJECT(nyla_pose, nyla_girl)
  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_press(Button b) override;
  void user_event(int n) override;

 protected:
  const PoseRow& row() const;
  virtual void frame_timer();
  void press_end(bool by_user_event);
  int course_ = 0;  // where a pose that plays forward and back, or rests, is in its course
};

#define NYLA_POSE_OBJECT(T)   \
  struct T : nyla_pose {      \
    NYLA_OBJECT(T, nyla_pose) \
  };
NYLA_POSE_OBJECT(obj_nyla_stand)
NYLA_POSE_OBJECT(obj_nyla_takepills)
NYLA_POSE_OBJECT(obj_nyla_pickup)
NYLA_POSE_OBJECT(obj_nyla_hello)
NYLA_POSE_OBJECT(obj_nyla_sad)
NYLA_POSE_OBJECT(obj_nyla_doorback)
NYLA_POSE_OBJECT(obj_nyla_doorside)
NYLA_POSE_OBJECT(obj_nyla_magskratt)
NYLA_POSE_OBJECT(obj_nyla_unsure)
NYLA_POSE_OBJECT(obj_nyla_gugga)
NYLA_POSE_OBJECT(obj_nyla_smile)
NYLA_POSE_OBJECT(obj_nyla_evil)
NYLA_POSE_OBJECT(obj_nyla_talknormal)
NYLA_POSE_OBJECT(obj_nyla_angry_stay)
NYLA_POSE_OBJECT(obj_nyla_bows)
NYLA_POSE_OBJECT(obj_nyla_scared)
NYLA_POSE_OBJECT(obj_nyla_wonder)
NYLA_POSE_OBJECT(obj_nyla_kick)
NYLA_POSE_OBJECT(obj_nyla_startled)
NYLA_POSE_OBJECT(obj_nyla_shun)
NYLA_POSE_OBJECT(obj_nyla_jump)
NYLA_POSE_OBJECT(obj_nyla_panicwake)
NYLA_POSE_OBJECT(obj_nyla_getup)
#undef NYLA_POSE_OBJECT

// The idle pose: blinks now and then, mirrors itself by its own direction, scales with
// depth, and plays its variation on a timer.
struct obj_nyla_blink : nyla_pose {
  NYLA_OBJECT(obj_nyla_blink, nyla_pose)
  void create() override;
  void begin_step() override;
  void alarm(int n) override;
  void step() override;
};

// The idle variation: a hair fix or a head turn, then idle again.
struct obj_nyla_headright : nyla_pose {
  NYLA_OBJECT(obj_nyla_headright, nyla_pose)
  void create() override;

 protected:
  void frame_timer() override;

 private:
  bool hair_ = false;
};

// Crying: up to frame 21, a rest, down to 17 and up again, endlessly.
struct obj_nyla_cry : nyla_pose {
  NYLA_OBJECT(obj_nyla_cry, nyla_pose)

 protected:
  void frame_timer() override;
};

// A bow that stops on frame 3.
struct obj_nyla_bowstay : nyla_pose {
  NYLA_OBJECT(obj_nyla_bowstay, nyla_pose)
  void create() override;

 protected:
  void frame_timer() override;
};

// Panic: loops until a held press after its first pass wakes her; the first pass ends
// insane mode and its effects.
struct obj_nyla_panic : nyla_pose {
  NYLA_OBJECT(obj_nyla_panic, nyla_pose)
  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_held(Button b) override;
  void user_event(int n) override;

 protected:
  void frame_timer() override;
};

}  // namespace nyla::game
