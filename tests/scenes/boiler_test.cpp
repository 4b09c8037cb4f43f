// The boiler room: solved from the defaults as a player would, the gas key and lever, the stove,
// the tank and its lid, the mended pipe and the hose with its bucket, the drip, the look spots,
// the refusals and a solved boiler entered again.
#include <gtest/gtest.h>

#include <string>

#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/caleforoom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The story as the cockpit leaves it: the full bucket back, the tape taken, the matches.
const Story kFromCockpit{{"invslot0", 42}, {"invslot1", 86}, {"invslot2", 94}, {"hasmatch", 2},
                         {"wacket", 2},    {"hasrope", 23},  {"deip", 2},      {"pc", 20}};
// A solved boiler, as its story globals keep it.
const Story kSolved{{"keyreturn", 20}, {"rowert", 20}, {"channel", 20}, {"celldoor", 22}, {"deip", 4}};

// The additions go behind the entries already there, and the tests rely on the later of two equal
// names winning: kFromCockpit with hasrope 22 lists 23 first and 22 second, and the room starts
// with 22. The story is taken by value, so the shared constants stay unchanged.
Story with(Story story, const Story& more) {
  story.insert(story.end(), more.begin(), more.end());
  return story;
}

void enter_boiler(Scene& s, const Story& story) { s.enter(Rm::caleforoom, story, Rm::enginerum); }

// The item in hand pressed on a part.
bool use_on(Scene& s, int item, const char* part) { return s.choose(item) && s.press(part); }

// Presses a part and lets it settle.
void press(Scene& s, const char* part, int frames = 6) {
  // The result of the press is dropped on purpose, so a part that ignores the press does not fail
  // the test here; the caller has to check the effect. The default of 6 frames outlasts the
  // 5-frame rest of the key and the look spots.
  s.press(part);
  s.wait(frames);
}

// Dereferenced without a check, so it may be called only once the boiler room has been entered.
cale_parent& holder() { return *boiler(); }
double picture(Scene& s, const char* part) { return s.field(part, "image_index"); }
// A part that was not made and one that is invisible both give false. Transparency is not looked
// at, which is why the flame's image_alpha is checked separately.
bool shown(const char* part) {
  const Instance* i = world().first(object_named(part));
  return i && i->visible;
}
bool playing(const char* sound) { return audio().is_playing(world().sound(sound)); }

// The key goes round four pictures and is on at 0. From its entry picture 1, three presses take it
// through 2 and 3 to 0. On a solved boiler, where it starts at 0, the same three presses would
// leave it off at 3.
void turn_key_on(Scene& s) {
  for (int i = 0; i < 3; ++i) press(s, "obj_cale_key");
}
// The lever needs several frames to travel, and the gas counts as let through once turn_side is 1.
// The same press on a raised lever lowers it, so this is for a lever that is down.
void lever_up(Scene& s) {
  press(s, "obj_cale_spak");
  ASSERT_TRUE(s.until([] { return holder().turn_side == 1; }, 60));
}
// The tank takes no press while the lid is still moving, so the helper returns after the lid
// reports itself open and not right after the press.
void open_lid(Scene& s) {
  press(s, "obj_cale_wpump1");
  ASSERT_TRUE(s.until([] { return the<cale_lid>()->shows_open(); }, 30));
}

