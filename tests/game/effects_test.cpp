// Screen effects: the blood flash and the shakes, the strips, the fades, the grain, the
// dimmers, the alarm light, the blood and red layers and the transformation of an earlier chapter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/interface/hotspot.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

// A room with no effect makers of its own, so each test sees only what it creates.
void quiet_room(Harness& h) {
  h.room("mainmenu");
  h.step();
}

bool view_at_rest(Harness& h) { return h.world().view_x == 0 && h.world().view_y == 0; }

TEST(BloodFlash, ShakesNineFramesFadesInElevenAndPutsTheViewBack) {
  Harness h;
  quiet_room(h);
  create<obj_bloodfx>(-4, -4);
  // In all nine shaking frames view_y is -2 or lower, so none of them can pass for the view at
  // rest that the tenth frame must show.
  for (int f = 1; f <= 9; ++f) {
    h.step();
    EXPECT_GE(h.world().view_x, 0) << f;
    EXPECT_LE(h.world().view_x, 3) << f;
    EXPECT_GE(h.world().view_y, -5) << f;
    EXPECT_LE(h.world().view_y, -2) << f;
  }
  h.step();
  EXPECT_TRUE(view_at_rest(h)) << "put back after the ninth frame";
  h.step();
  EXPECT_FALSE(exists<obj_bloodfx>()) << "gone once its alpha is below 0, on the 11th frame";
}

// Each shake ends by its flag at once and leaves the view at (0, 0).
TEST(Shakes, EveryShakeEndsByItsFlagWithTheViewBack) {
  // A lambda without captures converts to this plain function pointer. Each one spells out
  // Instance& as its return type so that five different object types fit one table.
  struct Case {
    const char* name;
    Instance& (*make)();
  };
  const Case cases[] = {
      {"shake", []() -> Instance& { return create<obj_shake>(0, 0); }},
      {"insaneshaky", []() -> Instance& { return create<obj_insaneshaky>(0, 0); }},
      {"redvibrate", []() -> Instance& { return create<obj_redvibrate>(0, 0); }},
      {"twinbrate", []() -> Instance& { return create<obj_twinbrate>(0, 0); }},
      {"vibrate", []() -> Instance& { return create<obj_vibrate>(0, 0); }},
  };
  for (const Case& c : cases) {
    Harness h;
    quiet_room(h);
    // The cast holds because every object in the table derives from shake_base, which also lets
    // the count below cover whichever of them was made.
    auto& s = static_cast<shake_base&>(c.make());
    h.step(70);  // inside a shaking phase of every shake that shakes
    // The view is pushed off zero by hand. Otherwise a shake that happens to be resting would
    // already have it at (0, 0), and the check after the flag could not fail.
    h.world().view_x = 7;
    s.destroy = 1;
    h.step();
    EXPECT_EQ(count<shake_base>(), 0) << c.name;
    EXPECT_TRUE(view_at_rest(h)) << c.name;
  }
}

TEST(Shakes, InsaneShakyAlternatesSixtyFramesOfShakingWithSixtyAtRest) {
  Harness h;
  quiet_room(h);
  create<obj_insaneshaky>(0, 0);
  for (int f = 1; f <= 240; ++f) {
    h.step();
    // Frame 1 gives 0 and frame 60 gives 59, both shaking; frame 61 gives 60 and rests until frame
    // 120; frame 121 starts over at 0. The 240 frames cover two whole rounds.
    const bool shaking = (f - 1) % 120 < 60;
    if (shaking) {
      EXPECT_GE(h.world().view_x, 5) << f;
      EXPECT_LE(h.world().view_x, 7) << f;
    } else {
      EXPECT_TRUE(view_at_rest(h)) << f;
    }
  }
}

TEST(Shakes, RedVibrateRestsSixtyThenShakesSixtyOfEveryHundredEightyWithAGrowingTremor) {
  Harness h;
  quiet_room(h);
  auto& v = create<obj_redvibrate>(0, 0);
  EXPECT_EQ(count<obj_blackvibrateup>(), 1);
  EXPECT_EQ(count<obj_blackvibrateright>(), 2);
  h.step(60);
  EXPECT_TRUE(view_at_rest(h));
  EXPECT_EQ(v.tremelo, 0);
  // Frames 61 to 120 are the first shake, and the tremor gains 0.3 over its 60 frames.
  h.step(60);
  EXPECT_NEAR(v.tremelo.v, 0.3, 1e-9);
  // Frames 121 to 180 end the first round of 180 and frames 181 to 240 are the rest that opens the
  // second, so these 120 frames are one unbroken rest.
  h.step(120);
  EXPECT_TRUE(view_at_rest(h)) << "resting";
  EXPECT_NEAR(v.tremelo.v, 0.3, 1e-9) << "the tremor holds through the rest and is never reset";
  // Frames 241 to 300 are the second shake, which adds to what the first one left.
  h.step(60);
  EXPECT_NEAR(v.what.v, 0.6, 1e-9);
}

