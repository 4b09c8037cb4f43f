#include <limits>

#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

namespace {

// Longest entries per set (ENG, GER, ESP, RUS), one bound for each conversation's lines and
// one for the answer labels of all four homecoming conversations.
constexpr std::array<int, 4> kCrashLine{31, 90, 85, 77};
constexpr std::array<int, 4> kZozudHLine{38, 91, 86, 76};
constexpr std::array<int, 4> kZozudOSLine{34, 91, 85, 80};
constexpr std::array<int, 4> kKottenLine{30, 85, 82, 78};
constexpr std::array<int, 4> kLabel{11, 31, 31, 20};
constexpr std::array<int, 4> kCat1Line{33, 97, 83, 86};
// Cat part 2 and the greeting are Chinese under "ENG" like every other table, so they take
// the Chinese bound of the set.
constexpr std::array<int, 4> kCat2Line{43, 53, 61, 45};
constexpr std::array<int, 4> kCat3Line{28, 85, 66, 66};
constexpr std::array<int, 4> kVorurLine{43, 28, 21, 22};

// The cat and Vorur line objects pass any number above 0 straight on.
constexpr int kEveryNumber = std::numeric_limits<int>::max();

constexpr std::array<int, 4> all(int n) { return {n, n, n, n}; }

}  // namespace

const std::vector<DialogueRole>& homecoming_roles() {
  static const std::vector<DialogueRole> roles{
      {"Crash", "lines", "scrDia_Crash", "obj_crash_speak", all(16), 16, {}, kCrashLine},
      {"Crash", "nyla", "scrDia_Crash_Nyla", "obj_crash_nylaspeak", all(25), 50, {}, kCrashLine},
      {"Crash", "A", "scrA_Crash", "obj_crashA", all(1), 5, {}, kLabel},
      {"Crash", "B", "scrB_Crash", "obj_crashB", all(1), 5, {}, kLabel},
      {"ZozudH", "lines", "scrDia_ZozudH", "obj_zozudH_speak", all(43), 43, {}, kZozudHLine},
      {"ZozudH", "nyla", "scrDia_ZozudH_Nyla", "obj_zozudH_nylaspeak", all(37), 50, {}, kZozudHLine},
      {"ZozudH", "A", "scrA_ZozudH", "obj_zozudHA", all(2), 2, {}, kLabel},
      {"ZozudH", "B", "scrB_ZozudH", "obj_zozudHB", all(2), 2, {}, kLabel},
      // The Zoraz's lines 29 to 36 follow a girl's line no talk reaches; "RUS" never had them.
      {"ZozudOS", "lines", "scrDia_ZozudOS", "obj_zozudOS_speak", {36, 36, 36, 28}, 36, {}, kZozudOSLine},
      {"ZozudOS", "nyla", "scrDia_ZozudOS_Nyla", "obj_zozudOS_nylaspeak", all(17), 50, {}, kZozudOSLine},
      {"ZozudOS", "A", "scrA_ZozudOS", "obj_zozudOSA", all(2), 2, {}, kLabel},
      {"ZozudOS", "B", "scrB_ZozudOS", "obj_zozudOSB", all(2), 2, {}, kLabel},
      {"Kotten", "lines", "scrDia_Kotten", "obj_kotten_speak", all(19), 19, {}, kKottenLine},
      {"Kotten", "nyla", "scrDia_Kotten_Nyla", "obj_kotten_nylaspeak", all(16), 50, {}, kKottenLine},
      {"Kotten", "A", "scrA_kotten", "obj_kottenA", all(4), 5, {}, kLabel},
      {"Kotten", "B", "scrB_kotten", "obj_kottenB", all(4), 5, {}, kLabel},
      {"cat part 1",
       "lines",
       "scrDia_Nylamidc4p1",
       "obj_mid_nylaspeak_ch4",
       all(24),
       kEveryNumber,
       {},
       kCat1Line},
      {"cat part 2",
       "lines",
       "scrDia_Nylamidc4p2",
       "obj_mid_nylaspeak_ch4p2",
       all(5),
       kEveryNumber,
       {},
       kCat2Line},
      {"cat part 3",
       "lines",
       "scrDia_Nylamidc4p3",
       "obj_mid_nylaspeak_ch4p3",
       all(5),
       kEveryNumber,
       {},
       kCat3Line},
      {"Vorur", "nyla", "scrDia_Vorur_Nyla", "obj_vorur_nylaspeak", all(1), kEveryNumber, {}, kVorurLine},
  };
  return roles;
}

}  // namespace nyla::game
