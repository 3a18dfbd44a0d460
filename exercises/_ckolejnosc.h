// Putting six tiles in order: the number words (CSchemat1) or the letters (CSchemat2). The first
// tile of the order stands at the start of the road; the child drives into the other five in
// ascending or descending order of their values, and each right one glides onto the road behind
// the one before it. Solved when all six stand on the road.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"

class CLitCyf;

// Where the two order types differ.
struct CKolejnoscRules {
  const char* prefix = "S1";   // the identifier before "a" (ascending) or "b"
  bool letters = false;        // LetterName, else DigitName
  int set[6] = {1, 2, 3, 4, 5, 6};  // the values with the set flag
  // The build-time road line: ScreenHeight - H(tile 0) - roadLineLift x scale.
  double roadLineLift = 0;
  // RandomPlace keeps y below the road line less 110 x scale, or (letters) less the width of
  // tile 0 and 5 x scale.
  bool boundByTileWidth = false;
  bool stopTimingOnSolve = false;
  bool scaledStartMargins = false;
};

class CKolejnosc : public CSuperSchemat {
public:
  ~CKolejnosc() override;

  void SetEnabled(bool enabled) override;
  void Restart() override;
  void Show() override;
  void DrawRoad() override;
  void Begin() override;
  void Hint() override;
  TestMoveResult TestMove(int dx, int dy) override;
  HitTestResult HitTest() override;
  bool Choose(int index, bool takeable) override;
  TPoint StartPosition(CLudek* vehicle) override;

  // The name of a number word's tile ("" outside 0 to 9) and of a letter's ("-" outside 0 to 22).
  static AnsiString DigitName(int value);
  static AnsiString LetterName(int value);

  static constexpr int kTiles = 6;

  // For tests and the test-side player.
  CLitCyf* Tile(int i) const { return tiles.at(std::size_t(i)).get(); }
  int Value(int i) const { return values.at(std::size_t(i)); }
  int Next() const { return next; }
  bool Ascending() const { return ascending; }
  const Pozycja& SavedPlace(int i) const { return saved.at(std::size_t(i)); }
  TPoint RoadPlace() const { return Point(roadX, roadY); }
  // The index of the tile that starts the order on the road.
  int FirstOfOrder() const { return ascending ? 0 : kTiles - 1; }

protected:
  CKolejnosc(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, bool set,
             bool ascending, CExerciseOwner* owner, const CKolejnoscRules& rules);

private:
  void BuildAttempt();
  TPoint RandomPlace(int k) const;
  void DeleteTiles();

  CKolejnoscRules rules;
  bool roadFix = true;
  int roadX = 0;
  int roadY = 0;  // while building: the road line the tiles keep above
  std::vector<std::unique_ptr<CLitCyf>> tiles;
  std::vector<Pozycja> saved;
  int16_t next = 1;
  std::vector<int32_t> values;
  bool ascending;
  bool setFlag;
};
