// Model matching: a model presented in the task symbol's picture and eight objects at random
// places; the child finds the four that match the model and drives them onto the road. Three
// layouts, chosen by the settings' level word:
//   "S171"  (level 1)            model card "gruszka"; cards: 4 other words, 4 copies of it
//   "S1721" (level 2, variant 1) model letter "sz" in red; cards: 4 words without sz, 4 with it
//   "S1722" (level 2, variant 2) model card "gruszka"; letters: 4 of another class, 4 "sz"
// Objects 0 to 3 of the filled array are the distractors, 4 to 7 the targets. The model is held
// apart: never placed on the road, never touched by the vehicle, never restarted.
//
// A road search like the others, except that the kind of its objects (cards or letters) and
// of its model is drawn anew at every build attempt, so it keeps a list of each kind and hands
// the operations the one the layout fills.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "exercises/_cszukanie.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

class CSchemat17 : public CSzukanieCore<CSchemat17> {
  friend CSzukanieCore<CSchemat17>;

public:
  // Level words other than 1 and 2 have no layout: the build fails with CBlad code 1.
  CSchemat17(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner);
  ~CSchemat17() override;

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
  // The filled array: object i's rectangle and takeable state (its size: ObjectCount).
  TRect ObjectRect(int i) const;
  bool ObjectTakeable(int i) const;
  // The model's class bits: what a right object's class must be.
  uint16_t ModelClass() const;
  bool IsRight(int i) const override;

private:
  enum class Layout { PictureToPictures, LetterToPictures, PictureToLetters };

  // The list the layout fills; the model, card or letter.
  template <class F>
  decltype(auto) ForObjects(F&& f) {
    return layout == Layout::PictureToLetters ? f(letters) : f(cards);
  }
  template <class F>
  decltype(auto) ForObjects(F&& f) const {
    return layout == Layout::PictureToLetters ? f(letters) : f(cards);
  }
  template <class F>
  void ForModel(F&& f) const {
    if (modelCard)
      f(*modelCard);
    else if (modelLetter)
      f(*modelLetter);
  }
  // Draws the layout (level 2: its variant) and builds its model; fails with code 1 where the
  // masks hold too few words for the objects.
  void BuildModel(int x, int y);
  std::unique_ptr<CKarta> NewObject(const Objects<CKarta>&, int k, int x, int y);
  std::unique_ptr<CLitCyf> NewObject(const Objects<CLitCyf>&, int k, int x, int y);
  void DeleteObjects();

  // A distractor word for card k (S171, S1721) and a target word for card k (S1721).
  int DrawDistractorWord(int k, uint16_t wordMask, uint16_t modelClass) const;
  int DrawTargetWord(int k, uint16_t modelClass) const;
  std::unique_ptr<CKarta> MakeCard(int x, int y, int row, bool active) const;
  std::unique_ptr<CLitCyf> MakeLetter(int x, int y, AnsiString name, int code, bool active) const;
  TWinControl* Parent() const;

  int level = 0;
  Layout layout = Layout::PictureToPictures;
  std::unique_ptr<CLitCyf> modelLetter;
  std::unique_ptr<CKarta> modelCard;
  Objects<CKarta> cards;
  Objects<CLitCyf> letters;
};
