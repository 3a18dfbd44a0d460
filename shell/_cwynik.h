// The score of a game: the points drawn as digit pictures over the game screen's score button,
// and the sums over every exercise of the game for the results screen.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CSuperSchemat;
class TBitmap;
class TCanvas;

class CWynik {
public:
  // `slots` is the game screen's list of exercise slots (null: not started yet); both stay the
  // game screen's.
  CWynik(const std::vector<std::unique_ptr<CSuperSchemat>>* slots, TCanvas* display);
  ~CWynik();
  CWynik(const CWynik&) = delete;
  CWynik& operator=(const CWynik&) = delete;

  // Draws the points (their last two digits from 100 on) centred over the score button.
  // A missing or unreadable digit picture raises CBlad code 1.
  void DrawScore();

  // Tries that ended solved.
  uint16_t Points() const;
  // Tries that ended unsolved, the running one of an unsolved exercise included.
  uint32_t Unsolved() const;
  uint32_t HintsUsed() const;
  // Slots never reached.
  uint16_t NotStarted() const;

private:
  TBitmap* Digit(int d);

  const std::vector<std::unique_ptr<CSuperSchemat>>* slots;
  TCanvas* display;
  std::array<std::unique_ptr<TBitmap>, 10> digits;  // loaded when first drawn
};
