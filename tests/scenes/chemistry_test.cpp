// The chemistry room: the flasks on a first entry, the pours, the tubes and their slots, the
// tubes on the table, the fire berries, the switches, the burner and the success, the recipe
// list with its achievement, the solved bench entered again and the bubbles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/chemroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Puts the additions behind a copy of the story, leaving the shared constant as it is. The unnamed
// namespace keeps this function apart from one of the same name in another test file.
Story with(Story story, const Story& more) {
  story.insert(story.end(), more.begin(), more.end());
  return story;
}

// What she carries in: the matches, the crayon, the fire berry and the tubes of the engine room.
const Story kCarried{{"invslot0", 42}, {"invslot1", 3}, {"invslot2", 85},     {"invslot3", 90},
                     {"invslot4", 91}, {"hasmatch", 2}, {"crayonspicked", 2}, {"fberry", 2},
                     {"3by", 2},       {"4by", 2}};
// Everything right but the burner: the berries in, the four tags in, the blue switch flipped,
// the four tubes fitted, and colours that are none of the poured ones.
const Story kAllButTheBurner{{"invslot0", 42},  {"hasmatch", 2},  {"fberry", 6},     {"atticlight", 20},
                             {"cog", 20},       {"ritual", 20},   {"potplaced", 20}, {"cellarkey", 20},
                             {"1by", 4},        {"2by", 4},       {"3by", 4},        {"4by", 4},
                             {"corrnurse", 20}, {"sawvorur", 23}, {"mongito", 21}};
// pillskap2 20 marks the bench as solved and gongito 20 the burner as lit. The wrench in slot 0,
// with sk at 2, is there to be tried on the finished bench.
const Story kSolvedBench{{"pillskap2", 20}, {"gongito", 20}, {"fberry", 6}, {"invslot0", 92}, {"sk", 2}};

void enter_chem(Scene& s, const Story& story) { s.enter(Rm::chemroom, story, Rm::enginerum); }

// Dereferenced without a check, so the room must have been entered. The wata entries read through
// it hold 1 for each condition that is met and 0 for one that is not.
wata_warent& puzzle() { return *chem(); }
// Gives null for an object that is not in the room. The callers that dereference it directly name
// parts they know to be there.
Instance* part(const char* name) { return world().first(object_named(name)); }
bool shown(const char* name) {
  const Instance* i = part(name);
  return i && i->visible;
}
// Separate from shown because the fitted tubes are switched by transparency while the stages and
// lamps are switched by visibility. A missing part gives -1, which no expected alpha equals.
double alpha(const char* name) { return part(name) ? part(name)->image_alpha.v : -1; }
// A relay or field that does not exist gives an empty text. That differs from NONE, the tag of a
// flask nothing was poured into, so a wrong name fails the check.
std::string tag_of(Scene& s, const char* relay) {
  const VarRef r = s.h.field(relay, "my_tajp");
  return r.valid() ? r.text() : "";
}
bool playing(const char* sound) { return audio().is_playing(world().sound(sound)); }

// A bottle or dropper carried to (x, y), let go there, and home again.
void pour(Scene& s, const char* pourer, double x, double y) {
  // The carrying needs real frames, so the bottle is held for 3 at its target before it is let go.
  // It goes home between 13 and 15 frames after the release, and the wait of 20 makes sure that
  // the next pour starts from its place.
  s.h.press_object(pourer);
  s.h.move(x, y);
  s.h.hold(3);
  s.h.release(x, y);
  s.wait(20);
}
// Where each flask takes a pour.
struct Spot {
  double x, y;
};
// These are pointer positions for the release and not the flasks' own places: the flask is chosen
// by the spout, which lies to the left of a bottle's neck.
constexpr Spot kIntoMidLeft{290, 200}, kIntoMidMid{345, 190}, kIntoMidRight{438, 200}, kIntoN166{505, 170},
    kIntoAfm{230, 190};

// The press is made only if the item could be chosen, so a false result may come from either step.
bool use_on(Scene& s, int item, const char* spot) { return s.choose(item) && s.press(spot); }

