/*
 * Covers the picture with black and then changes room, in three variants that differ in speed and
 * in how they choose the destination. The short exit is handed a room code, the view fader looks
 * up a small number of its own, and the long fade goes by g.lastroom. The long fade runs through
 * two alarms: alarm 0 starts the darkening, then route() either leaves at once or starts silencing
 * sounds and sets alarm 1 to leave later. Its gugga field remembers which timed route is under
 * way.
 */
#include "game/core/room_change.hpp"

#include <span>
#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

namespace {

constexpr std::string_view kBlack = "spr_blacknull";

// The black image stretched over (x, y) by the scale: a plain black cover, which is what
// the image is, so placeholder art does not show through a fade.
void draw_black(double x, double y, double xscale, double yscale, double alpha) {
  // Without sprite assets or this image the size falls back to 32 by 32. At that size
  // obj_exitloader's scale of 30 by 20 gives 960 by 640, reaching from -32 to 928 and 608.
  const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->find(kBlack) : nullptr;
  const double w = s ? s->width : 32, h = s ? s->height : 32;
  renderer().draw_rect(x, y, x + w * xscale, y + h * yscale, c_black, alpha, false);
}

// The six ambience loops whose gains a long fade keeps, for the finale to give back.
constexpr std::string_view kAmbience[] = {"snd_ch2amb_insects", "snd_ch2amb_frogs",  "snd_ch2amb_river",
                                          "snd_bgredrum1",      "snd_strongoutwind", "snd_lotsacrows"};

struct DirectRoute {
  Rm from, to;
};
// A room should start a route in either this table or kTimed, not both: route() does not stop
// after a match here and would start the timed route as well.
constexpr DirectRoute kDirect[] = {
    {Rm::gardhissrom, Rm::upshiprum},   {Rm::upshiprum, Rm::gardhissrom}, {Rm::itlongroom, Rm::upshiprum},
    {Rm::outsideship, Rm::cockpitroom}, {Rm::nylahomeout, Rm::insidecar}, {Rm::insidecar, Rm::outsidesem},
};

constexpr std::string_view kCrashFades[] = {"m_driving"};
constexpr std::string_view kFinaleFades[] = {"snd_ch2amb_insects", "snd_ch2amb_frogs", "snd_ch2amb_river",
                                             "snd_strongoutwind",  "snd_bgredrum1",    "m_bridgehard",
                                             "snd_lotsacrows",     "snd_zorazBg"};
// gugga identifies the route once it has started, so it must differ between rows and must not be
// 0, which means that none has started.
struct TimedRoute {
  Rm from;
  int gugga;
  std::span<const std::string_view> fades;  // to silence over 3000 ms first
  int frames;
  Rm to;
};
constexpr TimedRoute kTimed[] = {
    {Rm::cockpitroom, 10, kCrashFades, 90, Rm::Cut_Crash},
    {Rm::outsidesem, 11, kFinaleFades, 90, Rm::Cut_Finale},
    {Rm::nylahomeroom, 1, {}, 120, Rm::nextor},
};

// The fader's own numbers, not room codes.
struct FaderRoute {
  int rm;
  Rm to;
};
constexpr FaderRoute kFaderRoutes[] = {{12, Rm::hazerum}, {13, Rm::upshiprum}, {14, Rm::insidesem}};
constexpr int kFadeMs = 3000;
// Has to equal the gugga of the Cut_Finale row, or alarm() would skip giving the gains back.
constexpr int kFinaleGugga = 11;

}  // namespace

// --- obj_exitloader ---------------------------------------------------------------------

void obj_exitloader::create() { image_alpha = 0; }

// The first draw shows alpha 0.5, the second 1, and the third asks for the room. loodin keeps
// later draws from asking again while the cover stays up.
void obj_exitloader::draw_gui() {
  if (image_alpha < 1) {
    image_alpha += 0.5;
  } else if (loodin == 0) {
    loodin = 1;
    room_goto(GoToRoom.i());
  }
  draw_black(-32, -32, 30, 20, image_alpha);
}

