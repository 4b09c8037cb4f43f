#pragma once
// How a room replays a story beat on entry: the long fade-in from black, and a talk that
// waits for the room to settle before its first line.
//   .sequences = {arrival_talk("arrival", "Crash", girl(9), &P::gugga)},
//   void story_entry() override { if (g.rem_5 == 30) { fade_in_for_story(); play("arrival"); } }
#include "game/dialogue/talk_family.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// The slow fade from black of a story entry (opaque for 30 frames, then clearing).
void fade_in_for_story();

// Frames from the sequence's start to the hidden interface, and from there to the first line.
inline constexpr int kArrivalHides = 2, kArrivalSpeaks = 150;
// A sequence: 2 frames in the interface is hidden and the cat held still ("STATIST"); 150
// frames later the family's first line at the controller's own point, with the girl's pose.
Sequence arrival_talk(const char* name, const char* family, TalkLine first, PoseRequest pose);

}  // namespace nyla::game
