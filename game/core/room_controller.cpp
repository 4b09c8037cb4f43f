#include "game/core/room_controller.hpp"

#include "game/core/globals.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

namespace {
constexpr int kSaveAlarm = 0, kReleaseAlarm = 11;
constexpr int kSaveDelay = 5;
}  // namespace

void room_controller::create() {
  g.lastroom = code(code_);
  g.chapter = chapter_;
  if (entry_ == Entry::LoadAndSave) scrLoad();
  entry_writes();
  if (entry_ == Entry::LoadAndSave) alarm_[kSaveAlarm] = kSaveDelay;
}

void room_controller::alarm(int n) {
  if (n == kSaveAlarm) scrSave();
  if (n == kReleaseAlarm) {
    g.hideall = 0;
    g.movable = 1;
  }
}

void room_controller::save_if_due() {
  if (alarm_[kSaveAlarm] != 1) return;
  alarm_[kSaveAlarm] = 0;
  scrSave();
}

void room_controller::release_in(int frames) { alarm_[kReleaseAlarm] = frames; }

// On every way out, so that Continue resumes here and the next room sees where the girl came from.
void room_controller::room_end() {
  g.prevroom = code(code_);
  scrSave();
}

NYLA_DEFINE(room_controller)

}  // namespace nyla::game
