#include "game/core/cutscenes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/interface/caption_calls.hpp"

namespace nyla::game {

namespace {

constexpr double kMiddle = 427;  // half the room's width: captions centre on it
constexpr double kCaptionY = 416;
constexpr int kFirstFrameAlarm = 0, kSongAlarm = 1;
constexpr int kFirstFrameDelay = 30;

// The ship's flight from the sky to the crash point.
constexpr double kShipFromX = 745, kShipFromY = 72, kShipToX = 539, kShipToY = 206;
constexpr double kShipLanded = 0.99;
constexpr double kCageToX = 305, kCageToY = 270;

cut_caption* caption() { return static_cast<cut_caption*>(world().first(cut_caption::object_id())); }

template <class T> void fade_out_all() {
  each<T>([](T& f) { f.fade = 1; });
}

void place(Instance& i, double px, double py, double alpha) {
  i.x = px;
  i.y = py;
  i.image_alpha = alpha;
  i.image_speed = 0;
}

// The member create() hides the free one inside these objects.
template <class T> T& spawn(double px, double py) { return world().create<T>(px, py); }

// A looping picture shows a new frame every `spd` frames.
void loop_frames(cut_frame& f) { f.image_speed = 1.0 / f.spd.v; }

}  // namespace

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

// --- frames ---------------------------------------------------------------------------

NYLA_DEFINE(cut_frame)

void cut_frame::step() {
  if (fade == 0) {
    image_alpha = std::min(1.0, image_alpha.v + fadespd.v);
  } else if (fade == 1) {
    image_alpha = std::max(0.0, image_alpha.v - fadeOutspd.v);
    if (image_alpha <= 0) faded_out();
  }
}

void cut_frame::animation_end() {
  if (playing_once != 1) return;
  playing_once = 0;
  image_speed = 0;
  image_index = std::max(0, image_number() - 1);
  finished();
}

// --- caption line ---------------------------------------------------------------------

NYLA_DEFINE(cut_caption)
NYLA_DEFINE(objCutText_Crash)
NYLA_DEFINE(objCutText_Finale)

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
  alarm_[kFirstFrameAlarm] = kFirstFrameDelay;
  alarm_[kSongAlarm] = song_delay();
}

void cut_caption::alarm(int n) {
  if (n == kFirstFrameAlarm) first_frame();
  if (n == kSongAlarm) {
    audio().stop_all();
    const SoundId s = world().sound(song());
    audio().set_gain(s, music_volume, 0);
    audio().play(s, false);
  }
}

void cut_caption::room_end() { audio().stop(world().sound(song())); }

void cut_caption::step() {
  if (g.messagetime > 0) {
    if (aa < 1) aa = std::min(1.0, aa.v + 0.2);
    g.messagetime -= 1;
  } else {
    g.messagetime = 0;
    if (aa > -1) aa = std::max(-1.0, aa.v - 0.1);
    if (aa <= -1) {
      aa = -1;
      g.stringpos = 0;
      g.cutscene = 0;
    }
  }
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
    g.stringpos = std::min<double>(g.stringpos.v + 1, static_cast<double>(utf8::length(intro)));
    TextStyle s;
    s.alpha = aa;
    s.chars = static_cast<long>(g.stringpos.v);
    renderer().draw_text(x, y, intro, s);
  }
  if (g.cutscene > 0)
    caption_call(CaptionFamily::CutsceneCaptions, g.language, static_cast<long>(g.cutscene.v), intro);
}

void objCutText_Crash::first_frame() { spawn<objCut_Crash_1BG>(0, 0); }
void objCutText_Finale::first_frame() { spawn<objCut_Finale_1Nyla>(0, 0); }

// --- skip buttons ---------------------------------------------------------------------

NYLA_DEFINE(cut_skip)
NYLA_DEFINE(objCutSkip_Crash, .sprite = "spr_cut_skip")
NYLA_DEFINE(objCutSkip_Finale, .sprite = "spr_cut_skip")

void cut_skip::create() { g.messagetime = 120; }

void cut_skip::press(Button b) {
  if (b != Button::Left) return;
  clear_cut_caption();
  skip();
}

void objCutSkip_Crash::skip() {
  if (exists<objCut_Crash_1BG>()) {
    destroy_all<objCut_Crash_1BG>();
    destroy_all<objCut_Crash_1BANG>();
    destroy_all<objCut_Crash_1SHIP>();
    spawn<objCut_Crash_2BG>(0, 0);
  } else if (exists<objCut_Crash_2BG>()) {
    destroy_all<objCut_Crash_2BG>();
    spawn<objCut_Crash_3Book>(0, 0);
    spawn<objCut_Crash_3Hand>(0, 0);
  } else if (exists<objCut_Crash_3Book>()) {
    destroy_all<objCut_Crash_3Book>();
    destroy_all<objCut_Crash_3Hand>();
    spawn<objCut_Crash_4BG>(0, 0);
  } else if (exists<objCut_Crash_4BG>()) {
    destroy_all<objCut_Crash_4BG>();
    spawn<objCut_Crash_5Nyla>(0, 0);
    spawn<objCut_Crash_5Dadera>(0, 0);
  } else if (exists<objCut_Crash_5Nyla>()) {
    destroy_all<objCut_Crash_5Nyla>();
    destroy_all<objCut_Crash_5Dadera>();
    room_goto(Rm::roomch4p2);
  }
}

