// Model matching: a model presented in the task symbol's picture and eight objects at random
// places; the child finds the four that match the model and drives them onto the road. Three
// layouts, chosen by the settings' level word:
//   "S171"  (level 1)            model card "gruszka"; cards: 4 other words, 4 copies of it
//   "S1721" (level 2, variant 1) model letter "sz" in red; cards: 4 words without sz, 4 with it
//   "S1722" (level 2, variant 2) model card "gruszka"; letters: 4 of another class, 4 "sz"
// Objects 0 to 3 of the filled array are the distractors, 4 to 7 the targets. The model is held
// apart: never placed on the road, never touched by the vehicle, never restarted.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"

class CKarta;
class CLitCyf;

class CSchemat17 : public CSuperSchemat {
public:
  // Level words other than 1 and 2 have no layout: the build fails with CBlad code 1.
  CSchemat17(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner);
  ~CSchemat17() override;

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

  // The word-code class bit of a sound number 1 to 17 (0 for any other number).
  static uint16_t SoundClassBit(int sound);

  static constexpr int kObjects = 8;
  static constexpr int kFirstTarget = 4;
  static constexpr int kNeeded = 4;

  // For the game screen's tests and the test-side player.
  int Level() const { return level; }
  CKarta* ModelCard() const { return modelCard.get(); }
  CLitCyf* ModelLetter() const { return modelLetter.get(); }
  int CardCount() const { return int(cards.size()); }
  CKarta* Card(int i) const { return cards.at(std::size_t(i)).get(); }
  int LetterCount() const { return int(letters.size()); }
  CLitCyf* Letter(int i) const { return letters.at(std::size_t(i)).get(); }
  // The filled array: its size, and object i's rectangle, takeable state and saved place.
  int ObjectCount() const { return cards.empty() ? LetterCount() : CardCount(); }
  TRect ObjectRect(int i) const;
  bool ObjectTakeable(int i) const;
  const Pozycja& SavedPlace(int i) const;
  // The model's class bits: what a right object's class must be.
  uint16_t ModelClass() const;
  // Whether choosing object i now would be right.
  bool IsRight(int i) const;
  int FoundCount() const { return found; }
  TPoint RoadPlace() const { return Point(roadX, roadY); }

private:
  void BuildAttempt();
  void BuildPictureToPictures();
  void BuildLetterToPictures();
  void BuildPictureToLetters();
  // The model beside the task symbol, hidden, with the instruction and restart handlers.
  template <class T>
  void HookModel(T& model);
  // A distractor word for card k (S171, S1721) and a target word for card k (S1721).
  int DrawDistractorWord(int k, uint16_t wordMask, uint16_t modelClass) const;
  int DrawTargetWord(int k, uint16_t modelClass) const;
  std::unique_ptr<CKarta> MakeCard(int x, int y, int row, bool active) const;
  std::unique_ptr<CLitCyf> MakeLetter(int x, int y, AnsiString name, int code, bool active) const;
  void SavePlaces();
  // The top-left corner for object k, clear of the model and of objects 0 to k - 1.
  TPoint RandomPlace(int k) const;
  void DeleteObjects();
  TWinControl* Parent() const;

  int level = 0;
  int roadX = 0;
  int roadY = 0;
  bool roadFix = true;
  int16_t found = 0;
  std::unique_ptr<CLitCyf> modelLetter;
  std::unique_ptr<CKarta> modelCard;
  std::vector<std::unique_ptr<CKarta>> cards;
  std::vector<Pozycja> cardPlaces;
  std::vector<std::unique_ptr<CLitCyf>> letters;
  std::vector<Pozycja> letterPlaces;
};
