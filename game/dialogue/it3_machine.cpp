// Dadera's third talks in his machine room: he asks the girl from behind his cover to deal
// with the little rabbit, comes out once she has, takes her cat and leaves her calling
// through the closed side door.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

// He comes out; a world gone mad goes sane again with a bang.
void dadera_comes_out() {
  swap_actor(object_named("obj_hisit_notscared"), "obj_hisit_takemid");
  if (g.insanemode != 1) return;
  if (g.sound_on == 1) audio().play(world().sound("snd_explosion"), false);
  nyla::create<obj_bloodfx>(-4, -4);
  g.insanemode = 0;
}

// He has gone with the cat: his song plays in his room from now on.
void cat_taken() {
  g.superbeat = 13;
  const SoundId song = world().sound("m_tombs");
  audio().set_gain(song, g.musicvol, 1);
  if (!audio().is_playing(song)) audio().play(song, true);
  g.pc = 24;
  g.openattic = 19;
  scrSave();
}

const TalkRow kMachineRoomTalk[] = {
    {.line = dadera(2), .next = girl(3), .x = -64, .y = 80, .pose = &P::angry, .x_from_girl = true},
    {.line = girl(3), .next = end_talk()},
    {.line = girl(32), .effect = dadera_comes_out},
    // His figure goes on by itself once the line is gone.
    {.line = dadera(3)},
    {.line = girl(4), .next = end_talk(), .effect = cat_taken},
    // Her calls through the closed door.
    {.line = girl(5), .next = end_talk()},
    {.line = girl(6), .next = end_talk()},
    {.line = girl(7), .next = end_talk()},
};

}  // namespace

NYLA_TALK_ROWS("It3", kMachineRoomTalk)

}  // namespace nyla::game
