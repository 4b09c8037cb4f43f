// The HUD: the purse opens and closes the inventory, the pill bottle switches insane mode,
// the arrows lead to the neighbouring rooms, and every piece slides away while something
// else owns the screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/world/api.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_change.hpp"
#include "game/core/rooms.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/inventory_panel.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

using test::enter;

// The lookup can give null and is dereferenced unchecked here and in bottle(), so a room that
// places the piece has to be started first.
obj_hudpurse& purse() { return *the<obj_hudpurse>(); }
obj_pillbottle& bottle() { return *the<obj_pillbottle>(); }

// A room with the pills in hand and the pieces settled.
void enter_with_pills(Harness& h, int code = 10) {
  // The pills are written to the save before the room starts and set once more after it, so they
  // are in hand whatever value the start leaves behind. The 11 steps go one past the ten an arrow
  // needs before it takes presses.
  h.write_ini("save", "haspills", "1");
  enter(h, code);
  g.haspills = 1;
  h.step(11);
}

void press_on(Harness& h, const Instance& i) {
  // The box is read once, so the release lands on the same point even if the press makes the piece
  // move or change its picture. A call runs two frames, the press and the release, which the
  // timings in the tests below have to count in.
  const Box b = i.bbox();
  h.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  h.release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

TEST(Hud, EveryPlayableRoomPlacesThePurseAndTheBottleAndAnArrowOnlyWhereItLeads) {
  for (int code = kFirstPlayable; code <= kLastPlayable; ++code) {
    Harness h;
    h.room(std::to_string(code));
    // Counts what the room's definition places, not what is alive, so the result does not depend
    // on what the room does to its pieces as it starts. A name that was not placed reads as 0 from
    // the map, which is what a side leading nowhere expects.
    std::map<std::string, int> placed;
    for (const Placement& p : h.world().room_def().instances)
      ++placed[ObjectRegistry::get().info(p.object).name];
    EXPECT_EQ(placed["obj_hudpurse"], 1) << code;
    EXPECT_EQ(placed["obj_pillbottle"], 1) << code;
    EXPECT_EQ(placed["obj_eye_left"], arrow_target(ArrowSide::Left, Rm(code)) != Rm::none ? 1 : 0) << code;
    EXPECT_EQ(placed["obj_eye_right"], arrow_target(ArrowSide::Right, Rm(code)) != Rm::none ? 1 : 0) << code;
    EXPECT_EQ(count<obj_hudpurse>(), 1) << code;
  }
}

// Fault mended: the placement's scale of 1 overwrote the pieces' own.
TEST(Hud, EachPieceKeepsTheScaleItsCreationGives) {
  Harness h;
  h.room("9");  // both arrows
  const std::pair<const char*, double> pieces[] = {
      {"obj_hudpurse", 0.9}, {"obj_pillbottle", 0.9}, {"obj_eye_left", 0.8}, {"obj_eye_right", 0.8}};
  for (const auto& [piece, scale] : pieces) {
    const Instance* i = h.find(piece);
    ASSERT_NE(i, nullptr) << piece;
    EXPECT_EQ(i->image_xscale, scale) << piece;
    EXPECT_EQ(i->image_yscale, scale) << piece;
  }
}

TEST(Hud, ThePurseOpensTheInventoryEndingUseAndCombineAndClosesItClearingOnlyTheMark) {
  Harness h;
  enter(h, 10);
  // Fills in everything opening has to end, as if she had been using, combining and examining with
  // a press pending. hideinv runs the other way from its neighbours: 0 is open and 1 is closed.
  g.use4 = 1, g.combine4 = 1, g.combineswitch4 = 1, g.examine4 = 1, g.useswitch4 = 1, g.marked = 85,
  g.clicked = 4;
  create<obj_eye>(300, 300);
  press_on(h, purse());
  EXPECT_EQ(g.hideinv, 0);
  for (auto [name, v] : {std::pair{"use4", g.use4},
                         {"combine4", g.combine4},
                         {"combineswitch4", g.combineswitch4},
                         {"examine4", g.examine4},
                         {"useswitch4", g.useswitch4},
                         {"marked", g.marked},
                         {"clicked", g.clicked}})
    EXPECT_EQ(v, 0) << name;
  EXPECT_FALSE(exists<obj_eye>()) << "the click marker goes";
  EXPECT_EQ(purse().sprite_index, h.world().sprite("spr_hudpurseopen"));
  h.step(5);
  EXPECT_EQ(the<obj_inventory>()->image_alpha, 1) << "the panel faded in";

  // Opening has cleared these, so they are set again to show the difference: closing takes only
  // the mark away and leaves use and combine mode as they are.
  g.marked = 85, g.use4 = 1, g.combine4 = 1;
  press_on(h, purse());
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.marked, 0);
  EXPECT_EQ(g.use4, 1) << "closing leaves use mode alone";
  EXPECT_EQ(g.combine4, 1);
  h.step();
  EXPECT_EQ(purse().sprite_index, h.world().sprite("spr_hudpurse"));
  EXPECT_EQ(the<obj_inventory>()->image_alpha, 0) << "held at nothing while closed";
  EXPECT_EQ(the<obj_use>()->image_alpha, 0);
  EXPECT_EQ(the<obj_examine>()->image_alpha, 0);
  EXPECT_EQ(the<obj_combine>()->image_alpha, 0);
}

