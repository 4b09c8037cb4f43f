#pragma once
// The cat objects. Exactly one draws the cat at a time; each plays its activity and then
// becomes the next one, keeping its place, scale and fields. They share the press on the
// cat and, all but the standing cat, the common step of `midnight_click`.
#include <array>
#include <initializer_list>

#include "engine/world/object_def.hpp"
#include "game/characters/blockers.hpp"

namespace nyla::game {

inline constexpr double kCatCode = -618;  // the cat's code in `clicked`

struct midnight_click : Instance {
  NYLA_OBJECT(midnight_click, Instance)
  Real size = 1;  // the scale the cat object was begun at
  Real spd = 2;   // frames between two picture frames
  void create() override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(size, spd)

 protected:
  // Takes the controller's `direction` when a facing is asked for.
  void face_as_asked();
  void face(double direction);
  void hover_label();
};

// The standing cat: stands, blinks, walks along the grid and asks for the next activity.
struct obj_midnight : midnight_click {
  NYLA_OBJECT(obj_midnight, midnight_click)
  Real walk = 0;    // 1 asks for a walk to be planned
  Real gogo = 1;    // 0 from the start of a walk until its arrival has been handled
  Real gogogo = 0;  // 0 for the first frames after creation: picture and facing left alone
  PathId walk_path = kNone;
  void create() override;
  void cleanup() override;
  void alarm(int n) override;
  void begin_step() override;
  void step() override;
  void end_step() override;
  NYLA_FIELDS(walk, gogo, gogogo)

 private:
  void plan_walk();
  void footsteps();
};

// What an activity's picture does, one move at a time; `frame` -1 is the last frame.
enum class CatMove {
  Done,     // the course is over
  Forward,  // plays up to `frame`
  Back,     // plays down to `frame`
  Jump,     // shows `frame`
  Rest,     // waits `pick` frames
  Fast,     // from now on one picture frame every frame
  Until,    // counts an arrival; once the count drawn at creation is reached goes on at `to`
  Again,    // goes on at move `to`
};
struct CatPick {
  int lo = 0, hi = 0;          // a whole number from lo to hi, both included
  std::array<int, 3> among{};  // or one of these (n of them)
  int n = 0;
  int draw() const;
};
constexpr CatPick range(int lo, int hi) { return {lo, hi, {}, 0}; }
constexpr CatPick among(std::initializer_list<int> v) {
  CatPick p;
  for (int x : v) p.among[static_cast<std::size_t>(p.n++)] = x;
  return p;
}
struct CatStep {
  CatMove move = CatMove::Done;
  int frame = -1;
  CatPick pick{};
  int to = 0;
};

// One activity object: its picture, its course, what it becomes and how it begins.
struct CatActivity {
  const char* object;
  const char* sprite;
  std::array<CatStep, 7> course;
  const char* next;                    // nullptr: holds its last frame until the controller replaces it
  bool frees = true;                   // stops any path and sets `catstoppedmoving` 1 when it begins
  bool faces = true;                   // has a facing step
  bool from_last = false;              // begins on its last frame
  bool plain = false;                  // no behaviour of its own: takes the controller's size
  void (*begin)(Instance&) = nullptr;  // more of its creation
  void (*end)(Instance&) = nullptr;    // runs when the course is done, before the change
};

struct cat_activity : midnight_click {
  NYLA_OBJECT(cat_activity, midnight_click)
  Real amount = 0, maxamount = 0;  // passes made and passes to make
  Real jumpx = 0;                  // how far a jump carries the cat (55 times its scale)
  void create() override;
  void alarm(int n) override;
  void begin_step() override;
  NYLA_FIELDS(amount, maxamount, jumpx)

 private:
  const CatActivity& def() const;
  void tick();
  std::size_t at_ = 0;  // the move under way
};

// The target every walk of the cat aims at; lives 3 frames.
struct obj_catpoint : Instance {
  NYLA_OBJECT(obj_catpoint, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};

// Sends the cat to walk to a point: the point she walks to, where it came to rest out of the
// blockers. With `hold` she stays there, held by the scene ("STATIST").
obj_catpoint& send_cat_to(double x, double y, bool hold);
// Where the cat waits outside the home for her climb up the plant rack.
inline constexpr double kRackPointX = 545, kRackPointY = 295;

// Marks where a jumping cat may not land (besides the path blockers).
struct grid_warent : grid_blocker {
  NYLA_OBJECT(grid_warent, grid_blocker)
};

// The cat objects the controller follows, in the order it looks for them.
std::span<const char* const> tracked_cat_objects();
// The activity objects, one a row.
std::span<const CatActivity> cat_activities();

}  // namespace nyla::game
