/*
 * Prints a table of the item_parent4 instances in five rooms, each room entered afresh with
 * insanemode 0 and 1. It holds no expectations, so its result is the printed text.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/walk_fixture.hpp"
namespace nyla::game {
TEST(Scratch, List) {
  for (const char* room : {"portroom", "edgeroom", "mooseroom", "traproom", "outsideship"})
    for (int insane : {0, 1}) {
      Harness h;
      test::after_arrival(h);
      h.room(room);
      h.step(6);
      // Set only after the room's first frames; three more let the instances react before they are
      // listed.
      g.insanemode = insane;
      h.step(3);
      std::printf("== %s insane %d\n", room, insane);
      world().each(item_parent4::object_id(), [&](Instance& i) {
        // Null for an instance that is no hotspot, whose label and en columns then print -1.
        const hotspot* s = dynamic_cast<const hotspot*>(&i);
        const auto b = i.bbox();
        std::printf("  %-28s vis %d act %d spr %-26s label %3d en %d box %.0f,%.0f-%.0f,%.0f\n",
                    ObjectRegistry::get().info(i.object_index()).name.c_str(), (int)i.visible, (int)i.active(),
                    i.sprite_index >= 0 ? world().assets().sprites->get(i.sprite_index)->name.c_str() : "-",
                    s ? s->current().label : -1, s ? (int)s->enabled() : -1, b.left, b.top, b.right, b.bottom);
      });
    }
}
}
