// The car scene: the girl rides in Zozud's car from her home to the cemetery. The road runs
// behind the windows, the two talk, and every line of the car talk chooses what their two
// portraits show; once he shows her his notes, and once the world turns insane for two of
// his lines. The long fade at the talk's end leads outside the cemetery.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/story_entry.hpp"

namespace nyla::game {

// --- the portraits: figures, and three with ways of their own ---------------------------------

// Her turn to Zozud, which the talk may play backward: she turns back to the window or down.
struct car_turn : figure {
  NYLA_OBJECT(car_turn, figure)
  Real gagnogg = 0;  // 1: it plays backward, the turn back from Zozud
  Real bogalin = 0;  // after the turn back: 1 the window, 2 looking down, 0 it stays
  const FigureRow* figure_row() const override;
  bool backward() const override { return gagnogg == 1; }
  void turn_back(int then);
  NYLA_FIELDS(gagnogg, bogalin)
};

// Zozud's crazed portrait of the vision, which the talk may hold still a moment.
struct car_crazed : figure {
  NYLA_OBJECT(car_crazed, figure)
  Real mangu = 0;  // 1: its steps that come due do nothing
  void alarm(int n) override;
  // It stands on the picture a while, then plays on forward from it.
  void hold_at(int frame);
  NYLA_FIELDS(mangu)
};

// The hands at the wheel: forward and back, each way at a pace drawn anew at the top.
struct car_wheel : figure {
  NYLA_OBJECT(car_wheel, figure)
  Real spd = 3;
  int step_frames() const override { return spd.i(); }
  NYLA_FIELDS(spd)
};

// The figure in the car seen only while insane: it creeps into sight and flickers there.
struct obj_kamalacar : Instance {
  NYLA_OBJECT(obj_kamalacar, Instance)
  Real seen = 0;     // 1 once the girl has been insane here
  Real falling = 0;  // 1 falling, 0 rising, once the phases have begun
  Real phases = 0;   // 1 once they have
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(seen, falling, phases)
};
NYLA_DEFINE(obj_kamalacar, .sprite = "spr_kamalacar", .depth = -20)

// The car's foreground picture.
struct obj_carscene_fg : Instance {
  NYLA_OBJECT(obj_carscene_fg, Instance)
};
NYLA_DEFINE(obj_carscene_fg, .sprite = "spr_carscene_fg", .depth = -10)

// --- the controller ---------------------------------------------------------------------------

struct obj_carscenesave : scene_controller {
  NYLA_OBJECT(obj_carscenesave, scene_controller)
  obj_carscenesave() : scene_controller(Rm::insidecar) {}
  int nyla = kNoObject;   // the girl's portrait now; Zozud's is `actor` ("zozud")
  Real canTalk = 0;       // 1 from 90 frames in until the press that starts the talk
  Real fade = 0;          // the blood's pulse: 0 falling, 1 rising
  Real music_volume = 0;  // the music volume on entry: the car's song keeps it

  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_press(Button b) override;
  // The whispers follow the world's mind from the next frame: they start, or they stop.
  void whispers_next_frame() { alarm_[kWhisperAlarm] = 1; }
  void fields(FieldVisitor& v) override;

  static constexpr int kReadyAlarm = 3, kWhisperAlarm = 4;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;

