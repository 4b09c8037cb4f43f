/*
 * Measures the ways out of a room frame by frame: the quick exit loader, the room fader with its
 * own short list of targets, and the long fade, whose target depends on the room it was made in. A
 * test starts one of them, steps the harness and checks in which frame the room changes and where
 * it leads. Others check what goes along with a change: the black cover, the saved room codes, the
 * fading of sounds and the release of sprites. The expected frame counts are exact, so a fade that
 * starts or ends one step off fails here.
 */
#include "game/core/room_change.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/globals.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

std::string room_name(Harness& h) { return h.world().room_def().name; }

// Frames until the room changes, or -1 within the limit.
int frames_until_room_change(Harness& h, int limit) {
  // Room numbers are compared, so a restart of the same room would not count as a change. The
  // returned n includes the step in which the change happened.
  const int start = h.world().room();
  for (int n = 1; n <= limit; ++n) {
    h.step();
    if (h.world().room() != start) return n;
  }
  return -1;
}

TEST(RoomChange, AnExitLoaderFadesForTwoFramesAndChangesInTheThird) {
  Harness h;
  h.room("9");
  h.step(6);
  exit_to_room(7);
  auto* loader = static_cast<obj_exitloader*>(h.find("obj_exitloader"));
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->x, -32);
  h.step();
  EXPECT_EQ(loader->image_alpha, 0.5);
  // The alpha rises by 0.5 a frame. It reaches 1 while room 9 is still current, so one fully black
  // frame is drawn before the next step changes the room.
  h.step();
  EXPECT_EQ(loader->image_alpha, 1);
  EXPECT_EQ(h.world().room(), 9);
  h.step();
  EXPECT_EQ(room_name(h), "traproom");
  EXPECT_EQ(ini_number(h, "save", "prevroom"), 9);
  EXPECT_EQ(g.lastroom, 7);
}

TEST(RoomChange, TheLoaderCoversTheWholeInterfaceLayer) {
  Harness h;
  h.room("9");
  exit_to_room(7);
  h.step();
  // The last black rectangle on the interface layer decides, since the loop overwrites this value.
  // After a single step the loader's alpha is 0.5, which tells its cover from an opaque one.
  bool covered = false;
  for (const DrawCall& c : h.renderer().last_frame())
    if (c.kind == DrawCall::Kind::Rect && c.layer == Layer::Gui && c.colour == c_black)
      covered = c.x <= 0 && c.y <= 0 && c.x2 >= kGuiWidth && c.y2 >= kGuiHeight && c.alpha == 0.5;
  EXPECT_TRUE(covered);
}

TEST(RoomChange, OfTwoExitsAskedWithinTwoFramesOnlyTheFirstLeads) {
  Harness h;
  h.room("9");
  exit_to_room(7);
  h.step();
  exit_to_room(10);
  EXPECT_EQ(h.world().count(obj_exitloader::object_id()), 1);
  // One step before the second request and two after it make the three frames of the first exit.
  // The later request therefore neither changes the target nor starts the fade again.
  h.step(2);
  EXPECT_EQ(room_name(h), "traproom");
}

TEST(RoomChange, AnExitLoaderWithoutATargetRestartsTheBoot) {
  Harness h;
  h.room("9");
  // Spawned directly and not through exit_to_room, the loader is given no target. It still takes
  // its three frames, then falls back to ini_room, the room with code 0.
  h.spawn("obj_exitloader", -32, -32);
  EXPECT_EQ(frames_until_room_change(h, 5), 3);
  EXPECT_EQ(room_name(h), "ini_room");
}

TEST(RoomChange, ARoomFaderLeadsToItsOwnThreeRoomsAfterSixteenBeginSteps) {
  // The first number is the fader's own and no room code: 13 leads to upshiprum, whose code is 14.
  // Numbers outside 12 to 14 lead nowhere, so the run stays in lockroom, where it began.
  const std::pair<int, const char*> cases[] = {{12, "hazerum"},  {13, "upshiprum"}, {14, "insidesem"},
                                               {11, "lockroom"}, {-1, "lockroom"},  {15, "lockroom"}};
  for (const auto& [rm, room] : cases) {
    Harness h;
    h.room("13");
    fade_to_room(rm);
    const int frames = frames_until_room_change(h, 40);
    EXPECT_EQ(frames, std::string(room) == "lockroom" ? -1 : 16) << "rm " << rm;
    EXPECT_EQ(room_name(h), room) << "rm " << rm;
  }
}

