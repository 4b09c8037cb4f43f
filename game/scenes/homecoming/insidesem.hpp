#pragma once
// Inside the cemetery: what its controller, its grave and its memorial share.
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

// The memorial: it opens its close-up, and the matches light its candle for good
// (insidesem_memorial.cpp).
struct memorial_stone : scene_spot {
  NYLA_OBJECT(memorial_stone, scene_spot)
  bool shows_label() const override;
  void answer() override;
  void accepted(const AcceptedItem& a) override;
  void alarm(int n) override;
  void step() override;
};

// The dig: the girl's shovel on the grave while Zozud digs; the close-up of the dug grave
// follows (insidesem_dig.cpp).
void start_dig();
// Zozud digging on an entry while he digs: the earth's phase, from its first picture.
void keep_digging(double x, double y);
// The hole and the dug earth by the grave, each made only where none lies yet.
void show_digging();

}  // namespace nyla::game