TEST(Chemistry, AFirstEntryShowsNoColourAndWritesIt) {
  Scene s;
  enter_chem(s, {});
  // Picture 4 is the flask without colour, and it goes with 24 in the flask's colour global.
  for (const char* liquid :
       {"obj_afm_water", "obj_midleft_water", "obj_midmid_water", "obj_midright_water", "obj_n166_water"})
    EXPECT_EQ(s.field(liquid, "image_index"), 4) << liquid;
  for (double colour : {g.annie, g.corrnurse, g.sawvorur, g.mongito, g.welltop}) EXPECT_EQ(colour, 24);
  EXPECT_EQ(g.ritual, -1) << "a tag never poured is left alone";
  EXPECT_TRUE(shown("obj_chem_testred"));
  EXPECT_FALSE(shown("obj_chem_testgreen"));
  EXPECT_FALSE(shown("obj_chem_fire"));
  EXPECT_FALSE(shown("obj_fberry_1"));
  for (const char* stage : {"obj_chemdone_right", "obj_chemdone_left", "obj_chemdone_water"})
    EXPECT_FALSE(shown(stage)) << stage;
  EXPECT_TRUE(s.shows("obj_chem_pinktubetable"));
  EXPECT_TRUE(s.shows("obj_chem_bluetubetable"));
}

// A tag global has three states: -1 as long as the right tag was never poured, 20 while it is the
// last one poured, and 19 when a wrong one followed it. A18 and then 9JM in the mid-left flask
// gives 20 and then 19, while two wrong pours in the mid-right flask stay at -1.
TEST(Chemistry, PoursSetTheFlasksByTheirLastTag) {
  struct Pour {
    const char* pourer;
    Spot at;
  };
  struct Case {
    const char* name;
    std::vector<Pour> pours;
    Real Globals::*tag;
    // Needs one value for each pour of the case, because the loop reads it with the index of the
    // pour.
    std::vector<double> after;  // the tag global after each pour
    Real Globals::*colour;
    double colour_after;
    // The index in the puzzle's wata of the condition this flask stands for.
    int entry;
  } const cases[] = {
      {"A18, then the decoy 9JM, into the mid-left flask",
       {{"obj_dropper_a18", kIntoMidLeft}, {"obj_9jm", kIntoMidLeft}},
       &Globals::atticlight,
       {20, 19},
       &Globals::corrnurse,
       23,
       1},
      {"A18 poured again after the decoy counts again",
       {{"obj_dropper_a18", kIntoMidLeft}, {"obj_9jm", kIntoMidLeft}, {"obj_dropper_a18", kIntoMidLeft}},
       &Globals::atticlight,
       {20, 19, 20},
       &Globals::corrnurse,
       21,
       1},
      {"2PF into the mid-mid flask, twice",
       {{"obj_2pf", kIntoMidMid}, {"obj_2pf", kIntoMidMid}},
       &Globals::cog,
       {20, 20},
       &Globals::sawvorur,
       21,
       2},
      {"the dropper PL35 where 2PF was",
       {{"obj_2pf", kIntoMidMid}, {"obj_dropper_pl35", kIntoMidMid}},
       &Globals::cog,
       {20, 19},
       &Globals::sawvorur,
       22,
       2},
      {"R15 into the mid-right flask",
       {{"obj_r15", kIntoMidRight}},
       &Globals::ritual,
       {20},
       &Globals::mongito,
       22,
       3},
      {"N166 into its flask", {{"obj_n166", kIntoN166}}, &Globals::potplaced, {20}, &Globals::welltop, 20, 4},
      {"a wrong tag from the start never writes 19",
       {{"obj_9jm", kIntoMidRight}, {"obj_2pf", kIntoMidRight}},
       &Globals::ritual,
       {-1, -1},
       &Globals::mongito,
       21,
       3},
  };
  for (const Case& c : cases) {
    Scene s;
    enter_chem(s, {});
    for (std::size_t i = 0; i < c.pours.size(); ++i) {
      pour(s, c.pours[i].pourer, c.pours[i].at.x, c.pours[i].at.y);
      EXPECT_EQ(g.*c.tag, c.after[i]) << c.name << ", pour " << i + 1;
    }
    EXPECT_EQ(g.*c.colour, c.colour_after) << c.name;
    // The condition holds for 20 alone, so both 19 and -1 must give 0. The last value of the case
    // decides, as the last pour does in the game.
    EXPECT_EQ(puzzle().wata[static_cast<std::size_t>(c.entry)], c.after.back() == 20 ? 1 : 0) << c.name;
  }
}