TEST(Hud, OneStepInThePurseShowsItselfOnceTheGirlHasHerPurse) {
  // The limit lies above 3 and no higher than 4. One step is enough for the purse to set its own
  // alpha to 1 from there on; below it, the 0 given by the room stays.
  for (const auto& [boaty, alpha] : {std::pair{5.0, 1.0}, {4.0, 1.0}, {3.0, 0.0}, {-5.0, 0.0}}) {
    Harness h;
    h.room("9");
    g.boaty = boaty;
    purse().image_alpha = 0;  // hidden by the room as it began
    h.step();
    EXPECT_EQ(purse().image_alpha, alpha) << "boaty " << boaty;
  }
}

TEST(Hud, ThePurseBringsBackTheDeactivatedPanelWhenItOpens) {
  Harness h;
  enter(h, 10);
  // A panel put aside cannot bring itself back, so the purse has to activate it. Otherwise hideinv
  // would say open with nothing there to show.
  deactivate_all<obj_inventory>();
  deactivate_all<obj_use>();
  press_on(h, purse());
  h.step();
  EXPECT_TRUE(exists<obj_inventory>());
  EXPECT_TRUE(exists<obj_use>());
}

// What keeps each piece from acting on a press.
struct Refusal {
  const char* what;
  std::function<void(Harness&)> set;
};
const Refusal kRefusals[] = {
    {"return-to-menu dialog", [](Harness& h) { h.key(Key::Backspace); }},
    {"alpha 0.5", [](Harness&) { write<hud_piece>(&Instance::image_alpha, 0.5); }},
    {"interface hidden", [](Harness&) { g.hideall = 1; }},
};

TEST(Hud, ThePurseAndTheBottleIgnorePressesWhileRefused) {
  for (const Refusal& r : kRefusals) {
    Harness h;
    enter_with_pills(h);
    // The refusal is set only after the pieces have settled, so nothing but this one condition
    // stands between the press and its effect. With the interface hidden the pieces slide off,
    // which is why the presses aim at their resting places and not at their boxes.
    r.set(h);
    ASSERT_TRUE(exists<obj_hudpurse>() && exists<obj_pillbottle>()) << r.what;
    g.clicked = 4;
    // Pressed where they rest on the screen, whether or not they slid away.
    h.press(kPurseX + 40, kPurseY + 40);
    h.release(kPurseX + 40, kPurseY + 40);
    EXPECT_EQ(g.hideinv, 1) << r.what;
    h.press(kBottleX + 40, kBottleY + 40);
    h.release(kBottleX + 40, kBottleY + 40);
    EXPECT_EQ(g.insanemode, 0) << r.what;
    EXPECT_EQ(bottle().click, 0) << r.what;
    EXPECT_EQ(g.clicked, 0) << r.what << ": every press on the bottle clears the pressed hot spot";
  }
}

TEST(Hud, TheBottleIgnoresPressesWhileTheGirlIsLocked) {
  Harness h;
  enter_with_pills(h);
  // The lock is on the girl and not on the interface, so the bottle is in place and fully visible
  // and still must not take the press.
  the<player_parent>()->nylamad = 1;
  press_on(h, bottle());
  EXPECT_EQ(g.insanemode, 0);
}

