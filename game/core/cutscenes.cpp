/*
 * Plays picture stories from their rows. The caption line's timeline spawns the first picture and
 * starts the song; from there each picture runs its own cues, and those spawn, fade or remove the
 * pictures that follow. Captions travel through the globals cutscene, messagetime and stringpos: a
 * cue sets them, the caption line's step counts the time down and fades, and its draw fetches and
 * types the text. The skip button clears these globals and swaps one stage's pictures for the
 * next.
 */
#include "game/core/cutscenes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/save.hpp"
#include "game/interface/caption_calls.hpp"

namespace nyla::game {

namespace {

constexpr double kMiddle = 427;  // half the room's width: captions centre on it
constexpr double kCaptionY = 416;
constexpr int kCueAlarm = 0;

// Null when there is no caption line; callers check, and the globals are set all the same.
cut_caption* caption() { return static_cast<cut_caption*>(world().first(cut_caption::object_id())); }

SoundId song_of(const Instance& i) {
  const CutCaptionRow* r = i.row<CutCaptionRow>();
  return world().sound(r ? r->song : "");
}

}  // namespace

// x goes back to the middle because centring the last caption moved it left. The -1 in once holds
// the centring back for a step, so that draw can fetch the new text first; otherwise the old
// caption's width would be used.
void start_cut_caption(int id, int frames) {
  g.messagetime = frames;
  g.stringpos = 0;
  g.cutscene = id;
  if (cut_caption* c = caption()) {
    c->aa = -1;
    c->x = kMiddle;
    c->once = -1;
  }
}

void clear_cut_caption() {
  g.stringpos = 0;
  g.cutscene = 0;
  g.messagetime = 0;
  if (cut_caption* c = caption()) c->aa = -1;
}

// --- cue words ------------------------------------------------------------------------

CueAction start_caption(int id, int frames) {
  return [id, frames](Instance&) { start_cut_caption(id, frames); };
}

CueAction fade_out_picture(std::string_view object) {
  // The cue runs long after this call, so it keeps its own copy of the name.
  return [name = std::string(object)](Instance&) {
    if (const ObjectId obj = object_named(name); obj != kNoObject)
      world().each(obj, [](Instance& i) {
        // Only a cut_frame has a fade to set, hence the type test before the cast. Setting 1 on a
        // picture already faded out would finish again on its next step and run when_faded a
        // second time.
        if (i.is(cut_frame::object_id())) static_cast<cut_frame&>(i).fade = 1;
      });
  };
}

CueAction fade_out_self() {
  return [](Instance& self) { static_cast<cut_frame&>(self).fade = 1; };
}

CueAction play_frames_once() {
  return [](Instance& self) { static_cast<cut_frame&>(self).play_once(); };
}

// Every sound left from before stops; the song plays once at the saved volume.
CueAction play_song() {
  // Belongs in a caption row's timeline: the song comes from that row and the volume from the
  // instance, which is cast to cut_caption unchecked.
  return [](Instance& self) {
    audio().stop_all();
    const SoundId s = song_of(self);
    audio().set_gain(s, static_cast<cut_caption&>(self).music_volume, 0);
    audio().play(s, false);
  };
}

// --- frames ---------------------------------------------------------------------------

NYLA_DEFINE(cut_frame)

void cut_frame::create() {
  const CutFrameRow* r = frame_row();
  if (!r) return;
  x = r->x;
  y = r->y;
  image_alpha = r->alpha;
  image_speed = r->loops ? 1.0 / spd.v : 0;
  fadespd = r->fadespd;
  // Comes after image_speed is set, since play_once replaces the 0 of a picture that doesn't loop.
  if (r->plays_once) play_once();
  // The three lists share one player and one alarm, so a list should have run out before the next
  // begins; the rows of both scenes keep to this.
  cues.start(*this, r->timeline, kCueAlarm);
}

void cut_frame::alarm(int n) { cues.alarm(*this, n); }

void cut_frame::step() {
  if (const CutFrameRow* r = frame_row()) x += r->drift;
  if (fade == 0) {
    fade_in(*this, fadespd.v);
  } else if (fade == 1) {
    image_alpha = std::max(0.0, image_alpha.v - fadeOutspd.v);
    if (image_alpha <= 0) {
      // Leaving state 1 here makes when_faded start once and not on every later step.
      fade = -1;
      if (const CutFrameRow* r = frame_row(); r && !r->when_faded.empty())
        cues.start(*this, r->when_faded, kCueAlarm);
    }
  }
}

void cut_frame::play_once() {
  image_index = 0;
  image_speed = 1.0 / spd.v;
  playing_once = 1;
}

void cut_frame::animation_end() {
  // Looping pictures reach their animation's end too; only a once-play may stop there.
  if (playing_once != 1) return;
  playing_once = 0;
  image_speed = 0;
  // Holds the last frame; the max keeps the index at 0 for a sprite without frames.
  image_index = std::max(0, image_number() - 1);
  if (const CutFrameRow* r = frame_row(); r && !r->when_played.empty())
    cues.start(*this, r->when_played, kCueAlarm);
}

// --- caption line ---------------------------------------------------------------------

NYLA_DEFINE(cut_caption)

void cut_caption::create() {
  music_volume = read_setting("Vey", "music_vol", 1);
  g.musicvol = music_volume;
  g.stringpos = 0;
  g.messagetime = 120;
  g.cutscene = 0;
  aa = -1;
  intro.clear();
  once = 0;
  y = kCaptionY;
  if (const CutCaptionRow* r = row<CutCaptionRow>()) cues.start(*this, r->timeline, kCueAlarm);
}

void cut_caption::alarm(int n) { cues.alarm(*this, n); }

void cut_caption::room_end() { audio().stop(song_of(*this)); }

void cut_caption::step() {
  if (g.messagetime > 0) {
    if (aa < 1) aa = std::min(1.0, aa.v + 0.2);
    g.messagetime -= 1;
  } else {
    g.messagetime = 0;
    // From 1 down to -1 takes about 20 steps, and draw shows text only from 0 up, so the second
    // half is a hidden pause. The id and the typing position are kept until then, so the line
    // fades out whole.
    if (aa > -1) aa = std::max(-1.0, aa.v - 0.1);
    if (aa <= -1) {
      aa = -1;
      g.stringpos = 0;
      g.cutscene = 0;
    }
  }
  // Centres once for each caption: a text 300 wide at x 427 moves to 277. An empty text has no
  // width and fails the test, so this tries again each step until draw has fetched something.
  if (once == 0) {
    const double w = renderer().text_width(intro);
    if (x.v + w > kMiddle) {
      x -= std::round(w / 2);
      once = 1;
    }
  }
  if (once == -1) once = 0;
}

void cut_caption::draw() {
  if (aa >= 0 && !intro.empty()) {
    // Types one character a frame and counts in characters, not bytes, so an accented letter takes
    // one frame like any other.
    g.stringpos = std::min<double>(g.stringpos.v + 1, static_cast<double>(utf8::length(intro)));
    TextStyle s;
    s.alpha = aa;
    s.chars = static_cast<long>(g.stringpos.v);
    renderer().draw_text(x, y, intro, s);
  }
  if (g.cutscene > 0)
    caption_call(CaptionFamily::CutsceneCaptions, g.language, static_cast<long>(g.cutscene.v), intro);
}

// --- skip buttons ---------------------------------------------------------------------

NYLA_DEFINE(cut_skip)

void cut_skip::create() { g.messagetime = 120; }

void cut_skip::press(Button b) {
  if (b != Button::Left) return;
  clear_cut_caption();
  const CutSkipRow* r = row<CutSkipRow>();
  if (!r) return;
  for (const SkipStage& s : r->stages) {
    if (!exists_named(s.found)) continue;
    for (const char* gone : s.removes) destroy_named(gone);
    for (const char* next : s.creates) create_named(next, 0, 0);
    if (s.leads_to != Rm::none) room_goto(s.leads_to);
    // Stops at the first match: the pictures just created are what the next stage looks for, so
    // going on would skip several stages with one press.
    return;
  }
}

}  // namespace nyla::game
