// The equation board: a task row of tiles on a road along the bottom of the board, a question
// mark in a yellow frame over the one tile of the row that is covered, and choice tiles; the
// child drives into the choice that belongs under the question mark, which then slides onto it
// and solves the exercise. The hidden term of a sum and the missing sign are built on it; each
// type lays out its own tiles and names them through its own code table.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"
#include "widgets/_literkicyferki.h"

// The picture names of the number words 0 to 9, shared by the boards' code tables.
inline constexpr const char* kNumberWordNames[10] = {"zero", "jeden", "dwa",    "trzy",  "cztery",
                                                     "piec", "szesc", "siedem", "osiem", "dziewiec"};

class CRownanie : public CSuperSchemat {
public:
  ~CRownanie() override;

  void SetEnabled(bool enabled) override;
  void Restart() override;
  void Show() override;
  void DrawRoad() override;
  void Begin() override;
  void Hint() override;
  TestMoveResult TestMove(int dx, int dy) override;
  HitTestResult HitTest() override;
  bool Choose(int index, bool takeable) override;
  // The fixed start point, or a random free one clear of every tile.
  TPoint StartPosition(CLudek* vehicle) override;

  // For the game screen's tests and the test-side player.
  int TileCount() const { return int(tiles.size()); }
  CLitCyf* Tile(int i) const { return tiles.at(std::size_t(i)).get(); }
  CLitCyf* Placeholder() const { return placeholder.get(); }
  // Entry i: where Restart puts tile i; the last entry: the question mark's place.
  const Pozycja& SavedPlace(int i) const { return saved.at(std::size_t(i)); }
  int SavedPlaceCount() const { return int(saved.size()); }
  int LevelWord() const { return levelWord; }
  // The row tile under the question mark.
  int CoveredIndex() const { return covered; }
  int FirstChoice() const { return firstChoice; }
  // The choice that belongs under the question mark.
  int RightChoice() const;
  // Whether choosing tile i now would be right.
  bool IsRight(int i) const;

protected:
  // The road layout of a type: the tiles that stand on the middle pieces, left to right; the
  // first of them gives the road's place.
  CRownanie(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
            CExerciseOwner* owner, int levelWord, int tileCount, std::vector<int> roadTiles,
            int firstChoice, bool disablePlaceholder);

  // Tile `index` at (x, y): untakeable in the row, takeable among the choices; then its frames
  // (mode 0, 1 or 2; -1 none) are loaded.
  CLitCyf* AddTile(int index, const AnsiString& name, int code, int x, int y, int frames);
  // The question mark over the covered tile: untakeable, always in its yellow frame.
  void AddPlaceholder(int x, int y, int code);
  // Marks tile `index` of the row as the covered one; the road starts from where its first tile
  // stands now (call once the row is built).
  void FinishRow(int coveredIndex);
  // Saves the choices' places (call once they are built).
  void SaveChoicePlaces();

  int32_t levelWord;
  // Where the vehicle starts every try; without it a random free point.
  std::optional<TPoint> fixedStart;
  std::vector<std::unique_ptr<CLitCyf>> tiles;
  std::vector<Pozycja> saved;
  std::unique_ptr<CLitCyf> placeholder;

private:
  std::vector<int> roadTiles;
  int firstChoice;
  // The question mark also leaves the mouse's reach while out of play (else it is only hidden).
  bool disablePlaceholder;
  int covered = -1;
  int roadFrom = 0;  // the left edge of the first road tile as built
};

// The sum 1 + 4 = 5 with one term covered: tiles 0 "=", 1 "+", 2 to 4 the terms a, b and c on
// the road, 5 + n the choice of the number n in two columns of five.
class CRownanieSumy : public CRownanie {
protected:
  // `covers`: the term each level word covers (2, 3 or 4 for a, b or c). `numberCode` gives a
  // number's code, `name` a code's picture name.
  CRownanieSumy(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                CExerciseOwner* owner, int levelWord, const char* identifier,
                std::initializer_list<std::pair<int, int>> covers,
                const std::function<int(int)>& numberCode,
                const std::function<AnsiString(int)>& name, bool disablePlaceholder);
};

// The row tile that a level word covers, from a table of (level word, tile) rows; a level word
// that is not in it fails the build with CBlad code 1.
int CoveredTileOf(int levelWord, std::initializer_list<std::pair<int, int>> table);