TEST(PillBottle, APillTurnsTheWorldInsaneAfterFiftyToSeventyStepsWithOneFlash) {
  // The delay is drawn at random, so several seeds are tried against its range. Until it is over
  // insanemode is -1, a pill taken but not working yet, and click is 3; then they become 1 and 2.
  for (std::uint64_t seed : {1, 2, 3, 4}) {
    Harness h;
    h.seed(seed);
    enter_with_pills(h);
    obj_pillbottle& b = bottle();
    press_on(h, b);
    EXPECT_EQ(g.insanemode, -1);
    EXPECT_EQ(b.image_index, 1);
    EXPECT_EQ(b.click, 3) << "the step of the press swallows it";
    // The release frame has already taken one off the alarm, so a draw of 50 reads 49 here.
    EXPECT_GE(b.alarm_[0], 49);
    EXPECT_LE(b.alarm_[0], 70);
    EXPECT_FALSE(exists<obj_bloodfx>());
    int frames = 1;  // the release frame
    while (g.insanemode != 1 && frames < 100) h.step(), ++frames;
    EXPECT_GE(frames, 50) << seed;
    EXPECT_LE(frames, 70) << seed;
    EXPECT_EQ(b.click, 2);
    EXPECT_EQ(b.scared, 0) << "the fright was asked and forgotten";
    EXPECT_EQ(count<obj_bloodfx>(), 1);
    EXPECT_EQ(count<obj_blackborderup>(), 1);
    EXPECT_EQ(count<obj_blackborderright>(), 1);
    EXPECT_EQ(count<obj_vibrate>(), 1);
    EXPECT_TRUE(exists<ch1_redrum>());
    // Twelve steps outlast the flash. By then the view has to be back at its origin, or the room
    // would stay drawn out of place.
    h.step(12);
    EXPECT_FALSE(exists<obj_bloodfx>()) << "the flash fades itself";
    EXPECT_EQ(h.world().view_x, 0);
    EXPECT_EQ(h.world().view_y, 0);
  }
}

TEST(PillBottle, PressesDuringTheChangeOnlyClearThePressAndEndAClosingAnswerWindow) {
  Harness h;
  enter_with_pills(h);
  press_on(h, bottle());
  h.step(10);
  g.clicked = 4;
  // A dialog value of 2 is an answer window on its way out, and the press finishes it. The pill
  // runs on undisturbed, since 10 steps are well short of the shortest delay of 50.
  g.dialog = 2;
  press_on(h, bottle());
  EXPECT_EQ(g.clicked, 0);
  EXPECT_EQ(g.dialog, 0);
  EXPECT_EQ(g.insanemode, -1);
  EXPECT_EQ(bottle().click, 3);
  // A scene forcing the world sane does not stop the pill.
  g.insanemode = 0;
  EXPECT_TRUE(h.until([] { return g.insanemode == 1; }, 70));
}

TEST(PillBottle, BackToSaneEndsTheFrameAndTintsFlashesAgainAndRestartsTheMusic) {
  Harness h;
  enter_with_pills(h);
  press_on(h, bottle());
  ASSERT_TRUE(h.until([] { return g.insanemode == 1; }, 80));
  h.step(12);  // the first flash is gone
  // The pill itself made the vibration; these others are created by hand so that there is
  // something for the way back to end.
  create<obj_redeffect>(0, 0);
  create<obj_redeffect2>(0, 0);
  create<obj_blackvibrateup>(0, 0);
  create<obj_blackvibrateright>(0, 0);
  ASSERT_TRUE(exists<music_ch4>());
  // Only the press is sent, without its release, because the checks are about this very frame. A
  // release frame would already count down the music's alarm of 2.
  h.press(bottle().bbox().left + 20, bottle().bbox().top + 20);
  EXPECT_EQ(the<music_ch4>()->alarm_[0], 2) << "the chapter's music is asked to play again";
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_EQ(bottle().click, 0);
  EXPECT_EQ(bottle().image_index, 0);
  // Their destroy flags end them in the frame of the press.
  for (auto [name, left] : {std::pair{"vibrate", exists<obj_vibrate>()},
                            {"redeffect", exists<obj_redeffect>()},
                            {"redeffect2", exists<obj_redeffect2>()},
                            {"blackvibrateup", exists<obj_blackvibrateup>()},
                            {"blackvibrateright", exists<obj_blackvibrateright>()},
                            {"blackvibrateleft", exists<obj_blackvibrateleft>()}})
    EXPECT_FALSE(left) << name;
  EXPECT_EQ(count<obj_bloodfx>(), 1);
  const obj_blackborderright* strip = the<obj_blackborderright>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->x, 848);
}

