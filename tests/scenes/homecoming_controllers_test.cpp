// The way home's ten room controllers keep one pattern: the room's code and chapter on
// entry, the progress read and written again five frames later, and the room's code as the
// one left last when the girl goes.
#include <gtest/gtest.h>

#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Past the beats that replay on entry, so each room is only its controller.
const Story kLate{{"emc5", 34}, {"venty", 32}, {"secondplay", 16}, {"firstplay", 30}};

TEST(HomecomingControllers, EachRoomMarksItselfSavesAfterFiveFramesAndOnLeaving) {
  struct Room {
    Rm room;
    int chapter;
  };
  const Room rooms[] = {{Rm::crashsite, 4},  {Rm::hazerum, 4},     {Rm::nylahomeout, 4}, {Rm::insidecar, 4},
                        {Rm::outsidesem, 4}, {Rm::insidesem, 4},   {Rm::toolrummet, 4},  {Rm::biggrave, 4},
                        {Rm::incarbig, 4},   {Rm::nylahomeroom, 5}};
  for (const Room& r : rooms) {
    const std::string what(room_name(r.room));
    Scene s;
    s.enter(r.room, kLate, Rm::none, 0);
    EXPECT_EQ(g.lastroom, code(r.room)) << what;
    EXPECT_EQ(g.chapter, r.chapter) << what;
    EXPECT_EQ(ini_number(s.h, "save", "lastroom"), -12345) << what << ": nothing written before the save";
    s.wait(4);
    EXPECT_EQ(ini_number(s.h, "save", "lastroom"), -12345) << what;
    s.wait(1);
    EXPECT_EQ(ini_number(s.h, "save", "lastroom"), code(r.room)) << what << ": saved five frames in";
    s.h.room(r.room == Rm::hazerum ? "crashsite" : "hazerum");
    EXPECT_EQ(ini_number(s.h, "save", "prevroom"), code(r.room)) << what;
  }
}

}  // namespace
}  // namespace nyla::game