TEST(Boiler, SolvedFromTheDefaultsAsAPlayerWould) {
  Scene s;
  enter_boiler(s, kFromCockpit);
  // head is the result of the whole puzzle: 19 while something is missing, 20 once the fire, the
  // water and the hose are right together.
  EXPECT_EQ(g.head, 19);
  EXPECT_EQ(picture(s, "obj_cale_key"), 1) << "the key starts off";
  turn_key_on(s);
  EXPECT_EQ(picture(s, "obj_cale_key"), 0);
  EXPECT_EQ(holder().turn_key, 1);
  lever_up(s);
  open_lid(s);
  // One press with the full bucket changes two globals: rowert becomes 20 for the filled tank, and
  // hasrope drops from 23, full, to 22, empty.
  ASSERT_TRUE(use_on(s, kBucket, "obj_tankclick"));
  EXPECT_EQ(s.thought(), 80);
  EXPECT_EQ(g.rowert, 20);
  EXPECT_EQ(g.hasrope, 22);
  EXPECT_TRUE(shown("obj_cale_filledpump"));
  s.wait(5);
  // The tape moves deip from 2 to 3 and puts the hose on, which celldoor 22 stands for. The tests
  // with a detached hose use 21.
  ASSERT_TRUE(use_on(s, kTape, "obj_deipclick"));
  EXPECT_EQ(s.thought(), 74);
  EXPECT_EQ(g.deip, 3);
  EXPECT_EQ(g.celldoor, 22);
  // An ASSERT, because the next line dereferences the hose.
  ASSERT_NE(hose(), nullptr);
  EXPECT_EQ(hose()->fixed, 1);
  press(s, "obj_cale_plupp1");
  EXPECT_EQ(g.channel, 20);
  EXPECT_EQ(holder().water_on, 2) << "the attached hose feeds the boiler";
  EXPECT_EQ(g.head, 19) << "the stove is still out";
  // The stove is the last missing part here, so head may turn to 20 only after this press. It is
  // read 2 frames later because it follows the parts and is not set by the press itself.
  ASSERT_TRUE(use_on(s, kMatches, "obj_cale_fire"));
  EXPECT_EQ(g.keyreturn, 20);
  s.wait(2);
  EXPECT_EQ(g.head, 20);
  EXPECT_EQ(g.hasrope, 22);
  EXPECT_EQ(g.deip, 4) << "the inventory served the tape's removal when it opened for the matches";
  EXPECT_EQ(g.celldoor, 22);
  EXPECT_TRUE(shown("obj_cale_greenlajt"));
  EXPECT_FALSE(shown("obj_cale_redlajt"));
  EXPECT_TRUE(playing("snd_stoveburning"));
  ASSERT_TRUE(s.until([] { return shown("obj_cale_firelight"); }, 40)) << "the glow once the flame is in";
  EXPECT_EQ(s.field("obj_cale_fire", "image_alpha"), 1);

  // The hose off to fill the bucket: the boiler stops.
  press(s, "obj_cale_slangNofix", 2);
  // Taking the hose off undoes the solution by itself: celldoor falls from 22 to 21, water_on from
  // 2 to 1 and head from 20 to 19.
  EXPECT_EQ(g.celldoor, 21);
  EXPECT_EQ(g.head, 19);
  EXPECT_EQ(holder().water_on, 1);
  // The bucket was emptied into the tank, so hasrope is 22 and the detached hose opens the
  // close-up. With 23 it would answer with thought 77 instead.
  ASSERT_TRUE(use_on(s, kBucket, "obj_cale_slangNofix"));
  ASSERT_TRUE(s.shows("obj_cale_wacket"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.focus, 1);
  // The close-up ignores clicks at first. One after 50 frames does nothing and one after 10 more
  // closes it, so the limit lies between the two waits.
  s.wait(50);
  s.h.click(100, 100);
  EXPECT_TRUE(s.shows("obj_cale_wacket")) << "too early to close";
  s.wait(10);
  s.h.click(100, 100);
  EXPECT_FALSE(s.shows("obj_cale_wacket"));
  EXPECT_EQ(g.hasrope, 23);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.hideinv, 0) << "the inventory opens on the full bucket";
  EXPECT_EQ(the<inv>()->picture(kBucket), world().sprite("spr_inv_bucket_full"));
  // The inventory has opened by itself, and the parts do not answer while hideinv is 0. It has to
  // be closed before the hose can be pressed.
  press(s, "obj_hudpurse", 20);
  press(s, "obj_cale_slangNofix", 2);
  EXPECT_EQ(g.head, 20) << "the hose back on";
}