TEST(Chemistry, ABottleGoesHomeAndPoursOnlyNearAFlask) {
  Scene s;
  enter_chem(s, {});
  // The pointer is kept through the whole trip, which works because the same instance is moved
  // away and back and not made anew.
  const Instance* bottle = part("obj_9jm");
  const double home_x = bottle->x, home_y = bottle->y;
  s.h.press_object("obj_9jm");
  EXPECT_EQ(bottle->image_angle, 45) << "tilted";
  EXPECT_EQ(bottle->depth, -10);
  s.h.move(700, 420);
  s.h.hold(3);
  EXPECT_EQ(bottle->x, 700) << "carried at the pointer";
  s.h.release(700, 420);
  // The return is fenced in from both sides: still at 700 after 13 frames, home after 15. Angle
  // and depth are put back with it, or the bottle would stay tilted at its place.
  s.wait(13);
  EXPECT_EQ(bottle->x, 700) << "it stays where it was let go";
  s.wait(2);
  EXPECT_EQ(bottle->x, home_x);
  EXPECT_EQ(bottle->y, home_y);
  EXPECT_EQ(bottle->image_angle, 0);
  EXPECT_EQ(bottle->depth, -2);
  // Every relay is checked, since a pour over the empty bench could otherwise end up unnoticed in
  // a flask far from the pointer.
  for (const char* relay : {"obj_afm_ob", "obj_midleft_ob", "obj_midmid_ob", "obj_midright_ob", "obj_n66_ob"})
    EXPECT_EQ(tag_of(s, relay), "NONE") << relay << ": nothing poured over empty bench";

  // Between two flasks it pours into the one nearest its spout, left of its neck.
  pour(s, "obj_2pf", 304, 215);
  // The pointer was let go between the two places, nearer to the mid-left one, and only that flask
  // may take the tag.
  EXPECT_EQ(tag_of(s, "obj_midleft_ob"), "2PF");
  EXPECT_EQ(tag_of(s, "obj_midmid_ob"), "NONE");

  // A dropper empties at its first pour and fills again when picked up.
  pour(s, "obj_dropper_a18", kIntoMidLeft.x, kIntoMidLeft.y);
  EXPECT_EQ(part("obj_dropper_a18")->sprite_index, world().sprite("spr_dropper_empty"));
  s.h.press_object("obj_dropper_a18");
  EXPECT_EQ(part("obj_dropper_a18")->sprite_index, world().sprite("spr_dropper_a18"));
}

TEST(Chemistry, TheAfmFlaskTakesTheFireBerriesAndNoTag) {
  Scene s;
  enter_chem(s, kCarried);
  pour(s, "obj_r15", kIntoAfm.x, kIntoAfm.y);
  EXPECT_EQ(g.annie, 22) << "its colour is poured";
  EXPECT_EQ(tag_of(s, "obj_afm_ob"), "NONE") << "its tag is not";
  // The berry goes in once: fberry moves from 2 to 3, and the colour poured before, 22, is reset
  // to 24, the value of no colour.
  ASSERT_TRUE(use_on(s, kFireBerry, "obj_afm_water"));
  EXPECT_EQ(s.thought(), 83);
  EXPECT_EQ(g.fberry, 3);
  EXPECT_EQ(g.annie, 24);
  EXPECT_EQ(puzzle().berries, 1);
  EXPECT_TRUE(shown("obj_fberry_2"));
  // The condition is worked out by the room as its frames pass and not by the press, so it is read
  // after 2 of them.
  s.wait(2);
  EXPECT_EQ(puzzle().wata[kBerriesEntry], 1);
  EXPECT_EQ(s.field("obj_afm_water", "image_index"), 4);
  pour(s, "obj_r15", kIntoAfm.x, kIntoAfm.y);
  EXPECT_EQ(g.annie, 24) << "with the berries in, its colour stays";

  const double nowork = g.nowork;
  // The berry was used, so it is put straight into her hand and not chosen from the inventory.
  s.hold(kFireBerry);
  s.press("obj_afm_water");
  EXPECT_EQ(g.nowork, nowork + 1) << "a second berry";
  s.wait(5);
  // A tube has no place in this flask and gets 89, the thought of a tube that does not fit. An
  // empty hand afterwards gets 90.
  ASSERT_TRUE(use_on(s, kMultiTube, "obj_afm_water"));
  EXPECT_EQ(s.thought(), 89);
  s.wait(5);
  s.press("obj_afm_water");
  EXPECT_EQ(s.thought(), 90);
}

