/*
 * Holds the table of items and answers lookups by id, by adding order and by removal order. The
 * table, the index by id and both orders are built at compile time, so a lookup at run time is one
 * array access and the orders are ready lists of row pointers. The slots walk the two orders to
 * carry out requests, while the buttons ask for the row of the marked item. The last two functions
 * read the progress globals to tell which picture state the bucket and the gift are in.
 */
#include "game/interface/items.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace nyla::game {

namespace {

using G = Globals;
constexpr Acts kAny = Acts::AnyChapter, k4 = Acts::Chapter4;
// Rows with this value must stay out of kRemovalOrder, because the slots write the removed value
// without checking it.
constexpr double kNone = kNoRemoval;

// For the fire berry a scene sets fberry to 1, the slot that takes it writes 2, a scene asks for
// it back with 3, and the slot that gives it up writes 6. Ids must be unique and lie from 0 to
// 100, since they index kById; of two equal ids the later row would win silently.
constexpr ItemRule kItems[] = {
    {3, "green crayon", &G::crayonspicked, 1, 2, kNone, kAny, "spr_inv_crayon", {}, 15, 0, {}, {}},
    {4, "family photo", &G::vorurletter, 7, 8, kNone, kAny, "spr_inv_photo", {}, 0, 0, "obj_vorurletter", {}},
    {42, "matches", &G::hasmatch, 1, 2, kNone, kAny, "spr_inv_matches", {}, 13, 0, {}, "snd_usematch"},
    {64, "bloody knife", &G::bknife, 1, 2, kNone, kAny, "spr_inv_knife", {}, 14, 0, {}, "snd_takeknife"},
    {66, "the Book", &G::hastehbook, 1, 2, kNone, kAny, "spr_inv_book", {}, 0, 0, "obj_theBook_bg", {}},
    {85, "fire berry", &G::fberry, 1, 2, 6, k4, "spr_inv_fberry", {}, 1, 0, {}, {}},
    {86, "bucket", &G::wacket, 1, 2, 6, k4, "spr_inv_bucket_empty", "spr_inv_bucket_full", 2, 3, {}, {}},
    {87, "box", &G::idbox, 1, 2, 6, k4, "spr_inv_box", {}, 0, 0, "obj_palboxch4", {}},
    {88, "pink tube", &G::pinktub, 1, 2, 4, k4, "spr_inv_pinktube", {}, 4, 0, {}, {}},
    {89, "blue tube", &G::bluetub, 1, 2, 4, k4, "spr_inv_bluetube", {}, 5, 0, {}, {}},
    {90, "multi tube", &G::tentub, 1, 2, 4, k4, "spr_inv_multitube", {}, 6, 0, {}, {}},
    {91, "green tube", &G::greentub, 1, 2, 4, k4, "spr_inv_greentube", {}, 7, 0, {}, {}},
    {92, "wrench", &G::skiften, 1, 2, 6, k4, "spr_inv_wrench", {}, 9, 0, {}, {}},
    {93, "battery", &G::batinv, 1, 2, 6, k4, "spr_inv_battery", {}, 8, 0, {}, {}},
    {94, "tape", &G::deip, 1, 2, 4, k4, "spr_inv_tape", {}, 10, 0, {}, {}},
    // The gift's removals are its own two rules (opened and kept, or taken away).
    {95,
     "gift",
     &G::giffi,
     1,
     2,
     kNone,
     k4,
     "spr_inv_gift_wrapped",
     "spr_inv_gift_open",
     0,
     0,
     "obj_giftexamine",
     {}},
    // Given up with 0, so it can be picked again.
    {96, "carrot", &G::morot, 1, 2, 0, k4, "spr_inv_carrot", {}, 11, 0, {}, {}},
    {97, "key", &G::dwaiki, 1, 2, 6, k4, "spr_inv_key", {}, 12, 0, {}, {}},
    {98, "crowbar", &G::cbar, 1, 2, kNone, k4, "spr_inv_crowbar", {}, 19, 0, {}, {}},
    {99, "piece of leather", &G::lader, 1, 2, 6, k4, "spr_inv_leather", {}, 20, 0, {}, {}},
    {100, "shovel", &G::shuvel, 1, 2, 6, k4, "spr_inv_shovel", {}, 21, 0, {}, {}},
    // Leftovers of earlier chapters: a fresh start clears them.
    {67, "coins", &G::hascoins, 0, 0, 0, k4, "spr_inv_coins", {}, 0, 0, {}, {}},
    {73, "wand", &G::haswand, 0, 0, 4, k4, "spr_inv_wand", {}, 0, 0, {}, {}},
    {81, "riddles", &G::hasriddles, 0, 0, 4, k4, "spr_inv_riddles", {}, 0, 0, {}, {}},
    {82, "leather clothes", &G::nklader, 0, 0, 4, k4, "spr_inv_nklader", {}, 0, 0, {}, {}},
    {84, "ticket", &G::detik, 0, 0, 4, k4, "spr_inv_detik", {}, 0, 0, {}, {}},
};

// Any-chapter flags first; the bucket last, since it looks at every slot.
constexpr int kAddOrder[] = {4,  66, 64, 42,  3,  93, 92, 91, 90, 89, 88,
                             85, 95, 94, 100, 96, 98, 99, 87, 97, 86};
// A slot holds one item, so at most one of these rules fits it in a step.
constexpr int kRemovalOrder[] = {82, 94, 99, 100, 97, 96, 93, 92, 87, 86, 85, 81, 73, 84, 88, 89, 90, 91, 67};

}  // namespace

