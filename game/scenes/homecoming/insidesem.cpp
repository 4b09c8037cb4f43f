// Inside the cemetery: on the first entry the girl walks in to Zozud at her parents' grave,
// they talk and he walks away for tools; back from the tool room she finds him waiting with
// a shovel, which he hands her, and he digs; her shovel on the grave opens the dug grave close
// up and their talk; the dug grave leads down to the family grave, and after it Zozud reminds
// her of the coffins or, once all are open, takes his leave. The memorial, the statue and the
// cross have her thoughts; the memorial opens its close-up (insidesem_memorial.cpp).
#include "game/scenes/homecoming/insidesem.hpp"
#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kSpd = 3;
constexpr double kZozudX = 440, kZozudY = 255;  // where he waits and digs at the grave
constexpr double kWaitingX = 735, kWaitingY = 355, kPartingX = 730, kPartingY = 300;
constexpr double kLineX = 160, kLineY = 30, kZozudLineX = 448, kZozudLineY = 25;
constexpr int kGravesideAfter = 10, kShovelAfter = 30;
constexpr double kInsectPitchLow = 0.7, kInsectPitchHigh = 0.89;

const TalkKit& zozud() {
  static const TalkKit& k = *talk_family("ZozudOS");
  return k;
}

// --- the hot spots ----------------------------------------------------------------------

bool no_closeup() { return g.focus == 0; }

// The grave: the girl's place by it follows Zozud's waiting there, its answer the story.
struct grave_spot : scene_spot {
  NYLA_OBJECT(grave_spot, scene_spot)
  void step() override;
  int state() const override;
  bool shows_label() const override { return no_closeup(); }
  double facing() const override;
  void answer() override;
};

enum GraveState { kUndug, kZozudAway, kZozudWaits, kGraveDug };
constexpr double kFirstStandX = 436, kFirstStandY = 260;

bool digs_now() { return g.st_4 < 30 && g.plank >= 32; }

const HotspotDef kGrave[] = {
    {.object = "obj_insem_graveclick",
     .defaults = {.sprite = "spr_insem_graveclick", .visible = false},
     .x = 390,
     .y = 210,
     .id = 2,
     .xx = kFirstStandX,
     .yy = kFirstStandY,
     .eye_x = 554,
     .eye_y = 252,
     .states = {{.label = 101, .thoughts = {294}, .refusal_pose = &P::pickup, .poses = {&P::unsure}},
                {.label = 101,
                 .thoughts = {351, 352},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::gugga, &P::unsure}},
                {.label = 101, .thoughts = {294}, .refusal_pose = &P::pickup, .poses = {&P::unsure}},
                {.label = 101, .any_item_answers = true}},
     .accepts = {{.item = kShovel, .when = digs_now, .effect = [](hotspot&) { start_dig(); }}},
     .presses_when = no_closeup},
};

const HotspotDef kMemorial[] = {
    {.object = "obj_insem_nameclick",
     .defaults = {.sprite = "spr_insem_nameclick", .visible = false},
     .x = 560,
     .y = 90,
     .id = 1,
     .xx = 436,
     .yy = 280,
     .eye_x = 592,
     .eye_y = 184,
     .facing = kFacesRight,
     .states = {{.label = 106, .refusal_pose = &P::pickup}},
     .accepts = {{.item = kMatches}},
     .presses_when = no_closeup},
};

const HotspotDef kSpots[] = {
    {.object = "obj_insem_statclick",
     .defaults = {.sprite = "spr_insem_statclick", .visible = false},
     .x = 190,
     .y = 90,
     .id = 3,
     .xx = 288,
     .yy = 256,
     .eye_x = 240,
     .eye_y = 128,
     .facing = kFacesLeft,
     .states = {{.label = 103, .thoughts = {291}, .pose = &P::unsure, .refusal_pose = &P::pickup}}},
    {.object = "obj_insem_korsclick",
     .defaults = {.sprite = "spr_insem_korsclick", .visible = false},
     .x = 250,
     .y = 230,
     .id = 14,
     .xx = 236,
     .yy = 330,
     .eye_x = 272,
     .eye_y = 284,
     .facing = kFacesRight,
     .states = {{.label = 102,
                 .thoughts = {347, 339, 340},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::unsure, &P::unsure, &P::shun}}}},
};

// --- Zozud ------------------------------------------------------------------------------

