#pragma once
// The dial lock of the deck's door: two arrows turn the dial, and each of the combination's
// five stages is so many presses on one of them in a row. A press on the other arrow while a
// stage is open spoils the entry until the reset; the whole combination turns the handle.
#include <array>
#include <span>

#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

inline constexpr int kLockStages = 5;
inline constexpr int kDialPositions = 32;

// A stage's state in the controller.
inline constexpr int kStageWaiting = -1, kStageOpen = 0, kStageEntered = 1, kStageSpoiled = -5;

enum class Arrow { Left, Right };
// One stage of the combination: the arrow that enters it and its presses.
struct LockStage {
  Arrow arrow;
  int presses;
};
std::span<const LockStage> lock_combination();

struct obj_lockysave : scene_controller {
  NYLA_OBJECT(obj_lockysave, scene_controller)
  obj_lockysave() : scene_controller(Rm::lockroom) {}
  std::array<Real, kLockStages> lock{};  // lock_1 to lock_5

  void create() override;
  void step() override;
  void fields(FieldVisitor& v) override;
  // Stage 1 open, the others waiting.
  void restart();
  bool spoiled() const;

 protected:
  void story_entry() override;
};

// Every part of the lock is a row (obj_locky_bg, obj_locky_lockbg, obj_locky_left,
// obj_locky_right, obj_locky_reset, obj_locky_handle): label 1 under the pointer, and a press
// that only the part on top takes (the dial under the arrows, the backdrop under all).
struct lock_part : Instance {
  NYLA_OBJECT(lock_part, Instance)
  void step() override;
  void press(Button b) override;
  // The press, once it is known to be this part's.
  virtual void pressed();
};

// An arrow: turns the dial and counts the stages it owns.
struct lock_arrow : lock_part {
  NYLA_OBJECT(lock_arrow, lock_part)
  std::array<Real, kLockStages> lCount{};  // lCount_1 to lCount_5: presses missing; -1 entered or not its own
  void create() override;
  void step() override;
  void global_release(Button b) override;
  void pressed() override;
  void fields(FieldVisitor& v) override;
  Arrow arrow() const;
  bool owns(int stage) const;
  void recount();
};

// The reset: spins the dial back to 0, then restarts the entry.
struct lock_reset : lock_part {
  NYLA_OBJECT(lock_reset, lock_part)
  void create() override;
  void alarm(int n) override;
  void pressed() override;
  // The dial is back at 0: the entry restarts next frame.
  void restart_soon();
};

// The dial: shows `lockturn` and spins it back while `reversin` is 1.
struct lock_dial : lock_part {
  NYLA_OBJECT(lock_dial, lock_part)
  void step() override;
};

// The handle rattles when pressed and turns by itself once the combination is in.
struct lock_handle : lock_part {
  NYLA_OBJECT(lock_handle, lock_part)
  CuePlayer turn;
  void alarm(int n) override;
  void open();
};

// The angle at which the dial shows each position, counterclockwise.
double dial_angle(int position);

}  // namespace nyla::game
