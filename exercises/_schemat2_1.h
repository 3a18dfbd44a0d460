// The row completion: four pictures of one word group in a row that ends in an empty place
// marked yellow, and a column of five pictures on the right, one of them (the answer) of the
// same group. The answer, once chosen, glides into the marked place.
#pragma once
#include <memory>
#include <vector>

#include "exercises/_superschemat.h"
#include "widgets/_ckarta.h"

class CSchemat2_1 : public CSuperSchemat {
public:
  // The level word of the settings (2 or 4) decides how the answer is chosen.
  CSchemat2_1(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
              CWybor settings, CExerciseOwner* owner);
  ~CSchemat2_1() override;

  void SetEnabled(bool enabled) override;
  void Restart() override;
  void Show() override;
  void DrawRoad() override {}
  void Begin() override {}
  void Hint() override;
  TestMoveResult TestMove(int dx, int dy) override;
  HitTestResult HitTest() override;
  bool Choose(int index, bool takeable) override;
  TPoint StartPosition(CLudek* vehicle) override;

  // Card 0 the answer, 1 to 4 the row from the left, 5 to 8 the rest of the column from the top.
  int CardCount() const { return int(cards.size()); }
  CKarta* Card(int i) const { return cards.at(std::size_t(i)).get(); }
  TPoint AnswerPlace() const { return answerPlace; }
  TPoint GapPlace() const { return gapPlace; }

  static constexpr const char* kCardFolder = "Data\\Res\\Kar\\Nor\\";

private:
  void Build();
  std::unique_ptr<CKarta> MakeCard(int x, int y, int row, bool active) const;
  std::vector<AnsiString> WordsOfCards() const;

  std::vector<std::unique_ptr<CKarta>> cards;
  TPoint answerPlace{};
  TPoint gapPlace{};
};
