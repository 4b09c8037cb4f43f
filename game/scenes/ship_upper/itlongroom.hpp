#pragma once
// The long room: the ship's party room between the cockpit, the machine room, the puppet
// theatre and the ladder up to the deck. Its controller plays Dadera's way out through the
// side door, lays the dark party table and sets up the red alarm after it, keeps the twins of
// the insane world and the table's dressing in step with the mind, and rolls the gift back
// when the room is left in the middle of the party. The rows are in itlongroom.cpp, the
// props in itlongroom_props.cpp, the hot spots in itlongroom_spots.cpp, the party in
// itlongroom_party*.cpp and party_flyers.cpp.
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/globals.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

struct obj_itlongsave : scene_controller {
  NYLA_OBJECT(obj_itlongsave, scene_controller)
  obj_itlongsave() : scene_controller(Rm::itlongroom) {}
  // The gift reminder: 0 at entry, 1 armed once the host's gift line has been pressed past,
  // 2 once it has been said again (once a visit).
  Real is_gugga = 0;
  Real is_nono = 0;  // 1 while the girl sits at the party table

  // The host's gift line pressed past: the first time a visit the screen comes back and the
  // reminder is armed.
  void gift_line_done();
  // The girl's question after the host ran out: the small host speaks a while later.
  void small_host_speaks_later();

  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;
  void fields(FieldVisitor& v) override;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;

 private:
  void wind_up_toy();
  void lay_the_dark_party();
  void red_alert();
  void remind_of_the_gift();
  void small_host_speaks();
  void machinery_on() const;
  void machinery_off() const;
  SoundId cog_ = kNone;  // the machinery's loop
};
obj_itlongsave* long_room();
// The girl sits at the party table: the doors, their buttons, the ladder and the switch rest.
bool girl_seated();

// The room is dark while its darkness exists.
bool long_room_dark();

// A door's pictures from shut to open, and the story global that says which it shows first.
struct DoorRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where the room places it
  Real Globals::*global = nullptr;
  std::vector<const char*> pictures{};
};

// A door's picture (`obj_itlong_frontD`, `obj_itlong_sideD`): it shows the door open or shut
// by its story global on creation, and plays its opening or closing when asked.
struct long_door : Instance {
  NYLA_OBJECT(long_door, Instance)
  Real spd = 3;  // frames between two pictures
  Real at = 0;   // which of its pictures shows
  Real way = 0;  // 1 opening, -1 closing, 0 at rest
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd, at, way)

  // The opening or the closing starts `frames` frames from now.
  void open_in(int frames);
  void close_in(int frames);
  bool shows_open() const;
  bool shows_closed() const;
  // Shows the closed picture at once.
  void shut();
};
// The front door (to the cockpit) and the side door (to the machine room).
long_door* front_door();
long_door* side_door();

// --- hot spots -------------------------------------------------------------------------

// The theatre's entrance leads there by this sequence of the controller.
inline constexpr const char* kToTheTheatre = "to the theatre";

// The states of a hot spot that answers otherwise in the dark: lit first, then dark.
int lit_or_dark();
// The look-at hot spots rest while the party is prepared.
bool not_preparing_party();

// A hot spot whose walk is for the sane world only: in the insane one a press only takes the
// eye marker away; its label shows only in the sane world, and a picture of it only there.
struct long_sane_spot : scene_spot {
  NYLA_OBJECT(long_sane_spot, scene_spot)
  void step() override;
  void press(Button b) override;
  bool shows_label() const override;
};

// The black cat dolls (`obj_itlong_cats`): silent after the party, no label while it is prepared.
struct long_cats : long_sane_spot {
  NYLA_OBJECT(long_cats, long_sane_spot)
  bool shows_label() const override;
};

// The party table (`obj_itlong_table`): a hot spot after the party, and the dressing of the
// table while the party is laid.
struct long_table : scene_spot {
  NYLA_OBJECT(long_table, scene_spot)
  Real party = 0;         // 1 while the party dressing shows
  SpriteId laid = kNone;  // the party table's picture
  void create() override;
  void draw() override;
  bool takes_press() const override;
  bool shows_label() const override;
  NYLA_FIELDS(party)
};
void lay_table(bool laid);

// The twins of the insane world: their first thought asks her pose twice.
struct long_twins : scene_spot {
  NYLA_OBJECT(long_twins, scene_spot)
  void alarm(int n) override;
  void answer() override;
};

// The twin key: picked up on a lit arrival, never there again once taken.
struct long_twin_key : scene_spot {
  NYLA_OBJECT(long_twin_key, scene_spot)
  void create() override;
  void alarm(int n) override;
  void answer() override;
};

// The ways out and the switch rest while the girl sits at the party table: no label, no
// eye, no arrival, no press.
struct long_way_spot : scene_spot {
  NYLA_OBJECT(long_way_spot, scene_spot)
  void step() override;
  void press(Button b) override;
};

// A door: it leads out while its picture shows it open, says it is shut while it shows it
// shut, and waits for the picture while it moves. Lit and open, a second press within the
// double-click window (`dbmax` frames) leaves at once, without waiting for the walk.
struct long_exit_door : long_way_spot {
  NYLA_OBJECT(long_exit_door, long_way_spot)
  void press(Button b) override;
  void answer() override;
  int state() const override;
  bool arrival_waits() const override;
};

// A door's button: it opens the door or shuts it, by the door's picture, where the story lets it.
struct long_door_button : long_way_spot {
  NYLA_OBJECT(long_door_button, long_way_spot)
  int state() const override;
  bool arrival_waits() const override;
  void alarm(int n) override;
  void answer() override;
};

// The ladder up to the deck, once the deck has been entered.
struct long_ladder : long_way_spot {
  NYLA_OBJECT(long_ladder, long_way_spot)
  int state() const override;
  void alarm(int n) override;
  void answer() override;
};

// The light switch (`obj_itlong_lajtswitch`): it darkens and lights the room, and at the
// party it lights the room for the surprise.
struct long_switch : long_way_spot {
  NYLA_OBJECT(long_switch, long_way_spot)
  Real lightOn = 0;  // 1 while the switch holds the room dark
  void create() override;
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(lightOn)
};

// The lamp's glow flickers from the blackout on (`obj_itlong_lamp`).
struct obj_itlong_lamp : Instance {
  NYLA_OBJECT(obj_itlong_lamp, Instance)
  Real lightPower = 0.6;
  Real fade_bade = -1;  // -1 steady, 0 rising, 1 sinking
  SpriteId glow = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  NYLA_FIELDS(lightPower, fade_bade)
  void flicker();
};

// The teddies in front of the table: shown by the party's dressing only.
struct party_teddy : picture {
  NYLA_OBJECT(party_teddy, picture)
  void create() override;
};

// Every green lamp light gives way to a red one.
void lights_turn_red();

// The darkness over the room (`obj_itlong_shadow`).
struct obj_itlong_shadow : Instance {
  NYLA_OBJECT(obj_itlong_shadow, Instance)
  void step() override;
  void draw() override;
  void cleanup() override;
};

// The insane world's four twins, switched by the controller.
void show_twins(bool shown);

}  // namespace nyla::game
