// Every key of the settings and progress file, the global it moves and its default.
#include "game/core/save.hpp"

namespace nyla::game {

namespace {

// Leaves loaded and saved at true, so scrLoad fills the global from the file and scrSave writes it
// back. A missing key gives def, and so does a number that the default SaveValues refuse, since
// none of these helpers sets values: a stored 2.5 is not a multiple of step 1 and reads as def,
// while a stored 3 is taken.
constexpr SaveKey both(std::string_view section, std::string_view key, Real Globals::*g, double def) {
  // Designated initializers must keep the field order of SaveKey. The fields left out take their
  // member defaults: slot stays -1 and text stays null, which is how scrSave gets past its first
  // two cases to the number.
  return SaveKey{.section = section, .key = key, .number = g, .def = def};
}
// With saved false, scrSave passes the row over and the key keeps what it had in the file, because
// an edit starts from a copy of the whole file. The music volume is loaded from "Vey" through such
// a row and written under "SET" through a save_only row on the same global.
constexpr SaveKey load_only(std::string_view section, std::string_view key, Real Globals::*g, double def) {
  return SaveKey{.section = section, .key = key, .number = g, .def = def, .saved = false};
}
// With loaded false, scrLoad leaves the global as it stands in memory. The row still answers
// save_key, so read_number checks such a key against its values. The def given here has no part in
// that: read_number takes the default of its caller.
constexpr SaveKey save_only(std::string_view section, std::string_view key, Real Globals::*g, double def) {
  return SaveKey{.section = section, .key = key, .number = g, .def = def, .loaded = false};
}
// A row for a string global. number stays null, so scrLoad and scrSave must test text before they
// follow number. No SaveValues check applies to a string; scrLoad passes the language through
// known_language once its loop is done. def is only a view, so it has to point at storage that
// outlives the table, as a literal does.
constexpr SaveKey text(std::string_view section, std::string_view key, std::string Globals::*g,
                       std::string_view def) {
  return SaveKey{.section = section, .key = key, .text = g, .def_text = def};
}
// Shorthand for progress rows, which share the section "save". Within that one section a key
// string must be unique, whichever chapter its row belongs to.
constexpr SaveKey save(std::string_view key, Real Globals::*g, double def) { return both("save", key, g, def); }
// The inventory reads the slots itself when it is made.
constexpr SaveKey slot(std::string_view key, int n) {
  // Both member pointers stay null here, so two things protect the row: loaded is false, which
  // keeps scrLoad from following number, and n must be 0 or more, because scrSave recognises a
  // slot by that before it looks at text or number. For "invslot3" scrSave asks the registered
  // function for slot 3 and writes the item id it returns, or 0 when no function is registered.
  return SaveKey{.section = "save", .key = key, .slot = n, .loaded = false};
}
// Progress saved under its own name with the default 0.
#define SAME(name) save(#name, &Globals::name, 0)

// The key strings are the format of the players' files: after a key is changed here, the old entry
// is no longer found and the global falls back to its default. SAME takes the key from the
// member's name, so renaming such a global changes the file too; SAME(rat) is save("rat",
// &Globals::rat, 0). To rename only the global, write the row out with save and the old key. A
// repeated section and key would give save_key the first row, while scrSave would write both and
// leave the later value.
constexpr SaveKey kKeys[] = {
    // Settings.
    both("Vey", "hdmode", &Globals::hdmode, 1),
    both("Vey", "xres", &Globals::xres, 854),
    both("Vey", "yres", &Globals::yres, 480),
    both("Vey", "vsync", &Globals::vsync, 0),
    both("Vey", "Scroin", &Globals::fullscreen, 1),
    text("Vey", "language", &Globals::language, "ENG"),
    both("Vey", "sprauk", &Globals::sprauk, 0),
    both("Vey", "soundOn", &Globals::sound_on, 1),
    both("Vey", "Nyla", &Globals::ith, 0),
    both("Vey", "dbmax", &Globals::dbmax, 7),
    load_only("Vey", "music_vol", &Globals::musicvol, 0.3),
    save_only("SET", "music_vol", &Globals::musicvol, 1),
    both("SET", "cursong", &Globals::current_song, -1),
    both("SET", "songline", &Globals::song_queue, -1),
    both("SET", "odakissa", &Globals::gp, -1),
    both("SET", "conspiracy", &Globals::conspiracy, 0),
    both("SHADERS", "SHADER", &Globals::allow_shader, 1),
    both("dat", "IBuffZ", &Globals::kisulin, -2),
    // Rooms and the inventory's slots.
    save_only("save", "lastroom", &Globals::lastroom, 0),
    save("prevroom", &Globals::prevroom, 0),
    slot("invslot0", 0), slot("invslot1", 1), slot("invslot2", 2), slot("invslot3", 3),
    slot("invslot4", 4), slot("invslot5", 5), slot("invslot6", 6), slot("invslot7", 7), slot("invslot8", 8),
    slot("invslot9", 9), slot("invslot10", 10), slot("invslot11", 11), slot("invslot12", 12), slot("invslot13", 13),
    slot("invslot14", 14),
    // This chapter, keys that differ from their global or defaults other than 0.
    save("IBuffX", &Globals::midtalky, -1),
    save("midPart", &Globals::midPart, 1),
    save("tbeuk", &Globals::hastehbook, 0),
    save("hcoin", &Globals::hascoins, 0),
    save("hfisk", &Globals::hasfish, 0),
    save("hwnd", &Globals::haswand, 0),
    save("roddle", &Globals::hasriddles, 0),
    save("kladaz", &Globals::nklader, 0),
    save("sivu", &Globals::sivu, 1),
    save("wsivu", &Globals::wsivu, 1),
    save("fberry", &Globals::fberry, -10),
    save("wacket", &Globals::wacket, -1),
    save("1by", &Globals::pinktub, -6),
    save("2by", &Globals::bluetub, -6),
    save("3by", &Globals::tentub, -6),
    save("4by", &Globals::greentub, 0),
    save("sk", &Globals::skiften, 0),
    save("batman", &Globals::batinv, 0),
    save("garrot", &Globals::morot, 0),
    save("katta", &Globals::kattkey, 0),
    save("channel", &Globals::channel, 1),
    save("bwar", &Globals::bridgeward, 0),
    save("ritual", &Globals::ritual, -1),
    save("twinmirror", &Globals::twinmirror, -2),
    save("st1", &Globals::st_1, 0),
    save("st2", &Globals::st_2, 0),
    save("st3", &Globals::st_3, 0),
    save("st4", &Globals::st_4, 0),
    save("emc1", &Globals::rem_1, 0),
    save("emc2", &Globals::rem_2, 0),
    save("emc3", &Globals::rem_3, 0),
    save("emc4", &Globals::rem_4, 0),
    save("emc5", &Globals::rem_5, 0),
    save("checka", &Globals::checker, 0),
    save("boaty", &Globals::boaty, -5),
    // This chapter, named like their global, default 0.
    SAME(insanemode), SAME(superbeat), SAME(nowork), SAME(crayonspicked), SAME(vorurletter),
    SAME(hasmatch), SAME(bknife), SAME(idbox), SAME(detik), SAME(giffi),
    SAME(deip), SAME(dwaiki), SAME(cbar), SAME(lader), SAME(shuvel),
    SAME(hasticket), SAME(wbeuk), SAME(officedoor), SAME(hasrope), SAME(officekey),
    SAME(hascodenote), SAME(hasdonut), SAME(paperpick), SAME(cellarkey), SAME(hasbag),
    SAME(thirdplay), SAME(mongito), SAME(gongito), SAME(memu), SAME(brid),
    SAME(haspills), SAME(mediboxopened), SAME(larm), SAME(pillskap1), SAME(pillskap2),
    SAME(winmon), SAME(sawvorur), SAME(corrnurse), SAME(annie), SAME(head),
    SAME(rowert), SAME(celldoor), SAME(keyreturn), SAME(venty), SAME(welltop),
    SAME(atticlight), SAME(cog), SAME(potplaced), SAME(halldraw), SAME(plank),
    SAME(cocosmask), SAME(beato), SAME(computar), SAME(pc), SAME(firstplay),
    SAME(grabber), SAME(sawtoilet), SAME(smallkeytalk), SAME(openattic), SAME(pigrun),
    SAME(berryplaced), SAME(wellfix), SAME(secondplay), SAME(firstward),
    // Earlier chapters, named like their global, default 0.
    SAME(carrycat), SAME(needlepicked), SAME(musicboxpicked), SAME(hashook), SAME(takecane),
    SAME(pickupbox), SAME(kaffe), SAME(tkaffe), SAME(gkids), SAME(axepicked),
    SAME(berrypicked), SAME(hasglue), SAME(hasmeat), SAME(rattrap), SAME(hashandle),
    SAME(hashallkvast), SAME(hassalt), SAME(haspepper), SAME(hasseed), SAME(ashes),
    SAME(hasknife), SAME(haspowda), SAME(potpick), SAME(hasplank), SAME(haspinc),
    SAME(hascagekey), SAME(hasgoodpot), SAME(hasbadpot), SAME(hascandles), SAME(hasmrose),
    SAME(tehhair), SAME(twikey), SAME(fblad), SAME(rockypick), SAME(raha),
    SAME(mflawa), SAME(cogga), SAME(dhkey), SAME(khbox), SAME(slud),
    SAME(tvalus), SAME(glavv), SAME(wats), SAME(skullkey), SAME(sticken),
    SAME(walloon), SAME(mabukey), SAME(biljettus), SAME(pajano), SAME(wappo),
    SAME(numero), SAME(syringe), SAME(showpuzzlebox), SAME(insanedoor), SAME(kwindow),
    SAME(bottlefall), SAME(seedrose), SAME(potwater), SAME(midtacke), SAME(cupsmask),
    SAME(wBuffer), SAME(candraw), SAME(clocksolved), SAME(firstpill), SAME(deerhead),
    SAME(stadbox), SAME(placedkvast), SAME(killpig), SAME(rat), SAME(entry),
    SAME(ratcomb), SAME(ch2), SAME(placedmeat), SAME(antdoor), SAME(kwin),
    SAME(kfire), SAME(vagno), SAME(olda), SAME(dh7), SAME(dh8),
    SAME(madboy), SAME(oldnurseangry), SAME(oldnursewalk), SAME(nati), SAME(rowerttalk),
    SAME(jasontalk), SAME(happyghost), SAME(antoniotalk), SAME(rattalk),
    // Earlier chapters, named otherwise or with other defaults.
    save("sleepingpills", &Globals::hassleepingpills, 0),
    save("bandaid", &Globals::pickaid, 0),
    save("treedoor", &Globals::treedoor, -1),
    save("comb", &Globals::hascomb, 0),
    save("forestkey", &Globals::hasforestkey, 0),
    save("hlem", &Globals::haslemon, -1),
    save("hfeat", &Globals::haspalfeather, 0),
    save("hhatten", &Globals::hashat, 0),
    save("skoer", &Globals::hasshoes, 0),
    save("hmb", &Globals::hasmagicbook, 0),
    save("hbr", &Globals::hasbrokenrod, 0),
    save("popocaca", &Globals::hasthread, 0),
    save("roflcopter", &Globals::hasnewhook, 0),
    save("watton", &Globals::haswutton, 0),
    save("egga", &Globals::ekog, 0),
    save("105", &Globals::key105, 0),
    save("gam", &Globals::kammen, 0),
    save("cas", &Globals::getcase, 0),
    save("wottel", &Globals::getwottel, 0),
    save("balpu", &Globals::getbulp, 0),
    save("plaja", &Globals::plajer, 0),
    save("tearz", &Globals::hastears, 0),
    save("aliens", &Globals::pawaon, 1),
    save("eraserhead", &Globals::ehead, 0),
    save("kran", &Globals::kran, -1),
    save("needmeat", &Globals::needmeat, 1),
    save("stealberry", &Globals::stealberry, -1),
    save("pursy", &Globals::pursy, -2),
    save("bridgy", &Globals::bridgy, -1),
    save("vador", &Globals::weather, 0),
    save("dh1", &Globals::dh1, 8),
    save("dh2", &Globals::dh2, 4),
    save("dh3", &Globals::dh3, 7),
    save("dh4", &Globals::dh4, 5),
    save("dh5", &Globals::dh5, 2),
    save("dh6", &Globals::dh6, 6),
    save("dh9", &Globals::dh9, 9),
    save("dh10", &Globals::dh10, 1),
    save("dh11", &Globals::dh11, 3),
    save("t3hb4lls", &Globals::ballz, 3),
    save("wballz", &Globals::waterfilled, 0),
    save("wtrz", &Globals::bottelwater, 0),
    save("guard", &Globals::guardtalk, 0),
    save("nurse", &Globals::nursetalk, 0),
    save("crazygirl", &Globals::crazygirltalk, 0),
    save("twintalk", &Globals::twintalk, -10),
    save("twinpissed", &Globals::twinpissed, -2),
    save("toadtalko", &Globals::toadtalko, -2),
    save("attico", &Globals::attictalk, 0),
};
#undef SAME

}  // namespace

// The span covers a constexpr array with static storage, so it and the row pointers from save_key
// stay valid for the whole run. Its length follows the table: a new row is loaded, saved and found
// without a change elsewhere. save_key searches it from the front on each call.
std::span<const SaveKey> save_keys() { return kKeys; }

}  // namespace nyla::game