// A press and its release take 2 frames themselves, so a gap of 2 puts the next press 4 frames
// after the last and a gap of 3 puts it 5 frames after.
TEST(Boiler, TheKeyTurnsOnePictureAPressAndRestsFiveFrames) {
  struct Case {
    const char* name;
    std::vector<int> gaps;  // frames after each press and its release
    int picture;
  } const cases[] = {
      {"three presses from its entry picture", {6, 6, 6}, 0},
      {"a fourth turns it off again", {6, 6, 6, 6}, 1},
      {"a second press 4 frames after the first is lost", {2, 6, 6}, 3},
      {"presses 5 frames apart count", {3, 3, 3}, 0},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, {});
    // For the gaps 2, 6, 6 the first press goes from picture 1 to 2, the second comes too early
    // and is lost, and the third goes to 3. With 3, 3, 3 the three presses count and the key ends
    // on 0.
    for (int gap : c.gaps) press(s, "obj_cale_key", gap);
    EXPECT_EQ(picture(s, "obj_cale_key"), c.picture) << c.name;
    // The gas is on at picture 0 alone; the three other pictures leave turn_key at 0.
    EXPECT_EQ(holder().turn_key, c.picture == 0 ? 1 : 0) << c.name;
  }
}

// Each failing case lacks one of the two conditions and expects the same thought, 322. A failed
// try leaves keyreturn at 19, the value of a stove that is out.
TEST(Boiler, TheStoveLightsOnlyWithTheGasOn) {
  struct Case {
    const char* name;
    bool key, lever;
    int thought;
    double keyreturn;
  } const cases[] = {
      {"key and lever on", true, true, 0, 20},
      {"key off", false, true, 322, 19},
      {"lever down", true, false, 322, 19},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, kFromCockpit);
    if (c.key) turn_key_on(s);
    if (c.lever) lever_up(s);
    ASSERT_TRUE(use_on(s, kMatches, "obj_cale_fire")) << c.name;
    EXPECT_EQ(s.thought(), c.thought) << c.name;
    EXPECT_EQ(g.use4, 0) << c.name << ": the selection is cleared";
    s.wait(1);
    EXPECT_EQ(g.keyreturn, c.keyreturn) << c.name;
    EXPECT_EQ(g.head, 19) << c.name << ": an empty tank and a closed valve keep it unsolved";
    EXPECT_EQ(playing("snd_stoveburning"), c.keyreturn == 20) << c.name;
  }
}

TEST(Boiler, TheMatchesOnABurningStoveStayInHand) {
  Scene s;
  // Only the stove is set to burning. Pressing it with the matches is neither a use nor a refusal,
  // so the item stays selected and nowork does not move.
  enter_boiler(s, with(kFromCockpit, {{"keyreturn", 20}}));
  const double nowork = g.nowork;
  ASSERT_TRUE(use_on(s, kMatches, "obj_cale_fire"));
  EXPECT_EQ(g.marked, kMatches);
  EXPECT_GT(g.use4, 0);
  EXPECT_EQ(g.nowork, nowork) << "no refusal";
}

TEST(Boiler, TurningTheKeyOrLoweringTheLeverPutsTheFireOut) {
  struct Case {
    const char* name;
    const char* part;
    int out_after;  // frames from the press to the fire going out
  } const cases[] = {
      {"the key: at once", "obj_cale_key", 0},
      {"the lever: at its first step down", "obj_cale_spak", 3},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, kSolved);
    EXPECT_EQ(g.head, 20) << c.name << ": a solved boiler shows solved again";
    EXPECT_TRUE(shown("obj_cale_fire")) << c.name;
    EXPECT_TRUE(playing("snd_stoveburning")) << c.name;
    // The button is held down while the frames are counted, because a full press would spend
    // frames of its own. A count of 0 means that the fire was already out when the press returned.
    s.h.press_object(c.part);
    const int frames = s.frames_until([] { return g.keyreturn == 19; }, 10);
    s.h.release(0, 0);
    EXPECT_EQ(frames, c.out_after) << c.name;
    // The fire global changes first; head, the pictures and the sound are checked one frame later,
    // when they have followed it.
    s.wait(1);
    EXPECT_EQ(g.head, 19) << c.name;
    EXPECT_FALSE(shown("obj_cale_fire")) << c.name;
    EXPECT_FALSE(shown("obj_cale_firelight")) << c.name;
    EXPECT_FALSE(playing("snd_stoveburning")) << c.name;
    EXPECT_TRUE(shown("obj_cale_redlajt")) << c.name;
  }
}