 private:
  void whisper();
  void pulse_blood();
  std::vector<ObjectId> girl_portraits_;  // found once
  SoundId song_ = kNone, car_sound_ = kNone;
};
NYLA_DEFINE(obj_carscenesave)

namespace {

using P = player_parent;

constexpr int kReadyAt = 90;
constexpr double kZozudLineX = 400, kZozudLineY = 30, kGirlLineX = 130, kGirlLineY = 50;
constexpr int kBackToWindow = 1, kBackDown = 2;
constexpr int kCrazedHold = 14, kHoldAlarm = 4, kHoldFrames = 4;

const TalkKit& zozudh() { return *talk_family("ZozudH"); }

// The girl's portraits, in the order the controller looks for them (the last found wins).
const char* const kGirlPortraits[] = {
    "obj_carNyla_blinktoZozud", "obj_carNyla_blinkdown", "obj_carNyla_window", "obj_carNyla_zozudblink",
    "obj_carNyla_skrams",       "obj_carNyla_talksad",   "obj_carNyla_talksur"};

constexpr int kSpd = 3;
int rest_60_90() { return irandom_range(60, 90); }
int rest_60_120() { return irandom_range(60, 120); }

// Looking down and his blink rest on their first picture; the window and her look at him on
// their last; the talking ones run on the runtime's animation.
const FigureRow kPortraits[] = {
    {.object = "obj_carNyla_blinkdown",
     .sprite = "spr_carNyla_blinkdown",
     .step_frames = kSpd,
     .again = rest_60_90,
     .next = "obj_carNyla_blinkdown",
     .defaults = {.depth = 2}},
    {.object = "obj_carNyla_window",
     .sprite = "spr_carNyla_window",
     .step_frames = kSpd,
     .hold = rest_60_120,
     .next = "obj_carNyla_window",
     .defaults = {.depth = 2}},
    {.object = "obj_carNyla_zozudblink",
     .sprite = "spr_carNyla_zozudblink",
     .step_frames = kSpd,
     .hold = rest_60_90,
     .next = "obj_carNyla_zozudblink",
     .defaults = {.depth = 2}},
    {.object = "obj_carNyla_skrams",
     .sprite = "spr_carNyla_skrams",
     .step_frames = kSpd,
     .defaults = {.depth = 2}},
    {.object = "obj_carNyla_talksad",
     .sprite = "spr_carNyla_talksad",
     .step_frames = kSpd,
     .next = "obj_carNyla_zozudblink",
     .defaults = {.depth = 2}},
    {.object = "obj_carNyla_talksur",
     .sprite = "spr_carNyla_talksur",
     .next = "obj_carNyla_talksur",
     .defaults = {.depth = 2}},
    {.object = "obj_carZozud_blink",
     .sprite = "spr_carZozud_blink",
     .step_frames = kSpd,
     .again = rest_60_90,
     .next = "obj_carZozud_blink",
     .defaults = {.depth = 2}},
    {.object = "obj_carZozud_longtalk",
     .sprite = "spr_carZozud_longtalk",
     .step_frames = kSpd,
     .next = "obj_carZozud_blink",
     .defaults = {.depth = 2}},
    {.object = "obj_carZozud_talk",
     .sprite = "spr_carZozud_talk",
     .next = "obj_carZozud_talk",
     .defaults = {.depth = 2}},
    // The road behind the windows.
    {.object = "obj_carscene_bg",
     .sprite = "spr_carscene_bg",
     .step_frames = kSpd,
     .next = "obj_carscene_bg",
     .defaults = {.depth = 10}},
};

// Her turn to Zozud forward; played backward it ends as the row of its `bogalin` says.
const FigureRow kTurn[] = {
    {.object = "obj_carNyla_blinktoZozud",
     .sprite = "spr_carNyla_blinktoZozud",
     .step_frames = kSpd,
     .next = "obj_carNyla_zozudblink",
     .defaults = {.depth = 2}},
};
const FigureRow kTurnBack[] = {
    {.sprite = "spr_carNyla_blinktoZozud", .step_frames = kSpd},
    {.sprite = "spr_carNyla_blinktoZozud", .step_frames = kSpd, .next = "obj_carNyla_window"},
    {.sprite = "spr_carNyla_blinktoZozud", .step_frames = kSpd, .next = "obj_carNyla_blinkdown"},
};
// To its last picture, a rest there, back down to the first, and forward again.
const FigureRow kCrazed[] = {
    {.object = "obj_carZozud_loco",
     .sprite = "spr_carZozud_loco",
     .step_frames = kSpd,
     .back = Back::AfterAStep,
     .top_hold = 15 - kSpd,
     .next = "obj_carZozud_loco",
     .defaults = {.depth = 2}},
};
const FigureRow kWheel[] = {
    {.object = "obj_carZozud_ratten",
     .sprite = "spr_carZozud_ratten",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_carZozud_ratten",
     .on_step =
         [](Instance& self) {
           auto& w = static_cast<car_wheel&>(self);
           if (w.returning == 1 && w.image_index >= w.image_number() - 1) w.spd = choose({4, 3});
         },
     .defaults = {.depth = 1}},
};

// --- the portraits as the talk swaps them --------------------------------------------------------

void swap_girl(const char* portrait) {
  if (const obj_carscenesave* c = the<obj_carscenesave>()) swap_actor(c->nyla, portrait);
}
template <const char* Portrait> void girl_to() { swap_girl(Portrait); }

// She turns back from Zozud, to the window or down.
template <int Then> void girl_turns_back() {
  swap_girl("obj_carNyla_blinktoZozud");
  each<car_turn>([](car_turn& p) { p.turn_back(Then); });
}

constexpr char kSad[] = "obj_carNyla_talksad", kTalking[] = "obj_carNyla_talksur",
               kToZozud[] = "obj_carNyla_blinktoZozud";
constexpr const char *kZTalk = "obj_carZozud_talk", *kZLong = "obj_carZozud_longtalk";

// Her next line at (130, 50), his at (400, 30); what her portrait and his become.
TalkRow car(TalkLine shown, TalkLine next, void (*girl)() = nullptr, const char* zozud = nullptr) {
  const bool hers = next.kind == TalkLine::Girl;
  return {.line = shown,
          .next = next,
          .x = hers ? kGirlLineX : kZozudLineX,
          .y = hers ? kGirlLineY : kZozudLineY,
          .figure = zozud,
          .effect = girl};
}

// --- the vision --------------------------------------------------------------------------------

void each_named(const char* object, void (*f)(Instance&)) { world().each(object_named(object), f); }

void flash_if_none() {
  if (exists<obj_bloodfx>()) return;
  nyla::create<obj_bloodfx>(-4, -4);
  nyla::create<obj_blackborderup>(-8, -8);
  nyla::create<obj_blackborderright>(848, -8);
}

void whispers_follow() {
  each<obj_carscenesave>([](obj_carscenesave& c) { c.whispers_next_frame(); });
}

void insane_on() {
  g.insanemode = 1;
  if (g.sound_on == 1) {
    nyla::create<ch1_redrum>(0, 0);
    play_effect("snd_zorazBang");
    audio().play(world().sound("snd_zorazBg"), true);
  }
  nyla::create<obj_blood>(0, 0);
  each<obj_c3_blood_bg>([](obj_c3_blood_bg& b) { b.image_alpha = 0.8; });
  each_named("obj_carscene_bg", [](Instance& i) { i.image_alpha = 0; });
  flash_if_none();
  whispers_follow();
  swap_girl("obj_carNyla_skrams");
}

void insane_off() {
  g.insanemode = 0;
  if (g.sound_on == 1) {
    destroy_all<ch1_redrum>();
    for (const char* s : {"snd_zorazBg", "snd_bgredrum1"}) audio().stop(world().sound(s));
    play_effect("snd_potiondone");
  }
  destroy_all<obj_blood>();
  each<obj_c3_blood_bg>([](obj_c3_blood_bg& b) { b.image_alpha = 0; });
  each_named("obj_carscene_bg", [](Instance& i) { i.image_alpha = 1; });
  flash_if_none();
  whispers_follow();
  swap_girl("obj_carNyla_talksad");
}

// His crazed portrait freezes a moment on its fourteenth picture.
void zozud_freezes() {
  if (const scene_controller* c = scene_room(); c && c->actor > 0)
    world().each(c->actor, [](Instance& i) {
      if (auto* p = dynamic_cast<car_crazed*>(&i)) p->hold_at(kCrazedHold);
    });
}

// The car talk, in the order it plays: it never branches.
const TalkRow kCarTalk[] = {
    car(other(9), girl(12), girl_to<kSad>),
    car(girl(12), other(10), nullptr, kZTalk),
    car(other(10), girl(13), girl_to<kTalking>),
    car(girl(13), other(11), nullptr, kZLong),
    car(other(11), other(12), girl_turns_back<kBackToWindow>, kZTalk),
    car(other(12), other(13), nullptr, kZTalk),
    // His notes: her next line comes when she closes them.
    {.line = other(13), .effect = [] { create_named("obj_carscene_bignotes", 0, 0); }},
    car(girl(14), other(14), nullptr, kZLong),
    car(other(14), other(15), nullptr, kZTalk),
    car(other(15), other(16), girl_turns_back<kBackToWindow>, kZLong),
    car(other(16), other(17), nullptr, kZTalk),
    car(other(17), other(18), girl_to<kToZozud>, kZLong),
    car(other(18), other(19), nullptr, kZLong),
    car(other(19), other(20), nullptr, kZTalk),
    car(other(20), girl(15), girl_to<kSad>),
    car(girl(15), girl(16), girl_to<kTalking>),
    car(girl(16), other(21), nullptr, kZTalk),
    car(other(21), girl(17), girl_to<kTalking>),
    car(girl(17), other(22), nullptr, kZTalk),
    car(other(22), girl(18), girl_to<kTalking>),
    car(girl(18), other(23), nullptr, kZLong),
    car(other(23), girl(19), girl_to<kSad>),
    car(girl(19), other(24), nullptr, kZTalk),
    // The vision: two of his lines in the insane world.
    car(other(24), other(25), insane_on, "obj_carZozud_loco"),
    car(other(25), other(26), zozud_freezes),
    car(other(26), girl(20), insane_off, "obj_carZozud_blink"),
    car(girl(20), other(27), nullptr, kZTalk),
    car(other(27), girl(21), girl_to<kTalking>),
    car(girl(21), other(28), nullptr, kZTalk),
    car(other(28), girl(22), girl_to<kTalking>),
    car(girl(22), other(29), nullptr, kZTalk),
    car(other(29), girl(23), girl_to<kSad>),
    car(girl(23), other(30), nullptr, kZTalk),
    car(other(30), other(31), nullptr, kZTalk),
    car(other(31), girl(24), girl_to<kTalking>),
    car(girl(24), girl(25), girl_to<kTalking>),
    car(girl(25), girl(26), girl_to<kSad>),
    car(girl(26), other(32), nullptr, kZTalk),
    car(other(32), girl(27), girl_to<kTalking>),
    car(girl(27), other(33), nullptr, kZTalk),
    car(other(33), girl(28), girl_to<kTalking>),
    car(girl(28), girl(29), girl_to<kSad>),
    car(girl(29), other(34), nullptr, kZTalk),
    car(other(34), girl(30), girl_to<kTalking>),
    car(girl(30), girl(31), girl_to<kSad>),
    car(girl(31), other(35), nullptr, kZTalk),
    car(other(35), girl(32), girl_to<kTalking>),
    car(girl(32), other(36), nullptr, kZTalk),
    car(other(36), other(37), nullptr, kZTalk),
    car(other(37), girl(33), girl_to<kTalking>),
    car(girl(33), girl(34), girl_to<kTalking>),
    car(girl(34), other(38), nullptr, kZTalk),
    car(other(38), other(39), girl_turns_back<kBackDown>, kZTalk),
    car(other(39), other(40), nullptr, kZTalk),
    car(other(40), girl(35), girl_to<kTalking>),
    car(girl(35), other(41), nullptr, kZTalk),
    car(other(41), other(42), nullptr, kZTalk),
    car(other(42), girl(36), girl_to<kTalking>),
    car(girl(36), girl(37), girl_to<kSad>),
    car(girl(37), other(43), nullptr, kZTalk),
    // The end: she looks out of the window as the view goes dark.
    {.line = other(43),
     .effect =
         [] {
           nyla::create<obj_longfadein>(0, 0);
           girl_turns_back<kBackToWindow>();
         }},
};

const SceneRow kCarScene{
    .actors = {"obj_carZozud_blink", "obj_carZozud_loco", "obj_carZozud_longtalk", "obj_carZozud_talk"},
    .cat_turn = kFacesLeft,
    .loops_stopped_at_end = {"snd_carbg", "m_driving"},
    // Her notes closed: she goes on talking.
    .sequences = {{.name = "notes closed",
                   .cues = {{.act =
                                 [](Instance&) {
                                   create_line(zozudh(), girl(14), kGirlLineX, kGirlLineY);
                                   swap_girl(kTalking);
                                 }}}}},
};

constexpr int kWhisperMin = 90, kWhisperMax = 250;
constexpr double kWhisperPitchLow = 0.8, kWhisperPitchHigh = 1.05;
const char* const kWhispers[] = {"snd_whis1", "snd_whis2", "snd_whis3",   "snd_whis4",
                                 "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"};
constexpr double kBloodLow = 0.5, kBloodHigh = 0.8, kBloodDown = 0.02, kBloodUp = 0.05;

}  // namespace

NYLA_ROWS(figure, kPortraits)
NYLA_ROWS(car_turn, kTurn)
NYLA_ROWS(car_crazed, kCrazed)
NYLA_ROWS(car_wheel, kWheel)
NYLA_TALK_ROWS("ZozudH", kCarTalk)

// --- the controller ------------------------------------------------------------------------------

const SceneRow& obj_carscenesave::scene() const { return kCarScene; }

void obj_carscenesave::fields(FieldVisitor& v) {
  scene_controller::fields(v);
  v("nyla", nyla);
  v("zozud", actor);
  v("canTalk", canTalk);
  v("fade", fade);
  v("music_volume", music_volume);
}

void obj_carscenesave::create() {
  music_volume = g.musicvol;
  scene_controller::create();
}

void obj_carscenesave::story_entry() {
  for (const char* p : kGirlPortraits) girl_portraits_.push_back(object_named(p));
  song_ = world().sound("m_driving");
  car_sound_ = world().sound("snd_carbg");
  nyla = object_named("obj_carNyla_blinkdown");
  actor = object_named("obj_carZozud_blink");
  canTalk = 0;
  fade = 0;
  fade_in_for_story();
  g.hideall = 1;
  alarm_[kReadyAlarm] = kReadyAt;
  if (g.sound_on == 1) audio().play(car_sound_, true);
  audio().stop(world().sound("snd_ch2amb_insects"));
}

void obj_carscenesave::alarm(int n) {
  if (n == kReadyAlarm) {
    canTalk = 1;
    return;
  }
  if (n == kWhisperAlarm) {
    whisper();
    return;
  }
  scene_controller::alarm(n);
  // The blood layers wait unseen for the vision.
  if (n == 0) each<obj_c3_blood_bg>([](obj_c3_blood_bg& b) { b.image_alpha = 0; });
}

void obj_carscenesave::whisper() {
  if (g.sound_on != 1) return;
  if (g.insanemode != 1) {
    for (const char* w : kWhispers) audio().stop(world().sound(w));
    return;
  }
  alarm_[kWhisperAlarm] = irandom_range(kWhisperMin, kWhisperMax);
  for (const char* w : kWhispers)
    audio().set_pitch(world().sound(w), random().random_range(kWhisperPitchLow, kWhisperPitchHigh));
  const char* which = kWhispers[irandom_range(0, 7)];
  const double wx = choose({0, 1}) == 0 ? random().random_range(0, 16) : random().random_range(-16, 0);
  const double wy = choose({0, 1}) == 0 ? random().random_range(-16, 16) : random().random_range(6, 16);
  audio().play_at(world().sound(which), wx, wy, Falloff{.reference = 1, .maximum = 1, .factor = 1}, false);
}

void obj_carscenesave::step() {
  scene_controller::step();
  for (const ObjectId obj : girl_portraits_)
    if (world().exists(obj)) nyla = obj;
  g.hideall = 1;
  if (g.insanemode == 1) {
    audio().set_gain(song_, 0, 0);
    pulse_blood();
    audio().stop(car_sound_);
  } else if (g.insanemode == 0) {
    audio().set_gain(song_, music_volume, 0);
    if (!audio().is_playing(song_)) audio().play(song_, true);
    if (g.sound_on == 1 && !audio().is_playing(car_sound_)) audio().play(car_sound_, true);
  }
}

// Down to 0.5 and up to 0.8 again, over and over.
void obj_carscenesave::pulse_blood() {
  const obj_c3_blood_bg* first = the<obj_c3_blood_bg>();
  if (!first) return;
  double alpha = first->image_alpha.v;
  if (fade == 0) {
    if (alpha > kBloodLow)
      alpha -= kBloodDown;
    else
      fade = 1;
  }
  if (fade == 1) {
    if (alpha < kBloodHigh)
      alpha += kBloodUp;
    else
      fade = 0;
  }
  each<obj_c3_blood_bg>([&](obj_c3_blood_bg& b) { b.image_alpha = alpha; });
}

void obj_carscenesave::global_press(Button b) {
  if (b != Button::Left || canTalk != 1) return;
  canTalk = 0;
  create_line(zozudh(), other(9), kZozudLineX, kZozudLineY);
  swap_actor(actor, kZTalk);
  swap_girl(kToZozud);
}

// --- the portraits' ways ---------------------------------------------------------------------------

NYLA_DEFINE(car_turn)
NYLA_DEFINE(car_crazed)
NYLA_DEFINE(car_wheel)

const FigureRow* car_turn::figure_row() const {
  if (gagnogg != 1) return figure::figure_row();
  return &kTurnBack[std::clamp(bogalin.i(), 0, 2)];
}

void car_turn::turn_back(int then) {
  gagnogg = 1;
  bogalin = then;
  restart(kSpd);
}

void car_crazed::alarm(int n) {
  if (n == kHoldAlarm) {
    mangu = 0;
    returning = 0;
    alarm_[kFigureStepAlarm] = kSpd;
    return;
  }
  if (mangu == 1) return;
  figure::alarm(n);
}

void car_crazed::hold_at(int frame) {
  mangu = 1;
  image_index = frame;
  alarm_[kHoldAlarm] = kHoldFrames;
}

// --- the figure of the vision -----------------------------------------------------------------------

namespace {
constexpr double kFigureFirst = 0.6, kFigureLow = 0.8, kFigureHigh = 0.96, kFigureStep = 0.01;
constexpr int kFigureFirstPhase = 30;
}  // namespace

void obj_kamalacar::step() {
  if (g.insanemode == 0) {
    image_alpha = 0;
    return;
  }
  if (g.insanemode != 1) return;
  if (seen == 0) {
    seen = 1;
    image_alpha = kFigureFirst;
    alarm_[0] = kFigureFirstPhase;
    return;
  }
  if (phases == 1 && falling == 1 && image_alpha > kFigureLow) image_alpha = image_alpha - kFigureStep;
  if (phases == 1 && falling == 0 && image_alpha < kFigureHigh) image_alpha = image_alpha + kFigureStep;
}

void obj_kamalacar::alarm(int n) {
  phases = 1;
  falling = n == 0 ? 1 : 0;
  alarm_[n == 0 ? 1 : 0] = choose({10, 15, 20});
}

NYLA_ROOM({
    .code = Rm::insidecar,
    .controller = &obj_carscenesave::object_id,
    .placed = {{"obj_carscene_bg", 0, 0},
               {"obj_c3_blood_bg", 0, 0},
               {"obj_carNyla_blinkdown", 250, 420},
               {"obj_carZozud_blink", 610, 420},
               {"obj_carZozud_ratten", 520, 330},
               {"obj_carscene_fg", 0, 0},
               {"obj_kamalacar", 427, 250}},
    .blockers = closed_floor(),     // the car ride
    .girl = {.x = -200, .y = 360},  // out of sight: she sits in the car
})

}  // namespace nyla::game