TEST(Shakes, TwinbrateStartsOnItsFirstFrameAndHoldsEachOffsetThreeFrames) {
  // Both rounds expect the same numbers: setting shake by hand must not start it any earlier or
  // later than it starts by itself.
  for (const bool at_once : {false, true}) {
    Harness h;
    quiet_room(h);
    auto& t = create<obj_twinbrate>(0, 0);
    if (at_once) t.shake = 1;
    EXPECT_EQ(count<obj_blackvibrateup>(), 2);
    EXPECT_EQ(count<obj_blackvibrateright>(), 2);
    h.step();
    EXPECT_NEAR(t.tremelo.v, 0.05, 1e-9) << at_once;
    // Shaking frames 1-3 hold one offset, 4-6 the view at rest.
    std::vector<std::pair<double, double>> seen;
    // The step before the loop was shaking frame 1, so each pass records first and steps
    // afterwards, and the sixth pass does not step. Six samples come from frames 1 to 6.
    for (int f = 1; f <= 6; ++f) {
      seen.emplace_back(h.world().view_x.v, h.world().view_y.v);
      if (f < 6) h.step();
    }
    EXPECT_EQ(seen[0], seen[1]) << at_once;
    EXPECT_EQ(seen[1], seen[2]) << at_once;
    EXPECT_NE(seen[0].first, 0) << "x is 0.1 plus a tremor that still outgrows the pull";
    for (int f = 3; f < 6; ++f) EXPECT_EQ(seen[f], (std::pair{0.0, 0.0})) << at_once << f;
  }
}

TEST(Shakes, RemovingTwinbrateInAnyWayTakesEveryStripOfTheRoom) {
  Harness h;
  quiet_room(h);
  // The ship's frame supplies a left strip, which gives the removal of twinbrate below a strip of
  // a third kind to take besides the upper and right ones.
  create<obj_vibrate_ship>(0, 0);  // the ship's frame, left behind
  EXPECT_FALSE(exists<obj_vibrate_ship>()) << "it goes in its creation event";
  EXPECT_EQ(count<obj_blackvibrateleft>(), 1);
  EXPECT_EQ(the<obj_blackvibrateleft>()->x, -40)
      << "the left strip sits at the view's corner plus (-40, -16)";
  auto& t = create<obj_twinbrate>(0, 0);
  h.step(3);
  // It is destroyed directly, without its flag, so the strips and the view have to be put right by
  // its removal and not by a step that reads the flag.
  t.instance_destroy();
  EXPECT_FALSE(exists<obj_blackvibrateup>());
  EXPECT_FALSE(exists<obj_blackvibrateright>());
  EXPECT_FALSE(exists<obj_blackvibrateleft>());
  EXPECT_TRUE(view_at_rest(h));

  create<obj_twinbrate>(0, 0).shake = 1;
  h.step();
  // Without this the last check would prove nothing, as the view might have been at rest before
  // the room changed.
  ASSERT_FALSE(view_at_rest(h));
  h.room("portroom");  // a room change removes it too
  h.step();
  EXPECT_FALSE(exists<obj_twinbrate>());
  EXPECT_TRUE(view_at_rest(h));
}