TEST(PillBottle, NoSecondFlashWhileOneShows) {
  Harness h;
  enter_with_pills(h);
  g.insanemode = 1;
  // A flash already showing holds back the new one together with its border strips, but not the
  // change itself: insanemode still goes back to 0.
  create<obj_bloodfx>(-4, -4);
  press_on(h, bottle());
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_EQ(count<obj_bloodfx>(), 1);
  EXPECT_FALSE(exists<obj_blackborderup>());
}

TEST(PillBottle, TheStatesAPressMeetsAndWhereItLeaves) {
  struct Case {
    const char* what;
    int click, insanemode;
    int click_after, insanemode_after;
  };
  // click and insanemode are judged together. A save can start insane with click at 0, and a press
  // then has to cure her and not give another pill. With click at 2 but the world forced sane, the
  // press only resets click, so it takes one more to swallow a pill.
  const Case cases[] = {
      {"idle and sane: a pill", 0, 0, 3, -1},
      {"insane from the save: back to sane", 0, 1, 0, 0},
      {"insane reached: back to sane", 2, 1, 0, 0},
      {"insane state but forced sane: only the state", 2, 0, 0, 0},
      {"taking effect: nothing", 3, -1, 3, -1},
  };
  for (const Case& c : cases) {
    Harness h;
    enter_with_pills(h);
    bottle().click = c.click;
    g.insanemode = c.insanemode;
    press_on(h, bottle());
    EXPECT_EQ(bottle().click, c.click_after) << c.what;
    EXPECT_EQ(g.insanemode, c.insanemode_after) << c.what;
  }
}

TEST(PillBottle, WithSoundOffTheChangeIsSilentButTheEffectsAndTheFrightStillCome) {
  for (const bool sound : {true, false}) {
    Harness h;
    enter_with_pills(h);
    g.sound_on = sound ? 1 : 0;
    // The count is taken before the press, so a play from earlier on is not mistaken for the
    // pill's own.
    const int pill_before = h.plays("snd_theredpill");
    press_on(h, bottle());
    ASSERT_TRUE(h.until([] { return g.insanemode == 1; }, 80));
    EXPECT_EQ(h.plays("snd_theredpill") > pill_before, sound);
    EXPECT_EQ(bottle().gugalin != 0, sound) << "the change sound is drawn only with sound on";
    EXPECT_EQ(exists<ch1_redrum>(), sound);
    EXPECT_TRUE(exists<obj_bloodfx>());
    EXPECT_TRUE(exists<obj_vibrate>());
    h.step(10);
    EXPECT_FALSE(exists<obj_blackborderup>()) << "the flash's strips last 10 frames";
    EXPECT_FALSE(exists<obj_blackborderright>());
  }
}

TEST(ExitArrows, EveryArrowOfTheTableLeadsToItsRoom) {
  for (const ArrowRow& row : arrow_table()) {
    for (const auto& [side, name, target] : {std::tuple{ArrowSide::Left, "obj_eye_left", row.left},
                                             {ArrowSide::Right, "obj_eye_right", row.right}}) {
      const std::string what = std::string(room_name(row.room)) + " " + name;
      Harness h;
      enter(h, code(row.room));
      Instance* arrow = h.find(name);
      // A side without a target must have no arrow at all, not a hidden one, so there is nothing
      // to press and the round ends here.
      if (target == Rm::none) {
        EXPECT_EQ(arrow, nullptr) << what;
        continue;
      }
      ASSERT_NE(arrow, nullptr) << what;
      h.step(5);
      // A story may keep an arrow faint, and a faint arrow ignores presses. This test is about
      // where it leads, so it is made fully visible first.
      arrow->image_alpha = 1;  // whatever the room's story shows
      press_on(h, *arrow);
      ASSERT_TRUE(exists<obj_exitloader>()) << what;
      EXPECT_TRUE(h.until([target = target] { return current_room() == target; }, 10)) << what;
    }
  }
}

