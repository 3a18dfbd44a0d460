// The word from its letters: the picture card of "gruszka" fades in over the task symbol, the
// word's letters lie scattered on the board (the practised sound as one red tile), and the road
// carries one green frame per letter. The child drives into the letters in the order of the
// word; each right one glides into the next slot. Identifier "S10".
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"

class CKarta;
class CLitCyf;

class CSchemat10 : public CSuperSchemat {
public:
  CSchemat10(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner);
  ~CSchemat10() override;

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

  // For tests and the test-side player.
  int LetterCount() const { return int(letters.size()); }
  CLitCyf* Letter(int i) const { return letters.at(std::size_t(i)).get(); }
  const Pozycja& SavedPlace(int i) const { return saved.at(std::size_t(i)); }
  CKarta* PictureCard() const { return card.get(); }
  int Next() const { return next; }
  int FirstSlotX() const { return firstSlotX; }
  int SlotLine() const { return slotLine; }
  // Whether choosing letter i now would be right.
  bool IsRight(int i) const;
  // The last road drawn.
  const RoadPlace& Road() const { return road; }

private:
  void BuildAttempt();
  TPoint RandomPlace(int k) const;
  void DeleteAll();

  int roadX = 0;
  int slotLine = 0;  // while building: the bound the letters keep above
  int firstSlotX = 0;
  std::vector<std::unique_ptr<CLitCyf>> letters;
  std::vector<Pozycja> saved;
  int16_t next = 1;
  std::unique_ptr<CKarta> card;
  RoadPlace road;
};