TEST(Shakes, TheInsaneFrameRestingOverwritesAnotherShakeMadeBeforeIt) {
  Harness h;
  quiet_room(h);
  // The order of creation matters: the frame steps second, so the zeros it writes while resting
  // replace the offset this shake has just set. In its quiet frames that offset stands, and the
  // view is off rest.
  create<obj_shake>(0, 0);  // steps before the frame
  create<obj_vibrate>(0, 0);
  EXPECT_EQ(count<obj_blackvibrateup>(), 1);
  EXPECT_EQ(count<obj_blackvibrateright>(), 1);
  EXPECT_EQ(count<obj_blackvibrateleft>(), 1);
  // 120 quiet frames, then 120 at rest against 60 quiet.
  for (int f = 1; f <= 420; ++f) {
    h.step();
    // Frame 121 gives 0 and frame 240 gives 119, so both rest; frames 241 to 300 give 120 to 179
    // and are quiet; frame 301 is 0 again. The loop ends with frame 420, the last of the second
    // rest.
    const bool rest = f > 120 && (f - 121) % 180 < 120;
    EXPECT_EQ(view_at_rest(h), rest) << f;
  }
}

TEST(Strips, ShortStripsLastTenFramesAndTheRightStripsTakeTheLeftOne) {
  Harness h;
  quiet_room(h);
  create<obj_blackborderup>(-8, -16);
  create<obj_blackborderright>(838, -8);
  h.step(9);
  EXPECT_EQ(count<short_border>(), 2);
  h.step();
  EXPECT_EQ(count<short_border>(), 0);

  create<obj_vibrate>(0, 0);
  // Only the right strip is told to go. The checks after the step show that it takes the left
  // strip along and spares the upper one.
  write<obj_blackvibrateright>(&obj_blackvibrateright::destroy, 1);
  h.step();
  EXPECT_FALSE(exists<obj_blackvibrateright>());
  EXPECT_FALSE(exists<obj_blackvibrateleft>()) << "nobody set the left strip's flag";
  EXPECT_TRUE(exists<obj_blackvibrateup>());
}

TEST(Strips, SideStripsComeInFrontOfACloseUpOpenedWhileInsaneAndStayThere) {
  Harness h;
  quiet_room(h);
  auto& right = create<obj_blackvibrateright>(848, -8);
  auto& up = create<obj_blackvibrateup>(-8, -16);
  // The upper strip's depth serves as the reference for both, so the first check below also needs
  // the two strips to start at the same depth.
  const int before = up.depth;
  g.focus = 1;
  h.step();
  EXPECT_EQ(right.depth, before) << "sane: no change";
  g.insanemode = 1;
  h.step();
  EXPECT_EQ(right.depth, -110);
  EXPECT_EQ(up.depth, before);
  // Both conditions are withdrawn together to show that the new depth is not undone when the
  // close-up and the insane mode end.
  g.focus = 0;
  g.insanemode = 0;
  h.step();
  EXPECT_EQ(right.depth, -110);
}

TEST(Fades, EachWaitsThenClearsInItsFramesFollowingTheView) {
  struct Case {
    const char* name;
    Instance& (*make)();
    int wait, clear;
  };
  // The frames add up from creation: the fader is still there after 13 and gone on the 14th, the
  // long fade goes on the 60th and the longer one on the 173rd.
  const Case cases[] = {
      {"fader", []() -> Instance& { return create<obj_fader>(0, 0); }, 7, 7},
      {"longfade", []() -> Instance& { return create<obj_longfade>(0, 0); }, 10, 50},
      {"longerfadein", []() -> Instance& { return create<obj_longerfadein>(0, 0); }, 30, 143},
  };
  for (const Case& c : cases) {
    Harness h;
    quiet_room(h);
    auto& f = c.make();
    h.step(c.wait);
    EXPECT_EQ(f.image_alpha, 1) << c.name;
    // The view moves only after the wait, so the position checked below must have been updated
    // while the fade was clearing, not just set at creation.
    h.world().view_x = 3;
    h.step(c.clear - 1);
    ASSERT_TRUE(exists<fade_from_black>()) << c.name;
    EXPECT_GT(f.image_alpha, 0) << c.name;
    EXPECT_EQ(f.x, 3 + static_cast<fade_from_black&>(f).offx) << c.name;
    h.step();
    EXPECT_FALSE(exists<fade_from_black>()) << c.name;
  }
}

TEST(Fades, TheLongerFadeHidesTheMenuButtonAtOnce) {
  Harness h;
  quiet_room(h);
  auto& b = create<obj_menubut>(0, 0);
  ASSERT_GT(b.image_alpha, 0);
  // No step follows, so the button has to be hidden by the creation of the fade itself.
  create<obj_longerfadein>(0, 0);
  EXPECT_EQ(b.image_alpha, 0);
}

