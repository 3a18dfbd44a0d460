// The names the game asks for: the words of the word table, the tiles of the picture
// libraries and the button bitmaps.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace gen {

// A word: the ASCII file stem and its Polish spelling.
struct Word {
  // Becomes part of a file name, as in Res/Kar/Nor/dzem_b.xji, so it stays ASCII and unique: two
  // equal stems would make two parallel jobs write the same path.
  const char* stem;
  // UTF-8 text with the Polish letters. It can differ from the stem, as "dżem" does from "dzem".
  const char* spelling;
};

// The count is part of the type: a surplus entry does not compile, while a missing one leaves null
// pointers at the end. Each word costs six pictures, two cards in each of the two sets and two
// enlarged ones, so 36 words give 216.
inline constexpr std::array<Word, 36> kWords{{
    {"apteczka", "apteczka"},   {"czerwony", "czerwony"},   {"czupryna", "czupryna"},
    {"dzem", "dżem"},           {"filizanka", "filiżanka"}, {"gruszka", "gruszka"},
    {"grzebien", "grzebień"},   {"jabluszko", "jabłuszko"}, {"jezyna", "jeżyna"},
    {"kalosz", "kalosz"},       {"kalosze", "kalosze"},     {"kaluza", "kałuża"},
    {"kapelusz", "kapelusz"},   {"kieliszek", "kieliszek"}, {"kieszen", "kieszeń"},
    {"klosz", "klosz"},         {"kosz", "kosz"},           {"koszula", "koszula"},
    {"koszyk", "koszyk"},       {"lezak", "leżak"},         {"maszt", "maszt"},
    {"muszelka", "muszelka"},   {"naszyjnik", "naszyjnik"}, {"orzech", "orzech"},
    {"pieczatka", "pieczątka"}, {"pozar", "pożar"},         {"roza", "róża"},
    {"rozowy", "różowy"},       {"szampan", "szampan"},     {"szpital", "szpital"},
    {"szyja", "szyja"},         {"tusz", "tusz"},           {"warzywa", "warzywa"},
    {"zarowka", "żarówka"},     {"zonkil", "żonkil"},       {"zyrandol", "żyrandol"},
}};

// The text alone does not settle the kind: "si" and "dwa" are both plain lower-case letters, yet
// one is a Letter and the other a NumberWord.
enum class TileKind { Digit, NumberWord, Sign, Letter };

// A tile of the picture libraries: its name (without the size suffix) and what it shows.
struct Tile {
  // Key in the lists and file stem once the set suffix is added: "zz" becomes zz_b and zz_s. It
  // must differ from the other tiles and from kFrameNames, which share the kamdel folder.
  const char* name;
  const char* text;
  TileKind kind;
  // Set only for sz_red, which repeats the text of sz; entries that leave it out get false.
  bool red = false;
};

// Each tile is drawn four times, normal and enlarged in both sets, so 56 tiles give 224 files. The
// minus sign is spelt as the UTF-8 bytes of U+2212, not as an ASCII hyphen.
inline constexpr std::array<Tile, 56> kTiles{{
    {"d0", "0", TileKind::Digit},          {"d1", "1", TileKind::Digit},
    {"d2", "2", TileKind::Digit},          {"d3", "3", TileKind::Digit},
    {"d4", "4", TileKind::Digit},          {"d5", "5", TileKind::Digit},
    {"d6", "6", TileKind::Digit},          {"d7", "7", TileKind::Digit},
    {"d8", "8", TileKind::Digit},          {"d9", "9", TileKind::Digit},
    {"zero", "zero", TileKind::NumberWord},     {"jeden", "jeden", TileKind::NumberWord},
    {"dwa", "dwa", TileKind::NumberWord},       {"trzy", "trzy", TileKind::NumberWord},
    {"cztery", "cztery", TileKind::NumberWord}, {"piec", "pięć", TileKind::NumberWord},
    {"szesc", "sześć", TileKind::NumberWord},   {"siedem", "siedem", TileKind::NumberWord},
    {"osiem", "osiem", TileKind::NumberWord},   {"dziewiec", "dziewięć", TileKind::NumberWord},
    {"rowny", "=", TileKind::Sign},        {"plus", "+", TileKind::Sign},
    {"minus", "\xE2\x88\x92", TileKind::Sign}, {"niewiadoma", "?", TileKind::Sign},
    {"mniejszy", "<", TileKind::Sign},     {"wiekszy", ">", TileKind::Sign},
    {"ss", "ś", TileKind::Letter},         {"zzz", "ź", TileKind::Letter},
    {"cc", "ć", TileKind::Letter},         {"dzzz", "dź", TileKind::Letter},
    {"si", "si", TileKind::Letter},        {"zi", "zi", TileKind::Letter},
    {"ci", "ci", TileKind::Letter},        {"dzi", "dzi", TileKind::Letter},
    {"s", "s", TileKind::Letter},          {"z", "z", TileKind::Letter},
    {"c", "c", TileKind::Letter},          {"dz", "dz", TileKind::Letter},
    {"sz", "sz", TileKind::Letter},        {"zz", "ż", TileKind::Letter},
    {"cz", "cz", TileKind::Letter},        {"dzz", "dż", TileKind::Letter},
    {"rz", "rz", TileKind::Letter},        {"sz_red", "sz", TileKind::Letter, true},
    {"a", "a", TileKind::Letter},          {"b", "b", TileKind::Letter},
    {"d", "d", TileKind::Letter},          {"e", "e", TileKind::Letter},
    {"f", "f", TileKind::Letter},          {"g", "g", TileKind::Letter},
    {"h", "h", TileKind::Letter},          {"j", "j", TileKind::Letter},
    {"k", "k", TileKind::Letter},          {"l", "l", TileKind::Letter},
    {"r", "r", TileKind::Letter},          {"u", "u", TileKind::Letter},
}};

inline constexpr std::array<const char*, 4> kFrameNames{{"ramka_red", "ramka_green", "ramka_yellow",
                                                          "ramka_blue"}};

// Picture sizes of the two sets (big, small).
struct Size {
  int w, h;
};
// kBig and kSmall fill this by position. Swapping two members still compiles, because nearly all
// share one type, but silently exchanges their sizes. Cards, tiles and frames are drawn from w
// alone, so keep them square.
struct Sizes {
  Size card, enlargedCard, tile, enlargedTile, frame, symbol, roadEnd, roadMiddle, vehicle,
      digit, screen, message, results, splash;
  int frameRing;
};
inline constexpr Sizes kBig{{90, 90},   {400, 400}, {80, 80},   {240, 240}, {100, 100},
                            {120, 130}, {40, 130},  {90, 130},  {56, 56},   {30, 46},
                            {1024, 768}, {696, 260}, {640, 440}, {600, 400}, 5};
// Roughly kBig times 0.78125, but not by one rounding rule: 46 gives 35.9 and is stored as 36,
// while 130 gives 101.6 and is stored as 101. The enlarged card and the splash keep their full
// size.
inline constexpr Sizes kSmall{{70, 70},  {400, 400}, {62, 62},  {187, 187}, {78, 78},
                              {93, 101}, {31, 101},  {70, 101}, {44, 44},   {23, 36},
                              {800, 600}, {544, 203}, {500, 344}, {600, 400}, 4};

}  // namespace gen
