/*
 * Supplies what a room needs to replay a story beat: an object that does the fade, and a two-cue
 * sequence the scene lists and plays itself. The cues work through shared globals and the parents
 * of cat and girl.
 */
#include "game/scenes/framework/story_entry.hpp"

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

void fade_in_for_story() { nyla::create<obj_longerfadein>(0, 0); }

// With the present constants the cues fall on frames 2 and 152. The second keeps the `family`
// pointer, not its text, so pass a string that outlives the sequence, such as a literal.
Sequence arrival_talk(const char* name, const char* family, TalkLine first, PoseRequest pose) {
  return {.name = name,
          .cues = {{.frame = kArrivalHides,
                    .act =
                        [](Instance&) {
                          g.hideall = 1;
                          write<midnight_parent>(&midnight_parent::state, std::string("STATIST"));
                        }},
                   {.frame = kArrivalHides + kArrivalSpeaks, .act = [=](Instance& self) {
                      // An unknown family gives no line, yet the pose is still asked for.
                      if (const TalkKit* k = talk_family(family)) create_line(*k, first, self.x, self.y);
                      if (pose) write<player_parent>(pose, 1);
                    }}}};
}

}  // namespace nyla::game
