// The flower pots by the front door, close up: the girl lifts them one at a time looking for
// the key. A pot lifted the first time lets a few beetles run off; the third different pot
// hides a note instead, and finding it sends the cat to wait at the plant rack.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

// Everything of the close-up but its pots and its close button: it goes when it closes.
struct pot_parent : Instance {
  NYLA_OBJECT(pot_parent, Instance)
};

// The ground in front of the house, under the pots.
struct obj_nhome_ground : pot_parent {
  NYLA_OBJECT(obj_nhome_ground, pot_parent)
  void create() override;
  void step() override { closeup_fade_in(*this); }
};

// A ground animation left where a pot stood, fading in.
struct PotMaskRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double speed = 0;
};
// The animation speed comes from the object's row and the scale from the pot that made it, so two
// mask objects serve all three pots, mirrored or not.
struct pot_mask : pot_parent {
  NYLA_OBJECT(pot_mask, pot_parent)
  void create() override;
  void step() override;
};

// A beetle running off along a straight path of its own.
struct PotBeetleRow {
  const char* object = "";
  ObjectDefaults defaults{};
};
struct pot_beetle : pot_parent {
  NYLA_OBJECT(pot_beetle, pot_parent)
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
  // Runs from where it stands to the point at the speed, mirrored or not.
  void run_to(double x, double y, double speed, bool mirrored);
};

// The note under the third pot, its writing in the girl's language.
struct obj_nhome_note : pot_parent {
  NYLA_OBJECT(obj_nhome_note, pot_parent)
  Real clicked = 0;  // which of its three thoughts comes next
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  void draw() override;
  NYLA_FIELDS(clicked)
};

// The three pots.
struct PotBeetle {
  const char* object = "";
  double x = 0, y_low = 0, y_high = 0;  // where it starts: y at random in the range
  double speed = 0;
  bool mirrored = false;
  double end_x = 0, end_y_low = 0, end_y_high = 0;
};
// A negative xscale mirrors the mask. The height has no column, since a lift gives each mask a
// yscale of 0.8.
struct PotMask {
  const char* object = "";
  double xscale = 0.8;
};
// Whatever differs between the pots stands here, so a new pot needs a row and no new code. The
// state pointer must be set: a press follows it without a check.
struct PotRow {
  const char* object = "";
  ObjectDefaults defaults{};
  Real Globals::*state = nullptr;  // below 30 never lifted, 30 lifted, 31 the note under it
  double x = 0, y = 0;             // where it rests
  double dx = 0;                   // how far a lift moves it
  double note_x = 0, note_y = 0;
  double mask_x = 0, mask_y = 0;
  std::array<PotMask, 2> first_lift{};  // by the number of pots lifted before, 0 or 1
  PotMask later_lift{};
  std::array<PotBeetle, 3> beetles{};
};
// It has no field of its own: an angle other than 0 means the pot is lifted, and its progress is
// kept in the global its row names, so that outlasts the close-up.
struct pot_flower : Instance {
  NYLA_OBJECT(pot_flower, Instance)
  void create() override;
  void step() override;
  void press(Button b) override;
  const PotRow& pot() const { return *row<PotRow>(); }
  void put_back();
};

// The close button.
struct obj_nhome_keyclose : Instance {
  NYLA_OBJECT(obj_nhome_keyclose, Instance)
  void create() override;
  void press(Button b) override;
};