TEST(Grain, LaysItsTilesInRowsAndFadesToATenth) {
  Harness h;
  quiet_room(h);
  auto& grain = create<obj_grain>(0, 0);
  EXPECT_EQ(count<obj_grainer>(), 112);
  // The starting bounds lie far outside the room, so the first tile replaces all four. The tiles'
  // origins then span 819 pixels across and 448 down.
  double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
  each<obj_grainer>([&](obj_grainer& t) {
    minx = std::min(minx, t.x.v), maxx = std::max(maxx, t.x.v);
    miny = std::min(miny, t.y.v), maxy = std::max(maxy, t.y.v);
  });
  EXPECT_EQ(minx, 31);
  EXPECT_EQ(maxx, 850);
  EXPECT_EQ(miny, -32);
  EXPECT_EQ(maxy, 416);
  h.step(50);
  EXPECT_NEAR(grain.image_alpha.v, 0.5, 1e-9);
  h.step(100);
  EXPECT_NEAR(grain.image_alpha.v, 0.1, 1e-9);
}

TEST(Dimmer, DimsToSevenTenthsAndOnlyFocusTwoClosesIt) {
  Harness h;
  quiet_room(h);
  auto& d = create<obj_darkfade>(0, 0);
  g.focus = 1;
  h.step(20);
  EXPECT_NEAR(d.image_alpha.v, 0.7, 1e-9);
  // Neither no focus nor a focus other than 2 may start the closing, so the dimmer has to stay at
  // its full 0.7.
  for (const double other : {0.0, 10.0}) {
    g.focus = other;
    h.step(5);
    EXPECT_NEAR(d.image_alpha.v, 0.7, 1e-9) << other;
  }
  g.focus = 2;
  int frames = 0;
  // An eye and a click are put back before every step, the last one included, so the checks after
  // the loop show that the closing frame itself clears them. The limit of 40 keeps a dimmer that
  // never closes from hanging the test.
  while (exists<obj_darkfade>() && frames < 40) {
    create<obj_eye>(0, 0);
    g.clicked = 5;
    h.step();
    ++frames;
    if (exists<obj_darkfade>()) {
      EXPECT_EQ(g.movable, 0);
    }
  }
  // Closing from 0.7 in 14 frames comes to 0.05 a frame, the pace at which it also dims: 4 frames
  // make 0.2.
  EXPECT_EQ(frames, 14);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.movable, 1);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_FALSE(exists<obj_eye>());
}

TEST(Dimmer, ACloseUpClosedEarlyFadesFromWhereItIs) {
  Harness h;
  quiet_room(h);
  create<obj_darkfade>(0, 0);
  g.focus = 1;
  h.step(4);  // 0.2
  g.focus = 2;
  // Ten frames are fewer than the 14 a full dimmer needs, so this holds only if the closing starts
  // from the present alpha and not from 0.7.
  EXPECT_TRUE(h.until([] { return !exists<obj_darkfade>(); }, 10));
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.movable, 1);
}

TEST(Dimmer, TheSceneDimmerKeepsToItsOwnFocus) {
  Harness h;
  quiet_room(h);
  // A value that neither opens nor closes a dimmer, set first so that any write to the global
  // would show at the end.
  g.focus = 7;
  auto& d = create<obj_darkfade2>(-8, -8);
  h.step(20);
  EXPECT_NEAR(d.image_alpha.v, 0.7, 1e-9);
  // This is the dimmer's own field. It closes like the other one, in 14 frames from 0.7: still
  // there after 13, gone after one more.
  d.focus = 2;
  h.step(13);
  EXPECT_TRUE(exists<obj_darkfade2>());
  h.step();
  EXPECT_FALSE(exists<obj_darkfade2>());
  EXPECT_EQ(g.focus, 7) << "it touches no global";
}

TEST(AlarmLight, PulsesBetweenATenthAndAboutThreeTenthsAndHidesWhileInsane) {
  Harness h;
  quiet_room(h);
  auto& a = create<obj_red_alert>(0, 0);
  EXPECT_EQ(a.x, -16);
  double low = 1, high = 0;
  for (int f = 0; f < 120; ++f) {
    h.step();
    low = std::min(low, a.image_alpha.v), high = std::max(high, a.image_alpha.v);
  }
  EXPECT_NEAR(low, 0.1, 1e-9);
  EXPECT_NEAR(high, 0.3, 1e-9);
  g.insanemode = 1;
  h.step();
  EXPECT_FALSE(a.visible);
  // At 1 the light hides and at 0 it shows, while -1 leaves visible as it was. Coming from 1, that
  // means still hidden.
  g.insanemode = -1;
  h.step();
  EXPECT_FALSE(a.visible) << "a change under way keeps it as it is";
  const double alpha = a.image_alpha.v;
  h.step(3);
  EXPECT_NE(a.image_alpha.v, alpha) << "it keeps pulsing while hidden";
  g.insanemode = 0;
  h.step();
  EXPECT_TRUE(a.visible);
}

