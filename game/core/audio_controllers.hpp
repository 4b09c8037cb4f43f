#pragma once
// The music and ambience controllers a playable room starts.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct music_ch4 : Instance {
  NYLA_OBJECT(music_ch4, Instance)
};
struct ch4_sfx : Instance {
  NYLA_OBJECT(ch4_sfx, Instance)
};
// The forest's outdoor ambience.
struct obj_ch2_SFX : Instance {
  NYLA_OBJECT(obj_ch2_SFX, Instance)
};
// Insane mode's music.
struct ch1_redrum : Instance {
  NYLA_OBJECT(ch1_redrum, Instance)
};

// One step of the music queue (`current_song`, `song_queue`, `fade_music`); nothing is
// queued while both are -1.
void scrMusicQueue();

}  // namespace nyla::game