namespace {

using G = Globals;

// The ground lowest, then what lies under the pots, the pots, and the button over all.
constexpr int kPotsDepth = kCloseupButtonDepth, kUnderPotsDepth = kCloseupPartDepth,
              kCloseDepth = kCloseupButtonDepth - 1;

const PotMaskRow kMasks[] = {
    {.object = "obj_nhome_mask1",
     .defaults = {.sprite = "spr_nhome_mask1", .depth = kUnderPotsDepth},
     .speed = 0.3},
    {.object = "obj_nhome_mask2",
     .defaults = {.sprite = "spr_nhome_mask2", .depth = kUnderPotsDepth},
     .speed = 0.4},
};
// These rows give only the looks; the start, the end and the speed come from the lifted pot, so
// the same three objects serve every pot.
const PotBeetleRow kBeetles[] = {
    {.object = "obj_nhome_beetle1", .defaults = {.sprite = "spr_nhome_beetle", .depth = kUnderPotsDepth}},
    {.object = "obj_nhome_beetle2", .defaults = {.sprite = "spr_nhome_beetle", .depth = kUnderPotsDepth}},
    {.object = "obj_nhome_beetle3", .defaults = {.sprite = "spr_nhome_beetle", .depth = kUnderPotsDepth}},
};

// Among beetles that leave a pot on the same side, the one in front is the fastest, so they spread
// out as they run: under the first pot they start at x 162, 208 and 254, run left, and have speeds
// 5, 4 and 3.
const PotRow kPots[] = {
    {.object = "obj_nhome_flower1",
     .defaults = {.sprite = "spr_nhome_flower1", .depth = kPotsDepth},
     .state = &G::rem_1,
     .x = 72,
     .y = 62,
     .dx = -64,
     .note_x = 142,
     .note_y = 329,
     .mask_x = 212,
     .mask_y = 368,
     .first_lift = {{{.object = "obj_nhome_mask1"}, {.object = "obj_nhome_mask1"}}},
     .later_lift = {.object = "obj_nhome_mask1"},
     .beetles = {{{.object = "obj_nhome_beetle1",
                   .x = 162,
                   .y_low = 362,
                   .y_high = 366,
                   .speed = 5,
                   .mirrored = true,
                   .end_x = -32,
                   .end_y_low = 350,
                   .end_y_high = 400},
                  {.object = "obj_nhome_beetle2",
                   .x = 208,
                   .y_low = 362,
                   .y_high = 366,
                   .speed = 4,
                   .mirrored = true,
                   .end_x = -32,
                   .end_y_low = 350,
                   .end_y_high = 400},
                  {.object = "obj_nhome_beetle3",
                   .x = 254,
                   .y_low = 362,
                   .y_high = 366,
                   .speed = 3,
                   .mirrored = true,
                   .end_x = -32,
                   .end_y_low = 350,
                   .end_y_high = 400}}}},
    {.object = "obj_nhome_flower2",
     .defaults = {.sprite = "spr_nhome_flower2", .depth = kPotsDepth},
     .state = &G::rem_2,
     .x = 352,
     .y = 54,
     .dx = -84,
     .note_x = 367,
     .note_y = 321,
     .mask_x = 460,
     .mask_y = 344,
     .first_lift = {{{.object = "obj_nhome_mask2", .xscale = -0.8},
                     {.object = "obj_nhome_mask1", .xscale = -0.8}}},
     .later_lift = {.object = "obj_nhome_mask2", .xscale = -0.8},
     .beetles = {{{.object = "obj_nhome_beetle1",
                   .x = 406,
                   .y_low = 338,
                   .y_high = 348,
                   .speed = 5,
                   .mirrored = true,
                   .end_x = -32,
                   .end_y_low = 334,
                   .end_y_high = 334},
                  {.object = "obj_nhome_beetle2",
                   .x = 454,
                   .y_low = 362,
                   .y_high = 366,
                   .speed = 4,
                   .mirrored = true,
                   .end_x = 190,
                   .end_y_low = 510,
                   .end_y_high = 510},
                  {.object = "obj_nhome_beetle3",
                   .x = 504,
                   .y_low = 362,
                   .y_high = 366,
                   .speed = 4,
                   .mirrored = false,
                   .end_x = 870,
                   .end_y_low = 332,
                   .end_y_high = 332}}}},
    {.object = "obj_nhome_flower3",
     .defaults = {.sprite = "spr_nhome_flower3", .depth = kPotsDepth},
     .state = &G::rem_3,
     .x = 552,
     .y = 96,
     .dx = -84,
     .note_x = 575,
     .note_y = 320,
     .mask_x = 648,
     .mask_y = 360,
     .first_lift = {{{.object = "obj_nhome_mask2"}, {.object = "obj_nhome_mask1", .xscale = -0.8}}},
     .later_lift = {.object = "obj_nhome_mask2"},
     .beetles = {{{.object = "obj_nhome_beetle1",
                   .x = 596,
                   .y_low = 348,
                   .y_high = 360,
                   .speed = 3,
                   .mirrored = false,
                   .end_x = 888,
                   .end_y_low = 350,
                   .end_y_high = 400},
                  {.object = "obj_nhome_beetle2",
                   .x = 650,
                   .y_low = 348,
                   .y_high = 360,
                   .speed = 4,
                   .mirrored = false,
                   .end_x = 888,
                   .end_y_low = 350,
                   .end_y_high = 400},
                  {.object = "obj_nhome_beetle3",
                   .x = 700,
                   .y_low = 348,
                   .y_high = 360,
                   .speed = 5,
                   .mirrored = false,
                   .end_x = 888,
                   .end_y_low = 350,
                   .end_y_high = 400}}}},
};

constexpr double kGroundX = 30, kGroundY = 320, kCloseX = 720, kCloseY = 80;
// The two fade rates are added to the alpha once a step, so at 0.2 a mask or beetle is solid after
// about five steps, and at 0.1 the note takes about twice as long.
constexpr double kLiftAngle = 45, kLiftRise = 12, kPartFadeIn = 0.2, kNoteFadeIn = 0.1;
constexpr double kBeetleSizeLow = 0.4, kBeetleSizeHigh = 0.6, kBeetleFrames = 0.7;
constexpr int kNoteThoughts[] = {253, 254, 255};
constexpr int kNoteAdvanceAlarm = 0, kNoteAdvanceFrames = 5;
// The remarks for an empty place and for the note. Neither may be 0, which a press uses to mean
// that there is nothing to show.
constexpr int kNothing = 285, kFound = 287;

// The ground is a pot_parent and stays until the close button removes it, so finding one is enough
// to know that the close-up is up.
bool close_up_open() { return exists<pot_parent>(); }

// Equal bounds give a fixed value and draw no random number; the second pot's beetles end at such
// fixed heights, 334, 510 and 332.
double drawn_between(double low, double high) { return low == high ? low : random().random_range(low, high); }

Instance* make_at(const char* object, double x, double y) { return create_named(object, x, y); }

// The cap at 1 keeps the last addition from overshooting, and a solid instance is left alone.
void fade_up(Instance& i, double rate) {
  if (i.image_alpha < 1) i.image_alpha = std::min(1.0, i.image_alpha.v + rate);
}

}  // namespace

