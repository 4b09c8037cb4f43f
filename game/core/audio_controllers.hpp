#pragma once
// The music and ambience controllers. Loops belong to the sound layer and outlive rooms, so
// every controller tests whether a loop already plays before starting it; music ignores
// `sound_on`, every ambience sound obeys it, stops never do.
#include <span>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/room_content.hpp"

namespace nyla::game {

// What the song chooser does for one `superbeat` and room's music row.
enum class SongAction { Keep, LeaveShip, FadeTombs };
struct SongRow {
  int superbeat;
  Music music;
  SongAction action;
  const char* song;              // the song kept (Keep only)
  bool before_birthday = false;  // only while `pc` is below 25
};
std::span<const SongRow> song_table();
// The row for this selector and room, or nullptr: the music is left alone.
const SongRow* song_row(int superbeat, Rm room, int pc);

// The songs, by `superbeat` and room.
struct music_ch4 : Instance {
  NYLA_OBJECT(music_ch4, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;

 private:
  std::vector<SoundId> faded_while_insane_;  // found at creation: the step fades them each frame
};
// The ship's hum, engine and deck wind, and the machine noises of the inner rooms.
struct ch4_sfx : Instance {
  NYLA_OBJECT(ch4_sfx, Instance)
  void create() override;
  void alarm(int n) override;
};
// The forest's outdoor ambience: insects and gusts of wind.
struct obj_ch2_SFX : Instance {
  NYLA_OBJECT(obj_ch2_SFX, Instance)
  void create() override;
  void alarm(int n) override;
};
// Insane mode's ambience; it goes on the first step the girl is sane.
struct ch1_redrum : Instance {
  NYLA_OBJECT(ch1_redrum, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;

 private:
  // Found at creation: the step silences them each frame.
  std::vector<SoundId> ends_with_it_, ship_;
};
// The attack outside the cemetery.
struct horror_sfx : Instance {
  NYLA_OBJECT(horror_sfx, Instance)
  void create() override;
  void alarm(int n) override;
  void cleanup() override;
};
// Wind and creaks, wherever a room holds one.
struct obj_ch2twins_sfx : Instance {
  NYLA_OBJECT(obj_ch2twins_sfx, Instance)
  void create() override;
  void alarm(int n) override;
};
// Empties the music queue for a cut scene.
struct cutscenes_music : Instance {
  NYLA_OBJECT(cutscenes_music, Instance)
  Real music_volume = 0;
  void create() override;
  void room_end() override;
  NYLA_FIELDS(music_volume)
};

// One step of the music queue (`current_song`, `song_queue`, `fade_music`).
void scrMusicQueue();

}  // namespace nyla::game