// The 16 cases are the four tubes at each of the four slots. The multi tube fits the success slot
// alone, the mid-left slot takes the other three, the mid-mid slot takes pink and green, and the
// N166 slot takes none.
TEST(Chemistry, EachSlotTakesItsTubes) {
  struct Case {
    int tube;
    const char* slot;
    int thought;
    bool fitted;
  } const cases[] = {
      {kMultiTube, "obj_chemdones_click", 85, true},  {kPinkTube, "obj_chemdones_click", 89, false},
      {kBlueTube, "obj_chemdones_click", 89, false},  {kGreenTube, "obj_chemdones_click", 89, false},
      {kBlueTube, "obj_midleft_tubclick", 88, true},  {kPinkTube, "obj_midleft_tubclick", 86, true},
      {kGreenTube, "obj_midleft_tubclick", 87, true}, {kMultiTube, "obj_midleft_tubclick", 89, false},
      {kPinkTube, "obj_midmid_tubclick", 86, true},   {kGreenTube, "obj_midmid_tubclick", 87, true},
      {kBlueTube, "obj_midmid_tubclick", 89, false},  {kMultiTube, "obj_midmid_tubclick", 89, false},
      {kPinkTube, "obj_n166_click", 89, false},       {kBlueTube, "obj_n166_click", 89, false},
      {kMultiTube, "obj_n166_click", 89, false},      {kGreenTube, "obj_n166_click", 89, false},
  };
  // The four tubes are carried, with their flags at 2, so that a flag of 3 afterwards can come
  // only from the fitting.
  const Story tubes{{"invslot0", 88}, {"invslot1", 89}, {"invslot2", 90}, {"invslot3", 91},
                    {"1by", 2},       {"2by", 2},       {"3by", 2},       {"4by", 2}};
  for (const Case& c : cases) {
    Scene s;
    enter_chem(s, tubes);
    const std::string name = std::to_string(c.tube) + " at " + c.slot;
    ASSERT_TRUE(use_on(s, c.tube, c.slot)) << name;
    EXPECT_EQ(s.thought(), c.thought) << name;
    EXPECT_EQ(g.use4, 0) << name;
    // The flag is found through the item's rule, so each case checks the global of its own tube: 3
    // when fitted, still 2 when it was turned down. The use ends in both cases.
    EXPECT_EQ(g.*(item_rule(c.tube)->flag), c.fitted ? 3 : 2) << name;
    s.wait(1);
    EXPECT_EQ(s.h.plays("snd_pickupstuff") > 0, c.fitted) << name;
  }
}

// One number describes what pink and green make together: tube_aqua is 3 with pink alone and 2
// with both. Blue is followed apart from them, in tube_blue.
TEST(Chemistry, TheTubePicturesFollowWhatIsFitted) {
  Scene s;
  enter_chem(s, {{"invslot0", 88}, {"invslot1", 91}, {"invslot2", 89}, {"1by", 2}, {"4by", 2}, {"2by", 2}});
  ASSERT_TRUE(use_on(s, kPinkTube, "obj_midleft_tubclick"));
  s.wait(5);
  EXPECT_EQ(puzzle().tube_aqua, 3);
  EXPECT_EQ(alpha("obj_tubes_pinkNOFIX"), 1);
  ASSERT_TRUE(use_on(s, kGreenTube, "obj_midleft_tubclick")) << "both into one slot";
  s.wait(5);
  EXPECT_EQ(puzzle().tube_aqua, 2);
  EXPECT_EQ(alpha("obj_tubes_aquaFIX"), 1);
  // The joined picture takes the place of the single ones. If the pink one stayed at 1, two
  // pictures of the same tube would lie over each other.
  EXPECT_EQ(alpha("obj_tubes_pinkNOFIX"), 0);
  EXPECT_EQ(alpha("obj_tubes_aquaNOFIX"), 0);
  EXPECT_EQ(alpha("obj_tubes_blueNOFIX"), 0);
  ASSERT_TRUE(use_on(s, kBlueTube, "obj_midleft_tubclick"));
  s.wait(5);
  EXPECT_EQ(puzzle().tube_blue, 1);
  EXPECT_EQ(alpha("obj_tubes_blueNOFIX"), 1);
  s.h.room(std::to_string(code(Rm::enginerum)));
  s.wait(10);
  // The same scene comes back with nothing added to its story, so the pictures have to be rebuilt
  // from the flags that the fitting left behind.
  enter_chem(s, {});
  EXPECT_EQ(alpha("obj_tubes_aquaFIX"), 1) << "kept over a visit";
  EXPECT_EQ(alpha("obj_tubes_blueNOFIX"), 1);
}