NYLA_DEFINE(pot_parent)
NYLA_DEFINE(obj_nhome_ground, .sprite = "spr_nhome_ground", .depth = kCloseupDepth)
NYLA_DEFINE(pot_mask)
NYLA_DEFINE(pot_beetle)
NYLA_DEFINE(obj_nhome_note, .sprite = "spr_nhome_note", .depth = kUnderPotsDepth)
NYLA_DEFINE(pot_flower)
NYLA_DEFINE(obj_nhome_keyclose, .sprite = "spr_closeup_close", .depth = kCloseDepth)
NYLA_ROWS(pot_mask, kMasks)
NYLA_ROWS(pot_beetle, kBeetles)
NYLA_ROWS(pot_flower, kPots)

// --- the ground, the close button ----------------------------------------------------------

void obj_nhome_ground::create() {
  x = kGroundX;
  y = kGroundY;
  image_alpha = 0;
  g.focus = 1;
  g.hideall = 1;
}

void obj_nhome_keyclose::create() {
  x = kCloseX;
  y = kCloseY;
  closeup_button_shown(*this);
}

// Only the left button closes. What follows instance_destroy() works on globals and other
// instances, not on this button.
void obj_nhome_keyclose::press(Button b) {
  if (b != Button::Left) return;
  destroy_all<pot_parent>();
  // The pots derive from Instance and not from pot_parent, so the call above leaves them and they
  // need one of their own.
  destroy_all<pot_flower>();
  closeup_release();
  instance_destroy();
  ask_stand();
  // With the note found, the cat goes to wait at the rack.
  if (g.venty == 31) send_cat_to(kRackPointX, kRackPointY, true);
}

