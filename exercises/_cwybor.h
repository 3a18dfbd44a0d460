// The game settings chosen in the main menu: how many exercises, the level and the sound groups.
// A game and every exercise that draws by sound group receive a copy.
#pragma once
#include <cstdint>

class CWybor {
public:
  CWybor() = default;
  CWybor(int16_t ilosc, int16_t poziom, int16_t gloski) : ilosc(ilosc), poziom(poziom), gloski(gloski) {}

  int16_t Level() const { return poziom; }
  int16_t Mask() const { return gloski; }

  int16_t ilosc = 1;   // amount: 1, 2, 4 for 5, 10, 15 exercises
  int16_t poziom = 1;  // level: 1, 2, 4, 8 for levels I to IV
  int16_t gloski = 4;  // sound groups: bit 1 group I (ś ź ć dź), 2 group II (s z c dz), 4 group III
};