TEST(Boiler, ASolvedBoilerIsShownSolved) {
  Scene s;
  enter_boiler(s, kSolved);
  EXPECT_EQ(g.head, 20);
  EXPECT_EQ(picture(s, "obj_cale_key"), 0);
  // The raised lever rests on the last picture of its sprite, so the test asks the sprite for that
  // number and does not fix it here.
  EXPECT_EQ(picture(s, "obj_cale_spak"), last_frame(*world().first(object_named("obj_cale_spak"))));
  EXPECT_TRUE(shown("obj_cale_firelight"));
  EXPECT_TRUE(shown("obj_cale_filledpump"));
  EXPECT_EQ(hose()->fixed, 1);
  // This is the lid's own picture field and not image_index: 1 is closed, and 2 is seen while it
  // opens.
  EXPECT_EQ(s.field("obj_cale_wpump1", "picture"), 1) << "the lid is closed on every entry";
  for (const char* gone : {"obj_deipclick", "obj_lightclick", "obj_dacale"})
    EXPECT_FALSE(s.shows(gone)) << gone << " is not made once the tape is used";
  // The save is read after this room change, and head must still be 20 there: leaving a solved
  // boiler does not undo it.
  s.h.room(std::to_string(code(Rm::enginerum)));
  s.wait(2);
  EXPECT_FALSE(playing("snd_stoveburning")) << "the room's end stops the stove";
  EXPECT_EQ(ini_number(s.h, "save", "head"), 20);
}

// Marked tells a press that was not taken from one that was refused: a refusal ends the use,
// whereas here the bucket stays selected both with the lid closed and with it moving.
TEST(Boiler, TheTankAnswersOnlyWithItsLidOpen) {
  Scene s;
  enter_boiler(s, kFromCockpit);
  ASSERT_TRUE(use_on(s, kBucket, "obj_tankclick"));
  EXPECT_EQ(g.rowert, 0) << "closed";
  EXPECT_EQ(g.marked, kBucket) << "the press did not reach it";
  press(s, "obj_cale_wpump1", 0);
  EXPECT_EQ(g.marked, kBucket) << "the lid opens with the bucket in hand, which stays";
  // No frames were spent after the lid's press, so 7 frames on it is still on its way, and the
  // next press meets a moving lid.
  s.wait(7);
  EXPECT_EQ(s.field("obj_cale_wpump1", "picture"), 2) << "still opening";
  s.press("obj_tankclick");
  EXPECT_EQ(g.rowert, 0) << "moving";
  EXPECT_EQ(g.marked, kBucket);
}

// hasrope is 22 for the empty bucket and 23 for the full one. In the last case the tank is already
// at rowert 20, so the answer is the same 80 but the bucket keeps its 23.
TEST(Boiler, TheBucketFillsTheTankOnlyWhenFull) {
  struct Case {
    const char* name;
    double hasrope, rowert;
    int thought;
    double rowert_after, hasrope_after;
  } const cases[] = {
      {"the empty bucket", 22, 0, 78, 0, 22},
      {"the full bucket", 23, 0, 80, 20, 22},
      {"the full bucket on a filled tank keeps its water", 23, 20, 80, 20, 23},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, with(kFromCockpit, {{"hasrope", c.hasrope}, {"rowert", c.rowert}}));
    open_lid(s);
    press(s, "obj_tankclick");
    // The spot is first pressed with nothing in hand: it answers by the state of the tank, 80 when
    // filled and 79 when not, and that press must not change the results checked below.
    EXPECT_EQ(s.thought(), c.rowert == 20 ? 80 : 79) << c.name << ": without the bucket";
    s.wait(5);
    ASSERT_TRUE(use_on(s, kBucket, "obj_tankclick")) << c.name;
    EXPECT_EQ(s.thought(), c.thought) << c.name;
    EXPECT_EQ(g.rowert, c.rowert_after) << c.name;
    EXPECT_EQ(g.hasrope, c.hasrope_after) << c.name;
    EXPECT_EQ(g.use4, 0) << c.name;
  }
}