// --- the pots ---------------------------------------------------------------------------------

void pot_flower::create() {
  x = pot().x;
  y = pot().y;
  image_alpha = 0;
  image_angle = 0;
}

void pot_flower::step() {
  closeup_fade_in(*this);
  closeup_hover(*this);
}

// Resetting the angle also makes the pot liftable again, since a press is refused while it is not
// 0.
void pot_flower::put_back() {
  x = pot().x;
  y = pot().y;
  image_angle = 0;
}

void pot_flower::press(Button b) {
  // A lifted pot ignores further presses until another pot's lift puts it back.
  if (b != Button::Left || !close_up_open() || image_angle != 0) return;
  play_effect("snd_cog_drag");
  const PotRow& p = pot();
  // This is a reference to the global itself, so assigning to it further down records the lift at
  // once.
  Real& state = g.*p.state;
  // What the lift shows: its thought, and what lies under the pot.
  int thought = 0;
  const PotMask* mask = nullptr;
  bool beetles = false, note = false;
  // Left empty, these mean that the globals keep their values. Only a first lift fills them, so
  // lifting a known pot again never counts twice.
  std::optional<double> ritual, new_state;
  // Which pot hides the note depends on the order of lifting, not on the pot. Lifting the second,
  // first and third pots in turn takes g.ritual from 0 to 1 to 2; the third pot then gets the
  // note, its state becomes 31 and g.ritual ends at 3.
  if (state < 30) {
    if (g.ritual == 0 || g.ritual == 1) {
      thought = kNothing;
      // The index is the count before this lift, and the branch admits only 0 and 1, the two
      // places the array has.
      mask = &p.first_lift[g.ritual.i()];
      beetles = true;
      ritual = g.ritual + 1;
      new_state = 30;
    } else if (g.ritual == 2) {
      thought = kFound;
      note = true;
      ritual = 3;
      new_state = 31;
    }
  } else if (state == 30) {
    // An empty pot lifted again shows its bare ground but lets no beetles out.
    thought = kNothing;
    mask = &p.later_lift;
  } else if (state == 31) {
    thought = kFound;
    note = true;
  }
  // No case applied, for instance an unlifted pot with g.ritual outside 0 to 2. Leaving here keeps
  // the other pots and the globals as they are.
  if (thought == 0) return;

  // Only one pot is up at a time, so the others go back to rest before this one rises.
  each<pot_flower>([&](pot_flower& other) {
    if (&other != this) other.put_back();
  });
  // The old note and mask must go before the new ones are made, or these calls would remove the
  // new ones too. Beetles are left out on purpose of neither call: those still running finish
  // their run.
  destroy_all<obj_nhome_note>();
  destroy_all<pot_mask>();
  closeup_remark(&G::message4, thought);
  image_angle = kLiftAngle;
  // Counted from the row's resting place and not from the current position, so repeated lifts
  // cannot drift. The first pot goes from 72, 62 to 8, 50.
  x = p.x + p.dx;
  y = p.y - kLiftRise;
  if (ritual) g.ritual = *ritual;
  if (new_state) state = *new_state;
  if (note) {
    // Set on the first find only; lifting the same pot again brings back the note but leaves
    // g.venty alone.
    if (new_state) g.venty = 31;
    make_at("obj_nhome_note", p.note_x, p.note_y);
  }
  if (mask)
    if (Instance* m = make_at(mask->object, p.mask_x, p.mask_y)) {
      // The scale is set after creation because it belongs to the pot's row, which the mask does
      // not know.
      m->image_xscale = mask->xscale;
      m->image_yscale = 0.8;
    }
  // The cast gives null for a missing instance as well as for one of another class, and such a
  // beetle is skipped while the rest still run.
  if (beetles)
    for (const PotBeetle& bug_row : p.beetles)
      if (auto* bug = dynamic_cast<pot_beetle*>(
              make_at(bug_row.object, bug_row.x, drawn_between(bug_row.y_low, bug_row.y_high))))
        bug->run_to(bug_row.end_x, drawn_between(bug_row.end_y_low, bug_row.end_y_high), bug_row.speed,
                    bug_row.mirrored);
}