TEST(Chemistry, TheWrenchAtTheMidLeftSlotIsRefusedAndToldItFitsNot) {
  Scene s;
  enter_chem(s, {{"invslot0", 92}, {"sk", 2}});
  const double nowork = g.nowork;
  // This slot does two things with a wrong item: it counts the refusal and it gives thought 89.
  // The thought must win the screen, hence the check that textdraw is 0.
  ASSERT_TRUE(use_on(s, kWrench, "obj_midleft_tubclick"));
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_EQ(s.thought(), 89);
  EXPECT_EQ(the<obj_text4>()->textdraw, 0) << "the thought shows, not the remark";
  EXPECT_EQ(g.use4, 0);
}

TEST(Chemistry, TheMultiTubeFitsSilentlyAtTheSuccessPictures) {
  Scene s;
  enter_chem(s, kCarried);
  // The picture takes the tube as the slot does, but without thought 85 and without the pick-up
  // sound. Both have to be checked, since the result in tentub looks like an ordinary fitting.
  ASSERT_TRUE(use_on(s, kMultiTube, "obj_chemdone_right"));
  EXPECT_EQ(g.tentub, 3);
  EXPECT_EQ(s.thought(), 0);
  EXPECT_EQ(s.h.plays("snd_pickupstuff"), 0);
  EXPECT_EQ(g.use4, 0);
  s.wait(2);
  EXPECT_EQ(puzzle().tube_green, 1);
  EXPECT_EQ(alpha("obj_tubes_2waygreen"), 1);

  // A press where the right slot lies under the recipe list belongs to the list alone.
  Scene t;
  enter_chem(t, kCarried);
  const double nowork = g.nowork;
  ASSERT_TRUE(t.choose(kMultiTube));
  // A click at a point and not on a named part, so that the game itself decides which of the two
  // overlapping parts takes it. tentub stays at 2, so the tube was not fitted.
  t.h.click(625, 180);
  EXPECT_EQ(g.tentub, 2);
  EXPECT_EQ(g.nowork, nowork + 1) << "the list refuses it";
}

TEST(Chemistry, ATubeOnTheTableIsShownThenFliesToThePurse) {
  Scene s;
  enter_chem(s, {});
  // Pressed and held, so that the tube can be looked at in the very frame of the press, before its
  // flight begins.
  s.h.press_object("obj_chem_pinktubetable");
  EXPECT_EQ(g.pinktub, 1);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(s.thought(), 81);
  EXPECT_TRUE(s.shows("obj_darkfade2"));
  const Instance* tube = part("obj_chem_pinktubetable");
  EXPECT_EQ(tube->x, 427);
  EXPECT_EQ(tube->depth, -201);
  // The screen is given back when the tube has reached the purse, between 80 and 90 frames later.
  // Until then hideall stays at 1 and keeps the other parts from answering.
  const int frames = s.frames_until([] { return g.hideall == 0; }, 200);
  EXPECT_GE(frames, 80);
  EXPECT_LE(frames, 90);
  EXPECT_FALSE(s.shows("obj_chem_pinktubetable"));
  s.h.release(0, 0);
  // pinktub is 1 from the press on, and opening the inventory is what turns it into 2. A tube on
  // its way is therefore not yet a carried item.
  s.press("obj_hudpurse");
  s.wait(5);
  EXPECT_EQ(g.pinktub, 2) << "the inventory takes it when opened";

  Scene again;
  enter_chem(again, {{"1by", 2}});
  EXPECT_FALSE(again.shows("obj_chem_pinktubetable")) << "taken for good";
  EXPECT_TRUE(again.shows("obj_chem_bluetubetable"));
}

