#pragma once
// The scene kit's room controller: the room-controller pattern and what scene rooms share,
// each room told by one row: its scenery by world mode, its dust and ghosts, its pill-bottle
// rule, its actor variable, its sound loops and its named sequences. A room's controller
// derives from scene_controller, names its row in scene() and adds only its own story.
//
//   const SceneRow kPort{
//       .insane_only = {"obj_portghost_hair", kCurrentActor},
//       .ghost_alarm = 3,
//       .actors = {"obj_portluci_blink", "obj_portluci_talk"},
//       .sequences = {{.name = "door", .cues = {{.frame = 15, .act = ...}}}},
//   };
//
// One cue player per controller plays one sequence at a time, on kSequenceAlarm; anything in
// the room (a talk's effect, a hot spot, a figure) starts one by name with play_sequence().
#include <vector>

#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

enum class DustAt { None, BeforeLoad, AfterEntryWrites };
enum class BottleRule {
  Untouched,     // the room leaves the bottle to the interface (the ship and the way home)
  WhilePills,    // hidden while the girl does not hold her pills (`haspills` not 1)
  FromHandOver,  // hidden up to `secondplay` 13, shown from 14 on
};
// Stands in a scenery list for the object in the actor variable.
inline constexpr const char* kCurrentActor = "(the current actor)";

// A timed sequence of the room, started by its name.
struct Sequence {
  const char* name = "";
  std::vector<Cue> cues{};
};

struct SceneRow {
  // Activated while insane and deactivated while sane, or the reverse, as of every step; nothing
  // while a pill's change is under way.
  std::vector<const char*> insane_only{};
  std::vector<const char*> sane_only{};
  DustAt dust = DustAt::None;
  int ghost_alarm = -1;  // the ghost spawner's alarm; -1 none
  int ghost_first = 10;  // frames to its first check
  BottleRule bottle = BottleRule::Untouched;
  bool writes_cat_mode_first = false;  // `kisulin` 1 before the load, which replaces it
  // The actor variable follows the first of these that exists (the last in the list wins).
  std::vector<const char*> actors{};
  const char* actor_name = nullptr;  // the actor variable's name for scripts and tests
  double cat_turn = -1;              // alarm 1 after a frame turns the cat this way; -1: never armed
  std::vector<const char*> loops_stopped_at_end{};
  std::vector<Sequence> sequences{};
  // A song of the room's own: on entry, after the story's writes, it takes the music volume
  // at once and plays looped unless it already plays (coming back, it goes on).
  const char* song = nullptr;
};

// The alarm the controller's cue player runs on.
inline constexpr int kSequenceAlarm = 9;

struct scene_controller : room_controller {
  NYLA_OBJECT(scene_controller, room_controller)
  scene_controller() = default;
  // The object of the actor's current figure (0: none found yet).
  int actor = 0;
  CuePlayer cues;

  // Starts the row's sequence of that name (a running one is replaced); false if none.
  bool play(std::string_view sequence);
  // Gives the screen back (`hideall` 0, `movable` 1) in `frames` frames, as a talk's end does.
  void give_back(int frames = 2);

  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;
  void fields(FieldVisitor& v) override;

 protected:
  explicit scene_controller(Rm code, int chapter = 4) : room_controller(code, chapter) {}
  // A room that records itself without loading or saving on entry.
  scene_controller(Rm code, Entry entry) : room_controller(code, 4, entry) {}
  virtual const SceneRow& scene() const;
  // After the load (the room's story writes) and after the dust that follows them.
  void entry_writes() override;
  virtual void story_entry() {}
  // Each step while the world is settled: `insane` true while insane, false while sane.
  virtual void world_mode(bool insane) {}
  // Each step, last: the exit arrows the story has not opened yet.
  virtual void arrows() {}

 private:
  void switch_scenery();
  void follow_actor();
  void spawn_ghost();

  // The row's names as objects, found at creation (0 where the actor stands).
  std::vector<ObjectId> insane_ids_, sane_ids_, actor_ids_;
  // What the actor and the scenery were last settled for. Both hold while the world's census
  // and the actor stand still (and, for the scenery, the world's mode), so a step only looks
  // again when one of them moved.
  std::uint64_t followed_census_ = 0, switched_census_ = 0;
  int followed_actor_ = 0, switched_actor_ = 0;
  int switched_mode_ = -1;  // 0 sane, 1 insane, -1 not yet
};

// Starts a sequence of the current room's controller by name; false when it has none.
bool play_sequence(std::string_view name);
// The current room's scene controller, or nullptr.
scene_controller* scene_room();
// The current room's controller gives the screen back in `frames` frames; nothing without one.
void give_back_scene(int frames = 2);

// Every instance of the room's current actor gives way to `figure` at its place.
void actor_becomes(const char* figure);

// Alpha 1 shows an exit arrow and makes it pressable, 0 hides it.
void show_arrow(const char* arrow, bool shown);

}  // namespace nyla::game