TEST(ExitArrows, AnArrowIgnoresPressesEarlyFaintOutsideTheChapterAndDuringAChange) {
  struct Case {
    const char* what;
    std::function<void(Harness&, Instance&)> set;
  };
  // Each case spoils one condition of an arrow that would otherwise work. Even an alpha of 0.99 is
  // too faint, so an arrow still fading in takes no press. Setting lastroom to a room without a
  // row shows that the arrow finds its target through that global.
  const Case cases[] = {
      {"first 10 steps", [](Harness&, Instance& a) { static_cast<exit_arrow&>(a).click = 0; }},
      {"alpha 0", [](Harness&, Instance& a) { a.image_alpha = 0; }},
      {"alpha 0.99", [](Harness&, Instance& a) { a.image_alpha = 0.99; }},
      {"chapter 5", [](Harness&, Instance&) { g.chapter = 5; }},
      {"return-to-menu dialog", [](Harness& h, Instance&) { h.key(Key::Backspace); }},
      {"room not in the table", [](Harness&, Instance&) { g.lastroom = 15; }},
  };
  for (const Case& c : cases) {
    Harness h;
    enter(h, 10);
    h.step(10);
    Instance& arrow = *h.find("obj_eye_right");
    c.set(h, arrow);
    press_on(h, arrow);
    EXPECT_FALSE(exists<obj_exitloader>()) << c.what;
    h.step(5);
    EXPECT_EQ(room(), 10) << c.what;
  }
  // A change under way keeps its own room.
  Harness h;
  enter(h, 10);
  h.step(10);
  // The change to room 9 is asked for first, and the press on the arrow comes while it is under
  // way. The arrow must not put its own target in place of 9.
  exit_to_room(9);
  press_on(h, *h.find("obj_eye_right"));
  EXPECT_TRUE(h.until([] { return room() != 10; }, 10));
  EXPECT_EQ(room(), 9);
}

TEST(ExitArrows, AnArrowIsReadyTenStepsAfterItsRoomBegins) {
  Harness h;
  h.room("10");
  h.step(9);
  EXPECT_EQ(read<obj_eye_right>(&exit_arrow::click), 0);
  h.step();
  EXPECT_EQ(read<obj_eye_right>(&exit_arrow::click), 1);
}

// Where each piece rests on and off the screen.
struct Slide {
  const char* piece;
  double home, away;
  bool away_with_inventory;
};
// The purse alone stays while the inventory is open, as it is also what closes it. Pieces resting
// at the left leave to the left and those at the right to the right, so 8 goes to -160 while 750
// goes to 884.
const Slide kSlides[] = {
    {"obj_hudpurse", 8, -160, false},
    {"obj_pillbottle", 750, 884, true},
    {"obj_eye_left", 20, -76, true},
    {"obj_eye_right", 760, 904, true},
};

TEST(Hud, EachPieceSlidesAwayWhileTheScreenIsTakenAndBackWhenItIsFree) {
  struct Taker {
    const char* what;
    Real Globals::*global;
    double value;
    bool hides;
  };
  // Values of one global differ in effect: dialog hides the pieces at 1 and 3 but not at 2, and
  // focus hides them at 1 but not at 2 or 10. Pieces therefore come back while a window is still
  // closing. For hideinv the value that hides is 0.
  const Taker takers[] = {
      {"answer window opening", &Globals::dialog, 1, true},
      {"answer window open", &Globals::dialog, 3, true},
      {"answer window closing", &Globals::dialog, 2, false},
      {"close-up", &Globals::focus, 1, true},
      {"close-up closing", &Globals::focus, 2, false},
      {"own dimmer", &Globals::focus, 10, false},
      {"scene", &Globals::hideall, 1, true},
      {"inventory open", &Globals::hideinv, 0, true},
  };
  for (const Taker& t : takers) {
    Harness h;
    enter_with_pills(h, 9);  // both arrows
    g.*t.global = t.value;
    // The longest way is the purse's, 168 pixels from 8 to -160. After 25 steps each piece has to
    // rest exactly on its end position, not just near it.
    h.step(25);
    for (const Slide& s : kSlides) {
      // With the inventory open, t.hides is true for all four, but the purse's flag is false: it
      // is expected at 8 while the bottle is expected at 884. For the other globals the flag plays
      // no part.
      const bool away = t.hides && (t.global != &Globals::hideinv || s.away_with_inventory);
      ASSERT_NE(h.find(s.piece), nullptr) << s.piece;
      EXPECT_EQ(h.find(s.piece)->x, away ? s.away : s.home) << t.what << ": " << s.piece;
    }
    // Frees all four globals, whichever one was taken. hideinv goes to 1 and not to 0, since 0
    // would open the inventory and keep three of the pieces away.
    g.dialog = 0, g.focus = 0, g.hideall = 0, g.hideinv = 1;
    h.step(25);
    for (const Slide& s : kSlides) EXPECT_EQ(h.find(s.piece)->x, s.home) << t.what << " back: " << s.piece;
  }
}

}  // namespace
}  // namespace nyla::game