TEST(RoomChange, ARoomFaderFollowsTheView) {
  Harness h;
  h.room("13");
  fade_to_room(13);
  Instance* f = h.find("obj_roomfader");
  // The view moves after the fader was made, so a position taken only at creation would fail
  // below.
  h.world().view_x = 40;
  h.world().view_y = 8;
  h.step();
  EXPECT_EQ(f->x, 40);
  EXPECT_EQ(f->y, 8);
  EXPECT_EQ(f->image_xscale, 27);
  EXPECT_EQ(f->image_yscale, 15);
}

// 10 frames before the fade, 50 rises to black, then the way on.
TEST(RoomChange, ALongFadeLeadsOnByTheRoomItWasMadeIn) {
  struct Case {
    int from;
    const char* to;
    int frames;
  };
  // Counts start at the spawn: 61 is 10 frames of waiting, 50 rises and the step that finds the
  // screen black. The cutscenes wait 90 frames after the 60th, giving 150, and nextor 120, giving
  // 180. Room 9 has no way on, so the limit of 300 runs out in the same room.
  const Case cases[] = {
      {17, "upshiprum", 61}, {14, "gardhissrom", 61}, {12, "upshiprum", 61},  {8, "cockpitroom", 61},
      {26, "insidecar", 61}, {24, "outsidesem", 61},  {15, "Cut_Crash", 150}, {27, "Cut_Finale", 150},
      {6, "nextor", 180},    {9, "mooseroom", -1},
  };
  for (const Case& c : cases) {
    Harness h;
    h.room(std::to_string(c.from));
    h.spawn("obj_longfadein", 300, 300);
    const int frames = frames_until_room_change(h, 300);
    EXPECT_EQ(frames, c.frames) << "from " << c.from;
    EXPECT_EQ(room_name(h), c.to) << "from " << c.from;
  }
}

TEST(RoomChange, TheCockpitsLongFadeSilencesTheDrivingMusicOverThreeSeconds) {
  Harness h;
  h.room("15");
  const SoundId driving = h.sounds().id("m_driving");
  h.audio().set_gain(driving, 0.6, 0);
  h.audio().play(driving, true);
  h.spawn("obj_longfadein", 0, 0);
  h.step(60);
  EXPECT_EQ(h.find("obj_longfadein")->image_alpha, 1);  // black
  // Drops the calls made during set-up, so that the one call counted below must come from the
  // first step after black.
  h.audio().clear_calls();
  h.step();
  ASSERT_EQ(h.audio().calls().size(), 1u);
  const AudioCall& fade = h.audio().calls()[0];
  EXPECT_EQ(fade.kind, AudioCall::Kind::SetGain);
  EXPECT_EQ(fade.sound, driving);
  EXPECT_EQ(fade.values[0], 0);
  EXPECT_EQ(fade.values[1], 3000);
  EXPECT_EQ(h.field("obj_longfadein", "gugga").number(), 10);
  h.step(45);  // half way
  EXPECT_NEAR(h.audio().gain(driving), 0.3, 0.02);
  // 61, 45 and 43 steps make 149, the last frame in the cockpit; the step after it is the 150th
  // and leaves.
  h.step(43);
  EXPECT_EQ(room_name(h), "cockpitroom");
  h.step();  // 90 frames after black
  EXPECT_EQ(room_name(h), "Cut_Crash");
  EXPECT_EQ(h.audio().gain(driving), 0);
}

