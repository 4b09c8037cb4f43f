// The port clearing, where a new game begins: the girl steps out of a portal with her cat,
// takes her first items, meets Ziri while the world is insane, and follows the runaway pill.
#include "game/scenes/forest/portroom.hpp"

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
bool sane() { return g.insanemode != 1; }

// The view over the river: leads to the river edge, or, while the bucket hangs in the water
// and the world is insane, pulls the bucket up.
struct port_view : scene_spot {
  NYLA_OBJECT(port_view, scene_spot)
  static bool bucket_down() { return g.hasrope == 21; }
  int state() const override { return g.insanemode == 1 && bucket_down() ? 1 : 0; }
  // The marker always goes to the view's own point.
  void user_event(int n) override {
    xx = def().xx;
    yy = def().yy;
    scene_spot::user_event(n);
  }
  // The girl goes under Ziri while the bucket hangs, and is awaited where she was sent.
  void hand_off() override {
    if (bucket_down()) {
      xx = 244;
      yy = 308;
    }
    scene_spot::hand_off();
  }
  void answer() override {
    if (state() == 1) {
      pull_up_bucket();
      return;
    }
    g.clicked = 0;
    room_goto(Rm::edgeroom);
  }
  void step() override {
    // An item in hand changes nothing here.
    if (g.use4 > 0 && g.clicked == def().id && g.stoppedmoving == 1 && girl_stands_at(xx, yy)) {
      g.clicked = 0;
      answer();
      if (current().pose) write<player_parent>(current().pose, 1);
      write<player_parent>(&player_parent::direction, def().facing);
    }
    scene_spot::step();
  }
};

