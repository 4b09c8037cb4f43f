#pragma once
// The chapter's items: what each is asked for and given up by, its pictures and what
// Examine and Use do with it. One row per item; the slots and the buttons run the rows.
#include <span>
#include <string_view>

#include "engine/core/real.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

// Which rooms carry out an item's requests: any chapter (and the progress is saved at
// once), or chapter 4 alone (saved with the next save).
enum class Acts { AnyChapter, Chapter4 };

struct ItemRule {
  int id;
  std::string_view name;
  Real Globals::*flag;  // the item's pick-up flag
  double add, added;    // a scene writes add; the slot that takes it writes added (0, 0: none)
  double removed;       // written once the slot has given the item up after a 3 (-99: no rule)
  Acts acts;
  std::string_view picture;      // the slot picture
  std::string_view alt_picture;  // the full bucket, the opened gift
  int remark;                    // what Examine says (0: nothing to say)
  int alt_remark;                // the full bucket's
  std::string_view closeup;      // what Examine opens instead
  std::string_view use_sound;    // played by Use with the item marked
};

inline constexpr double kRemoveRequest = 3;
inline constexpr double kNoRemoval = -99;

inline constexpr int kBucket = 86, kGift = 95, kBook = 66, kMatches = 42, kKnife = 64, kFireBerry = 85,
                     kTape = 94;
inline constexpr int kMultiTube = 90, kGreenTube = 91;
inline constexpr int kCrayon = 3, kPinkTube = 88, kBlueTube = 89;
inline constexpr int kWrench = 92, kBattery = 93, kCarrot = 96;
inline constexpr int kTwinKey = 97;
inline constexpr int kCrowbar = 98, kLeather = 99, kShovel = 100;
inline constexpr int kFamilyPhoto = 4;

// Every item this chapter knows: its 21 items, then five leftovers of earlier chapters that
// can only be taken away.
std::span<const ItemRule> item_rules();
// The row of an item id; nullptr for any other number (0, 9999, 3.5, -4).
const ItemRule* item_rule(double id);

// The order in which a slot tries the requests; it decides which empty slot takes what. The
// rules themselves, found when the program is built: every slot asks every step.
std::span<const ItemRule* const> add_order();
std::span<const ItemRule* const> removal_order();

// The bucket is full once it has been filled at the river; the gift is opened once torn.
bool bucket_full();
bool gift_opened_on_load();

}  // namespace nyla::game
