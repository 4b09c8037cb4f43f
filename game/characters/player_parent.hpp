#pragma once
// The girl's pose tracker: follows whichever object the girl is, keeps her whole-pixel
// position and carries the pose requests of scenes, hot spots and conversations.
#include "engine/world/api.hpp"
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct player_parent : Instance {
  NYLA_OBJECT(player_parent, Instance)
  int nyla = kNoObject;  // the object the girl is at present
  Real xx = 0, yy = 0;   // her position as last followed
  Real xv = 0, yv = 0;   // the same in whole pixels
  // The facing asked for the girl: 0 right, 180 left. A field of its own (the tracker
  // never moves), hiding the built-in motion direction.
  Real direction = 0;
  Real nylamad = 0;
  Real gogo = 0;
  // Pose requests: 1 asks for the pose; carried out in this order, first one wins.
  Real talknormal = 0, headright = 0, magskratt = 0, doorside = 0, doorback = 0, panicwake = 0, getup = 0,
       startled = 0, shun = 0, wonder = 0, unsure = 0, stand = 0, pickup = 0, pills = 0, hello = 0, blink = 0,
       sad = 0, angry = 0, scared = 0, roid = 0, cry = 0, bow = 0, smile = 0, gugga = 0, evil = 0,
       bowstay = 0, jump = 0, panic = 0;

  void create() override;
  void alarm(int n) override;
  void step() override;
  void end_step() override;
  void fields(FieldVisitor& v) override;
  // Whether it has followed the girl yet: until then `xv`, `yv` are no position of hers.
  bool has_followed() const { return followed_; }

 private:
  void follow_girl();
  void turn_girl();
  void carry_out_requests();
  Real turned_to_ = 0;  // the facing last handed on to the girl
  bool followed_ = false;
  FirstOfEach girls_;  // the girl's objects that stand
};

}  // namespace nyla::game
