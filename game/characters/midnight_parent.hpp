#pragma once
// The cat controller, one placed in every playable room: knows which cat object is current
// and where it stands, places the cat on entry, chooses the idle cat's activities, carries
// out the requests of scenes and conversations, hides the cat in insane mode, and holds the
// conversations' click latch and their release alarm.
#include <span>
#include <string>

#include "engine/world/api.hpp"
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct midnight_parent : Instance {
  NYLA_OBJECT(midnight_parent, Instance)
  int catinst = kNoObject;           // the object of the current cat object
  Real xv = 0, yv = 0;               // the cat's place in whole pixels
  Real size = 1;                     // the cat's depth scale
  std::string state = "UP";          // "UP", "SIT", "DOWN", "WALKING" or "STATIST" (held by a scene)
  std::string activity = "NOTHING";  // what alarm 4 performs next
  Real direction = 0;                // the facing asked for: 0 right, 180 left (hides the motion direction)
  Real choosedirr = 1;               // 1 asks the current cat object to take `direction`
  Real pop = 0;                      // the click latch: 0 free, 1 taken this frame, 2 freed next frame
  Real go = 0;                       // 1 from ten frames after creation: the controller stands at the cat
  Real blandor = 0;                  // 1 once the standing cat has been seen: insane mode hides it from then
  // One-shot requests: 1 replaces the current cat object by the request's object.
  Real examine = 0, dig = 0, lookback = 0, behindlook = 0, lookup = 0, meow = 0, pickup = 0, scared = 0,
       jump = 0, sitdown = 0, hi5 = 0, lickballs = 0, sitmeow = 0, lickchest = 0, lickpaw = 0, laydown = 0,
       sleeps = 0;

  void create() override;
  void alarm(int n) override;
  void step() override;
  void fields(FieldVisitor& v) override;

  // Replaces every instance of the current cat object by `obj`; the instance replaced last,
  // or nullptr when no cat object exists.
  Instance* become(ObjectId obj);
  // The pending activity is carried out next frame (alarm 4), and the interface is freed
  // `frames` on (alarm 11): what a scene or a talk that hands the cat back asks.
  void perform_next_frame();
  void release_in(int frames);

 private:
  void track();
  void send();
  void hide_in_insane_mode();
  void carry_out_requests();
  void place_on_entry();
  void choose_idle();
  void perform();
  FirstOfEach cats_;  // the cat's objects that stand
};

// The request flags in the order they are looked at, with the object each asks for.
struct CatRequest {
  const char* name;
  Real midnight_parent::*field;
  const char* object;
};
std::span<const CatRequest> cat_requests();

// The controller's alarms others arm.
inline constexpr int kCatIdleAlarm = 3, kCatPerformAlarm = 4, kCatReleaseAlarm = 11;

// The cat controller of the room, or nullptr.
midnight_parent* cat_controller();

}  // namespace nyla::game