std::span<const ItemRule> item_rules() { return kItems; }

namespace {
// The rules by id: the ids are whole numbers, so only the nearest can match within the tolerance.
constexpr std::size_t kIds = 101;
// Ids without a row stay nullptr. An id outside the array would stop the build, as the index is
// worked out at compile time.
constexpr std::array<const ItemRule*, kIds> kById = [] {
  std::array<const ItemRule*, kIds> t{};
  for (const ItemRule& r : kItems) t[static_cast<std::size_t>(r.id)] = &r;
  return t;
}();
}  // namespace

const ItemRule* item_rule(double id) {
  // Written as a negated range so that NaN is turned away too, before the cast to an index. What
  // passes gives 0 to 100.
  if (!(id > -0.5 && id < kIds - 0.5)) return nullptr;
  const ItemRule* r = kById[static_cast<std::size_t>(id + 0.5)];
  // The nearest row still has to equal the id: 3.5 rounds to row 4, fails here and gives nullptr,
  // while 4 gives the photo.
  return r && Real(id) == r->id ? r : nullptr;
}

namespace {
// Turns a list of ids into row pointers; an id without a row comes out as nullptr.
template <std::size_t N> constexpr std::array<const ItemRule*, N> rules_of(const int (&ids)[N]) {
  std::array<const ItemRule*, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = kById[static_cast<std::size_t>(ids[i])];
  return out;
}
// The five leftovers are not in this list. Their add value is 0, so an untouched flag would count
// as a request for them.
constexpr auto kAddRules = rules_of(kAddOrder);
constexpr auto kRemovalRules = rules_of(kRemovalOrder);
// The slots dereference these pointers unchecked, so an id without a row must fail here, at build
// time.
static_assert(std::find(kAddRules.begin(), kAddRules.end(), nullptr) == kAddRules.end());
static_assert(std::find(kRemovalRules.begin(), kRemovalRules.end(), nullptr) == kRemovalRules.end());
}  // namespace

std::span<const ItemRule* const> add_order() { return kAddRules; }
std::span<const ItemRule* const> removal_order() { return kRemovalRules; }

// Must agree with the test in scrExamine, which picks the full bucket's remark from 23 on.
bool bucket_full() { return g.hasrope >= 23; }

// In chapter 4 a giffi of 2 is still wrapped, while 3 and 4 count as opened. In other chapters it
// counts as opened whatever the flag.
bool gift_opened_on_load() { return g.chapter != 4 || g.giffi > 2; }

}  // namespace nyla::game
