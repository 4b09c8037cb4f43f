/*
 * Lists the text tables of five conversations, Ziri, It1, It2, It3 and Death, each as four rows:
 * lines, nyla, A and B. A row ties a script name to an object name and gives the entry counts and
 * length bounds of the four language sets. The lines and nyla rows of a conversation share one
 * bound and its A and B rows another, so a change to one constant reaches two rows. The list is
 * built at the first call and the same one is returned afterwards.
 */
#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

namespace {

// Longest entries per set (ENG, GER, ESP, RUS), one bound for each conversation's lines and
// one for its answer labels.
constexpr std::array<int, 4> kZiriLine{36, 88, 85, 74}, kZiriLabel{8, 23, 27, 17};
constexpr std::array<int, 4> kIt1Line{41, 93, 89, 80};
// It1's never-offered sets 3 and 5 may run longer than the offered ones (7 / 25 / 27 / 17).
constexpr std::array<int, 4> kIt1Label{12, 34, 27, 22};
constexpr std::array<int, 4> kIt2Line{43, 90, 90, 83}, kIt2Label{8, 25, 25, 19};
constexpr std::array<int, 4> kIt3Line{39, 96, 88, 81}, kIt3Label{7, 21, 23, 15};
constexpr std::array<int, 4> kDeathLine{31, 86, 86, 76}, kDeathLabel{9, 25, 27, 19};

// One count repeated for the four sets: all(11) gives {11, 11, 11, 11}.
constexpr std::array<int, 4> all(int n) { return {n, n, n, n}; }

}  // namespace

const std::vector<DialogueRole>& forest_ship_roles() {
  // Values are matched by position, and the script and object names are both strings, so swapping
  // them would still compile. The number after the counts need not equal them: It2's lines count
  // 29 and carry 50.
  static const std::vector<DialogueRole> roles{
      {"Ziri", "lines", "scrDia_Ziri", "obj_ziri_speak", all(11), 11, {9}, kZiriLine},
      {"Ziri", "nyla", "scrDia_Ziri_Nyla", "obj_ziri_nylaspeak", all(15), 15, {8}, kZiriLine},
      {"Ziri", "A", "scrA_Ziri", "obj_ziriA", all(3), 3, {}, kZiriLabel},
      {"Ziri", "B", "scrB_Ziri", "obj_ziriB", all(3), 3, {}, kZiriLabel},
      {"It1", "lines", "scrDia_It1", "obj_it1_speak", all(47), 50, {}, kIt1Line},
      {"It1", "nyla", "scrDia_It1_Nyla", "obj_it1_nylaspeak", all(26), 50, {}, kIt1Line},
      {"It1", "A", "scrA_It1", "obj_it1A", all(5), 5, {}, kIt1Label},
      {"It1", "B", "scrB_It1", "obj_it1B", all(5), 5, {}, kIt1Label},
      {"It2", "lines", "scrDia_It2", "obj_it2_speak", all(29), 50, {}, kIt2Line},
      {"It2", "nyla", "scrDia_It2_Nyla", "obj_it2_nylaspeak", all(17), 50, {}, kIt2Line},
      {"It2", "A", "scrA_It2", "obj_it2A", all(3), 5, {}, kIt2Label},
      {"It2", "B", "scrB_It2", "obj_it2B", all(3), 5, {}, kIt2Label},
      {"It3", "lines", "scrDia_It3", "obj_it3_speak", all(39), 50, {}, kIt3Line},
      {"It3", "nyla", "scrDia_It3_Nyla", "obj_it3_nylaspeak", all(35), 50, {29}, kIt3Line},
      {"It3", "A", "scrA_It3", "obj_it3A", all(3), 5, {}, kIt3Label},
      {"It3", "B", "scrB_It3", "obj_it3B", all(3), 5, {}, kIt3Label},
      {"Death", "lines", "scrDia_Death", "obj_death_speak", all(16), 16, {}, kDeathLine},
      {"Death", "nyla", "scrDia_Death_Nyla", "obj_death_nylaspeak", all(17), 50, {}, kDeathLine},
      {"Death", "A", "scrA_Death", "obj_deathA", all(5), 5, {}, kDeathLabel},
      {"Death", "B", "scrB_Death", "obj_deathB", all(5), 5, {}, kDeathLabel},
  };
  return roles;
}

}  // namespace nyla::game
