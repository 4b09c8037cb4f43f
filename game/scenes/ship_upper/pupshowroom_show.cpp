// The puppet show: the text board, the verse player that types the verses and moves the show
// on by its scene table, the scene directors and the puppets.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/caption_calls.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/ship_upper/pupshowroom.hpp"

namespace nyla::game {

// Runs the puppet show as a chain of alarms. The verse player counts a verse down while drawing
// it, then arms its alarm, which runs the scene's cues and starts the next verse. After a scene's
// last verse it sends the puppets away, raises `g.puppetScene` and arms that scene's director,
// whose alarm puts the next director in its place. The board starts verses 1 and 5, and its
// fade-out clears the state that the start button checks. `g.pupshow` holds the verse and
// `g.puppetScene` the scene; the puppets read them to stand, turn and go.
NYLA_DEFINE(obj_pupshow_textgrund, .sprite = "spr_pupshow_textgrund", .depth = -5)
NYLA_DEFINE(obj_puppettext, .depth = -6)
NYLA_DEFINE(puppet_director)
NYLA_DEFINE(puppet)

namespace {

constexpr int kVerseTime = 120;
constexpr int kBoardFirstVerse = 0, kBoardSceneTwo = 1;
// Separate alarms of the verse player, so the verses go on while the twins are awaited.
constexpr int kAdvanceAlarm = 0, kTwinsAlarm = 2;
constexpr int kWobbleAlarm = 0, kRetreatAlarm = 1;
constexpr double kVerseCentre = 422;
constexpr double kBoardX = 152, kBoardY = 74;
constexpr double kBoardStep = 0.1;

obj_puppettext* verse_player() { return the<obj_puppettext>(); }
obj_pupshow_textgrund* board() { return the<obj_pupshow_textgrund>(); }

// The cast is unchecked, so `object` must name a row of kPuppets. A name that isn't registered
// does nothing.
void each_puppet(const char* object, const std::function<void(puppet&)>& f) {
  if (const ObjectId id = object_named(object); id != kNoObject)
    world().each(id, [&](Instance& i) { f(static_cast<puppet&>(i)); });
}

// --- the puppets --------------------------------------------------------------------------

struct PuppetRow {
  const char* object = "";
  ObjectDefaults defaults{};
  // Counted as `g.puppetScene` counts, from 1 to 7, and not always the number in the object's
  // name: obj_pshow_7twins plays in scene 6 and obj_pshow_8cat in scene 7. With a wrong number
  // here the puppet never stands and leaves at the wrong time.
  int scene = 1;
  bool placed = false;  // starts at its own place and follows its path shifted there
  double x = 0, y = 0;
  const char* path = "pshow_t1";
  // Also the delay in frames before it sinks, unless its scene leaves at once: 12 waits 12 frames.
  double spd = 12;
  int mirrored_from = 0;  // from this verse on it faces the other way
};

constexpr ObjectDefaults picture(const char* sprite) { return {.sprite = sprite, .depth = 0}; }

const PuppetRow kPuppets[] = {
    {.object = "obj_pshow_1Tleft", .defaults = picture("spr_pshow_1Tleft")},
    {.object = "obj_pshow_1Tright", .defaults = picture("spr_pshow_1Tright"), .path = "pshow_t2"},
    {.object = "obj_pshow_1Mleft",
     .defaults = picture("spr_pshow_1Mleft"),
     .path = "pshow_m1left",
     .spd = 14},
    {.object = "obj_pshow_1Mright", .defaults = picture("spr_pshow_1Mright"), .path = "pshow_m1right"},
    {.object = "obj_pshow_2angry", .defaults = picture("spr_pshow_2angry"), .scene = 2},
    {.object = "obj_pshow_2sad", .defaults = picture("spr_pshow_2sad"), .scene = 2, .path = "pshow_t2"},
    {.object = "obj_pshow_2dadera",
     .defaults = picture("spr_pshow_dadera"),
     .scene = 2,
     .placed = true,
     .x = 427,
     .y = 650},
    {.object = "obj_pshow_3dadera",
     .defaults = picture("spr_pshow_dadera"),
     .scene = 3,
     .placed = true,
     .x = 427,
     .y = 570},
    {.object = "obj_pshow_4dadera", .defaults = picture("spr_pshow_dadera"), .scene = 4},
    {.object = "obj_pshow_4right", .defaults = picture("spr_pshow_4right"), .scene = 4, .path = "pshow_t2"},
    {.object = "obj_pshow_4left", .defaults = picture("spr_pshow_4left"), .scene = 4, .path = "pshow_m1left"},
    {.object = "obj_pshow_5left", .defaults = picture("spr_pshow_5left"), .scene = 5},
    {.object = "obj_pshow_5right",
     .defaults = picture("spr_pshow_5right"),
     .scene = 5,
     .path = "pshow_t2",
     .mirrored_from = 23},
    {.object = "obj_pshow_6dadera",
     .defaults = picture("spr_pshow_dadera"),
     .scene = 6,
     .placed = true,
     .x = 427,
     .y = 570},
    {.object = "obj_pshow_7twins",
     .defaults = picture("spr_pshow_7twins"),
     .scene = 6,
     .placed = true,
     .x = 427,
     .y = 570},
    {.object = "obj_pshow_8clock",
     .defaults = picture("spr_pshow_8clock"),
     .scene = 7,
     .placed = true,
     .x = 427,
     .y = 570},
    {.object = "obj_pshow_8cat",
     .defaults = picture("spr_pshow_8cat"),
     .scene = 7,
     .placed = true,
     .x = 284,
     .y = 570},
    {.object = "obj_pshow_8door",
     .defaults = picture("spr_pshow_8door"),
     .scene = 7,
     .placed = true,
     .x = 578,
     .y = 570},
};

// A puppet without a row gets the default one, so callers need no null test; it is static because
// a reference to it is handed out.
const PuppetRow& row_of(const puppet& p) {
  static const PuppetRow none{};
  const PuppetRow* r = p.row<PuppetRow>();
  return r ? *r : none;
}

// --- the scenes ----------------------------------------------------------------------------

using ShowCue = std::function<void(obj_puppettext&)>;

// The names are copied into the cue, which outlives this call. The position passed on hardly
// matters: a placed puppet moves to its row's place, and the others take their path unshifted.
ShowCue bring_on(std::vector<const char*> puppets) {
  return [puppets](obj_puppettext& v) {
    for (const char* p : puppets) create_named(p, v.x, v.y);
  };
}
// With `speed` left at 0 each puppet walks at its own `spd`.
ShowCue walk(const char* who, const char* path, double speed = 0) {
  return [=](obj_puppettext&) {
    each_puppet(who, [&](puppet& p) { p.walk(path, speed > 0 ? speed : p.spd.v); });
  };
}
ShowCue mirror(const char* who) {
  return [=](obj_puppettext&) { each_puppet(who, [](puppet& p) { p.image_xscale = -1; }); };
}
// For a puppet that leaves in mid-scene. It sinks, then stays down there until `g.puppetScene`
// moves on and its step destroys it.
ShowCue send_off(const char* who) {
  return [=](obj_puppettext&) { each_puppet(who, [](puppet& p) { p.retreat(p.spd.i()); }); };
}

struct VerseCue {
  // Must be below the scene's `last`: the last verse takes the end-of-scene branch, which runs no
  // cues. The cue acts just as the next verse starts, so `after` 1 brings puppets on with verse 2.
  int after = 0;  // the verse just ended
  ShowCue act;
};

// A scene of the show: its verses, what happens after some of them, and its end. Its
// puppets leave at its end, 1 frame later or each at its own speed; the next director
// comes `director_frames` later.
struct ShowScene {
  int last = 0;
  std::vector<VerseCue> cues{};
  std::vector<const char*> leaving{};
  bool leave_at_once = false;
  int director_frames = 30;
  int next_verse_frames = 0;  // the next verse starts at once for this long (0: it waits)
  bool music_fades = false;
};

// The verses run on without a gap: 1-4, 5-9, 10-14, 15-19, 20-23, 24-35 and 36-39. Moving a
// boundary also means changing the cues, the 5 in the board's alarm if scene 1 changes, and
// `mirrored_from` in kPuppets.
const ShowScene kScenes[] = {
    {.last = 4,
     .cues = {{.after = 1, .act = bring_on({"obj_pshow_1Tleft", "obj_pshow_1Tright"})},
              {.after = 2, .act = bring_on({"obj_pshow_1Mleft", "obj_pshow_1Mright"})}},
     .leaving = {"obj_pshow_1Tleft", "obj_pshow_1Tright", "obj_pshow_1Mleft", "obj_pshow_1Mright"},
     .leave_at_once = true},
    {.last = 9,
     .cues = {{.after = 7,
               .act =
                   [](obj_puppettext& v) {
                     walk("obj_pshow_2angry", "pshow_goleft", 6)(v);
                     walk("obj_pshow_2sad", "pshow_goright", 6)(v);
                   }},
              {.after = 8, .act = bring_on({"obj_pshow_2dadera"})}},
     .leaving = {"obj_pshow_2dadera", "obj_pshow_2angry", "obj_pshow_2sad"},
     .leave_at_once = true},
    {.last = 14,
     .cues = {{.after = 12, .act = mirror("obj_pshow_3dadera")}},
     .leaving = {"obj_pshow_3dadera"},
     .director_frames = 90,
     .next_verse_frames = 90},
    {.last = 19,
     .cues = {{.after = 17, .act = send_off("obj_pshow_4dadera")},
              {.after = 18, .act = bring_on({"obj_pshow_4left"})}},
     .leaving = {"obj_pshow_4left", "obj_pshow_4right"}},
    {.last = 23,
     .cues =
         {
             {.after = 22,
              .act =
                  [](obj_puppettext& v) {
                    walk("obj_pshow_5left", "pshow_torajt")(v);
                    walk("obj_pshow_5right", "pshow_toleft")(v);
                  }},
         },
     .leaving = {"obj_pshow_5left", "obj_pshow_5right"}},
    {.last = 35,
     .cues = {{.after = 29,
               .act =
                   [](obj_puppettext& v) {
                     send_off("obj_pshow_6dadera")(v);
                     // The twins rise 30 frames on, when the puppet sent off above has had its 12
                     // frames of delay and is on its way down.
                     v.alarm_[kTwinsAlarm] = 30;
                   }}},
     .leaving = {"obj_pshow_7twins"}},
    {.last = kLastVerse,
     .cues = {{.after = 36, .act = bring_on({"obj_pshow_8cat"})},
              {.after = 37, .act = bring_on({"obj_pshow_8door"})}},
     .leaving = {"obj_pshow_8cat", "obj_pshow_8door", "obj_pshow_8clock"},
     .music_fades = true},
};

// Null outside 1 to 7. After the last scene `g.puppetScene` is 8 until the board has faded, and an
// alarm in that time does nothing.
const ShowScene* show_scene(int scene) {
  if (scene < 1 || scene > static_cast<int>(std::size(kScenes))) return nullptr;
  return &kScenes[scene - 1];
}

// --- the directors ------------------------------------------------------------------------

// Which alarm of the verse line or the board a director arms when it comes.
enum class Opens { Nothing, SceneTwo, NextVerse };

struct DirectorRow {
  const char* object = "";
  std::vector<const char*> cast{};  // created with it
  // Nothing suits a scene whose first verse is started elsewhere: verse 1 by the board, verse 15
  // by the end of scene 3.
  Opens opens = Opens::NextVerse;
  const char* later = nullptr;  // created some frames after it, on its alarm `later_alarm`
  // `later_alarm` must differ from `advance_alarm`, or the alarm counts as the advance and `later`
  // is never created. That is why puppetshow_2, with `later` on alarm 0, advances on alarm 1.
  int later_frames = 0, later_alarm = 1;
  int advance_alarm = kAdvanceAlarm;  // armed at the end of its scene
  const char* next = nullptr;         // it is replaced by; none: the board fades out
};

const DirectorRow kDirectors[] = {
    {.object = "puppetshow_1",
     .opens = Opens::Nothing,
     .later = "obj_pupshow_textgrund",
     .later_frames = 30,
     .next = "puppetshow_2"},
    {.object = "puppetshow_2",
     .cast = {"obj_pshow_2angry"},
     .opens = Opens::SceneTwo,
     .later = "obj_pshow_2sad",
     .later_frames = 60,
     .later_alarm = 0,
     .advance_alarm = 1,
     .next = "puppetshow_3"},
    {.object = "puppetshow_3", .cast = {"obj_pshow_3dadera"}, .next = "puppetshow_4"},
    {.object = "puppetshow_4",
     .cast = {"obj_pshow_4dadera", "obj_pshow_4right"},
     .opens = Opens::Nothing,
     .next = "puppetshow_5"},
    {.object = "puppetshow_5", .cast = {"obj_pshow_5left", "obj_pshow_5right"}, .next = "puppetshow_6"},
    {.object = "puppetshow_6", .cast = {"obj_pshow_6dadera"}, .next = "puppetshow_8"},
    {.object = "puppetshow_8", .cast = {"obj_pshow_8clock"}},
};

// The verse player indexes kDirectors with a scene number that was only checked against kScenes.
static_assert(std::size(kDirectors) == std::size(kScenes), "one director a scene");

const DirectorRow& row_of(const puppet_director& d) {
  static const DirectorRow none{};
  const DirectorRow* r = d.row<DirectorRow>();
  return r ? *r : none;
}

}  // namespace

NYLA_ROWS(puppet, kPuppets)
NYLA_ROWS(puppet_director, kDirectors)

// --- the board --------------------------------------------------------------------------------

void obj_pupshow_textgrund::create() {
  x = kBoardX;
  y = kBoardY;
  // The verse player picks its scene by this, so it is set before the first verse can end.
  g.puppetScene = 1;
  image_alpha = 0;
  fade = 0;
  alarm_[kBoardFirstVerse] = 30;
}

void obj_pupshow_textgrund::scene_two_in(int frames) { alarm_[kBoardSceneTwo] = frames; }

void obj_pupshow_textgrund::alarm(int n) {
  obj_puppettext* v = verse_player();
  if (!v) return;
  if (n == kBoardFirstVerse || n == kBoardSceneTwo) {
    v->drawIt = 1;
    v->start_verse(n == kBoardFirstVerse ? 1 : 5);
    // One further than start_verse leaves it: the first draw shows one character instead of none.
    v->stringpos = 0;
  }
}

// Its fade-out ends the show.
void obj_pupshow_textgrund::step() {
  if (fade == 0) {
    image_alpha = std::min(1.0, image_alpha.v + kBoardStep);
    if (image_alpha >= 1) fade = 1;
  } else if (fade == 2) {
    image_alpha -= kBoardStep;
    if (image_alpha > 0) return;
    instance_destroy();
    // The button starts a show only with both `pupshow` and `showOn` at 0. Clearing `showOn` also
    // lets the stage light fade out and stop the music.
    g.pupshow = 0;
    g.puppetScene = 1;
    g.showOn = 0;
  }
}

// --- the verse player -----------------------------------------------------------------------

void obj_puppettext::create() {
  caption_lookup(CaptionFamily::PuppetVerses, Lang::ENG, 1, texty);
  stringpos = -1;
  messagetime = kVerseTime;
  once = 0;
  drawIt = 0;
  g.pupshow = 0;
}

void obj_puppettext::start_verse(int verse, int frames) {
  g.pupshow = verse;
  // The first draw raises this to 0 and shows no characters, which hides that `texty` still holds
  // the verse before until the end of that draw.
  stringpos = -1;
  messagetime = frames;
}

void obj_puppettext::move_on_in(int frames) { alarm_[kAdvanceAlarm] = frames; }

// Centred on the board anew every frame, as the verse changes.
void obj_puppettext::step() {
  // Measured on the whole verse, not on the part typed so far, so the line doesn't shift as it is
  // typed. A text 300 wide starts at 422 - 150 = 272.
  x = kVerseCentre - std::round(renderer().text_width(texty) / 2);
  // Typing is allowed from the second step on; the first only sets `once`.
  if (once == 1) drawIt = 1;
  once = 1;
}

void obj_puppettext::draw() {
  // Before the first verse and after the show nothing is drawn and `messagetime` doesn't run down.
  if (g.pupshow <= 0) return;
  if (messagetime > 0) {
    messagetime -= 1;
    if (drawIt == 1) {
      stringpos = std::min(stringpos.v + 1, static_cast<double>(utf8::length(texty)));
      renderer().draw_text(x, y, texty,
                           {.colour = c_black, .chars = std::max(0L, static_cast<long>(stringpos.i()))});
    }
    // The verse shown now, from the next frame on; another language code keeps the text.
    caption_call(CaptionFamily::PuppetVerses, g.language, g.pupshow.i(), texty);
  } else if (messagetime == 0) {
    // Below 0 neither branch runs again, so the alarm is armed once a verse and the player waits
    // for start_verse.
    messagetime = -1;
    alarm_[kAdvanceAlarm] = 1;
  }
}

void obj_puppettext::alarm(int n) {
  if (n == kTwinsAlarm) {
    create_named("obj_pshow_7twins", x, y);
    return;
  }
  if (n != kAdvanceAlarm) return;
  const ShowScene* s = show_scene(g.puppetScene.i());
  if (!s) return;
  const int verse = g.pupshow.i();
  // Between scenes `pupshow` still holds the old verse, which is how a new scene opens: with verse
  // 9 over and `g.puppetScene` at 3, 9 is below 14 and verse 10 starts.
  if (verse < s->last) {
    for (const VerseCue& c : s->cues)
      if (c.after == verse) c.act(*this);
    start_verse(verse + 1);
    return;
  }
  // The scene is over: its puppets sink away and the next director takes over.
  if (s->next_verse_frames > 0) start_verse(verse + 1, s->next_verse_frames);
  for (const char* who : s->leaving)
    each_puppet(who, [&](puppet& p) { p.retreat(s->leave_at_once ? 1 : p.spd.i()); });
  // The directors go in scene order, one a scene.
  const char* director = kDirectors[g.puppetScene.i() - 1].object;
  // Raised only after the old director's name is taken from the table. From here on the old
  // scene's puppets may go once their path has ended, and those of the next may stand.
  g.puppetScene += 1;
  world().each(object_named(director),
               [&](Instance& d) { static_cast<puppet_director&>(d).advance(s->director_frames); });
  // Only the volume goes down here; the stage light stops the music once it is out, and the room's
  // controller restores the volume when it next starts it.
  if (s->music_fades) sound_gain("m_puppetshow", 0, 1000);
}

// --- the directors ----------------------------------------------------------------------------

void puppet_director::create() {
  const DirectorRow& r = row_of(*this);
  for (const char* p : r.cast) create_named(p, x, y);
  if (r.opens == Opens::SceneTwo)
    each<obj_pupshow_textgrund>([](obj_pupshow_textgrund& b) { b.scene_two_in(30); });
  // Moves the verse player on from the last verse of the scene before, to this scene's first.
  if (r.opens == Opens::NextVerse) each<obj_puppettext>([](obj_puppettext& v) { v.move_on_in(30); });
  if (r.later) alarm_[r.later_alarm] = r.later_frames;
}

// Called by the verse player at the end of the scene; the change itself happens in the alarm.
void puppet_director::advance(int frames) { alarm_[row_of(*this).advance_alarm] = frames; }

void puppet_director::alarm(int n) {
  const DirectorRow& r = row_of(*this);
  if (r.later && n == r.later_alarm && n != r.advance_alarm) {
    create_named(r.later, x, y);
    return;
  }
  if (n != r.advance_alarm) return;
  if (!r.next) {
    if (obj_pupshow_textgrund* b = board()) b->fade = 2;
    // Its work is done; left standing, every show would leave one more behind.
    instance_destroy();
    return;
  }
  // Taken before the instance is destroyed, as the next director is created at the same place.
  const double px = x, py = y;
  instance_destroy();
  create_named(r.next, px, py);
}

// --- the puppets ---------------------------------------------------------------------------------

void puppet::create() {
  const PuppetRow& r = row_of(*this);
  kura = 1;
  spd = r.spd;
  image_speed = 0;
  if (r.placed) {
    x = r.x;
    y = r.y;
  }
  // Unplaced puppets follow the path at its own coordinates, placed ones have it shifted to where
  // they stand.
  path_start(path_named(r.path), spd, PathEnd::Stop, !r.placed);
}

void puppet::walk(const char* path, double speed) {
  path_start(path_named(path), speed, PathEnd::Stop, false);
  // Lets step see the end of this path as an arrival, so the puppet stands and sways there.
  kura = 1;
}

void puppet::retreat(int frames) { alarm_[kRetreatAlarm] = std::max(1, frames); }

void puppet::alarm(int n) {
  if (n == kRetreatAlarm) {
    // Shifted to where the puppet stands, so one path serves them all. `kura` stays 0 for a puppet
    // that was standing, so the end of the path isn't taken for an arrival.
    path_start(path_named("pshow_t1reverse"), spd, PathEnd::Stop, false);
    return;
  }
  if (n != kWobbleAlarm) return;
  alarm_[kWobbleAlarm] = irandom_range(3, 8);
  // A path that has run out keeps its end: a puppet that has sunk away waits there to go.
  if (path_index == kNone) return;
  // Nudges the puppet up to a twentieth of the path either way: 0.98 plus 0.04 is held at 1, and
  // the next alarm starts over from 0.
  if (path_position < 1)
    path_position = std::clamp(path_position.v + random().random_range(-0.05, 0.05), 0.0, 1.0);
  else
    path_position = 0;
}

void puppet::step() {
  const PuppetRow& r = row_of(*this);
  // Tested every step against the verse, so the puppet turns as verse 23 starts without a cue in
  // kScenes.
  if (r.mirrored_from > 0 && g.pupshow >= r.mirrored_from) image_xscale = -1;
  if (g.puppetScene == r.scene && path_position == 1 && kura == 1) {
    // It has arrived: it stands, swaying on the little circle.
    kura = 0;
    // At speed 0 the path doesn't carry the puppet along; the wobble alarm moves `path_position`
    // instead. The random start below keeps puppets from swaying alike.
    path_start(path_named("pshow_pathcircle"), 0, PathEnd::Restart, false);
    path_position = random().random_range(0, 1);
    alarm_[kWobbleAlarm] = irandom_range(3, 8);
  } else if (g.puppetScene == r.scene + 1 && path_position == 1) {
    instance_destroy();
  }
}

}  // namespace nyla::game