TEST(RoomChange, TheFinaleStopsTheAmbienceButGivesItsGainsBack) {
  // Each gain is different, so a sound given back the gain of another would be noticed.
  const std::pair<const char*, double> ambience[] = {
      {"snd_ch2amb_insects", 0.4}, {"snd_ch2amb_frogs", 0.5},  {"snd_ch2amb_river", 0.6},
      {"snd_bgredrum1", 0.7},      {"snd_strongoutwind", 0.8}, {"snd_lotsacrows", 0.9},
  };
  Harness h;
  h.room("27");
  for (const auto& [name, gain] : ambience) {
    h.audio().set_gain(h.sounds().id(name), gain, 0);
    h.audio().play(h.sounds().id(name), true);
  }
  const SoundId zoraz = h.sounds().id("snd_zorazBg"), bridge = h.sounds().id("m_bridgehard");
  h.audio().set_gain(zoraz, 0.5, 0);
  h.audio().play(zoraz, true);
  h.audio().set_gain(bridge, 0.3, 0);
  h.audio().play(bridge, true);
  h.spawn("obj_longfadein", 0, 0);
  // 61 steps reach black and start the fading; 60 more leave it under way, with every gain already
  // lower but the room not yet changed. Cut_Finale is then due in 29 frames, within the limit of
  // 40.
  h.step(61 + 60);
  for (const auto& [name, gain] : ambience) EXPECT_LT(h.audio().gain(h.sounds().id(name)), gain) << name;
  EXPECT_LT(h.audio().gain(bridge), 0.3);
  ASSERT_TRUE(h.until([&] { return room_name(h) == "Cut_Finale"; }, 40));
  for (const auto& [name, gain] : ambience) {
    EXPECT_FALSE(h.audio().is_playing(h.sounds().id(name))) << name;
    EXPECT_NEAR(h.audio().gain(h.sounds().id(name)), gain, 1e-9) << name;
  }
  // Three outcomes are told apart: the ambience stops and gets its earlier gains back, this sound
  // stops and goes to 1 and not to its earlier 0.5, and the bridge music plays on at gain 0.
  EXPECT_FALSE(h.audio().is_playing(zoraz));
  EXPECT_EQ(h.audio().gain(zoraz), 1);
  EXPECT_TRUE(h.audio().is_playing(bridge));  // faded, not stopped
  EXPECT_EQ(h.audio().gain(bridge), 0);
}

TEST(RoomChange, ALongFadeStaysBlackAndStartsItsTimedWayOnce) {
  Harness h;
  // The way on from room 6 comes at frame 180, so the 71 steps below stay well inside the wait.
  h.room("6");
  h.spawn("obj_longfadein", 0, 0);
  h.step(61);
  Instance* fade = h.find("obj_longfadein");
  EXPECT_EQ(h.field("obj_longfadein", "gugga").number(), 1);
  const int armed = fade->alarm_at(1);
  h.step(10);
  EXPECT_EQ(fade->alarm_at(1), armed - 10);  // not re-armed by the later black steps
  EXPECT_EQ(fade->x, -16);
  EXPECT_EQ(fade->image_xscale, 42);
  EXPECT_EQ(fade->image_yscale, 25);
}

// What a room drew may go with it, but for what the next room shows: its instances' sprites,
// its backgrounds and the pointer.
TEST(RoomChange, LeavingARoomReleasesWhatItDrewThatTheNextRoomDoesNotShow) {
  Harness h;
  h.room("portroom");
  h.step(30);
  std::set<SpriteId> drawn;
  for (const DrawCall& c : h.renderer().last_frame())
    if (c.kind == DrawCall::Kind::Sprite) drawn.insert(c.sprite);
  const SpriteId port = h.world().room_def().backgrounds.at(0).sprite;
  ASSERT_TRUE(drawn.count(port));
  h.room("edgeroom");
  std::set<SpriteId> shown = {h.world().room_def().backgrounds.at(0).sprite};
  for (Instance* i : h.world().instances()) shown.insert(i->sprite_index);
  // A reference, so later releases show up in it, while the set made from it keeps only those up
  // to this room change.
  const auto& list = h.renderer().released;
  const std::set<SpriteId> released(list.begin(), list.end());
  // The list keeps a limited number of entries; one that had reached the limit could lack some,
  // and the lookups below would prove nothing.
  ASSERT_LT(list.size(), HeadlessRenderer::kReleasedKept);
  int kept = 0;
  for (SpriteId s : drawn) {
    EXPECT_EQ(released.count(s), shown.count(s) ? 0u : 1u) << h.sprites().get(s)->name;
    kept += shown.count(s) > 0;
  }
  EXPECT_GT(kept, 0) << "the rooms share sprites: the interface's at least";
  for (SpriteId s : released) EXPECT_EQ(shown.count(s), 0u) << h.sprites().get(s)->name;

  // Entries from this index on come from the second entry alone. The room's sprites are in use on
  // both sides of that change, so none of them may be released.
  const std::size_t before = list.size();
  h.room("edgeroom");  // entering the same room again keeps what it shows
  for (std::size_t n = before; n < list.size(); ++n) EXPECT_EQ(shown.count(list[n]), 0u);
}

}  // namespace
}  // namespace nyla::game
