// The caption line: typing, lifetime, which family wins, the chant line's place, the prompts.
#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"
#include "game/interface/caption_calls.hpp"
#include "tests/game/hotspot_fixture.hpp"

namespace nyla::game {
namespace {

using test::InterfaceRoom;
using test::table_text;
using F = CaptionFamily;

// The result is dereferenced unchecked, so only a code the caption tables know may be passed.
Lang lang_of(const std::string& code) { return *caption_language(code); }

TEST(CaptionLine, AThoughtTypesOneCharacterAFrameInEveryLanguage) {
  for (const std::string code : {"ENG", "GER", "ESP", "RUS"}) {
    InterfaceRoom r(code);
    const std::string want = table_text(F::Thoughts, lang_of(code), 42);
    const std::size_t n = utf8::length(want);
    ASSERT_GT(n, 10u) << code;
    caption_thought(42);
    // The first drawn frame fetches the text; from the next one a character a frame shows.
    r.h.step();
    EXPECT_EQ(r.caption(), "") << code;
    // On turn k the caption holds k characters, counted as UTF-8 characters and not bytes, since a
    // Russian letter takes two bytes. The three turns beyond n show that the full text then stands
    // still.
    for (std::size_t k = 1; k <= n + 3; ++k) {
      r.h.step();
      const std::string shown = r.caption();
      EXPECT_EQ(shown, std::string(utf8::prefix(want, std::min(k, n)))) << code << " frame " << k;
      EXPECT_EQ(utf8::length(shown), std::min(k, n)) << code;
    }
    EXPECT_EQ(g.stringpos, static_cast<double>(n)) << code;
  }
}

TEST(CaptionLine, ACaptionLastsOneHundredAndTwentyStepsThenGoes) {
  InterfaceRoom r;
  caption_thought(42);
  r.h.step();
  // One step leaves 119, 118 more leave 1, and the next brings 0: 120 steps in all, with the
  // caption still up at 1.
  EXPECT_EQ(g.messagetime, 119);
  EXPECT_EQ(r.line().rita, 1);
  r.h.step(118);
  EXPECT_EQ(g.messagetime, 1);
  EXPECT_EQ(g.message4, 42);
  EXPECT_FALSE(r.caption().empty());
  r.h.step();
  EXPECT_EQ(g.messagetime, 0);
  EXPECT_EQ(g.message4, 0);
  EXPECT_EQ(g.stringpos, 0);
  EXPECT_EQ(r.line().rita, 0);
  EXPECT_TRUE(r.gui_texts().empty());
  r.h.step();
  EXPECT_EQ(r.line().tankar, "");
}

// Something writes the timer to 0 while a caption is still on (a close-up opening over a
// close-up remark, the net trap's pill over an examine remark), or a setter forgets the timer:
// the caption goes at the next step instead of staying for good.
TEST(CaptionLine, ACaptionLeftWithTheTimerAtZeroGoesAtTheNextStep) {
  struct Case {
    const char* what;
    void (*show)(obj_text4&);
    // Marks the case that never sets messagetime: there the caption must go on its very first
    // step, while the others first run 30 steps and then have the timer cut from 120 - 30 = 90 to
    // 0.
    bool forgets_timer;
  };
  const Case cases[] = {
      {"thought", [](obj_text4&) { caption_thought(42); }, false},
      {"close-up remark", [](obj_text4&) { g.hidetext4 = 8, g.messagetime = 120, g.stringpos = 0; }, false},
      {"chant line", [](obj_text4&) { g.redrumtext4 = 2, g.messagetime = 120, g.stringpos = 0; }, false},
      {"examine remark", [](obj_text4&) { g.examineswitch4 = 3, g.messagetime = 120, g.stringpos = 0; },
       false},
      {"refusal", [](obj_text4&) { caption_refusal(); }, false},
      {"thought set without its timer", [](obj_text4&) { g.message4 = 42; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterfaceRoom r;
    g.messagetime = 0;
    r.h.step();
    c.show(r.line());
    if (!c.forgets_timer) {
      r.h.step(30);
      ASSERT_EQ(r.line().rita, 1);
      ASSERT_FALSE(r.caption().empty());
      g.messagetime = 0;
    }
    r.h.step();
    EXPECT_EQ(r.line().rita, 0);
    EXPECT_EQ(r.line().textdraw, 0);
    // None of the four is negative here, so a sum of 0 means each is 0.
    EXPECT_EQ(g.message4 + g.hidetext4 + g.redrumtext4 + g.examineswitch4, 0);
    EXPECT_EQ(g.messagetime, 0);
    r.h.step(2);
    EXPECT_TRUE(r.gui_texts().empty());
  }
}

TEST(CaptionLine, ItemInHandHoldsTheTimerAndTheThoughtStays) {
  InterfaceRoom r;
  g.use4 = 1;
  caption_thought(42);
  r.h.step(200);
  // With use4 on the timer does not count at all: 200 steps are more than a life of 120, yet it
  // still reads 120. Once use4 is off the full 120 steps remain.
  EXPECT_EQ(g.messagetime, 120);
  EXPECT_EQ(g.message4, 42);
  g.use4 = 0;
  r.h.step(120);
  EXPECT_EQ(g.message4, 0);
}

// Which families survive one step, from what was switched on before it.
TEST(CaptionLine, TheFirstFamilyOnWinsAndTheAnswerWindowClearsAll) {
  // Each case gets a room of its own and a single step, so check sees the outcome of one pass over
  // the families. The lambdas must capture nothing to convert to these plain function pointers,
  // which is why they work on g and on the line passed in.
  struct Case {
    const char* what;
    void (*setup)(obj_text4&);
    void (*check)(const obj_text4&);
  };
  const Case cases[] = {
      {"thought beats all and ends a refusal",
       [](obj_text4& l) {
         g.message4 = 42, g.hidetext4 = 2, g.examineswitch4 = 3, g.useswitch4 = 1, g.use4 = 1;
         g.item4 = 5, g.equip4 = 85, g.introswitch4 = 88, g.messagetime = 120;
         l.textdraw = 0;
       },
       [](const obj_text4&) {
         EXPECT_EQ(g.message4, 42);
         EXPECT_EQ(g.hidetext4 + g.examineswitch4 + g.useswitch4 + g.item4 + g.equip4 + g.introswitch4, 0);
         EXPECT_EQ(g.use4, 1);  // use mode itself stays
       }},
      {"a refusal clears all but the item remark",
       [](obj_text4& l) {
         // The item remark is the one among these that may stand beside a refusal. use4 goes too,
         // whereas a thought leaves it on.
         g.message4 = 42, g.examineswitch4 = 3, g.hidetext4 = 2, g.redrumtext4 = 1, g.combine4 = 1;
         g.use4 = 1, g.useswitch4 = 1, g.messagetime = 120;
         l.textdraw = 1;
       },
       [](const obj_text4& l) {
         EXPECT_EQ(l.textdraw, 1);
         EXPECT_EQ(g.examineswitch4, 3);
         EXPECT_EQ(g.message4 + g.hidetext4 + g.redrumtext4 + g.combine4 + g.use4 + g.useswitch4, 0);
       }},
      {"the close-up remark beats the chant line and the item remark",
       [](obj_text4&) { g.hidetext4 = 2, g.redrumtext4 = 1, g.examineswitch4 = 3, g.messagetime = 120; },
       [](const obj_text4&) {
         EXPECT_EQ(g.hidetext4, 2);
         EXPECT_EQ(g.redrumtext4 + g.examineswitch4, 0);
       }},
      {"the combine prompt keeps what it names",
       [](obj_text4&) {
         // introswitch4 holds the item pointed at and equip4 the one already chosen. The prompt
         // names both, so they outlive the step while the use prompt's fields are cleared.
         g.combineswitch4 = 1, g.useswitch4 = 1, g.introswitch4 = 88, g.equip4 = 85, g.item4 = 5;
         g.messagetime = 120;
       },
       [](const obj_text4&) {
         EXPECT_EQ(g.combineswitch4, 1);
         EXPECT_EQ(g.introswitch4, 88);
         EXPECT_EQ(g.equip4, 85);
         EXPECT_EQ(g.useswitch4 + g.item4, 0);
       }},
      {"the use prompt keeps the item and the label",
       [](obj_text4&) { g.useswitch4 = 1, g.use4 = 1, g.introswitch4 = 88, g.equip4 = 85, g.item4 = 5; },
       [](const obj_text4&) {
         // (the hover label is the hot-spot base's to clear over empty floor)
         EXPECT_EQ(g.useswitch4, 1);
         EXPECT_EQ(g.equip4, 85);
         EXPECT_EQ(g.introswitch4, 0);
       }},
      {"the answer window clears every family",
       [](obj_text4& l) {
         // A refusal is on as well, by the textdraw of 1 below: an open answer window outranks it
         // too.
         g.dialog = 1, g.message4 = 42, g.examineswitch4 = 3, g.combineswitch4 = 1, g.use4 = 1;
         g.useswitch4 = 1, g.item4 = 5, g.equip4 = 85, g.messagetime = 120;
         l.textdraw = 1;
       },
       [](const obj_text4& l) {
         EXPECT_EQ(l.rita, 0);
         EXPECT_EQ(l.textdraw, 0);
         EXPECT_EQ(g.messagetime, 0);
         EXPECT_EQ(
             g.message4 + g.examineswitch4 + g.combineswitch4 + g.use4 + g.useswitch4 + g.item4 + g.equip4,
             0);
       }},
  };
  for (const Case& c : cases) {
    InterfaceRoom r;
    c.setup(r.line());
    r.h.step();
    SCOPED_TRACE(c.what);
    c.check(r.line());
  }
}

TEST(CaptionLine, RefusalRemarksComeInTurnAndWrapAfterTheFifteenth) {
  InterfaceRoom r;
  // The counter moves on before the remark is shown, so 13 gives remark 14; after 15 it goes to 1
  // and not to 0.
  g.nowork = 13;
  for (int want : {14, 15, 1, 2}) {
    caption_refusal();
    // 90 steps let the remark type out in full with 30 left on its timer; 40 more make 130, past
    // the 120 it lives.
    r.h.step(90);
    EXPECT_EQ(g.nowork, want);
    EXPECT_EQ(r.caption(), table_text(F::RefusalRemarks, Lang::GER, want));
    r.h.step(40);
    EXPECT_TRUE(r.gui_texts().empty());
  }
}

TEST(CaptionLine, TheChantLineStandsCentredWithoutTheIcon) {
  InterfaceRoom r;
  g.redrumtext4 = 2;
  g.message4 = 0;
  g.messagetime = 120;
  g.stringpos = 0;
  r.h.step();
  // The line is centred on 427 by half the width of its text, so with no text it stands at 427
  // itself; a chant 200 wide would start at 327.
  EXPECT_EQ(r.line().x, 427);  // nothing fetched yet
  r.h.step();
  const std::string chant = table_text(F::ChantLines, Lang::GER, 2);
  const double w = r.h.renderer().text_width(chant);
  EXPECT_EQ(r.line().x, 427 - w / 2);
  r.h.step();
  ASSERT_EQ(r.gui_texts().size(), 1u);
  EXPECT_EQ(r.gui_texts()[0].x, 427 - w / 2);
  EXPECT_TRUE(r.sprites_drawn("spr_brain").empty());
  g.redrumtext4 = 0;
  r.h.step();
  EXPECT_EQ(r.line().x, 164);
}

TEST(CaptionLine, ThoughtsShowTheIconBesideTheText) {
  InterfaceRoom r;
  caption_thought(42);
  r.h.step(3);
  const auto icons = r.sprites_drawn("spr_brain");
  ASSERT_EQ(icons.size(), 1u);
  // The icon hangs 56 to the left of the text and 16 above it, at 108 by 422.
  EXPECT_EQ(icons[0].x, 164 - 56);
  EXPECT_EQ(icons[0].y, 438 - 16);
  EXPECT_EQ(icons[0].layer, Layer::Gui);
  ASSERT_EQ(r.gui_texts().size(), 1u);
  EXPECT_EQ(r.gui_texts()[0].x, 164);
  EXPECT_EQ(r.gui_texts()[0].y, 438);
}

TEST(CaptionLine, ALanguageCodeOfNoSetDrawsNothingWhileTheStateRuns) {
  for (const char* code : {"eng", "", "SWE"}) {
    InterfaceRoom r(code);
    caption_thought(42);
    r.h.step(10);
    EXPECT_TRUE(r.gui_texts().empty()) << code;
    // The state runs on without a text: ten steps take the timer from 120 to 110, just as they
    // would in a known language.
    EXPECT_EQ(g.messagetime, 110) << code;
    EXPECT_EQ(r.line().tankar, "") << code;
  }
}

TEST(CaptionLine, TheUsePromptEndsInTheHoverLabelOrTheEllipsis) {
  InterfaceRoom r;
  g.marked = 85;
  g.use4 = 1;
  g.useswitch4 = 1;
  r.line().rita = 1;
  g.stringpos = 0;
  r.h.step(3);
  const std::string name = table_text(F::ItemNames, Lang::GER, 85);
  const std::string head = caption_prompt(F::UsePrompt, Lang::GER, name);
  // Written out once in full, because the checks below use the helper's own result and would agree
  // with it whatever it said.
  EXPECT_EQ(head, "Benutze " + name + " mit ");
  // Over empty floor the head shows whole at once.
  EXPECT_EQ(r.caption(), head + "……");
  EXPECT_EQ(g.item4, 0);
  // Over a hot spot its label completes the prompt, in the same frame it is named.
  r.h.move(test::kSpotX, test::kSpotY);
  r.h.step();
  EXPECT_EQ(g.item4, 5);
  r.h.step(10);
  EXPECT_EQ(r.caption(), head + table_text(F::HoverLabels, Lang::GER, 5));
  r.h.move(10, 470);
  r.h.step();
  EXPECT_EQ(r.caption(), head + "……");
}

TEST(CaptionLine, TheCombinePromptShowsOnlyWithTheInventoryOpen) {
  InterfaceRoom r;
  g.marked = 42;
  g.equip4 = 42;
  g.combineswitch4 = 1;
  g.combine4 = 1;
  g.introswitch4 = 100;
  r.line().rita = 1;
  g.messagetime = 120;
  r.h.step(3);
  EXPECT_TRUE(r.gui_texts().empty());
  // Nothing else changes here: hideinv at 0 is the open inventory, and it alone lets the waiting
  // prompt show.
  g.hideinv = 0;
  r.h.step(40);
  // The chosen item's name comes from ItemNames and the pointed-at one from HoveredItemNames, so
  // the two tables are not interchangeable.
  const std::string matches = table_text(F::ItemNames, Lang::GER, 42);
  EXPECT_EQ(r.caption(), "Kombiniere " + matches + " mit " + table_text(F::HoveredItemNames, Lang::GER, 100));
  // Over an empty slot the name pointed at before stays.
  g.introswitch4 = 0;
  r.h.step(2);
  EXPECT_EQ(r.line().intro, table_text(F::HoveredItemNames, Lang::GER, 100));
}

TEST(CaptionCalls, ExactCodesOnlyAndEachFamilyWritesItsOwnField) {
  std::string field = "before";
  EXPECT_FALSE(caption_call(F::CutsceneCaptions, "ger", 1, field));
  EXPECT_EQ(field, "before");
  EXPECT_TRUE(caption_call(F::CutsceneCaptions, "GER", 1, field));
  EXPECT_EQ(field, table_text(F::CutsceneCaptions, Lang::GER, 1));
  // The return value tells whether the code is known, not whether there is a text: 99 has none, so
  // the field is emptied and the call still returns true.
  EXPECT_TRUE(caption_call(F::CutsceneCaptions, "GER", 99, field));
  EXPECT_EQ(field, "");

  InterfaceRoom r;
  obj_text4& line = r.line();
  caption_call(F::HoverLabels, Lang::RUS, 0, line);
  EXPECT_EQ(line.item, "……");
  caption_call(F::ItemRemarks, Lang::RUS, 22, line);
  EXPECT_EQ(line.examine, "");
  // equip has to be filled first, because the use prompt builds the item's name into its own text.
  line.equip = "X";
  caption_call(F::UsePrompt, Lang::RUS, 1, line);
  EXPECT_EQ(line.use, "Использовать предмет X с ");
  caption_call(F::ItemNames, Lang::RUS, 2, line);
  EXPECT_EQ(line.equip, "X");  // not an item: unchanged
  // A family without a field of its own gives nullptr, which a caller must test for.
  EXPECT_EQ(caption_field(F::PuppetVerses), nullptr);
}

}  // namespace
}  // namespace nyla::game