void objCutSkip_Finale::skip() {
  if (exists<objCut_Finale_1Nyla>()) {
    destroy_all<objCut_Finale_1Nyla>();
    destroy_all<objCut_Finalel_ZorazBig>();
    destroy_all<objCut_Finale_ZorazCage>();
    destroy_all<objCut_Finale_ZorazHand>();
    spawn<objCut_Finale_BigNyla>(0, 0);
  } else if (exists<objCut_Finale_BigNyla>()) {
    destroy_all<objCut_Finale_BigNyla>();
    room_goto(Rm::nylahomeroom);
  }
}

// --- the crash ------------------------------------------------------------------------

NYLA_DEFINE(objCut_Crash_1BG, .sprite = "spr_cut_crash_1bg")
NYLA_DEFINE(objCut_Crash_1SHIP, .sprite = "spr_cut_crash_1ship")
NYLA_DEFINE(objCut_Crash_1BANG, .sprite = "spr_cut_crash_1bang")
NYLA_DEFINE(objCut_Crash_2BG, .sprite = "spr_cut_crash_2bg")
NYLA_DEFINE(objCut_Crash_3Book, .sprite = "spr_cut_crash_3book")
NYLA_DEFINE(objCut_Crash_3Hand, .sprite = "spr_cut_crash_3hand")
NYLA_DEFINE(objCut_Crash_4BG, .sprite = "spr_cut_crash_4bg")
NYLA_DEFINE(objCut_Crash_5Nyla, .sprite = "spr_cut_crash_5nyla")
NYLA_DEFINE(objCut_Crash_5Dadera, .sprite = "spr_cut_crash_5dadera")

void objCut_Crash_1BG::create() {
  place(*this, 432, 265, 0);
  alarm_[0] = 90;
}

void objCut_Crash_1BG::alarm(int n) {
  if (n == 0) {
    start_cut_caption(1, 150);
    alarm_[1] = 180;
  }
  if (n == 1) spawn<objCut_Crash_1SHIP>(kShipFromX, kShipFromY);
}

void objCut_Crash_1BG::faded_out() {
  spawn<objCut_Crash_2BG>(0, 0);
  instance_destroy();
}

void objCut_Crash_1SHIP::create() {
  place(*this, kShipFromX, kShipFromY, 0);
  fadespd = 0.05;
  loop_frames(*this);
  startx = x;
  starty = y;
  move_towards_point(kShipToX, kShipToY, mySpd.v);
}

double objCut_Crash_1SHIP::covered() const {
  const double whole = std::hypot(kShipToX - startx.v, kShipToY - starty.v);
  return whole > 0 ? std::hypot(x.v - startx.v, y.v - starty.v) / whole : 1;
}

void objCut_Crash_1SHIP::step() {
  cut_frame::step();
  if (covered() >= kShipLanded) {
    spawn<objCut_Crash_1BANG>(0, 0);
    instance_destroy();
  }
}

void objCut_Crash_1BANG::create() {
  place(*this, 447, 237, 1);
  loop_frames(*this);
  alarm_[0] = 90;
}

void objCut_Crash_1BANG::alarm(int n) {
  if (n == 0) {
    start_cut_caption(2, 60);
    alarm_[1] = 90;
  }
  if (n == 1) {
    fade = 1;
    fade_out_all<objCut_Crash_1BG>();
  }
}

void objCut_Crash_2BG::create() {
  place(*this, 427, 215, 0);
  alarm_[0] = 30;
}

void objCut_Crash_2BG::alarm(int n) {
  if (n == 0) {
    start_cut_caption(3, 150);
    alarm_[1] = 180;
  }
  if (n == 1) {
    start_cut_caption(4, 150);
    alarm_[2] = 90;
  }
  if (n == 2) fade = 1;
}

void objCut_Crash_2BG::faded_out() {
  spawn<objCut_Crash_3Book>(0, 0);
  spawn<objCut_Crash_3Hand>(0, 0);
  instance_destroy();
}

void objCut_Crash_3Book::create() {
  place(*this, 427, 205, 1);
  alarm_[0] = 60;
}

void objCut_Crash_3Book::alarm(int n) {
  if (n == 0) {
    start_cut_caption(5, 170);
    alarm_[1] = 200;
  }
  if (n == 1) {
    spawn<objCut_Crash_4BG>(0, 0);
    destroy_all<objCut_Crash_3Hand>();
    instance_destroy();
  }
}

void objCut_Crash_3Hand::create() { place(*this, 330, 290, 1); }

void objCut_Crash_3Hand::step() {
  cut_frame::step();
  x += mySpd;
}

void objCut_Crash_4BG::create() {
  place(*this, 427, 215, 0);
  alarm_[0] = 30;
}

