// The net trap: the net that springs, the flying leaves, the trapped girl and her lines to
// the cat, the knife's close-up of the fall, her getting up and the hurt cat.
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/traproom.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// Runs the trap scene as a chain of figures that replace one another. The springing net becomes
// the idle trapped girl, who turns into the talking girl for a line and back again. Using the
// knife on her opens the close-up, and pressing that swaps her for the girl getting up and creates
// the hurt cat; those two end by replacing themselves with obj_nyla_blink and obj_midnight. State
// passes through the room controller (trapped, clicked) and the globals hideall and focus.
NYLA_DEFINE(obj_traprom_lov, .sprite = "spr_traprom_lov", .depth = 4)
NYLA_DEFINE(obj_traprom_net, .sprite = "spr_traprom_net", .depth = 5)
NYLA_DEFINE(obj_traplov_parts, .sprite = "spr_traplov_parts", .depth = -4)
NYLA_DEFINE(obj_nylatrap_blink, .sprite = "spr_nylatrap_blink", .depth = 3)
NYLA_DEFINE(obj_bignylatrapfall, .sprite = "spr_bignylatrapfall", .depth = kCloseupDepth)
NYLA_DEFINE(obj_trapnyla_getup, .sprite = "spr_nyla_trapgetup")
NYLA_DEFINE(obj_lucis_traplight, .sprite = "spr_lucis_traplight", .depth = 6)

namespace {

constexpr int kSpd = 3;
constexpr int kTrappedLabel = 2;

bool trap_done() { return g.secondplay > 12; }

template <class F> void on_controller(F&& f) { each<obj_traproomsave>(f); }

void leaves_depth(double depth) { write<obj_traprom_lov>(&obj_traprom_lov::depth, depth); }

}  // namespace

// --- the leaves and the net -------------------------------------------------------------------

void obj_traprom_lov::create() {
  if (trap_done()) instance_destroy();
}

// Tested every frame, unlike the leaves' single test at creation, so the net also goes if
// secondplay passes 12 while the room is open.
void obj_traprom_net::step() {
  if (trap_done()) instance_destroy();
}

// A press on the net counts as one on the pill, unless the cat is under the pointer too; the net
// then leaves the press alone.
void obj_traprom_net::press(Button b) {
  static const ObjectId cat = object_named("midnight_click");
  if (b != Button::Left || pointer_over_any(cat)) return;
  each<obj_duotinechase>([](obj_duotinechase& pill) { pill.user_event(0); });
}

// --- the trap springs -------------------------------------------------------------------------

