// The settings of one game, as the main menu takes them: how many exercises, the level and the
// sound groups.
#pragma once
#include <cstdint>

class CWybor {
public:
  CWybor() = default;
  CWybor(int16_t ilosc, int16_t poziom, int16_t gloski) : ilosc(ilosc), poziom(poziom), gloski(gloski) {}

  int16_t Poziom() const { return poziom; }
  int16_t Gloski() const { return gloski; }

  int16_t ilosc = 1;   // 1, 2, 4: 5, 10 or 15 exercises
  int16_t poziom = 1;  // 1, 2, 4, 8: levels I to IV
  int16_t gloski = 4;  // sound-group mask: bit 1 group I, bit 2 group II, bit 4 group III
};