TEST(BloodLayers, FollowInsaneModeEachByItsOwnRule) {
  Harness h;
  quiet_room(h);
  auto& floor = create<obj_golv_blood1>(0, 0);
  auto& bg = create<obj_c3_blood_bg>(0, 0);
  EXPECT_EQ(create<obj_blood>(0, 0).image_alpha, 0.6);
  EXPECT_EQ(bg.image_alpha, 0.55);
  h.step();
  EXPECT_EQ(floor.image_alpha, 0);
  EXPECT_EQ(bg.image_alpha, 0);
  g.insanemode = 1;
  // The floor gains 0.2 a frame: 0.8 after four frames and 1 after the fifth. The background has
  // no such ramp and is checked only for its full 0.55.
  h.step(4);
  EXPECT_NEAR(floor.image_alpha.v, 0.8, 1e-9);
  h.step();
  EXPECT_EQ(floor.image_alpha, 1) << "five frames to fade in";
  EXPECT_EQ(bg.image_alpha, 0.55);
  g.insanemode = -1;
  // A value that is neither 0 nor 0.55, so it survives the step only if the background is left
  // alone while the mode is -1.
  bg.image_alpha = 0.3;
  h.step();
  EXPECT_EQ(bg.image_alpha, 0.3);
  EXPECT_EQ(floor.image_alpha, 1);
  g.insanemode = 0;
  h.step();
  EXPECT_EQ(floor.image_alpha, 0) << "gone in one frame";
}

TEST(RedTints, PulseBetweenTheirBoundsWithAFrameToTurnAndEndByTheirFlag) {
  Harness h;
  quiet_room(h);
  auto& one = create<obj_redeffect>(0, 0);
  auto& two = create<obj_redeffect2>(0, 0);
  EXPECT_EQ(one.x, 427);
  EXPECT_EQ(one.y, 240);
  double lo1 = 1, hi1 = 0, lo2 = 1, hi2 = 0;
  // The bounds are taken after each step, so the alpha at creation is not among them. That is why
  // the first tint's highest value is 0.09 although it starts at 0.1.
  for (int f = 0; f < 40; ++f) {
    h.step();
    lo1 = std::min(lo1, one.image_alpha.v), hi1 = std::max(hi1, one.image_alpha.v);
    lo2 = std::min(lo2, two.image_alpha.v), hi2 = std::max(hi2, two.image_alpha.v);
  }
  EXPECT_NEAR(lo1, 0.04, 1e-9);
  EXPECT_NEAR(hi1, 0.09, 1e-9) << "from 0.1 it falls first";
  EXPECT_NEAR(lo2, 0.01, 1e-9);
  EXPECT_NEAR(hi2, 0.04, 1e-9);
  one.destroy = 1;
  two.destroy = 1;
  h.step();
  EXPECT_FALSE(exists<red_tint>());
}

TEST(RedSky, SendsTheBlueFilterUnderItAndBackInFrontWhenItEnds) {
  Harness h;
  quiet_room(h);
  auto& filter = create<obj_blue_filter>(0, 0);
  auto& sky = create<obj_redsky>(0, 0);
  // The filter has moved already, before any step, so the creation of the sky does it.
  EXPECT_EQ(filter.depth, 8);
  h.step(3);
  EXPECT_EQ(sky.image_alpha, 0.75);
  EXPECT_EQ(sky.x, -68);
  sky.destroy = 1;
  h.step();
  EXPECT_FALSE(exists<obj_redsky>());
  EXPECT_EQ(filter.depth, -100);
}

// The plays of a sound so far, each with whether it loops.
std::vector<bool> plays_of(Harness& h, std::string_view sound) {
  // One entry for each play, in order: a list of one false means played exactly once without
  // looping, and an empty list means never played.
  std::vector<bool> loops;
  for (const AudioCall& c : h.audio().calls())
    if (c.kind == AudioCall::Kind::Play && c.sound == h.world().sound(sound)) loops.push_back(c.loop);
  return loops;
}

