// The missing sound: the picture card of "gruszka" fades in over the task symbol, the word stands
// spelled in tiles on the road with an empty yellow frame where its practised sound belongs, and
// sound tiles lie scattered on the board, 3 at level III and 5 at level IV. Choice 0 is the
// missing sound; driving into it sends a red copy of it into the gap and solves the exercise.
// Identifier "S9".
#pragma once
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"

class CKarta;
class CLitCyf;

class CSchemat9 : public CSuperSchemat {
public:
  // The settings' level must be 4 or 8; any other fails with CBlad code 1.
  CSchemat9(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
            CWybor settings, CExerciseOwner* owner);
  ~CSchemat9() override;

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

  // The fixed wrong sound for choice k (1 to 4) of the sound-group mask when the right sound is
  // `right`; 0 where the sound is drawn.
  static int FixedWrongSound(int mask, int k, int right);

  // For tests and the test-side player.
  int ChoiceCount() const { return int(choices.size()); }
  CLitCyf* Choice(int i) const { return choices.at(std::size_t(i)).get(); }
  int RowCount() const { return int(row.size()); }
  CLitCyf* RowTile(int i) const { return row.at(std::size_t(i)).get(); }
  int GapIndex() const { return gapIndex; }
  TPoint GapPlace() const { return gapPlace; }
  const Pozycja& BuiltPlace(int i) const { return built.at(std::size_t(i)); }
  CLitCyf* HeldTile() const { return held.get(); }
  CKarta* PictureCard() const { return card.get(); }
  int RightSound() const { return rightSound; }
  // The last road drawn.
  const RoadPlace& Road() const { return road; }

private:
  void BuildAttempt();
  int WrongSound(int k) const;
  TPoint RandomPlace(int k) const;
  std::unique_ptr<CLitCyf> MakeTile(int x, int y, const AnsiString& name, int code,
                                    bool takeable) const;
  void DeleteAll();

  std::vector<std::unique_ptr<CLitCyf>> row;
  std::vector<std::unique_ptr<CLitCyf>> choices;
  std::vector<Pozycja> built;
  std::unique_ptr<CLitCyf> held;
  // The red copy that goes into the gap, built with the board and kept hidden until then.
  std::unique_ptr<CLitCyf> redCopy;
  std::unique_ptr<CKarta> card;
  int roadStart = 0;
  int gapIndex = -1;
  int rowX = 0;
  int rowLine = 0;
  TPoint gapPlace{};
  int rightSound = 0;
  RoadPlace road;
};
