/*
 * Holds the static data behind the girl's poses: a row for each pose with its timing, its course
 * and the way out of it, and the tracker's two ordered lists. A pose finds its row by its object,
 * while the tracker starts from a request flag and learns from the row which object to change her
 * into. The tables are built on first use and stay unchanged, so pointers and spans into them
 * remain valid while the program runs. The order of the rows does not matter to the lookups, but
 * the order of the two lists decides which object or request wins.
 */
#include "game/characters/pose_table.hpp"

#include <vector>

#include "game/characters/player.hpp"
#include "game/characters/poses.hpp"

namespace nyla::game {

namespace {
using P = player_parent;
constexpr unsigned kDir = kTakesDirection;
// choose_rest reads these up to the first 0, so kBlinkRest offers two rests, 90 or 120 frames, and
// kRest offers three.
constexpr std::array<int, 3> kRest = {60, 90, 120}, kBlinkRest = {90, 120, 0};
}  // namespace

std::span<const PoseRow> pose_rows() {
  using C = Course;
  using R = Press;
  using B = Bottle;
  // The columns follow PoseRow, and trailing ones left out take its defaults. The angry row, for
  // example, has no extra bits, goes back to frame 9, rests 60, 90 or 120 frames there, and plays
  // a foreign picture once. A row with Course::Own needs a class that overrides frame_timer, since
  // the base does nothing for it. Keep the first delay at 2 or more, because the base resets the
  // picture to frame 0 one frame after creation.
  static const PoseRow rows[] = {
      {&obj_nyla_blink::object_id, &P::blink, "spr_nyla_blink", 2, 3, C::Loop, R::Idle, B::On, 0, 6,
       kBlinkRest},
      {&obj_nyla_stand::object_id, &P::stand, "spr_nyla_stand", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_takepills::object_id, &P::pills, "spr_nyla_takepills", 2, 2, C::ToWalker, R::None, B::No,
       kClearsPills},
      {&obj_nyla_pickup::object_id, &P::pickup, "spr_nyla_pickup", 2, 2, C::ToWalker, R::None, B::No,
       kDir | kPanics},
      {&obj_nyla_hello::object_id, &P::hello, "spr_nyla_hello", 2, 2, C::ToWalker, R::None, B::No, kPanics},
      {&obj_nyla_sad::object_id, &P::sad, "spr_nyla_sad", 3, 3, C::Hold, R::Free, B::Both},
      {&obj_nyla_doorback::object_id, &P::doorback, "spr_nyla_doorback", 3, 3, C::Hold, R::Free, B::Both},
      {&obj_nyla_doorside::object_id, &P::doorside, "spr_nyla_doorside", 3, 3, C::Hold, R::FreeNoUser,
       B::Both},
      {&obj_nyla_headright::object_id, &P::headright, "spr_nyla_headright", 3, 3, C::Own, R::FreeNoUser,
       B::Both},
      {&obj_nyla_magskratt::object_id, &P::magskratt, "spr_nyla_magskratt", 2, 2, C::ForwardBack, R::None,
       B::Both},
      {&obj_nyla_unsure::object_id, &P::unsure, "spr_nyla_unsure", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_gugga::object_id, &P::gugga, "spr_nyla_gugga", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_smile::object_id, &P::smile, "spr_nyla_smile", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_evil::object_id, &P::evil, "spr_nyla_evil", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_talknormal::object_id, &P::talknormal, "spr_nyla_talknormal", 3, 3, C::ToIdle, R::Free,
       B::Both, kDir},
      {&obj_nyla_angry_stay::object_id, &P::angry, "spr_nyla_angry", 2, 2, C::Loop, R::Free, B::Both, 0, 9,
       kRest, Stranger::Holds},
      {&obj_nyla_cry::object_id, &P::cry, "spr_nyla_cry", 3, 2, C::Own, R::Free, B::No},
      {&obj_nyla_bows::object_id, &P::bow, "spr_nyla_bows", 2, 2, C::ForwardBack, R::None, B::No},
      {&obj_nyla_bowstay::object_id, &P::bowstay, "spr_nyla_bowstay", 2, 11, C::Own, R::Free, B::Both},
      {&obj_nyla_scared::object_id, &P::scared, "spr_nyla_scared", 2, 2, C::Hold, R::Free, B::Both, kDir},
      {&obj_nyla_wonder::object_id, &P::wonder, "spr_nyla_wonder", 2, 2, C::Loop, R::Free, B::Both, 0, 7,
       kRest, Stranger::Still},
      {&obj_nyla_kick::object_id, &P::roid, "spr_nyla_kick", 2, 2, C::Hold, R::Free, B::Both},
      {&obj_nyla_startled::object_id, &P::startled, "spr_nyla_startled", 2, 2, C::Hold, R::Free, B::Both,
       kClearsWaypoint},
      {&obj_nyla_shun::object_id, &P::shun, "spr_nyla_shun", 2, 2, C::Hold, R::Free, B::Both,
       kClearsWaypoint},
      {&obj_nyla_jump::object_id, &P::jump, "spr_nyla_jump", 2, 2, C::ToWalker, R::None, B::No,
       kKeepsStopped},
      {&obj_nyla_panic::object_id, &P::panic, "spr_nyla_panic", 2, 2, C::Own, R::Own, B::No},
      {&obj_nyla_panicwake::object_id, &P::panicwake, "spr_nyla_panicwake", 2, 2, C::ToWalker, R::None, B::No,
       kKeepsStopped | kWakes},
      {&obj_nyla_getup::object_id, &P::getup, "spr_nyla_getup", 2, 2, C::ToWalker, R::None, B::No,
       kKeepsStopped | kGetsUp},
  };
  return rows;
}

const PoseRow* pose_row(ObjectId pose) {
  for (const PoseRow& r : pose_rows())
    if (r.object() == pose) return &r;
  // nyla_pose::row takes a fallback row in this case.
  return nullptr;
}

// The tracker uses the result without a null test, so every flag listed in pose_flags needs a row
// here. A new request therefore takes a field, a row and a list entry together.
const PoseRow* pose_row_for_flag(Real player_parent::*flag) {
  for (const PoseRow& r : pose_rows())
    if (r.flag == flag) return &r;
  return nullptr;
}

std::span<const ObjectId> followed_objects() {
  // The walking girl comes first and the standing pose last: should both be present, the tracker
  // takes the standing one's object and place. A pose left out here is not followed, and requests
  // do not reach it through the tracker while it plays.
  static const std::vector<ObjectId> list = {
      obj_player::object_id(),          obj_nyla_blink::object_id(),     obj_nyla_scared::object_id(),
      obj_nyla_sad::object_id(),        obj_nyla_hello::object_id(),     obj_nyla_doorback::object_id(),
      obj_nyla_doorside::object_id(),   obj_nyla_magskratt::object_id(), obj_nyla_headright::object_id(),
      obj_nyla_angry_stay::object_id(), obj_nyla_kick::object_id(),      obj_nyla_bows::object_id(),
      obj_nyla_cry::object_id(),        obj_nyla_smile::object_id(),     obj_nyla_evil::object_id(),
      obj_nyla_gugga::object_id(),      obj_nyla_bowstay::object_id(),   obj_nyla_jump::object_id(),
      obj_nyla_panic::object_id(),      obj_nyla_panicwake::object_id(), obj_nyla_getup::object_id(),
      obj_nyla_startled::object_id(),   obj_nyla_shun::object_id(),      obj_nyla_wonder::object_id(),
      obj_nyla_unsure::object_id(),     obj_nyla_stand::object_id(),
  };
  return list;
}

std::span<const PoseFlag> pose_flags() {
  // The order is the priority: with talknormal and panic both 1 in one step, she takes the talking
  // pose and panic is cleared unheard. The tracker also hands these names to its field visitor, so
  // changing one changes the name under which the field is reached.
  static const PoseFlag flags[] = {
      {"talknormal", &P::talknormal},
      {"headright", &P::headright},
      {"magskratt", &P::magskratt},
      {"doorside", &P::doorside},
      {"doorback", &P::doorback},
      {"panicwake", &P::panicwake},
      {"getup", &P::getup},
      {"startled", &P::startled},
      {"shun", &P::shun},
      {"wonder", &P::wonder},
      {"unsure", &P::unsure},
      {"stand", &P::stand},
      {"pickup", &P::pickup},
      {"pills", &P::pills},
      {"hello", &P::hello},
      {"blink", &P::blink},
      {"sad", &P::sad},
      {"angry", &P::angry},
      {"scared", &P::scared},
      {"roid", &P::roid},
      {"cry", &P::cry},
      {"bow", &P::bow},
      {"smile", &P::smile},
      {"gugga", &P::gugga},
      {"evil", &P::evil},
      {"bowstay", &P::bowstay},
      {"jump", &P::jump},
      {"panic", &P::panic},
  };
  return flags;
}

}  // namespace nyla::game