// His steps among the graves, at a pitch drawn anew each time they sound.
void insect_steps(Instance&) {
  static const SoundId steps = world().sound("snd_insectwalks");
  if (g.sound_on != 1 || audio().is_playing(steps)) return;
  audio().set_pitch(steps, random().random_range(kInsectPitchLow, kInsectPitchHigh));
  audio().play(steps, false);
}

void left_for(double st_4) {
  g.hideall = 0;
  g.st_4 = st_4;
  scrSave();
}

// His talking figures hold their first picture: his lines start them (the talk's own rule
// for the first, his shovel line for the one at the grave).
void holds_still(Instance& f) { f.alarm_[kFigureStepAlarm] = 0; }

// At the grave on the first entry; his talk's frames play once with each of his lines.
const FigureRow kZozudAtGrave[] = {
    {.object = "obj_insem_ZozudTalk",
     .sprite = "spr_insem_zozudtalk",
     .step_frames = kSpd,
     .on_create =
         [](Instance& z) {
           z.y += 8;
           z.image_xscale = -1;
           holds_still(z);
         },
     .x = 500,
     .y = 254},
};
const FigureRow kZozud[] = {
    {.object = "obj_digZozud_talk",
     .sprite = "spr_digzozud_talk",
     .step_frames = kSpd,
     .on_create =
         [](Instance& z) {
           z.x = kZozudX;
           z.y = kZozudY;
           if (g.plank == 32)
             z.alarm_[kFigureStepAlarm] = kShovelAfter + kSpd;
           else
             holds_still(z);
         }},
    {.object = "obj_digZozud_prep",
     .sprite = "spr_digzozud_prep",
     .step_frames = kSpd,
     .next = "obj_digZozud_shoveling"},
};

// His walk away to the cemetery's far side, out of sight past four fifths of the way; then
// `on_end`.
WalkRow zozud_walks_away(const char* object, void (*on_end)(Instance&)) {
  return {.object = object,
          .defaults = {.sprite = "spr_insem_zozudwalk"},
          .path = {{48, 255}},
          .path_speed = 4,
          .image_speed = 0.6,
          .scale = 1,
          .becomes = nullptr,
          .on_create = [](Instance& z) { z.image_xscale = -1; },
          .on_end = on_end,
          .fade = 0.1,
          .on_step = insect_steps,
          .fade_from = 0.8,
          .ends_faded = true};
}

// His two walks away.
const WalkRow kZozudWalks[] = {
    zozud_walks_away("obj_insem_DWalkAway", [](Instance&) { left_for(29); }),
    zozud_walks_away("obj_digZozud_walk", [](Instance&) { left_for(32); }),
    // The girl in from the gate, facing right, to where Zozud waits.
    {.object = "obj_insem_nylawalk",
     .start_x = 176,
     .start_y = 288,
     .path = {{400, 272}},
     .path_speed = 3.5,
     .image_speed = 0.6,
     .steps = true,
     .becomes_scale = -1,
     .becomes_direction = kFacesRight,
     .on_create = [](Instance& walk) { walk.image_xscale = -walk.image_xscale; },
     .on_end = [](Instance&) { play_sequence("graveside"); }},
};

// --- the pictures -------------------------------------------------------------------------

const PictureRow kPictures[] = {
    {.object = "obj_insem_gravmask",
     .defaults = {.sprite = "spr_insem_gravmask", .depth = 5},
     .x = 390,
     .y = 212,
     .on_create =
         [](Instance& p) {
           if (g.st_4 >= 30) p.instance_destroy();
         }},
    {.object = "obj_insem_uppgravd",
     .defaults = {.sprite = "spr_insem_uppgravd", .depth = 6},
     .x = 390,
     .y = 212,
     .on_create = [](Instance& p) { p.image_alpha = g.st_4 >= 30 ? 1 : 0; }},
    // The memorial's candle flames, lit by the matches (the memorial's spot shows them).
    {.object = "obj_insem_candlefire",
     .defaults = {.sprite = "spr_insem_candlefire", .depth = 4},
     .x = 600,
     .y = 176,
     .on_create =
         [](Instance& p) {
           p.image_alpha = 0;
           p.image_speed = 0.4;
           p.image_index = choose({0, 1, 2, 3});
         }},
};
constexpr double kSecondFlameX = 628, kSecondFlameY = 178;

// The hole and the earth that Zozud's shovel throws up, where they lie whoever makes them.
const PictureRow kDug[] = {
    {.object = "obj_diggeHole", .defaults = {.sprite = "spr_diggehole", .depth = 4}, .x = 436, .y = 246},
    {.object = "obj_diggedJord", .defaults = {.sprite = "spr_diggedjord", .depth = 3}, .x = 549, .y = 227},
};