// --- what lies under them ------------------------------------------------------------------------

void pot_mask::create() {
  image_alpha = 0;
  // Without a row the mask still appears but stands still at speed 0.
  image_speed = row<PotMaskRow>() ? row<PotMaskRow>()->speed : 0;
}

void pot_mask::step() { fade_up(*this, kPartFadeIn); }

void pot_beetle::create() {
  image_alpha = 0;
  image_speed = kBeetleFrames;
}

// The beetle must already stand at its starting point, as the path begins at its current x and y.
// Call it once for each beetle: mypath holds a single path, and a second call would lose hold of
// the first.
void pot_beetle::run_to(double tx, double ty, double speed, bool mirrored) {
  const double size = random().random_range(kBeetleSizeLow, kBeetleSizeHigh);
  // Mirroring flips only the horizontal scale, so the beetle keeps its proportions at any size
  // drawn between 0.4 and 0.6.
  image_xscale = mirrored ? -size : size;
  image_yscale = size;
  World& w = world();
  mypath = w.path_add();
  Path* p = w.path(mypath);
  // An open path has no stretch leading back to its start, so the beetle runs one way only.
  p->set_closed(false);
  p->add_point(x, y, 100);
  p->add_point(tx, ty, 100);
  path_start(mypath, speed, PathEnd::Stop, true);
}

void pot_beetle::step() {
  fade_up(*this, kPartFadeIn);
  // Reaching the end of the path only stops the beetle; it is leaving the room that removes it.
  if (out_of_room(*this)) instance_destroy();
}

// The path belongs to the beetle and is deleted with it. The world may be gone by then, so that is
// checked first, and clearing mypath makes a second call harmless.
void pot_beetle::cleanup() {
  if (mypath != kNone && has_world()) world().path_delete(mypath);
  mypath = kNone;
}

// Each lift of its pot makes a new note, so its thoughts start again from the first.
void obj_nhome_note::create() { image_alpha = 0; }

void obj_nhome_note::step() {
  fade_up(*this, kNoteFadeIn);
  closeup_hover(*this);
}

// The thought shown is the current one, and the alarm moves on five frames later. Another press
// within that time repeats the thought and restarts the wait.
void obj_nhome_note::press(Button b) {
  if (b != Button::Left) return;
  closeup_remark(&G::message4, kNoteThoughts[std::clamp(clicked.i(), 0, 2)]);
  alarm_[kNoteAdvanceAlarm] = kNoteAdvanceFrames;
}

// The 2 is the last index of kNoteThoughts and must change with its length, as must the clamp in
// press().
void obj_nhome_note::alarm(int n) {
  if (n == kNoteAdvanceAlarm) next_remark(clicked, 2);
}

// The writing is a second sprite laid over the paper. It takes the note's place, angle, colour and
// alpha, so both fade in as one.
void obj_nhome_note::draw() {
  draw_self();
  const std::optional<Lang> lang = lang_from_code(g.language);
  // With an unknown language code the paper is drawn without writing.
  if (!lang) return;
  SpriteDraw d;
  d.sprite = world().sprite("spr_nhome_notetext");
  d.frame = language_frame();
  d.x = x;
  d.y = y;
  d.angle = image_angle;
  d.colour = image_blend;
  d.alpha = image_alpha;
  renderer().draw_sprite(d);
}

}  // namespace nyla::game
