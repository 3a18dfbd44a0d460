// What the generated data set must hold, and small readers for its pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/graphics.h"

namespace datatest {

inline const char* const kSets[] = {"_b", "_s"};
// Layout scale of a set.
inline double ScaleOf(const std::string& set) { return set == "_b" ? 1.0 : 0.78125; }
inline int Scaled(int v, const std::string& set) { return int(v * ScaleOf(set)); }

inline const std::vector<std::string>& WordStems() {
  static const std::vector<std::string> w = {
      "apteczka", "czerwony",  "czupryna", "dzem",    "filizanka", "gruszka",  "grzebien", "jabluszko",
      "jezyna",   "kalosz",    "kalosze",  "kaluza",  "kapelusz",  "kieliszek", "kieszen", "klosz",
      "kosz",     "koszula",   "koszyk",   "lezak",   "maszt",     "muszelka", "naszyjnik", "orzech",
      "pieczatka", "pozar",    "roza",     "rozowy",  "szampan",   "szpital",  "szyja",    "tusz",
      "warzywa",  "zarowka",   "zonkil",   "zyrandol"};
  return w;
}

// The tile names of the picture libraries (without the size suffix).
inline const std::vector<std::string>& TileNames() {
  static const std::vector<std::string> t = {
      "d0",    "d1",    "d2",   "d3",   "d4",     "d5",   "d6",     "d7",       "d8",
      "d9",    "zero",  "jeden", "dwa", "trzy",   "cztery", "piec", "szesc",    "siedem",
      "osiem", "dziewiec", "rowny", "plus", "minus", "niewiadoma", "mniejszy", "wiekszy",
      "ss",    "zzz",   "cc",   "dzzz", "si",     "zi",   "ci",     "dzi",      "s",
      "z",     "c",     "dz",   "sz",   "zz",     "cz",   "dzz",    "rz",       "sz_red",
      "a",     "b",     "d",    "e",    "f",      "g",    "h",      "j",        "k",
      "l",     "r",     "u"};
  return t;
}

inline const std::vector<std::string>& FrameNames() {
  static const std::vector<std::string> f = {"ramka_red", "ramka_green", "ramka_yellow", "ramka_blue"};
  return f;
}

// Every file of the Data folder, relative to the program's folder.
std::vector<std::string> Manifest();

std::string DataPath(const std::string& relative);  // relative to the program's folder
std::string GenPath(const std::string& relative);   // relative to the generated-files folder

std::vector<uint8_t> ReadBytes(const std::string& path);

// A decoded picture as 0xRRGGBB values, top row first.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};
Picture FromBitmap(const TBitmap& b);
Picture LoadBmp(const std::string& path);   // through TBitmap::LoadFromFile
Picture LoadJpeg(const std::string& path);  // through TJPEGImage::LoadFromFile

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Checks a masked pair; returns an empty string when it keeps the conventions.
std::string CheckMaskedPair(const Picture& picture, const Picture& mask);

}  // namespace datatest