// --- the talks ----------------------------------------------------------------------------

void replace_zozud(const char* from, const char* to) { replace_all(from, to); }

const TalkRow kInsideTalks[] = {
    // At the grave on the first entry: two questions, then he goes for tools.
    {.line = other(3), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(2), .next = other(4), .x = kZozudLineX, .y = kZozudLineY},
    {.line = girl(3), .next = other(4), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(4), .next = other(5), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(5), .moves = Moves::Choice, .next = answers(2)},
    {.line = girl(4), .next = other(6), .x = kZozudLineX, .y = kZozudLineY},
    {.line = girl(5), .next = other(8), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(6), .next = other(7), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(7), .next = girl(6), .pose = &P::unsure},
    {.line = other(8), .next = other(9), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(9), .next = girl(6), .pose = &P::unsure},
    {.line = girl(6), .next = other(10), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(10), .next = girl(7), .pose = &P::sad},
    {.line = girl(7), .next = other(11), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(11), .next = other(12), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(12), .next = other(13), .x = kZozudLineX, .y = kZozudLineY},
    {.line = other(13), .next = girl(8), .pose = &P::hello},
    {.line = girl(8), .effect = [] { replace_zozud("obj_insem_ZozudTalk", "obj_insem_DWalkAway"); }},
    // Back from the tool room: the shovel.
    {.line = other(14), .effect = [] { create_named("obj_getshovel", 0, 0); }},
    // The dug grave: the coffins are hers to open.
    {.line = other(15), .next = other(16), .x = kLineX, .y = kLineY},
    {.line = other(16), .next = girl(9), .pose = &P::talknormal},
    {.line = girl(9), .next = other(17), .x = kLineX, .y = kLineY},
    {.line = other(17), .next = girl(10), .pose = &P::talknormal},
    {.line = girl(10), .next = end_talk(), .effect = [] { g.st_4 = 30; }},
    // After the family grave: a reminder, or his leave once every coffin is open.
    {.line = other(18), .next = end_talk()},
    {.line = other(19), .next = end_talk()},
    {.line = other(20), .next = girl(11), .pose = &P::sad},
    {.line = girl(11), .next = girl(12), .pose = &P::angry},
    {.line = girl(12), .next = other(21), .x = kLineX, .y = kLineY},
    {.line = other(21), .next = girl(13), .pose = &P::sad},
    {.line = girl(13), .next = girl(14), .pose = &P::sad},
    {.line = girl(14), .next = other(22), .x = kLineX, .y = kLineY},
    {.line = other(22), .next = other(23), .x = kLineX, .y = kLineY},
    {.line = other(23), .next = girl(15), .pose = &P::smile},
    {.line = girl(15), .next = other(24), .x = kLineX, .y = kLineY},
    {.line = other(24), .effect = [] { replace_zozud("obj_digZozud_talk", "obj_digZozud_walk"); }},
};

// --- the controller -----------------------------------------------------------------------

// The girl as she is now, put at a place by the grave, facing left.
void girl_waits_at(double x, double y) {
  const double scale = read<obj_gameplay>(&obj_gameplay::value, Real(1)).v;
  each<nyla_girl>([&](nyla_girl& i) {
    i.x = x;
    i.y = y;
    i.set_direction(kFacesLeft);
    i.image_xscale = scale;
  });
  write<player_parent>(&player_parent::direction, kFacesLeft);
}

void zozud_waits() { create_named("obj_digZozud_talk", kZozudX, kZozudY); }

void cemetery_song() {
  audio().stop(world().sound("m_forest"));
  if (g.superbeat == 17) return;
  g.superbeat = 15;
  const SoundId tombs = world().sound("m_tombs");
  if (audio().is_playing(tombs)) return;
  audio().set_gain(tombs, g.musicvol, 0);
  audio().play(tombs, true);
}

// Two frames after entry, the story in its order: several of its steps may come together.
void place_story() {
  if (g.st_4 >= 32) {
    destroy_named("obj_insem_ZozudTalk");
    return;
  }
  if (g.st_4 < 29) {
    g.hideall = 1;
    remove_girl();
    create_named("obj_insem_nylawalk", 0, 0);
  } else {
    destroy_named("obj_insem_ZozudTalk");
  }
  if (g.plank == 32) {
    cemetery_song();
    girl_waits_at(kWaitingX, kWaitingY);
    zozud_waits();
    g.hideall = 1;
    play_sequence("shovel");
  }
  if (g.plank == 33 && g.st_4 < 30) {
    show_digging();
    keep_digging(kZozudX, kZozudY);
  }
  if (g.plank == 33 && g.st_4 == 30) zozud_waits();
  if (g.sawvorur == 30) start_talk(zozud(), other(choose({18, 19})), kLineX, kLineY);
  if (g.sawvorur == 31) {
    girl_waits_at(kPartingX, kPartingY);
    start_talk(zozud(), other(20), kLineX, kLineY);
    zozud_waits();
  }
}