namespace {
constexpr int kLeaves = 20;
constexpr int kNetGoesAt = 2;

// The figure's own depth is 3, so moving the leaves from 4 to -2 puts them on its other side;
// closes() then sends them back past it to 7.
void springs(Instance& net) {
  play_effect("snd_trap");
  net.x = 0;
  net.y = 0;
  leaves_depth(-2);
  for (int i = 0; i < kLeaves; ++i) {
    const double lx = random().random_range(330, 500);
    const double ly = random().random_range(290, 315);
    nyla::create<obj_traplov_parts>(lx, ly);
  }
  audio().set_gain(world().sound("m_lost"), 0, 2000);
}
// Called before the frame advances, so it sees the frame being left. With the first step after 1
// frame and 3 between steps, frame 2 is left at 1 + 3 + 3 = 7 frames, and the net lying in the
// room goes then.
void closes(Instance& net) {
  leaves_depth(7);
  if (net.image_index == kNetGoesAt) destroy_all<obj_traprom_net>();
}
// Runs before the figure becomes the idle girl, so trapped is already set when she can first be
// clicked.
void caught(Instance&) {
  on_controller([](obj_traproomsave& c) { c.trapped = 1; });
  play_sequence("first_trap_line");
}

// Each scale serves both the animation and the character that replaces it, so neither jumps in
// size at the swap.
constexpr double kGetUpScale = 0.77, kHurtScale = 0.7;
constexpr int kHurtStarts = 10;

// The row has no next, so this hook does the swap itself, and figure::ended() stops once it sees
// the figure gone. The direction is written to the player objects that exist now; the new girl is
// made afterwards and needs her own.
void got_up(Instance& self) {
  play_effect("snd_bushmovement");
  on_controller([](obj_traproomsave& c) { c.trapped = 0; });
  play_sequence("dadera_comes");
  write<player_parent>(&player_parent::direction, 180);
  Instance* girl = replace_by(self, obj_nyla_blink::object_id());
  if (!girl) return;
  girl->set_direction(180);
  girl->image_xscale = girl->image_yscale = kGetUpScale;
}
void cat_hurt(Instance& self) {
  g.catstoppedmoving = -2;
  Instance* cat = replace_by(self, obj_midnight::object_id());
  if (cat) cat->image_xscale = cat->image_yscale = kHurtScale;
  hold_cat();
}
void scaled(Instance& self, double scale) { self.image_xscale = self.image_yscale = scale; }

// The talking girl runs up and straight back down, so four frames would show as 0 1 2 3 2 1 0
// before she idles again. The cat keeps its first frame for 10 frames, then steps every 3.
const FigureRow kFigures[] = {
    // The net snapping shut over the girl and the cat.
    {.object = "obj_nylatrap_trapped",
     .step_frames = kSpd,
     .first_step = 1,
     .next = "obj_nylatrap_blink",
     .on_create = springs,
     .on_step = closes,
     .on_end = caught,
     .defaults = {.sprite = "spr_nylatrap_trapped", .depth = 3}},
    // The trapped girl saying one line.
    {.object = "obj_nylatrap_talk",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_nylatrap_blink",
     .defaults = {.sprite = "spr_nylatrap_talk", .depth = 3}},
    {.object = "obj_trapnight_hurt",
     .step_frames = kSpd,
     .first_step = kHurtStarts,
     .on_create = [](Instance& self) { scaled(self, kHurtScale); },
     .on_end = cat_hurt,
     .defaults = {.sprite = "spr_mid_traphurt"}},
};
// The trapped girl, idle: blinks, holds her eyes shut a while, and blinks again.
const FigureRow kTrappedBlink{.object = "obj_nylatrap_blink",
                              .step_frames = kSpd,
                              .hold = [] { return irandom_range(60, 90); },
                              .next = "obj_nylatrap_blink",
                              .defaults = {.sprite = "spr_nylatrap_blink", .depth = 3}};
const FigureRow kGetUp{.object = "obj_trapnyla_getup",
                       .step_frames = kSpd,
                       .on_create = [](Instance& self) { scaled(self, kGetUpScale); },
                       .on_end = got_up,
                       .defaults = {.sprite = "spr_nyla_trapgetup"}};
}  // namespace

NYLA_ROWS(figure, kFigures)

// --- a flying leaf --------------------------------------------------------------------------

namespace {
enum LeafAlarm { kLeafFades = 0, kLeafTurns = 1 };

void leaf_look(Instance& leaf) {
  leaf.image_index = irandom_range(0, 2);
  leaf.image_angle = random().random_range(0, 360);
}

// The side is drawn anew on each call and a step is at least 30 long: from x 400, draws of +60 and
// -40 lead to 460 and then 420.
double leaf_step() {
  return choose({1, -1}) > 0 ? random().random_range(30, 90) : -random().random_range(30, 90);
}
}  // namespace

void obj_traplov_parts::create() {
  // The frame must stand still, or the one leaf_look() picks would be played over.
  image_speed = 0;
  leaf_look(*this);
  // The first turn comes after at most 6 frames and the fade after at least 10, so a leaf turns
  // before it starts to fade.
  alarm_[kLeafTurns] = irandom_range(3, 6);
  alarm_[kLeafFades] = irandom_range(10, 16);
  // Seven points, each further out to one side, up and down in turn, slower and slower.
  static constexpr int kRise[] = {-1, -2, 1, -1, -1, 1};
  static constexpr double kSpeeds[] = {90, 80, 40, 30, 20, 20};
  // Any path the leaf already holds is let go first, because the next line overwrites its id.
  release_path(mypath);
  mypath = world().path_add();
  Path* p = world().path(mypath);
  p->set_smooth(true);
  p->set_precision(4);
  p->set_closed(true);
  p->add_point(x, y, 100);
  double px = x;
  for (int k = 0; k < 6; ++k) {
    px += leaf_step();
    // x adds up from point to point, but y is measured from the leaf's start: with y 300 and a
    // draw of 40, a rise of -2 gives 220 and a rise of 1 gives 340.
    p->add_point(px, y + kRise[k] * random().random_range(30, 60), kSpeeds[k]);
  }
  path_start(mypath, random().random_range(16, 21), PathEnd::Stop, true);
}

