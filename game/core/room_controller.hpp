#pragma once
#include "engine/world/object_def.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// The life of a playable room, one placed in each: on entry it records the room's code and
// the chapter, loads the progress, makes its own entry writes and saves 5 frames later;
// alarm 11 gives control back; at room end it records the room as the one left last and
// saves again. Each room's controller derives from it in the room's file and adds its own
// behaviour.
struct room_controller : Instance {
  NYLA_OBJECT(room_controller, Instance)
  room_controller() = default;
  void create() override;
  void alarm(int n) override;
  void room_end() override;

  Rm room_code() const { return code_; }
  // Whether the room loads and saves on entry (every room but the puppet theatre).
  bool saves_on_entry() const { return entry_ == Entry::LoadAndSave; }
  // Runs the entry save now if it falls in this frame's alarms and has not run yet.
  void save_if_due();
  // Gives control back (the interface and the girl's moves) in so many frames: a talk's end.
  void release_in(int frames);

 protected:
  // The puppet theatre records its room but neither loads nor saves on entry.
  enum class Entry { LoadAndSave, RecordOnly };
  explicit room_controller(Rm code, int chapter = 4, Entry entry = Entry::LoadAndSave)
      : code_(code), chapter_(chapter), entry_(entry) {}
  // The room's own writes after the load, before the first save.
  virtual void entry_writes() {}

 private:
  Rm code_ = Rm::none;
  int chapter_ = 4;
  Entry entry_ = Entry::LoadAndSave;
};

}  // namespace nyla::game
