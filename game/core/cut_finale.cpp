// The finale cut scene: the girl, the Zoraz with a cage and a hand, a close picture of the
// girl with blood; then the bedroom. The first picture directs the first part.
#include "game/core/cutscenes.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/cue_actions.hpp"

namespace nyla::game {

namespace {

// The target only gives the cage a direction. It is about 52 pixels from the cage's place, and in
// the 120 frames between the start cue and the cage's removal it covers just 12.
constexpr double kCageToX = 305, kCageToY = 270, kCageSpeed = 0.1;

void start_cage(Instance& cage) { cage.move_towards_point(kCageToX, kCageToY, kCageSpeed); }
// The cast is unchecked, so this may only be used with objects of the hand's class, as the cue in
// the first picture's timeline does.
void start_hand(Instance& hand) { static_cast<objCut_Finale_ZorazHand&>(hand).gogo = 1; }

const CutCaptionRow kCaption[] = {
    {.object = "objCutText_Finale",
     .song = "mcut_final",
     .timeline = {{30, spawn("objCut_Finale_1Nyla")}, {60, play_song()}}},
};

// Objects are matched by their names as text, so the spelling objCut_Finalel_ZorazBig has to stay
// the same here, in its row and in the cues that spawn and remove it. The first stage removes all
// four pictures of the first part, whichever are up; the second leaves for the same room as the
// timeline.
const CutSkipRow kSkip[] = {
    {.object = "objCutSkip_Finale",
     .defaults = {.sprite = "spr_cut_skip"},
     .stages = {{"objCut_Finale_1Nyla",
                 {"objCut_Finale_1Nyla", "objCut_Finalel_ZorazBig", "objCut_Finale_ZorazCage",
                  "objCut_Finale_ZorazHand"},
                 {"objCut_Finale_BigNyla"}},
                {"objCut_Finale_BigNyla", {"objCut_Finale_BigNyla"}, {}, Rm::nylahomeroom}}},
};

// The first picture's cues live in that picture, so it has to last the whole first part: caption
// at 90, the big picture at 210, cage and hand at 270, both set moving at 390, and at 510 a
// straight cut to the close picture, with its own removal at the end. The close picture starts at
// alpha 1 to fit that cut. Its when_played list fades it at 60 and leaves the room at 150; a
// when_faded list added there would start on the same cue player while the room change is still
// waiting.
const CutFrameRow kFrames[] = {
    {.object = "objCut_Finale_1Nyla",
     .defaults = {.sprite = "spr_cut_finale_1nyla"},
     .x = 510,
     .y = 312,
     .timeline = {{90, start_caption(9, 120)},
                  {90 + 120, spawn("objCut_Finalel_ZorazBig")},
                  {90 + 120 + 60, spawn("objCut_Finale_ZorazCage")},
                  {90 + 120 + 60, spawn("objCut_Finale_ZorazHand")},
                  {90 + 120 + 60, start_caption(10, 120)},
                  {90 + 120 + 60 + 120, each_of("objCut_Finale_ZorazCage", start_cage)},
                  {90 + 120 + 60 + 120, each_of("objCut_Finale_ZorazHand", start_hand)},
                  {90 + 120 + 60 + 120 + 120, spawn("objCut_Finale_BigNyla")},
                  {90 + 120 + 60 + 120 + 120, remove_all("objCut_Finale_ZorazCage")},
                  {90 + 120 + 60 + 120 + 120, remove_all("objCut_Finalel_ZorazBig")},
                  {90 + 120 + 60 + 120 + 120, remove_all("objCut_Finale_ZorazHand")},
                  {90 + 120 + 60 + 120 + 120, remove_self()}}},
    // Removed by the girl.
    {.object = "objCut_Finalel_ZorazBig",
     .defaults = {.sprite = "spr_cut_finale_zorazbig"},
     .x = 434,
     .y = 172,
     .fadespd = 0.05},
    {.object = "objCut_Finale_ZorazCage",
     .defaults = {.sprite = "spr_cut_finale_zorazcage"},
     .x = 256,
     .y = 252,
     .fadespd = 0.05},
    {.object = "objCut_Finale_BigNyla",
     .defaults = {.sprite = "spr_cut_finale_bignyla"},
     .x = 427,
     .y = 220,
     .alpha = 1,
     .timeline = {{30, start_caption(11, 120)},
                  {30 + 150, start_caption(12, 120)},
                  {30 + 150 + 120, spawn("objCut_Finale_Blood")},
                  {30 + 150 + 120 + 60, start_caption(13, 120)},
                  {30 + 150 + 120 + 60 + 150, play_frames_once()}},
     .when_played = {{60, fade_out_self()},
                     {60, fade_out_picture("objCut_Finale_Blood")},
                     {60 + 90, go_to(Rm::nylahomeroom)}}},
    // Faded out with the girl.
    {.object = "objCut_Finale_Blood",
     .defaults = {.sprite = "spr_cut_finale_blood"},
     .x = 428,
     .y = 300,
     .alpha = 1,
     .plays_once = true},
};

// The drift stays 0 here because the slide starts on a cue; a drift in the row would move the hand
// from its creation.
const CutFrameRow kHand{.x = 545, .y = 340, .fadespd = 0.05};

}  // namespace

NYLA_ROWS(cut_caption, kCaption)
NYLA_ROWS(cut_skip, kSkip)
NYLA_ROWS(cut_frame, kFrames)
NYLA_DEFINE(objCut_Finale_ZorazHand, .sprite = "spr_cut_finale_zorazhand")

const CutFrameRow* objCut_Finale_ZorazHand::frame_row() const { return &kHand; }

// The base step runs before the gogo test so that the hand fades in while it still waits. Once
// started, the hand and the girl lose the same mySpd each frame, which keeps the 35 pixels between
// them (545 and 510): after 120 frames they stand at 533 and 498. With the girl gone, the hand
// slides alone.
void objCut_Finale_ZorazHand::step() {
  cut_frame::step();
  if (gogo != 1) return;
  x -= mySpd;
  const double d = mySpd.v;
  if (const ObjectId girl = object_named("objCut_Finale_1Nyla"); girl != kNoObject)
    world().each(girl, [d](Instance& n) { n.x -= d; });
}

}  // namespace nyla::game