void objCut_Crash_4BG::alarm(int n) {
  if (n == 0) {
    start_cut_caption(6, 120);
    alarm_[1] = 150;
  }
  if (n == 1) {
    start_cut_caption(7, 120);
    alarm_[2] = 150;
  }
  if (n == 2) {
    spawn<objCut_Crash_5Nyla>(0, 0);
    spawn<objCut_Crash_5Dadera>(0, 0);
    instance_destroy();
  }
}

void objCut_Crash_5Nyla::create() {
  place(*this, 494, 246, 0);
  alarm_[0] = 90;
}

void objCut_Crash_5Nyla::alarm(int n) {
  if (n == 0) {
    start_cut_caption(8, 120);
    alarm_[1] = 150;
  }
  if (n == 1) play_once();
  if (n == 2) {
    fade = 1;
    fade_out_all<objCut_Crash_5Dadera>();
  }
  if (n == 3) room_goto(Rm::roomch4p2);
}

void objCut_Crash_5Nyla::finished() { alarm_[2] = 30; }

void objCut_Crash_5Nyla::faded_out() {
  fade = -1;
  alarm_[3] = 90;
}

void objCut_Crash_5Dadera::create() { place(*this, 325, 220, 0); }

// --- the finale -----------------------------------------------------------------------

NYLA_DEFINE(objCut_Finale_1Nyla, .sprite = "spr_cut_finale_1nyla")
NYLA_DEFINE(objCut_Finalel_ZorazBig, .sprite = "spr_cut_finale_zorazbig")
NYLA_DEFINE(objCut_Finale_ZorazCage, .sprite = "spr_cut_finale_zorazcage")
NYLA_DEFINE(objCut_Finale_ZorazHand, .sprite = "spr_cut_finale_zorazhand")
NYLA_DEFINE(objCut_Finale_BigNyla, .sprite = "spr_cut_finale_bignyla")
NYLA_DEFINE(objCut_Finale_Blood, .sprite = "spr_cut_finale_blood")

void objCut_Finale_1Nyla::create() {
  place(*this, 510, 312, 0);
  alarm_[0] = 90;
}

void objCut_Finale_1Nyla::alarm(int n) {
  switch (n) {
    case 0:
      start_cut_caption(9, 120);
      alarm_[1] = 120;
      break;
    case 1:
      spawn<objCut_Finalel_ZorazBig>(0, 0);
      alarm_[2] = 60;
      break;
    case 2:
      spawn<objCut_Finale_ZorazCage>(0, 0);
      spawn<objCut_Finale_ZorazHand>(0, 0);
      start_cut_caption(10, 120);
      alarm_[3] = 120;
      break;
    case 3:
      each<objCut_Finale_ZorazCage>(
          [](objCut_Finale_ZorazCage& c) { c.move_towards_point(kCageToX, kCageToY, c.mySpd.v); });
      each<objCut_Finale_ZorazHand>([](objCut_Finale_ZorazHand& h) { h.gogo = 1; });
      alarm_[4] = 120;
      break;
    case 4:
      spawn<objCut_Finale_BigNyla>(0, 0);
      destroy_all<objCut_Finale_ZorazCage>();
      destroy_all<objCut_Finalel_ZorazBig>();
      destroy_all<objCut_Finale_ZorazHand>();
      instance_destroy();
      break;
    default:
      break;
  }
}

void objCut_Finalel_ZorazBig::create() {
  place(*this, 434, 172, 0);
  fadespd = 0.05;
}

void objCut_Finale_ZorazCage::create() {
  place(*this, 256, 252, 0);
  fadespd = 0.05;
}

void objCut_Finale_ZorazHand::create() {
  place(*this, 545, 340, 0);
  fadespd = 0.05;
}

// The hand pulls the girl along with it.
void objCut_Finale_ZorazHand::step() {
  cut_frame::step();
  if (gogo != 1) return;
  x -= mySpd;
  const double d = mySpd.v;
  each<objCut_Finale_1Nyla>([d](objCut_Finale_1Nyla& n) { n.x -= d; });
}

void objCut_Finale_BigNyla::create() {
  place(*this, 427, 220, 1);
  alarm_[0] = 30;
}

void objCut_Finale_BigNyla::alarm(int n) {
  switch (n) {
    case 0:
      start_cut_caption(11, 120);
      alarm_[1] = 150;
      break;
    case 1:
      start_cut_caption(12, 120);
      alarm_[2] = 120;
      break;
    case 2:
      spawn<objCut_Finale_Blood>(0, 0);
      alarm_[3] = 60;
      break;
    case 3:
      start_cut_caption(13, 120);
      alarm_[4] = 150;
      break;
    case 4:
      play_once();
      break;
    case 5:
      fade = 1;
      fade_out_all<objCut_Finale_Blood>();
      alarm_[6] = 90;
      break;
    case 6:
      room_goto(Rm::nylahomeroom);
      break;
    default:
      break;
  }
}

void objCut_Finale_BigNyla::finished() { alarm_[5] = 60; }

void objCut_Finale_Blood::create() {
  place(*this, 428, 300, 1);
  play_once();
}

}  // namespace nyla::game