const SceneRow kInside{
    .sequences = {{.name = "entry", .cues = {{.frame = 2, .act = [](Instance&) { place_story(); }}}},
                  {.name = "graveside",
                   .cues = {{.frame = kGravesideAfter,
                             .act = say_line("ZozudOS", other(3), kZozudLineX, kZozudLineY)}}},
                  {.name = "shovel",
                   .cues = {{.frame = kShovelAfter,
                             .act =
                                 [](Instance&) {
                                   if (g.plank == 32 && exists_named("obj_digZozud_talk"))
                                     create_line(zozud(), other(14), kZozudLineX, kZozudLineY);
                                 }}}},
                  {.name = "dig",
                   .cues = {{.act =
                                 [](Instance&) {
                                   g.hideall = 1;
                                   write<obj_text4>(&obj_text4::textdraw, 0);
                                 }},
                            {.frame = 1,
                             .act = [](Instance&) { write<player_parent>(&player_parent::pickup, 1); }},
                            {.frame = 1 + 15, .act = spawn("obj_insem_bigdig")}}}},
};

}  // namespace

NYLA_ROWS(grave_spot, kGrave)
NYLA_ROWS(memorial_stone, kMemorial)
NYLA_ROWS(scene_spot, kSpots)
NYLA_ROWS(figure, kZozudAtGrave)
NYLA_ROWS(figure, kZozud)
NYLA_ROWS(scene_walk, kZozudWalks)
NYLA_ROWS(picture, kPictures)
NYLA_ROWS(picture, kDug)
NYLA_TALK_ROWS("ZozudOS", kInsideTalks)

NYLA_DEFINE(grave_spot)

void start_dig() { play_sequence("dig"); }

void show_digging() {
  for (const PictureRow& r : kDug)
    if (!exists_named(r.object)) create_named(r.object, r.x, r.y);
}

void grave_spot::step() {
  // Where she goes to it, and where she is awaited there.
  xx = g.plank < 32 ? kFirstStandX : kPartingX;
  yy = g.plank < 32 ? kFirstStandY : kPartingY;
  scene_spot::step();
}

int grave_spot::state() const {
  if (g.st_4 >= 30) return kGraveDug;
  if (g.st_4 < 29) return kUndug;
  return g.plank < 32 ? kZozudAway : kZozudWaits;
}

double grave_spot::facing() const {
  switch (state()) {
    case kUndug: return xx == kFirstStandX ? kFacesRight : kFacesLeft;
    case kZozudAway: return kFacesRight;
    default: return kFacesLeft;
  }
}

void grave_spot::answer() {
  if (state() != kGraveDug) {
    scene_spot::answer();
    return;
  }
  write<obj_text4>(&obj_text4::textdraw, 0);
  room_goto(code(Rm::biggrave));
}

struct obj_insidesemsave : scene_controller {
  NYLA_OBJECT(obj_insidesemsave, scene_controller)
  obj_insidesemsave() : scene_controller(Rm::insidesem) {}

 protected:
  const SceneRow& scene() const override { return kInside; }
  void story_entry() override { play("entry"); }
};
NYLA_DEFINE(obj_insidesemsave)

NYLA_ROOM({
    .code = Rm::insidesem,
    .controller = &obj_insidesemsave::object_id,
    .placed = in_order({placed_rows(kMemorial, kGrave, kSpots, kZozudAtGrave, kPictures),
                        {{"obj_insem_candlefire", kSecondFlameX, kSecondFlameY}}}),
    .blockers = floor_band(15, 24),  // y 240..383
    .entries = {{Rm::biggrave, 436, 260, kFacesRight, PlankRule::Below32},
                {Rm::biggrave, 730, 300, kFacesLeft, PlankRule::From32},
                {Rm::toolrummet, 725, 355, kFacesLeft}},
    .arrows = {Rm::outsidesem, Rm::toolrummet},
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {2, 2},
    .talks = {"ZozudOS"},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
