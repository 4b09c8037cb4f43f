#include "game/core/audio_controllers.hpp"

namespace nyla::game {

NYLA_DEFINE(music_ch4)
NYLA_DEFINE(ch4_sfx)
NYLA_DEFINE(obj_ch2_SFX)
NYLA_DEFINE(ch1_redrum)

// No code of this chapter queues a song; only a foreign save file could, and then there
// is nothing to play it with.
void scrMusicQueue() {}

}  // namespace nyla::game
