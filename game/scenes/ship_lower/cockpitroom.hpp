#pragma once
// The cockpit: its instruments and doors, the book on the floor, the bicycle Dadera pedals
// and the objects of the last hug.
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/globals.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

// --- the instruments -------------------------------------------------------------------

// A needle that spins up, holds, brakes to a stop and spins up again, each time its own way.
struct obj_cockpit_compil : Instance {
  NYLA_OBJECT(obj_cockpit_compil, Instance)
  Real rodirr = 0;   // 1 or -1 spinning up that way, 2 or -2 braking, 0 stopped
  Real spd = 0;      // degrees a frame now
  Real movespd = 0;  // its top turn this time
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(rodirr, spd, movespd)
};

// A pointer swinging between -35 and 35 degrees in uneven steps, resting at each end.
struct obj_cockpit_spiken : Instance {
  NYLA_OBJECT(obj_cockpit_spiken, Instance)
  Real gugalin = 0;  // 1 up, 2 down, 0 resting
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(gugalin)
};

// A small lever creeping between y 258 and 268.
struct obj_cockpit_tinyspak : Instance {
  NYLA_OBJECT(obj_cockpit_tinyspak, Instance)
  Real up = 0;  // 1 down the screen, -1 up, 0 before its first frame
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(up)
};

// A lever rocking between two points, each stroke at its own speed.
struct obj_cockpit_tspak : Instance {
  NYLA_OBJECT(obj_cockpit_tspak, Instance)
  Real spd = 0;   // pixels a frame of this stroke
  Real gogo = 0;  // 1 from a stroke's end until the next one runs
  PathId spakpath = kNone;
  void create() override;
  void alarm(int n) override;
  void path_end() override;
  void cleanup() override;
  NYLA_FIELDS(spd, gogo)
};

// A light pulsing between two alphas; the green lights and the red alert's light are rows.
struct LightRow {
  const char* object = "";
  double moves_to_x = -1, moves_to_y = -1;  // where it goes on creation; -1 stays
  double start_alpha = -1;                  // -1 keeps its own
  double top = 1, bottom = 0, step = 0.01;
  int first_after = 1;       // frames before its first rise
  std::vector<int> spans{};  // frames of one rise or fall, one picked each time
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};
struct pulsing_light : Instance {
  NYLA_OBJECT(pulsing_light, Instance)
  Real fadeup = 0, fadedown = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fadeup, fadedown)

 private:
  int span() const;
};

// A bulb that dims and brightens again by uneven steps.
struct obj_cockpit_bulb : Instance {
  NYLA_OBJECT(obj_cockpit_bulb, Instance)
  Real fade = 0;  // 0 steady, 1 dimming, -1 brightening
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fade)
};

// A television whose noise runs at an uneven speed.
struct obj_cockpit_tvflim : Instance {
  NYLA_OBJECT(obj_cockpit_tvflim, Instance)
  void create() override;
  void alarm(int n) override;
};

struct obj_cockpit_spiral : Instance {
  NYLA_OBJECT(obj_cockpit_spiral, Instance)
  void create() override;
};

// The gramophone's record turns while its tune plays, until the red alert.
struct obj_cockpit_nailskiva : Instance {
  NYLA_OBJECT(obj_cockpit_nailskiva, Instance)
  void create() override;
  void step() override;
};

// Stars drifting past the windows; each hands over to a new one at its start point.
struct obj_cockstar_grund : Instance {
  NYLA_OBJECT(obj_cockstar_grund, Instance)
  Real xx = 0, yy = 0;  // its start point
  void create() override;
  void step() override;
  NYLA_FIELDS(xx, yy)
};

// --- the doors -------------------------------------------------------------------------

// A door shows its state by its picture: its button reads the picture, then opens or closes
// it; it shows its pictures in turn, one every `spd` frames, and never stops between them.
struct DoorRow {
  const char* object = "";
  const char* button = "";         // the hot spot that moves it
  Real Globals::*story = nullptr;  // its door global: 20 open, 19 closed
  const char* closed = "";
  const char* open = "";
  std::vector<const char*> opening{}, closing{};
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};
struct cockpit_door : Instance {
  NYLA_OBJECT(cockpit_door, Instance)
  Real spd = 3;
  Real shown = 0;   // the picture of the movement shown now
  Real moving = 0;  // 1 opening, -1 closing, 0 at rest
  void create() override;
  void alarm(int n) override;
  void open();
  void close();
  // At once, without its movement.
  void show_open();
  bool shows(const char* picture) const;
  bool is_closed() const { return shows(row<DoorRow>()->closed); }
  bool is_open() const { return shows(row<DoorRow>()->open); }
  NYLA_FIELDS(spd, shown, moving)
};

// A button by a door: pressed while the door rests, it moves it the other way and writes the
// door's global; pressed while the door moves, it waits until the door rests.
struct door_button : scene_spot {
  NYLA_OBJECT(door_button, scene_spot)
  Real pending = 0;  // 1 opens, -1 closes on the next alarm
  void answer() override;
  void alarm(int n) override;
  NYLA_FIELDS(pending)
};

// The gramophone: its first thought also puts on its record.
struct gramophone_spot : scene_spot {
  NYLA_OBJECT(gramophone_spot, scene_spot)
  void answer() override;
};