// Two things stop the filling: a full bucket, with thought 77, and an attached hose, with thought
// 75. A closed valve and an empty tank do not, as the first case shows.
TEST(Boiler, TheHoseFillsTheBucketWhateverTheWater) {
  struct Case {
    const char* name;
    Story story;
    bool close_up;
    int thought;
  } const cases[] = {
      {"detached, valve closed, tank empty", {{"celldoor", 21}, {"hasrope", 22}, {"channel", 19}}, true, 0},
      {"detached, the bucket already full", {{"celldoor", 21}, {"hasrope", 23}}, false, 77},
      {"attached", {{"celldoor", 22}, {"hasrope", 22}}, false, 75},
  };
  for (const Case& c : cases) {
    Scene s;
    // The case's entries come last so that they win: the cockpit gives hasrope 23, and the first
    // case needs the 22 behind it to start with an empty bucket.
    enter_boiler(s, with(with(kFromCockpit, {{"deip", 4}}), c.story));
    ASSERT_TRUE(use_on(s, kBucket, "obj_cale_slangNofix")) << c.name;
    EXPECT_EQ(s.shows("obj_cale_wacket"), c.close_up) << c.name;
    EXPECT_EQ(s.thought(), c.thought) << c.name;
    EXPECT_EQ(g.use4, 0) << c.name;
  }
}

// Three conditions are needed together: a detached hose, an open valve and water in the tank. Each
// dry case takes away one of them and keeps the other two.
TEST(Boiler, WaterRunsOutOfTheDetachedHose) {
  struct Case {
    const char* name;
    Story story;
    bool drips;
  } const cases[] = {
      {"detached, valve open, water in the tank",
       {{"celldoor", 21}, {"channel", 20}, {"rowert", 20}, {"deip", 4}},
       true},
      {"the tank empty", {{"celldoor", 21}, {"channel", 20}, {"deip", 4}}, false},
      {"the valve closed", {{"celldoor", 21}, {"channel", 19}, {"rowert", 20}, {"deip", 4}}, false},
      {"the hose attached", {{"celldoor", 22}, {"channel", 20}, {"rowert", 20}, {"deip", 4}}, false},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, c.story);
    // Taken after the entry, so that the comparison counts only the drops heard during the 60
    // frames watched.
    const int sounds = s.h.plays("snd_droplets");
    int seen = 0, pictures = 0;
    // Visibility and animation are counted apart. One visible frame is enough for seen, but a
    // dripping hose must be past picture 0 in more than 40 of the 60 frames, which a loop reaches.
    // In the dry cases the same count must stay at 40 or below.
    for (int f = 0; f < 60; ++f) {
      s.wait(1);
      seen += shown("obj_cale_drop") ? 1 : 0;
      pictures += picture(s, "obj_cale_drop") > 0 ? 1 : 0;
    }
    EXPECT_EQ(seen > 0, c.drips) << c.name;
    EXPECT_EQ(pictures > 40, c.drips) << c.name << ": it loops";
    EXPECT_EQ(s.h.plays("snd_droplets") > sounds, c.drips) << c.name;
  }
}

