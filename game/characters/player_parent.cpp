#include "game/characters/player_parent.hpp"

namespace nyla::game {

namespace {
constexpr Real player_parent::* kFlags[] = {
    &player_parent::talknormal,
    &player_parent::headright,
    &player_parent::magskratt,
    &player_parent::doorside,
    &player_parent::doorback,
    &player_parent::panicwake,
    &player_parent::getup,
    &player_parent::startled,
    &player_parent::shun,
    &player_parent::wonder,
    &player_parent::unsure,
    &player_parent::stand,
    &player_parent::pickup,
    &player_parent::pills,
    &player_parent::hello,
    &player_parent::blink,
    &player_parent::sad,
    &player_parent::angry,
    &player_parent::scared,
    &player_parent::roid,
    &player_parent::cry,
    &player_parent::bow,
    &player_parent::smile,
    &player_parent::gugga,
    &player_parent::evil,
    &player_parent::bowstay,
    &player_parent::jump,
    &player_parent::panic,
};
constexpr const char* kFlagNames[] = {
    "talknormal",
    "headright",
    "magskratt",
    "doorside",
    "doorback",
    "panicwake",
    "getup",
    "startled",
    "shun",
    "wonder",
    "unsure",
    "stand",
    "pickup",
    "pills",
    "hello",
    "blink",
    "sad",
    "angry",
    "scared",
    "roid",
    "cry",
    "bow",
    "smile",
    "gugga",
    "evil",
    "bowstay",
    "jump",
    "panic",
};
}  // namespace

NYLA_DEFINE(player_parent)

void player_parent::create() {}
void player_parent::alarm(int) {}
void player_parent::step() {}
void player_parent::end_step() {}
void player_parent::fields(FieldVisitor& v) {
  v("xx", xx);
  v("yy", yy);
  v("xv", xv);
  v("yv", yv);
  v("direction", direction);
  v("nylamad", nylamad);
  v("gogo", gogo);
  v("nyla", nyla);
  for (std::size_t i = 0; i < std::size(kFlags); ++i) v(kFlagNames[i], this->*kFlags[i]);
}

}  // namespace nyla::game