TEST(Transformation, MarksAndSavesPlaysItsFramesAndLeavesTheCircleToFade) {
  Harness h;
  quiet_room(h);
  g.insanemode = 1;
  g.marked = 85;
  g.clicked = 4;
  auto& ward = create<obj_firstward>(0, 0);
  EXPECT_EQ(ward.x, 360);
  EXPECT_EQ(ward.y, 72);
  EXPECT_EQ(ward.image_alpha, 0.8);
  ASSERT_EQ(count<obj_mrward_circle>(), 1);
  auto& circle = *the<obj_mrward_circle>();
  EXPECT_EQ(circle.x, 356);
  EXPECT_EQ(circle.y, 272);
  EXPECT_EQ(h.ini().read_real("save", "firstward", 0), 1) << "marked and saved at once";
  EXPECT_EQ(plays_of(h, "snd_wizardtransform"), std::vector<bool>{false});
  EXPECT_EQ(plays_of(h, "snd_cogshop"), std::vector<bool>{true});

  const int frames = ward.image_number();
  // With two pictures or fewer the step count below would be zero or negative, and the run through
  // the middle pictures would not be tested.
  ASSERT_GT(frames, 2);
  h.step(29);
  EXPECT_EQ(ward.image_index, 0) << "still for 30 frames";
  h.step();
  EXPECT_EQ(ward.image_index, 1);
  // The picture is 1 here and must reach frames - 1, which takes frames - 2 changes of three
  // frames each. With 5 pictures that is 9 frames, from 1 to 4.
  h.step(3 * (frames - 2));
  EXPECT_EQ(ward.image_index, frames - 1) << "a frame every 3";
  EXPECT_EQ(circle.fade, 0);
  // The last picture gets its three frames like the others: the ward outlives two more and goes on
  // the third.
  h.step(2);
  EXPECT_TRUE(exists<obj_firstward>());
  h.step();
  EXPECT_FALSE(exists<obj_firstward>()) << "the last frame shown, it ends";
  EXPECT_FALSE(h.audio().is_playing(h.world().sound("snd_cogshop")));
  EXPECT_EQ(g.marked, 0);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_EQ(circle.fade, 1);
  EXPECT_NEAR(circle.image_alpha, 0.9, 1e-9) << "it fades in the same frame";
  EXPECT_GT(circle.image_index, 0) << "the circle turns";
  // The circle loses 0.1 a frame: 0.9 in the frame the ward ended, 0.1 eight frames later, and it
  // is removed in the next.
  h.step(8);
  EXPECT_NEAR(circle.image_alpha, 0.1, 1e-9);
  h.step();
  EXPECT_FALSE(exists<obj_mrward_circle>());
}

TEST(Transformation, GoesWithItsCircleAtOnceWhileTheGirlIsSaneAndIsSilentWithSoundOff) {
  Harness h;
  quiet_room(h);
  g.insanemode = 1;
  g.sound_on = 0;
  create<obj_firstward>(0, 0);
  EXPECT_TRUE(plays_of(h, "snd_wizardtransform").empty());
  EXPECT_TRUE(plays_of(h, "snd_cogshop").empty());
  h.step(5);
  g.insanemode = 0;
  // One step removes both. The circle gets no fade here, unlike when the transformation plays to
  // its end.
  h.step();
  EXPECT_FALSE(exists<obj_firstward>());
  EXPECT_FALSE(exists<obj_mrward_circle>());
}

TEST(Letterbox, DrawsItsBarsOutsideTheMainMenuOnly) {
  for (const bool menu : {true, false}) {
    Harness h;
    if (menu)
      quiet_room(h);
    else
      test::enter(h, 10);
    create<obj_shadows1>(0, 0);
    h.step();
    int bottom = 0;  // the bottom row of the frame: black, at 470, 29 blocks wide
    for (const DrawCall& d : h.renderer().last_frame())
      bottom += d.kind == DrawCall::Kind::Rect && d.colour == c_black && d.y == 470 && d.x2 - d.x == 29 * 32;
    EXPECT_EQ(bottom, menu ? 0 : 1) << menu;
  }
}

}  // namespace
}  // namespace nyla::game
