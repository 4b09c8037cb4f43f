// The girl's bedroom, where the chapter ends and the next begins: the screen fades in on her
// in bed; she stirs to the sound of chains and says one line to her aunt, and its press fades
// to black and the end screen. It is the next chapter's room: its first visit resets the way
// home's story and asks for the items she keeps; every visit takes the cemetery's tools away.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/story_entry.hpp"

namespace nyla::game {

namespace {

constexpr int kSpd = 3;
constexpr int kInBed = 120;  // frames she lies still before she stirs
constexpr int kChainsFrame = 14, kGreetingAfter = 15, kTalkHolds = 2;

const FigureRow kGirl[] = {
    {.object = "obj_nroom_nylabed",
     .sprite = "spr_nroom_nylabed",
     .step_frames = kSpd,
     .first_step = kInBed,
     .next = "obj_nylains_move",
     .on_end = [](Instance&) { play_sequence("greeting"); },
     .leaving = {{.frame = kChainsFrame, .sound = "snd_chains"}}},
    {.object = "obj_nylains_move", .sprite = "spr_nylains_move", .step_frames = kSpd},
    {.object = "obj_nylains_talk", .sprite = "spr_nylains_talk", .step_frames = kSpd, .holds_at = kTalkHolds},
};

const PictureRow kPictures[] = {
    {.object = "obj_nroom_lampshadow", .defaults = {.sprite = "spr_nroom_lampshadow", .depth = -5}},
};

// Her one line to Vorur; its press ends the chapter.
const TalkRow kGreeting[] = {
    {.line = girl(1), .effect = [] { nyla::create<obj_longfadein>(0, 0); }},
};

// Every entry: the cemetery's tools leave her, asked for here and kept in the save for the
// chapter that carries them out; and she lies in bed.
void bed_scene() {
  if (g.corrnurse >= 50 || g.celldoor >= 51) return;
  g.pillskap1 = g.pillskap2 = 0;
  g.shuvel = g.skiften = g.cbar = 3;
  write<player_parent>(&player_parent::direction, kFacesLeft);
  remove_girl();
  create_named("obj_nroom_nylabed", 0, 0);
  g.hideall = 1;
}

// Once a save: the way home's story starts again from nothing, and a save without the crayon
// gets the items of the chapters before.
void first_visit() {
  if (g.celldoor == 52 && g.twinmirror == 0) g.twinmirror = 1;
  if (g.thirdplay >= 10) return;
  g.twinmirror = 0;
  g.thirdplay = 10;
  if (g.crayonspicked < 1) {
    g.vorurletter = 7;
    g.hastehbook = g.bknife = g.crayonspicked = g.idbox = 1;
    g.giffi = 3;
  }
  for (Real* v : {&g.pillskap1, &g.pillskap2, &g.venty, &g.st_1, &g.st_2, &g.st_3, &g.st_4, &g.rem_1,
                  &g.rem_2, &g.rem_3, &g.rem_4, &g.rem_5, &g.ritual})
    *v = 0;
}

}  // namespace

NYLA_ROWS(figure, kGirl)
NYLA_ROWS(picture, kPictures)
NYLA_TALK_ROWS("Vorur", kGreeting)

// The room's ambience: no behaviour of its own; the controller makes and takes it.
struct ch1_sfx : Instance {
  NYLA_OBJECT(ch1_sfx, Instance)
};
NYLA_DEFINE(ch1_sfx)

// The room's black frame, drawn over everything around its picture.
struct obj_shadow4 : Instance {
  NYLA_OBJECT(obj_shadow4, Instance)
  void draw() override {
    const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->get(sprite_index) : nullptr;
    draw_black_frame(*this, s ? s->height : 480);
    draw_self();
  }
};
NYLA_DEFINE(obj_shadow4, .sprite = "spr_shadow4", .depth = -10)

struct obj_nylahomeroomsave : scene_controller {
  NYLA_OBJECT(obj_nylahomeroomsave, scene_controller)
  obj_nylahomeroomsave() : scene_controller(Rm::nylahomeroom, 5) {}
  int nylains = kNoObject;  // the object of her figure now
  Real in_bed = 0;          // 1 when the bed scene was armed on entry
  void step() override;
  void room_end() override;
  NYLA_FIELDS(in_bed)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
};
NYLA_DEFINE(obj_nylahomeroomsave)

namespace {

// Two frames after entry, in this order.
void entered(Instance& controller) {
  if (static_cast<obj_nylahomeroomsave&>(controller).in_bed == 1) bed_scene();
  first_visit();
}

const SceneRow kBedroom{
    .sequences = {{.name = "entry", .cues = {{.frame = 2, .act = [](Instance& c) { entered(c); }}}},
                  {.name = "greeting",
                   .cues = {{.frame = kGreetingAfter,
                             .act =
                                 [](Instance&) {
                                   create_line(*talk_family("Vorur"), girl(1), 0, 0);
                                   replace_all("obj_nylains_move", "obj_nylains_talk");
                                 }}}}},
};

SoundId sound(const char* name) { return world().sound(name); }

}  // namespace

const SceneRow& obj_nylahomeroomsave::scene() const { return kBedroom; }

void obj_nylahomeroomsave::story_entry() {
  in_bed = g.celldoor < 51 ? 1 : 0;
  if (in_bed == 1) fade_in_for_story();
  g.boaty = 10;
  nylains = object_named("obj_nroom_nylabed");
  play("entry");
}

void obj_nylahomeroomsave::step() {
  scene_controller::step();
  for (const char* figure : {"obj_nroom_nylabed", "obj_nylains_talk", "obj_nylains_move"})
    if (const ObjectId f = object_named(figure); world().exists(f)) nylains = f;
  const SoundId clock = sound("snd_nylaclock"), wind = sound("snd_twinwind1");
  if (g.twinmirror == 0) {
    if (g.sound_on == 1 && !audio().is_playing(clock)) audio().play(clock, true);
    world().each(object_named("obj_shadow4"),
                 [](Instance& f) { f.sprite_index = world().sprite("spr_shadow4"); });
    world().activate_object(object_named("obj_nroom_lampshadow"));
    if (exists<ch1_sfx>()) {
      destroy_all<ch1_sfx>();
      audio().stop(sound("snd_vent"));
    }
    if (g.sound_on == 1 && !audio().is_playing(wind)) audio().play(wind, true);
  } else if (g.twinmirror == 1) {
    audio().stop(wind);
    audio().stop(clock);
    if (!exists<ch1_sfx>()) nyla::create<ch1_sfx>(0, 0);
    world().deactivate_object(object_named("obj_nroom_lampshadow"));
  }
}

void obj_nylahomeroomsave::room_end() {
  if (g.celldoor < 52 && g.twinmirror == 1) g.twinmirror = 0;
  if (g.wellfix == 50) g.wellfix = 49;
  scene_controller::room_end();
}

NYLA_ROOM({
    .code = Rm::nylahomeroom,
    .controller = &obj_nylahomeroomsave::object_id,
    .placed = in_order({{{"obj_shadow4", 0, 0}}, placed_rows(kPictures)}),
    .blockers = closed_floor(),  // full-screen figures
})

}  // namespace nyla::game