const HotspotDef kPortSpots[] = {
    {.object = "obj_portclick_tree",
     .defaults = {.sprite = "spr_portclick_tree", .visible = false},
     .x = 360,
     .y = 20,
     .id = 6,
     .xx = 344,
     .yy = 320,
     .eye_x = 411,
     .eye_y = 155,
     .active = sane,
     .states = {{.label = 8, .thoughts = {14}, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
    {.object = "obj_portclick_sky",
     .defaults = {.sprite = "spr_portclick_sky", .visible = false},
     .x = 520,
     .y = 0,
     .id = 7,
     .xx = 418,
     .yy = 333,
     .eye_x = 650,
     .eye_y = 128,
     .states = {{.label = 9, .thoughts = {17}, .pose = &P::wonder, .refusal_pose = &P::smile}}},
};
const HotspotDef kPortView[] = {
    {.object = "obj_portroom_viewy",
     .defaults = {.sprite = "spr_portroom_viewy", .visible = false},
     .x = 630,
     .y = 190,
     .id = 2,
     .xx = 448,
     .yy = 336,
     .eye_x = 684,
     .eye_y = 360,
     .states = {{.label = 6}, {.label = 6, .pose = &P::pickup}}},
};

const HotspotDef kStrands[] = {strand("obj_lucis_porto", "spr_lucis_porto", 196, 150)};
const HotspotDef kBerries[] = {berry_plant("obj_c4berries_tree1", "spr_c4berries_tree1", 100, 30),
                               berry_plant("obj_c4berries_bush1", "spr_c4berries_bush1", 540, 390)};

}  // namespace

NYLA_ROWS(scene_spot, kPortSpots, kStrands, kBerries)
NYLA_DEFINE(port_view)
NYLA_ROWS(port_view, kPortView)

// --- the controller ----------------------------------------------------------------------

NYLA_DEFINE(obj_portroomsave)

namespace {

void arrival_setup();

const SceneRow kPort{
    // In the order the controller switches them.
    .insane_only = {"obj_portghost_hair", "obj_lucis_porto", "obj_portghost_click", NYLA_RED_LAYERS,
                    kCurrentActor, "obj_portrom_hair", "obj_portluci_hair", "obj_portluci_throw4",
                    "obj_portluci_throw1"},
    .dust = DustAt::AfterEntryWrites,
    .ghost_alarm = 3,
    .ghost_first = 2,
    .bottle = BottleRule::WhilePills,
    .writes_cat_mode_first = true,
    .actors = {"obj_portluci_blink", "obj_portluci_talk", "obj_portluci_fladder1", "obj_portluci_fladder2"},
    .actor_name = "portluci",
    .cat_turn = 0,
    .sequences =
        {// A new game: the portal door, the girl and her cat, 2 frames in.
         {.name = "arrival", .cues = {{.frame = 2, .act = [](Instance&) { arrival_setup(); }}}},
         // The cat follows the girl out of the portal 10 frames after she has begun to walk.
         {.name = "cat_follows",
          .cues = {{.frame = 10,
                    .act =
                        [](Instance&) {
                          if (const Instance* w = world().first(object_named("obj_portrom_nylawalk")))
                            create_named("obj_portrom_middy", w->x, w->y);
                        }}}},
         // The door gone, the cat's first talk follows.
         {.name = "first_cat_line",
          .cues = {{.frame = 15,
                    .act =
                        [](Instance&) {
                          cat_talk_line(read<midnight_parent>(&midnight_parent::xv) - 32, 60, 3);
                        }}}},
         // The end of the bucket talk: the hair takes the bucket and lowers it 30 frames later.
         {.name = "hand_hair_over", .cues = {{.act = [](Instance&) { hand_hair_over(); }}}}},
};

// The first items of a new game, asked of the inventory, which adds them when it next opens.
void grant_first_items(double pills) {
  g.vorurletter = 7;
  g.hastehbook = 1;
  g.bknife = 1;
  g.hasmatch = 1;
  g.crayonspicked = 1;
  g.idbox = 1;
  g.haspills = pills;
}

void arrival_setup() {
  g.kisulin = 1;
  g.beato = 1;
  write<player_parent>(&player_parent::yv, 330);
  destroy_all<obj_nyla_blink>();
  destroy_all<obj_midnight>();
  nyla::create<obj_portrom_doorback>(500, 130);
  nyla::create<obj_portrom_door>(458, 142);
  nyla::create<obj_portrom_nyla>(540, 296);
  g.hideall = 1;
  g.idbox = 1;
  // Items of earlier chapters leave the inventory.
  g.detik = 3;
  g.hascoins = 3;
  // A later load has undone the grants of the entry.
  if (g.bridgeward < 18) grant_first_items(3);
}

}  // namespace

const SceneRow& obj_portroomsave::scene() const { return kPort; }

void obj_portroomsave::story_entry() {
  ghosthum = 0;
  if (g.secondplay >= 10) return;
  g.kisulin = 1;
  g.boaty = 5;
  grant_first_items(2);
  g.bridgeward = 20;
  nyla::create<obj_longfade>(0, 0);
  play("arrival");
  if (g.superbeat < 10) g.superbeat = 10;
}

void obj_portroomsave::step() {
  g.midPart = 1;
  scene_controller::step();
}

void obj_portroomsave::world_mode(bool insane) {
  static const SoundId moan = world().sound("snd_lucimoan");
  if (!insane) {
    ghosthum = 0;
    audio().stop(moan);
    return;
  }
  if (g.sound_on == 1 && ghosthum == 0) {
    ghosthum = 1;
    audio().set_pitch(moan, random().random_range(0.9, 1));
    audio().play(moan, false);
  }
}

void obj_portroomsave::arrows() { show_arrow("obj_eye_left", g.secondplay >= 11); }

NYLA_ROOM(clearing({
    .code = Rm::portroom,
    .controller = &obj_portroomsave::object_id,
    // The pulsing light lies over the sky, behind Ziri and the girl.
    .placed = in_order({red_layers(true, [](Instance& light) { light.depth = 9; }),
                        {{"obj_portluci_blink", 332, 130},
                         {"obj_portrom_hair", 380, 150},
                         {"obj_portluci_hair", 470, 250},
                         {"obj_portghost_click", 262, 40},
                         {"obj_portghost_hair", 400, 180}},
                        placed_rows(kStrands, kPortSpots, kPortView),
                        {{"obj_duotinechase", 252, 330}},
                        placed_rows(kBerries)}),
    .blockers = floor_band(18, 24),  // y 288..383
    .entries = {{Rm::edgeroom, 448, 336, kFacesLeft}},
    .arrows = {Rm::mooseroom, Rm::edgeroom},
    .depth = {2, 2},
    .talks = {"Ziri"},
    .cat = {.start = CatPlace{490, 360},
            .entries = {{.from = Rm::edgeroom, .x = 372, .y = 330, .facing = kFacesLeft}}},
}))

}  // namespace nyla::game