TEST(Boiler, TheLookSpotsAnswer) {
  Scene s;
  enter_boiler(s, kFromCockpit);
  // The first two presses are close together, so both give 192. The third comes after a longer
  // wait and moves on to 193.
  press(s, "obj_dacale", 1);
  EXPECT_EQ(s.thought(), 192);
  press(s, "obj_dacale", 5);
  EXPECT_EQ(s.thought(), 192) << "pressed again within 5 frames";
  press(s, "obj_dacale", 6);
  EXPECT_EQ(s.thought(), 193);
  press(s, "obj_lightclick");
  EXPECT_EQ(s.thought(), 107);
  press(s, "obj_deipclick");
  EXPECT_EQ(s.thought(), 73);

  // Their labels by what is in hand.
  auto label = [&](const char* part) {
    // The part must exist, since there is no null check. The label is worked out from the
    // pointer's place, so a frame has to pass between the move and the reading of item4.
    const Instance* i = world().first(object_named(part));
    s.h.move(i->x, i->y);
    s.wait(1);
    return g.item4.i();
  };
  EXPECT_EQ(label("obj_dacale"), 1);
  EXPECT_EQ(label("obj_cale_fire"), 0) << "the flame names itself only to an item";
  EXPECT_EQ(label("obj_lightclick"), 0);
  // Holding an item changes which spots have a label: the stove and the light go from 0 to 23, and
  // obj_dacale goes from 1 to 0.
  s.hold(kMatches);
  EXPECT_EQ(label("obj_cale_fire"), 23);
  EXPECT_EQ(label("obj_lightclick"), 23);
  EXPECT_EQ(label("obj_dacale"), 0);
}

// The hose is listed twice because attached and detached are separate states, and a knife has to
// be refused in both.
TEST(Boiler, ItemsWhereNoneBelongGetTheRefusal) {
  struct Case {
    const char* part;
    Story story;
  } const cases[] = {
      {"obj_cale_key", {}},
      {"obj_cale_spak", {}},
      {"obj_cale_plupp1", {}},
      {"obj_cale_fire", {}},
      {"obj_deipclick", {}},
      {"obj_lightclick", {}},
      {"obj_dacale", {}},
      {"obj_cale_slangNofix", {{"celldoor", 22}, {"deip", 4}}},
      {"obj_cale_slangNofix", {{"celldoor", 21}, {"deip", 4}}},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, with(kFromCockpit, c.story));
    // Both are read before the press: nowork must grow by exactly one, and channel must keep
    // whatever value the entry gave it, which shows that the valve did not turn.
    const double nowork = g.nowork, channel = g.channel;
    s.hold(kKnife);
    s.press(c.part);
    EXPECT_EQ(g.nowork, nowork + 1) << c.part;
    EXPECT_EQ(the<obj_text4>()->textdraw, 1) << c.part;
    s.wait(1);
    EXPECT_EQ(g.use4, 0) << c.part << ": the refusal ends the use";
    EXPECT_EQ(picture(s, "obj_cale_key"), 1) << c.part << ": the part did not act";
    EXPECT_EQ(g.channel, channel) << c.part;
  }
  // The tank, once open, refuses anything but the bucket.
  Scene s;
  enter_boiler(s, kFromCockpit);
  open_lid(s);
  const double nowork = g.nowork;
  ASSERT_TRUE(use_on(s, kMatches, "obj_tankclick"));
  EXPECT_EQ(g.nowork, nowork + 1);
}

// Each case sets one global through a pointer to member. Any one of the three is enough to block
// the parts.
TEST(Boiler, NothingAnswersWhileTheScreenIsHeld) {
  struct Case {
    const char* name;
    Real Globals::*global;
    double value;
  } const cases[] = {
      {"inventory open", &Globals::hideinv, 0},
      {"interface hidden", &Globals::hideall, 1},
      {"a close-up open", &Globals::focus, 1},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_boiler(s, kFromCockpit);
    // Set after the entry, so that the room is built as usual and only the presses meet the block.
    g.*c.global = c.value;
    // No frames pass between these presses, and the moving fields are checked right after them, so
    // even the start of a lever or lid movement would be noticed.
    for (const char* part :
         {"obj_cale_key", "obj_cale_spak", "obj_cale_plupp1", "obj_cale_wpump1", "obj_dacale"})
      s.press(part);
    EXPECT_EQ(picture(s, "obj_cale_key"), 1) << c.name;
    EXPECT_EQ(s.field("obj_cale_spak", "moving"), 0) << c.name;
    // 1 is what channel holds on this entry; a valve press that got through would have made it 20.
    EXPECT_EQ(g.channel, 1) << c.name;
    EXPECT_EQ(s.field("obj_cale_wpump1", "moving"), 0) << c.name;
    EXPECT_EQ(s.thought(), 0) << c.name;
  }
}

}  // namespace
}  // namespace nyla::game
