// The scene kit's fixture room, written as a ship room is: its rows first (hot spots, figures,
// a walk, a talk with rows added here, the controller's row with its sequence), then the few
// lines that place it. Tests reach it through fixture_room.hpp.
#include "tests/scenes/fixture_room.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/core/rooms.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "game/scenes/framework/walk.hpp"
#include "tests/game/edited_game.hpp"

namespace nyla::game::test {

FixtureLog& fixture_log() {
  static FixtureLog log;
  return log;
}

namespace {

using P = player_parent;
long now() { return static_cast<long>(world().frame_count()); }

// --- hot spots --------------------------------------------------------------------------

void ring_bell(hotspot&) { g.boaty = 5; }

const HotspotDef kSpots[] = {
    // Walked to: a thought with its pose in turn, one cycle for each mind, and the bucket taken.
    {.object = "fxs_gate",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kGateX,
     .y = kGateY,
     .id = kGateId,
     .xx = kStandX,
     .yy = kStandY,
     .eye_x = kGateX,
     .eye_y = 120,
     .facing = kFacesLeft,
     .state = sane_or_insane,
     .states =
         {{.label = 5, .thoughts = {10, 11}, .refusal_pose = &P::pickup, .poses = {&P::wonder, &P::sad}},
          {.label = 93, .thoughts = {221}, .poses = {&P::unsure}}},
     .accepts = {{.item = kBucket, .thought = 13, .effect = ring_bell}}},
    // Walked to: its press opens the room's talk; later its arrival plays the room's "ring".
    {.object = "fxs_bell",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kBellX,
     .y = kBellY,
     .id = kBellId,
     .xx = kStandX,
     .yy = kStandY,
     .eye_x = kBellX,
     .eye_y = 120,
     .state = [] { return g.secondplay == kRingStory ? 1 : 0; },
     .states = {{.label = 7, .talk = {.family = "fxscene", .first = other(2), .x = 300, .y = 40}},
                {.label = 7, .sequence = "ring"}}},
};
// Answers at once, as every strand of Ziri's hair does.
const HotspotDef kStrands[] = {strand("fxs_strand", "spr_lucis_porto", kStrandX, kStrandY)};
NYLA_ROWS(scene_spot, kSpots)
NYLA_ROWS(scene_spot, kStrands)

// --- figures and a walk -------------------------------------------------------------------

// A wave stepped one frame every 2 frames, backward, then a bow that holds its last frame.
const FigureRow kFigures[] = {
    {.object = "fxs_wave",
     .sprite = "spr_sprauk",
     .step_frames = 2,
     .first_step = 4,
     .backward = true,
     .next = "fxs_bow",
     .on_create = [](Instance&) { fixture_log().wave_made = now(); },
     .on_end = [](Instance&) { fixture_log().wave_ended = now(); }},
    {.object = "fxs_bow",
     .sprite = "spr_nyla_stand",
     .step_frames = 1,
     .on_create = [](Instance&) { ++fixture_log().bows; },
     .on_end = [](Instance&) { fixture_log().bow_held = now(); }},
};
NYLA_ROWS(figure, kFigures)

const WalkRow kWalks[] = {
    {.object = "fxs_walk",
     .path = {{200, 340}},
     .path_speed = 8,
     .becomes = "obj_nyla_blink",
     .on_end = [](Instance&) { fixture_log().walk_ended = now(); }},
};
// Fades a quarter a frame and walks on unseen.
const WalkRow kFadingWalks[] = {
    {.object = "fxs_fadewalk", .path = {{150, 340}}, .path_speed = 2, .becomes = nullptr, .fade = 0.25},
};
NYLA_ROWS(scene_walk, kWalks)
NYLA_ROWS(scene_walk, kFadingWalks)

// --- the talk -----------------------------------------------------------------------------

const TalkRow kTalk[] = {
    {.line = other(1), .next = end_talk()},
    {.line = girl(2), .next = end_talk()},
};
const TalkFamily kFamily{
    .name = "fxscene",
    .group = 8,
    .other = {.line_object = "fxs_speak",
              .builder = "fxs_chat",
              .script = "scrFxs",
              .texts = "scrDia_Ziri",
              .tails = {{.choice = 1, .x = 336}},
              .bubbles = {{.from = 1, .to = 11}}},
    .girl = {.line_object = "fxs_nylaspeak",
             .builder = "fxs_nylachat",
             .script = "scrNylaFxs",
             .texts = "scrDia_Ziri_Nyla",
             .pieces = PieceSet::Girl,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 15}}},
    .marker = "fxs_close",
    .choice_a = "fxs_A",
    .choice_b = "fxs_B",
    .answers_a = "scrA_Ziri",
    .answers_b = "scrB_Ziri",
    .rows = kTalk,
};
NYLA_TALK_FAMILY(kFamily)
// A room's own rows for the family: its line 2 moves on by itself, so it shows no marker.
const TalkRow kRoomTalk[] = {{.line = other(2), .moves = Moves::Step, .next = girl(2), .x = 300, .y = 60}};
NYLA_TALK_ROWS("fxscene", kRoomTalk)

// --- the controller -------------------------------------------------------------------------

// The opening: a figure, a walk, a line and a value, each awaited before the next.
const SceneRow kScene{
    .sequences = {{.name = "opening",
                   .cues = {{.frame = kSequenceStarts, .act = spawn_at("fxs_wave", 600, 200)},
                            {.until = anim_end("fxs_wave")},  // the wave has become the bow
                            {.act = [](Instance&) { fixture_log().after_wave = now(); },
                             .until = anim_end("fxs_bow")},
                            {.frame = 5, .act = spawn_at("fxs_walk", 420, 340)},
                            {.act = [](Instance&) { fixture_log().after_walk = now(); },
                             .until = path_end("fxs_walk")},
                            {.act = say_line("fxscene", other(1), 300, 40)},
                            {.act = [](Instance&) { fixture_log().after_line = now(); },
                             .until = line_end("fxscene", Side::Other)},
                            {.act = [](Instance&) { fixture_log().after_value = now(); },
                             .until = global_is(&Globals::boaty, 5)}}},
                  arrival_talk("arrival", "fxscene", girl(2), &P::gugga),
                  {.name = "ring", .cues = {{.act = spawn_at("fxs_fadewalk", kStandX, kStandY)}}}},
    .song = "m_phil",
};

struct fxs_save : scene_controller {
  NYLA_OBJECT(fxs_save, scene_controller)

 protected:
  const SceneRow& scene() const override { return kScene; }
  void story_entry() override {
    fixture_log() = {};
    fixture_log().started = now();
    if (g.secondplay == 0) play("opening");
    if (g.secondplay == kArrivalStory) {
      fade_in_for_story();
      play("arrival");
    }
  }
};
NYLA_DEFINE(fxs_save)

RoomContent fixture_room() {
  return {.controller = &fxs_save::object_id,
          .placed = placed_rows(kSpots, kStrands),
          .blockers = floor_band(18, 24),
          .talks = {"fxscene"}};
}

}  // namespace

Harness::Options with_fixture_room() {
  return edited([](const World& w, std::vector<RoomDef>& rooms) {
    RoomDef r = playable_room(w, fixture_room(), static_cast<int>(rooms.size()), kFixtureRoom);
    r.backgrounds = rooms[code(Rm::portroom)].backgrounds;
    rooms.push_back(std::move(r));
  });
}

}  // namespace nyla::game::test