void exit_to_room(int code) {
  if (exists<obj_exitloader>()) return;
  // The code is set after the create event has run, so create() cannot use it.
  create<obj_exitloader>(-32, -32).GoToRoom = code;
}

// --- obj_roomfader ----------------------------------------------------------------------

void obj_roomfader::create() {
  x = world().view_x;
  y = world().view_y;
  image_alpha = 0;
  image_xscale = 27;
  image_yscale = 15;
}

// Steps of 0.07 give 0.98 after fourteen steps and pass 1 on the fifteenth, so the room change is
// asked for on the sixteenth.
void obj_roomfader::begin_step() {
  if (fade != 1) return;
  if (image_alpha < 1) {
    image_alpha += 0.07;
    return;
  }
  // Any other number stays black.
  for (const FaderRoute& r : kFaderRoutes)
    if (rm == r.rm) room_goto(r.to);
}

void obj_roomfader::step() {
  x = world().view_x;
  y = world().view_y;
}

void obj_roomfader::draw() { draw_black(x, y, image_xscale, image_yscale, image_alpha); }

void fade_to_room(int rm) { create<obj_roomfader>(0, 0).rm = rm; }

// --- obj_longfadein ---------------------------------------------------------------------

void obj_longfadein::create() {
  x = -16;
  y = -16;
  image_xscale = 42;
  image_yscale = 25;
  image_alpha = 0;
  // The gains are read now because route() may later send them towards 0. Index i means the same
  // sound here, in kAmbience and in alarm().
  for (std::size_t i = 0; i < ambience_gain.size(); ++i)
    ambience_gain[i] = audio().gain(world().sound(kAmbience[i]));
  // Nothing darkens for the first 10 frames, until alarm 0 sets fade.
  alarm_[0] = 10;
}

// Takes about 50 steps to reach black, then calls route() on each further step.
void obj_longfadein::begin_step() {
  if (fade == 1 && image_alpha < 1)
    image_alpha += 0.02;
  else if (image_alpha >= 1)
    route();
}

void obj_longfadein::route() {
  for (const DirectRoute& r : kDirect)
    if (g.lastroom == r.from) room_goto(r.to);
  // A timed route is set up once. Without this test each step would set alarm 1 again and it would
  // never run out. A room in neither table leaves gugga at 0 and the screen black.
  if (gugga != 0) return;
  for (const TimedRoute& r : kTimed) {
    if (g.lastroom != r.from) continue;
    gugga = r.gugga;
    for (std::string_view s : r.fades) audio().set_gain(world().sound(s), 0, kFadeMs);
    alarm_[1] = r.frames;
  }
}

void obj_longfadein::alarm(int n) {
  if (n == 0) fade = 1;
  if (n != 1) return;
  if (gugga == kFinaleGugga) {
    // The ambience stops but keeps the gain it had, for whoever plays it next.
    for (std::size_t i = 0; i < ambience_gain.size(); ++i) {
      const SoundId s = world().sound(kAmbience[i]);
      // Stopped before the gain comes back, so that the sound is not heard jumping up to its old
      // level.
      audio().stop(s);
      audio().set_gain(s, ambience_gain[i], 0);
    }
    const SoundId zoraz = world().sound("snd_zorazBg");
    audio().stop(zoraz);
    // This sound's gain was not kept at creation, so it goes back to full.
    audio().set_gain(zoraz, 1, 0);
  }
  for (const TimedRoute& r : kTimed)
    if (gugga == r.gugga) room_goto(r.to);
}

void obj_longfadein::draw() { draw_black(x, y, image_xscale, image_yscale, image_alpha); }

NYLA_DEFINE(obj_exitloader, .sprite = "spr_blacknull")
NYLA_DEFINE(obj_roomfader, .sprite = "spr_blacknull")
NYLA_DEFINE(obj_longfadein, .sprite = "spr_blacknull")

}  // namespace nyla::game