// The two switches count the opposite way: the blue one is right when flipped, at 20, and the red
// one when not flipped. The red condition goes from 1 to 0 at officekey 20 and back to 1 at 19.
TEST(Chemistry, TheSwitchesFlipAndKeepTheirGlobals) {
  Scene s;
  enter_chem(s, {});
  EXPECT_EQ(puzzle().wata[kBlueSwitchEntry], 0);
  EXPECT_EQ(puzzle().wata[kRedSwitchEntry], 1);
  s.press("obj_chem_blueplopp");
  s.press("obj_chem_redplopp");
  EXPECT_EQ(g.cellarkey, 20);
  EXPECT_EQ(g.officekey, 20);
  EXPECT_EQ(puzzle().wata[kBlueSwitchEntry], 1);
  EXPECT_EQ(puzzle().wata[kRedSwitchEntry], 0);
  s.press("obj_chem_redplopp");
  EXPECT_EQ(g.officekey, 19);
  EXPECT_EQ(puzzle().wata[kRedSwitchEntry], 1);
}

TEST(Chemistry, LightingTheBurnerSolvesAReadyBench) {
  Scene s;
  enter_chem(s, kAllButTheBurner);
  // Everything else is right already, so 30 quiet frames show that the bench does not solve itself
  // without the burner.
  s.wait(30);
  EXPECT_EQ(g.pillskap2, 0) << "nothing happens while the burner is out";
  s.press("obj_chem_fireclick");
  EXPECT_EQ(s.thought(), 91);
  s.wait(5);
  ASSERT_TRUE(s.choose(kMatches));
  // Pressed without letting go, so that the count of 3 frames starts at the press and not after
  // the release.
  s.h.press_object("obj_chem_fireclick");
  EXPECT_EQ(g.gongito, 20);
  EXPECT_TRUE(playing("snd_stoveburning"));
  EXPECT_EQ(s.frames_until([] { return g.pillskap2 == 20; }, 10), 3) << "the starter's fire, three frames on";
  s.h.release(0, 0);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(s.thought(), 84);
  EXPECT_EQ(puzzle().watafix, 1);
  EXPECT_TRUE(shown("obj_chemdone_right"));
  EXPECT_FALSE(shown("obj_chemdone_left"));
  EXPECT_TRUE(shown("obj_chem_testgreen"));
  EXPECT_FALSE(shown("obj_chem_testred"));

  // Three stages, each shown once the one before has ended, the screen held until the last.
  int first_left = -1, first_water = -1, frames = 0;
  double arrow_x = 0;
  // The limit of 600 lets the test fail in the checks below, and not hang, if a stage never ends
  // and the screen is never given back.
  while (g.hideall == 1 && frames < 600) {
    // Read before the frame passes, so the last value kept comes from a moment when the screen was
    // still held. Read after the wait, it could already show the arrow back in its place.
    arrow_x = part("obj_eye_left")->x;
    s.wait(1);
    ++frames;
    // The first frame of each stage is kept and later ones are ignored, so the order of the stages
    // can be compared after the loop.
    if (first_left < 0 && shown("obj_chemdone_left")) first_left = frames;
    if (first_water < 0 && shown("obj_chemdone_water")) first_water = frames;
  }
  EXPECT_LT(arrow_x, 0) << "the exit arrow is away to the last";
  EXPECT_GT(first_left, 0);
  EXPECT_GT(first_water, first_left);
  EXPECT_EQ(g.hideall, 0);
  const Instance* water = part("obj_chemdone_water");
  // The last stage must have played to its end before the screen is given back, and it then stays
  // on its final picture.
  EXPECT_EQ(water->image_index, last_frame(*water));
  EXPECT_EQ(s.h.plays("snd_fillcalefon"), 3) << "one pour sound a stage";
  s.wait(5);
  ASSERT_TRUE(s.choose(kMatches));
  s.press("obj_chem_fireclick");
  EXPECT_EQ(s.thought(), 92) << "the burner still answers";
  EXPECT_EQ(g.use4, 0);
}