// Turning rearms its own alarm and goes on during the fade; the fade alarm only sets the flag that
// step() acts on.
void obj_traplov_parts::alarm(int n) {
  if (n == kLeafTurns) {
    leaf_look(*this);
    alarm_[kLeafTurns] = irandom_range(3, 6);
  }
  if (n == kLeafFades) fade = 1;
}

void obj_traplov_parts::step() {
  if (fade != 1) return;
  fade_out(*this, 0.1);
}

void obj_traplov_parts::cleanup() { release_path(mypath); }

// --- the trapped girl ---------------------------------------------------------------------------

namespace {
bool closeup_open() { return exists<obj_bignylatrapfall>(); }
}  // namespace

// This class names its row itself, so the row stays out of kFigures; obj_trapnyla_getup does the
// same.
const FigureRow* obj_nylatrap_blink::figure_row() const { return &kTrappedBlink; }

// Replaces figure::step() without calling it. The picture still plays, since it advances on the
// alarm, but a depth line or each_frame hook added to the row would not run.
void obj_nylatrap_blink::step() {
  if (pointer_over(*this)) g.item4 = kTrappedLabel;
}

void obj_nylatrap_blink::press(Button b) {
  if (b == Button::Left) user_event(0);
}

void obj_nylatrap_blink::user_event(int n) {
  if (n != 0 || g.hideinv != 1 || g.hideall != 0) return;
  if (g.use4 > 0) {
    if (g.marked == kKnife) {
      on_controller([](obj_traproomsave& c) { c.clicked = 4; });
      write<obj_text4>(&obj_text4::textdraw, 0);
      // Clearing the item ends its use, and the close-up sets hideall to 1, so the test at the top
      // turns away further clicks while that lasts.
      g.use4 = g.useswitch4 = g.marked = g.item4 = g.equip4 = 0;
      nyla::create<obj_bignylatrapfall>(0, 0);
    } else if (!closeup_open()) {
      caption_refusal();
      g.clicked = 0;
    }
    return;
  }
  if (exists_named("obj_mid_nylaspeak_ch4") || closeup_open()) return;
  obj_traproomsave* c = the<obj_traproomsave>();
  if (!c || c->clicked > 1) return;
  c->trap_line(c->clicked == 0 ? 8 : 9);
  replace_by(*this, "obj_nylatrap_talk");
}

// --- the fall, close up -------------------------------------------------------------------------

namespace {
constexpr double kGetUpX = 400, kGetUpY = 298, kHurtX = 350, kHurtY = 296;
}  // namespace

void obj_bignylatrapfall::create() {
  scene_closeup::create();
  g.focus = 1;
  g.hideall = 1;
  write<obj_traprom_lov>(&obj_traprom_lov::image_alpha, 0.0);
  play_effect("snd_ch1_nylafaint");
  play_effect("snd_trap");
}

void obj_bignylatrapfall::pressed() {
  g.focus = 2;
  instance_destroy();
  // Whether she is idle or still saying a line, she gets up.
  auto getup = [](Instance& girl) {
    girl.instance_destroy();
    nyla::create<obj_trapnyla_getup>(kGetUpX, kGetUpY);
  };
  each<obj_nylatrap_blink>(getup);
  world().each(object_named("obj_nylatrap_talk"), getup);
  create_named("obj_trapnight_hurt", kHurtX, kHurtY);
}

// --- getting up ---------------------------------------------------------------------------------

const FigureRow* obj_trapnyla_getup::figure_row() const { return &kGetUp; }
// Written every frame, so a change made elsewhere does not last while she gets up.
void obj_trapnyla_getup::step() { g.hideall = 1; }

}  // namespace nyla::game
