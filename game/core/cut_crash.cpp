// The crash cut scene: the falling ship and its crash, a book and a hand, the girl with
// Dadera; then the way home's title card. Times as the pictures count them.
#include <cmath>

#include "game/core/cutscenes.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/cue_actions.hpp"

namespace nyla::game {

namespace {

// The ship's flight from the sky to the crash point.
constexpr double kShipFromX = 745, kShipFromY = 72, kShipToX = 539, kShipToY = 206;
// The ship moves 3 pixels a frame, so it seldom stands exactly on the crash point; arrival is a
// share of the way and not an exact position.
constexpr double kShipLanded = 0.99;

const CutCaptionRow kCaption[] = {
    {.object = "objCutText_Crash",
     .song = "mcut_dadera",
     .timeline = {{30, spawn("objCut_Crash_1BG")}, {30, play_song()}}},
};

// A stage is found by one picture but removes the others that may be up with it. The ship has to
// go with the sky: left flying, it would land and put its bang over the second picture. The last
// stage creates nothing and leads to the same room as the scene's own ending.
const CutSkipRow kSkip[] = {
    {.object = "objCutSkip_Crash",
     .defaults = {.sprite = "spr_cut_skip"},
     .stages = {{"objCut_Crash_1BG",
                 {"objCut_Crash_1BG", "objCut_Crash_1BANG", "objCut_Crash_1SHIP"},
                 {"objCut_Crash_2BG"}},
                {"objCut_Crash_2BG", {"objCut_Crash_2BG"}, {"objCut_Crash_3Book", "objCut_Crash_3Hand"}},
                {"objCut_Crash_3Book", {"objCut_Crash_3Book", "objCut_Crash_3Hand"}, {"objCut_Crash_4BG"}},
                {"objCut_Crash_4BG", {"objCut_Crash_4BG"}, {"objCut_Crash_5Nyla", "objCut_Crash_5Dadera"}},
                {"objCut_Crash_5Nyla", {"objCut_Crash_5Nyla", "objCut_Crash_5Dadera"}, {}, Rm::roomch4p2}}},
};

// The first picture can't end itself: at 90 + 180 = 270 frames it spawns the ship, the ship's
// landing creates the bang, and 180 frames later the bang fades the sky, whose when_faded list
// brings the second picture. Break one link and the scene stays on the sky. At 0.05 a frame the
// fade from full alpha takes 20 frames. Later pictures hand over either the same way, through
// when_faded, or by a straight cut that spawns the next and removes themselves.
const CutFrameRow kFrames[] = {
    {.object = "objCut_Crash_1BG",
     .defaults = {.sprite = "spr_cut_crash_1bg"},
     .x = 432,
     .y = 265,
     .timeline = {{90, start_caption(1, 150)}, {90 + 180, spawn("objCut_Crash_1SHIP")}},
     .when_faded = {{0, spawn("objCut_Crash_2BG")}, {0, remove_self()}}},
    // The bang stays, invisible, once it has faded with the sky.
    {.object = "objCut_Crash_1BANG",
     .defaults = {.sprite = "spr_cut_crash_1bang"},
     .x = 447,
     .y = 237,
     .alpha = 1,
     .loops = true,
     .timeline = {{90, start_caption(2, 60)},
                  {90 + 90, fade_out_self()},
                  {90 + 90, fade_out_picture("objCut_Crash_1BG")}}},
    {.object = "objCut_Crash_2BG",
     .defaults = {.sprite = "spr_cut_crash_2bg"},
     .x = 427,
     .y = 215,
     .timeline = {{30, start_caption(3, 150)},
                  {30 + 180, start_caption(4, 150)},
                  {30 + 180 + 90, fade_out_self()}},
     .when_faded = {{0, spawn("objCut_Crash_3Book")}, {0, spawn("objCut_Crash_3Hand")}, {0, remove_self()}}},
    {.object = "objCut_Crash_3Book",
     .defaults = {.sprite = "spr_cut_crash_3book"},
     .x = 427,
     .y = 205,
     .alpha = 1,
     .timeline = {{60, start_caption(5, 170)},
                  {60 + 200, spawn("objCut_Crash_4BG")},
                  {60 + 200, remove_all("objCut_Crash_3Hand")},
                  {60 + 200, remove_self()}}},
    // Removed by the book.
    {.object = "objCut_Crash_3Hand",
     .defaults = {.sprite = "spr_cut_crash_3hand"},
     .x = 330,
     .y = 290,
     .alpha = 1,
     .drift = 0.1},
    {.object = "objCut_Crash_4BG",
     .defaults = {.sprite = "spr_cut_crash_4bg"},
     .x = 427,
     .y = 215,
     .timeline = {{30, start_caption(6, 120)},
                  {30 + 150, start_caption(7, 120)},
                  {30 + 150 + 150, spawn("objCut_Crash_5Nyla")},
                  {30 + 150 + 150, spawn("objCut_Crash_5Dadera")},
                  {30 + 150 + 150, remove_self()}}},
    {.object = "objCut_Crash_5Nyla",
     .defaults = {.sprite = "spr_cut_crash_5nyla"},
     .x = 494,
     .y = 246,
     .timeline = {{90, start_caption(8, 120)}, {90 + 150, play_frames_once()}},
     .when_played = {{30, fade_out_self()}, {30, fade_out_picture("objCut_Crash_5Dadera")}},
     .when_faded = {{90, go_to(Rm::roomch4p2)}}},
    // Faded out by the girl.
    {.object = "objCut_Crash_5Dadera", .defaults = {.sprite = "spr_cut_crash_5dadera"}, .x = 325, .y = 220},
};

// The ship's row stands apart from kFrames because its class returns it from frame_row(). It has
// no cue lists; the ship's own step decides when it ends.
const CutFrameRow kShip{.x = kShipFromX, .y = kShipFromY, .fadespd = 0.05, .loops = true};

}  // namespace

NYLA_ROWS(cut_caption, kCaption)
NYLA_ROWS(cut_skip, kSkip)
NYLA_ROWS(cut_frame, kFrames)
NYLA_DEFINE(objCut_Crash_1SHIP, .sprite = "spr_cut_crash_1ship")

const CutFrameRow* objCut_Crash_1SHIP::frame_row() const { return &kShip; }

// The base create must run first, as it sets x and y from the row. Only then do startx and starty
// hold the true start, and only then is the heading worked out from the right place.
void objCut_Crash_1SHIP::create() {
  cut_frame::create();
  startx = x;
  starty = y;
  move_towards_point(kShipToX, kShipToY, mySpd.v);
}

double objCut_Crash_1SHIP::covered() const {
  const double whole = std::hypot(kShipToX - startx.v, kShipToY - starty.v);
  return whole > 0 ? std::hypot(x.v - startx.v, y.v - starty.v) / whole : 1;
}

// The bang takes its place from its own row, hence the 0, 0. The ship goes in the same step, since
// each further step past the mark would create another bang.
void objCut_Crash_1SHIP::step() {
  cut_frame::step();
  if (covered() >= kShipLanded) {
    create_named("objCut_Crash_1BANG", 0, 0);
    instance_destroy();
  }
}

}  // namespace nyla::game