TEST(Chemistry, ZirisRedSwitchMustBeFlippedBack) {
  Scene s;
  // officekey 20 enters the room with the red switch flipped, which leaves one condition unmet
  // although everything else in this story is right.
  enter_chem(s, with(kAllButTheBurner, {{"officekey", 20}}));
  EXPECT_EQ(part("obj_chem_redplopp")->image_xscale, -1) << "it starts flipped";
  ASSERT_TRUE(s.choose(kMatches));
  s.press("obj_chem_fireclick");
  s.wait(10);
  EXPECT_EQ(g.pillskap2, 0);
  s.press("obj_chem_redplopp");
  EXPECT_EQ(g.officekey, 19);
  // Flipping the switch back is enough by itself: the burner is already lit, and the bench is
  // found solved one frame later without another match.
  s.wait(1);
  EXPECT_EQ(g.pillskap2, 20);
}

TEST(Chemistry, ASolvedBenchTakesNoPuzzlePresses) {
  Scene s;
  enter_chem(s, kSolvedBench);
  // -2 is the state of a bench that was solved before this visit, unlike the 1 set at the moment
  // of solving, after which the stages play.
  EXPECT_EQ(puzzle().watafix, -2);
  EXPECT_TRUE(shown("obj_chem_testgreen"));
  EXPECT_FALSE(shown("obj_chem_testred"));
  for (const char* stage : {"obj_chemdone_right", "obj_chemdone_left", "obj_chemdone_water"}) {
    EXPECT_TRUE(shown(stage)) << stage;
    EXPECT_EQ(part(stage)->image_index, last_frame(*part(stage))) << stage;
  }
  EXPECT_TRUE(shown("obj_chem_fire")) << "the burner burns on";
  EXPECT_TRUE(shown("obj_fberry_3"));
  // Long enough for a stage to begin if the entry had started one; a running stage would hold the
  // screen with hideall at 1.
  s.wait(30);
  EXPECT_EQ(g.hideall, 0) << "no stage runs again";
  s.press("obj_chem_blueplopp");
  EXPECT_EQ(g.cellarkey, 0);
  s.h.press_object("obj_9jm");
  // A bottle that had been picked up would have clicked set, so 0 shows that the press was not
  // taken while the button is still down.
  EXPECT_EQ(s.field("obj_9jm", "clicked"), 0);
  s.h.release(0, 0);
  s.press("obj_afm_water");
  EXPECT_EQ(s.thought(), 84) << "the finished bench answers for the flasks";
  s.wait(5);
  ASSERT_TRUE(use_on(s, kWrench, "obj_midleft_tubclick"));
  EXPECT_EQ(s.thought(), 84);
  EXPECT_EQ(g.use4, 0) << "and drops the item";
}

TEST(Chemistry, TheFinishedBenchIsSilentBeforeTheSolution) {
  Scene s;
  enter_chem(s, {});
  // The spot that answers 84 on a solved bench is there from the start, so its silence has to be
  // checked on an unsolved one.
  s.press("obj_chemfinalclick");
  EXPECT_EQ(s.thought(), 0);
}

TEST(Chemistry, TheCrayonTicksTheListOnceForTheAchievement) {
  Scene s;
  enter_chem(s, kCarried);
  s.press("obj_chemlist_click");
  EXPECT_EQ(s.thought(), 101);
  s.wait(5);
  ASSERT_TRUE(use_on(s, kCrayon, "obj_chemlist_click"));
  // The tick is kept in checker and written to the save in the same press, so it is not lost if
  // the game ends before the room is left.
  EXPECT_EQ(g.checker, 1);
  EXPECT_EQ(s.thought(), 217);
  EXPECT_EQ(ini_number(s.h, "save", "checka"), 1) << "saved at once";
  s.wait(1);
  EXPECT_TRUE(shown("obj_chemlist_mark"));
  // Counts the requests sent to the store and not just whether it is set, because a second request
  // for the same achievement would otherwise go unseen.
  auto sets = [&] {
    return std::count(s.h.achievements().sets.begin(), s.h.achievements().sets.end(), "ACH_CHECKER");
  };
  EXPECT_EQ(sets(), 1);
  const double nowork = g.nowork;
  ASSERT_TRUE(use_on(s, kCrayon, "obj_chemlist_click"));
  EXPECT_EQ(g.nowork, nowork + 1) << "a second try is refused";
  // The second visit finds checker already set, which must show the mark again without asking the
  // store once more.
  s.h.room(std::to_string(code(Rm::enginerum)));
  s.wait(10);
  enter_chem(s, {});
  s.wait(30);
  EXPECT_EQ(sets(), 1) << "once, also on a later visit";
  EXPECT_TRUE(shown("obj_chemlist_mark"));
}

