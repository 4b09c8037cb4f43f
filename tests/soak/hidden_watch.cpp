#include "tests/soak/hidden_watch.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "game/core/room_codes.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla {

namespace {

// What can give a hidden interface back:
// - a conversation's line objects and continue markers (its answer choices count only while
//   they can be picked: rooms place them for good);
// - the close-ups that wait for a press: the photo's and the box's close buttons, the gift (a
//   wrapped one is left by tearing it) and its close button, the toy out of the torn gift, the
//   Book's close button, the fire berries, the tool room's leather; and a new game's portal
//   door, which a press anywhere opens;
// - fades and room changes, the cut scenes' pieces;
// - the scenes' figures, walks and cue lists, which play a sequence out.
// The caption line is none of them: every playable room has one. A scene piece that waits for
// a press with the interface hidden joins the list; names the game does not have are passed
// over.
constexpr std::string_view kEnders[] = {
    "talk_line",
    "talk_marker",
    "closeup_close",
    "obj_giftexamine",
    "obj_giftexamclose",
    "obj_bigcattoy",
    "book_close",
    "obj_moose_bigberries",
    "obj_toolrum_bigclose",
    "obj_portrom_doorback",
    "fade_from_black",
    "obj_exitloader",
    "obj_roomfader",
    "obj_longfadein",
    "cut_frame",
    "cut_caption",
    "cut_skip",
    "figure",
    "scene_walk",
    "timeline",
    "tree_figure",
    "dadera_figure",
    "dadera_walker",
    "item_flyer",
};
// Controllers whose alarm 11, once armed, gives control back.
constexpr std::string_view kReleasers[] = {"room_controller", "midnight_parent"};
constexpr int kReleaseAlarm = 11;

std::vector<ObjectId> known(std::span<const std::string_view> names) {
  std::vector<ObjectId> ids;
  for (std::string_view n : names)
    if (ObjectId id = ObjectRegistry::get().find(n); id != kNoObject) ids.push_back(id);
  return ids;
}

// A choice shown with a set on offer, unlocked, on a window that is up.
bool pickable(World& w, Instance& choice) {
  const double dialog = w.global("dialog").number();
  return (dialog == 1 || dialog == 3) && w.global("buttonpressed").number() == 0 &&
         World::field(choice, "draw").number() == 1 && World::field(choice, "switch1").number() != 0;
}

// A scene controller's sequence counting the frames to its next cue (one that waits, waits for
// a line, a figure or a walk, which count themselves).
bool timing(const Instance* i) {
  const auto* c = dynamic_cast<const game::scene_controller*>(i);
  return c && c->cues.running() && !c->cues.waiting();
}

bool releasing(const Instance* i) { return i->alarm_[kReleaseAlarm] > 0; }

// A figure walking its path.
bool walking(const Instance* i) {
  return i->active() && i->path_index != kNone && i->path_speed != 0 && i->path_position < 1;
}

}  // namespace

HiddenWatch::HiddenWatch()
    : enders_(known(kEnders)),
      releasers_(known(kReleasers)),
      choices_(ObjectRegistry::get().find("answer_choice")),
      scenes_(ObjectRegistry::get().find("scene_controller")) {}

bool HiddenWatch::can_end(World& w) const {
  if (std::ranges::any_of(enders_, [&](ObjectId id) { return w.exists(id); })) return true;
  if (choices_ != kNoObject &&
      std::ranges::any_of(w.all_of(choices_), [&](Instance* c) { return pickable(w, *c); }))
    return true;
  if (std::ranges::any_of(releasers_,
                          [&](ObjectId id) { return std::ranges::any_of(w.all_of(id), releasing); }))
    return true;
  if (scenes_ != kNoObject && std::ranges::any_of(w.all_of(scenes_), timing)) return true;
  return std::ranges::any_of(w.instances(), walking);
}

std::string HiddenWatch::frame(World& w) {
  const bool hidden = w.global("hideall").number() == 1 && game::is_playable_code(w.room());
  stuck_ = hidden && w.room() == room_ && !can_end(w) ? stuck_ + 1 : 0;
  room_ = w.room();
  if (stuck_ < kFrames) return "";
  return "the interface stayed hidden in room " + w.room_def().name + " for " + std::to_string(kFrames) +
         " frames with nothing that could bring it back";
}

}  // namespace nyla
