#pragma once
#include "engine/world/object_def.hpp"

namespace nyla::game {

// A flag of the first-run language pick. The four flags differ only in their row, the
// language set's: its frame, its code and the name written on it.
struct sprauk_flag : Instance {
  NYLA_OBJECT(sprauk_flag, Instance)
  Real selected = 0;
  void create() override;
  void step() override;
  void draw() override;
  void press(Button b) override;
  NYLA_FIELDS(selected)

 protected:
  virtual int row() const { return 0; }
};

// Also puts the game's own pointer in place of the system's, for good.
struct obj_sprauk_eng : sprauk_flag {
  NYLA_OBJECT(obj_sprauk_eng, sprauk_flag)
  void create() override;

 protected:
  int row() const override { return 0; }
};
struct obj_sprauk_ger : sprauk_flag {
  NYLA_OBJECT(obj_sprauk_ger, sprauk_flag)
 protected:
  int row() const override { return 1; }
};
struct obj_sprauk_esp : sprauk_flag {
  NYLA_OBJECT(obj_sprauk_esp, sprauk_flag)
 protected:
  int row() const override { return 2; }
};
struct obj_sprauk_rus : sprauk_flag {
  NYLA_OBJECT(obj_sprauk_rus, sprauk_flag)
 protected:
  int row() const override { return 3; }
};

}  // namespace nyla::game