// The book on the floor opens as a close-up.
struct book_spot : scene_spot {
  NYLA_OBJECT(book_spot, scene_spot)
  void answer() override;
};

// The tape: taken once, into the inventory.
struct tape_spot : scene_spot {
  NYLA_OBJECT(tape_spot, scene_spot)
  Real taking = 0;  // 1 from her arrival until it is in her hand
  void create() override;
  void answer() override;
  void alarm(int n) override;
  NYLA_FIELDS(taking)
};

// --- the bicycle -----------------------------------------------------------------------

// The girl stands behind the bicycle while her y is above this line.
inline constexpr double kBehindBike = 340;
bool girl_behind_bike();

struct BikePartRow {
  const char* object = "";
  int front_depth = 0;         // its depth while the girl stands behind it; 0 keeps its own
  bool follows_chain = false;  // a wheel turns exactly when the chain turns
  bool raised = false;         // the handlebar stands 17 pixels above its placed point
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};
struct bike_part : Instance {
  NYLA_OBJECT(bike_part, Instance)
  Real mydp = 0;  // its depth on creation
  void create() override;
  void step() override;
  NYLA_FIELDS(mydp)
};

// The frame: it follows Dadera's current actor in `mritpit`, sets the depths and moves the
// pedal with his feet.
struct obj_bike_body : Instance {
  NYLA_OBJECT(obj_bike_body, Instance)
  Real mydp = 0;
  int mritpit = 0;  // the object of Dadera's current actor on or by the bicycle
  void create() override;
  void step() override;
  NYLA_FIELDS(mydp, mritpit)
};

// --- Dadera on and by the bicycle ------------------------------------------------------

// His actors rest behind the girl; the body draws the current one over her while she
// stands behind the bicycle.
inline constexpr int kDaderaDepth = 4, kActorFront = -8;
// An actor's place on creation: those on the bicycle are pictures of the whole bicycle drawn
// from the room's origin, wherever they are made; each is drawn over the girl while she
// stands behind the bicycle.
void seat_on_bike(Instance& actor);
void seat_beside_bike(Instance& actor);

// Pedalling, and the hot spot on him: a press starts the talk the story is at, or in insane
// mode a laugh.
struct obj_itpit_cyklar : scene_spot {
  NYLA_OBJECT(obj_itpit_cyklar, scene_spot)
  Real spd = 3;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void answer() override;
  int state() const override;
  const HotspotDef& def() const override;
  void fields(FieldVisitor& v) override;
};

// Turning on the bicycle toward the girl (alarm 0) or back to pedalling (alarm 1).
struct obj_itpit_cykelturn : Instance {
  NYLA_OBJECT(obj_itpit_cykelturn, Instance)
  Real spd = 3;
  Real talking = 0;  // 1: the turn ends in his line 5
  void create() override;
  void alarm(int n) override;
  // Turns to her `delay` frames from now; `talks`: his talk goes on when he has turned.
  void turn_to_girl(int delay, bool talks);
  // Turns back from the frame it shows (from the last one when `from_turned`).
  void turn_back(int delay, bool from_turned = true);
  NYLA_FIELDS(spd, talking)
};
// The current actor gives way to Dadera turning back to pedalling (a talk's end).
void dadera_pedals_on();

// Seated sideways on the bicycle, looking at the girl or blinking at her; when the world turns
// sane under him he goes back to pedalling.
struct turned_rider : Instance {
  NYLA_OBJECT(turned_rider, Instance)
  Real spd = 3;
  void create() override;
  void step() override;
  NYLA_FIELDS(spd)
};
struct obj_itpit_sidebike : turned_rider {
  NYLA_OBJECT(obj_itpit_sidebike, turned_rider)
  Real amount = 0, maxamount = 0;  // passes played, and how many before he blinks
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(amount, maxamount)
};
struct obj_itpit_cykeltalkblink : turned_rider {
  NYLA_OBJECT(obj_itpit_cykeltalkblink, turned_rider)
  void alarm(int n) override;
};

// Getting on the bicycle (`offin` 0), or off it (`offin` 1, from the last frame).
struct obj_daderai_getonbike : Instance {
  NYLA_OBJECT(obj_daderai_getonbike, Instance)
  Real spd = 3;
  Real offin = 0;
  void create() override;
  void alarm(int n) override;
  void get_off();
  NYLA_FIELDS(spd, offin)
};

// The fire berries and the bucket flying back to the girl's inventory.
struct obj_getstuffback : Instance {
  NYLA_OBJECT(obj_getstuffback, Instance)
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;
};

// --- the last hug ----------------------------------------------------------------------

// The two hugs are full-screen figure rows (cockpitroom_finale.cpp); between them Dadera walks.
struct obj_lastward_walk : Instance {
  NYLA_OBJECT(obj_lastward_walk, Instance)
  Real spd = 2;  // frames between two shrinking steps
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void path_end() override;
  void cleanup() override;
  NYLA_FIELDS(spd)
};

// --- the book on the floor -------------------------------------------------------------

struct obj_cockpit_bigfootbook : Instance {
  NYLA_OBJECT(obj_cockpit_bigfootbook, Instance)
  Real clicked = 0;  // its own place in its three thoughts
  void create() override;
  void step() override;
  void press(Button b) override;
  void alarm(int n) override;
  NYLA_FIELDS(clicked)
};

}  // namespace nyla::game