TEST(Chemistry, TheAchievementWaitsForTheStoreToComeUp) {
  Scene s;
  // The store is down before the room is entered, so the saved tick is already there when the
  // first chance to report it passes. The request has to be tried again on later frames.
  s.h.achievements().up = false;
  enter_chem(s, {{"checka", 1}});
  s.wait(10);
  EXPECT_TRUE(s.h.achievements().sets.empty()) << "not asked while the store is down";
  s.h.achievements().up = true;
  s.wait(1);
  EXPECT_TRUE(s.h.achievements().is_set("ACH_CHECKER"));
}

// The boiling has to start by itself on an entry with the burner lit, and its sound may start once
// only, however long she stays.
TEST(Chemistry, TheBoilingStartsOncePerVisitAndFireBubblesDieYoung) {
  Scene s;
  enter_chem(s, {{"gongito", 20}});
  EXPECT_TRUE(shown("obj_chem_fire"));
  ASSERT_TRUE(s.until([] { return playing("snd_boilwater"); }, 20));
  EXPECT_TRUE(playing("snd_stoveburning"));
  EXPECT_EQ(s.field("obj_chem_fire", "wabbles"), 1);
  ASSERT_TRUE(s.until([] { return exists<obj_chem_firebubble>(); }, 10));
  // The id is kept and not a pointer, because the bubble is destroyed while it is being watched.
  // Looking the id up then gives null, which is how its end is noticed.
  const InstanceId first = the<obj_chem_firebubble>()->id();
  const int life = s.frames_until([&] { return world().find(first) == nullptr; }, 300);
  EXPECT_GT(life, 80);
  EXPECT_LE(life, 120 + 10);
  EXPECT_TRUE(exists<obj_chem_bubble>()) << "the flasks bubble too";
  s.wait(200);
  EXPECT_EQ(s.h.plays("snd_boilwater"), 1);
  // New bubbles keep coming during the 200 frames, so a count below 100 means that old ones are
  // removed and do not pile up.
  EXPECT_LT(world().count(obj_chem_bubble::object_id()), 100) << "bubbles go as they come";
  s.h.room(std::to_string(code(Rm::enginerum)));
  s.wait(2);
  EXPECT_FALSE(playing("snd_boilwater"));
  EXPECT_FALSE(playing("snd_stoveburning"));
}

TEST(Chemistry, ItemsWhereNoneBelongGetTheRefusal) {
  for (const char* spot : {"obj_chem_blueplopp", "obj_chem_fireclick", "obj_chemdone_right"}) {
    Scene s;
    enter_chem(s, {});
    const double nowork = g.nowork;
    // The story is empty, so the knife is put straight into her hand and needs no inventory slot.
    s.hold(kKnife);
    s.press(spot);
    EXPECT_EQ(g.nowork, nowork + 1) << spot;
    EXPECT_EQ(g.cellarkey, 0) << spot;
  }
  Scene s;
  enter_chem(s, {});
  const double nowork = g.nowork;
  s.hold(kKnife);
  // A bottle answers when the button goes down, not when it is let go. The refusal is therefore
  // checked while it is held, and clicked at 0 shows that the bottle was not picked up.
  s.h.press_object("obj_2pf");
  EXPECT_EQ(g.nowork, nowork + 1) << "a bottle";
  EXPECT_EQ(s.field("obj_2pf", "clicked"), 0);
}

}  // namespace
}  // namespace nyla::game
