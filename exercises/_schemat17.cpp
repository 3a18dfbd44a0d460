#include "exercises/_schemat17.h"

#include <set>
#include <string>

#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

const char* const kCardFolder = "Data//Res//Kar//Nor//";
constexpr int kModelRow = 5;     // "gruszka"
constexpr int kModelSound = 13;  // sz
// Keeps the twelve class bits of a word code and drops the upper four, so that two classes can be
// compared directly.
constexpr uint16_t kClassMask = 0x0FFF;

CSzukanieRules MatchingRules() {
  CSzukanieRules r;
  r.modelApart = true;
  r.placement.margin = 100;
  r.placement.factorBefore = 1.3;
  r.placement.factorAfter = 1.3;
  r.placement.testedDraws = 1000;
  r.start.scaledVehicle = false;
  // Without a frame onto the road; the green frame first in the layouts of level 2 (set by
  // the build).
  r.hideFrame = true;
  r.fadeFrameRects = false;
  return r;
}

// How many different words of the table pass `fits`.
template <class Fits>
std::size_t DifferentWords(Fits fits) {
  // Words are counted, not rows: the draws refuse a repeated word, so two rows with the same word
  // would help them only once.
  std::set<std::string> words;
  for (const CSlowo& w : WordTable)
    if (fits(w)) words.insert(std::string(w.word));
  return words.size();
}

// With mask 0x3 and model class 0x1, a word of code 0x2 passes, while 0x3 fails because it shares
// a bit with the model. Words of sound 17 are refused whatever their bits.
bool FitsDistractor(const CSlowo& w, uint16_t wordMask, uint16_t modelClass) {
  return (w.code & wordMask) != 0 && (w.code & modelClass) == 0 &&
         CSuperSchemat::PhonemeOfWord(w.phonemes) != 17;
}

// The settings' sound groups play no part here, so a target can come from outside the chosen mask.
bool FitsTarget(const CSlowo& w, uint16_t modelClass) {
  return (w.code & modelClass & kClassMask) != 0;
}

}  // namespace

// Sounds with the same bit count as one class: 1 and 5 both give 0x100, 14 and 17 both give 0x2.
uint16_t CSchemat17::SoundClassBit(int sound) {
  switch (sound) {
    case 1: case 5: return 0x100;
    case 2: case 6: return 0x200;
    case 3: case 7: return 0x400;
    case 4: case 8: return 0x800;
    case 9: return 0x10;
    case 10: return 0x20;
    case 11: return 0x40;
    case 12: return 0x80;
    case 13: return 0x1;
    case 14: case 17: return 0x2;
    case 15: return 0x4;
    case 16: return 0x8;
    default: return 0;
  }
}

CSchemat17::CSchemat17(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                       CWybor settings, CExerciseOwner* owner)
    : CSzukanieCore(display, background, scene, vehicle, settings, owner, MatchingRules()) {
  Build();
}

// Defined here because the header only forward-declares CKarta and CLitCyf, and unique_ptr cannot
// delete an incomplete type.
CSchemat17::~CSchemat17() { DeleteObjects(); }

TWinControl* CSchemat17::Parent() const { return owner ? owner->ExerciseParent() : nullptr; }

std::unique_ptr<CKarta> CSchemat17::MakeCard(int x, int y, int row, bool active) const {
  return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[row], kCardFolder,
                                  Parent(), true, active);
}

std::unique_ptr<CLitCyf> CSchemat17::MakeLetter(int x, int y, AnsiString name, int code,
                                                bool active) const {
  return std::make_unique<CLitCyf>(x, y, display, background, scene, name, code, active, true,
                                   Parent());
}

void CSchemat17::BuildModel(int x, int y) {
  level = settings.Level();
  DeleteObjects();
  if (level == 1) {
    identifier = "S171";
    layout = Layout::PictureToPictures;
  } else if (level == 2) {
    int v = 0;
    while (v == 0) v = random(3);
    identifier = AnsiString("S172") + IntToStr(v);
    layout = v == 1 ? Layout::LetterToPictures : Layout::PictureToLetters;
  } else {
    // No layout for this level: an exercise without a model and objects could not be played.
    throw CBlad(1, kMissingDataText);
  }
  rules.greenFrame = layout != Layout::PictureToPictures;

  // The model: the card "gruszka", takeable only among the cards of level 1, or the red "sz".
  if (layout == Layout::LetterToPictures) {
    modelLetter = MakeLetter(x, y, SymbolName(kModelSound) + "_red", kModelSound, false);
    HookModel(*modelLetter);
  } else {
    modelCard = MakeCard(x, y, kModelRow, layout == Layout::PictureToPictures);
    HookModel(*modelCard);
  }

  // Words that the draws of the cards would never find: fail instead of drawing forever.
  if (layout == Layout::PictureToLetters) return;
  const uint16_t wordMask = WordMask(settings.Mask());
  const uint16_t modelClass = ModelClass();
  if (DifferentWords([&](const CSlowo& w) { return FitsDistractor(w, wordMask, modelClass); }) <
          std::size_t(kFirstTarget) ||
      (layout == Layout::LetterToPictures &&
       DifferentWords([&](const CSlowo& w) { return FitsTarget(w, modelClass); }) <
           std::size_t(kObjects - kFirstTarget)))
    throw CBlad(1, kMissingDataText);
}

// Cards: four words of the chosen groups without the model's class, then four copies of the
// model (S171) or four different words of its class (S1721).
std::unique_ptr<CKarta> CSchemat17::NewObject(const Objects<CKarta>&, int k, int x, int y) {
  const uint16_t modelClass = ModelClass();
  int row;
  if (k < kFirstTarget)
    row = DrawDistractorWord(k, WordMask(settings.Mask()), modelClass);
  else if (layout == Layout::PictureToPictures)
    row = kModelRow;
  else
    row = DrawTargetWord(k, modelClass);
  return MakeCard(x, y, row, true);
}

// Letters: four of the chosen groups outside the model's class, then four of its sound.
std::unique_ptr<CLitCyf> CSchemat17::NewObject(const Objects<CLitCyf>&, int k, int x, int y) {
  int code;
  if (k < kFirstTarget) {
    // Every mask has sounds outside the class of one sound, so this ends.
    do {
      code = RandomPhoneme(false);
    } while ((SoundClassBit(code) & kClassMask) == ModelClass());
  } else {
    code = PhonemeOfWord(modelCard->Word().phonemes);
  }
  return MakeLetter(x, y, SymbolName(code), code, true);
}

// Draws rows at random until one fits and its word is not on an earlier card. Callers must first
// have counted enough fitting words, or the loop may not end.
int CSchemat17::DrawDistractorWord(int k, uint16_t wordMask, uint16_t modelClass) const {
  for (;;) {
    int r = random(WordCount);
    const CSlowo& w = WordTable[r];
    if (!FitsDistractor(w, wordMask, modelClass)) continue;
    bool repeated = false;
    for (int i = 0; i < k && !repeated; ++i) repeated = cards[std::size_t(i)]->Word().word == w.word;
    if (!repeated) return r;
  }
}

int CSchemat17::DrawTargetWord(int k, uint16_t modelClass) const {
  for (;;) {
    int r = random(WordCount);
    const CSlowo& w = WordTable[r];
    if (!FitsTarget(w, modelClass)) continue;
    bool repeated = false;
    // Starts at the first target: a distractor row shares no class bit with the model and a target
    // row must, so only earlier targets can clash.
    for (int i = kFirstTarget; i < k && !repeated; ++i)
      repeated = cards[std::size_t(i)]->Word().word == w.word;
    if (!repeated) return r;
  }
}

void CSchemat17::DeleteObjects() {
  cards.clear();
  letters.clear();
  saved.clear();
  modelCard.reset();
  modelLetter.reset();
}

// A card carries its class in the word code, a letter only a sound number, which is translated so
// that both kinds compare alike. Without a model the result is 0.
uint16_t CSchemat17::ModelClass() const {
  if (modelCard) return modelCard->Word().code & kClassMask;
  if (modelLetter) return SoundClassBit(modelLetter->code) & kClassMask;
  return 0;
}

TRect CSchemat17::ObjectRect(int i) const {
  return ForObjects([i](auto& objects) { return objects.at(std::size_t(i))->screenRect; });
}

bool CSchemat17::ObjectTakeable(int i) const {
  return ForObjects([i](auto& objects) { return bool(objects.at(std::size_t(i))->active); });
}

bool CSchemat17::IsRight(int i) const {
  if (i < 0 || i >= ObjectCount()) return false;
  switch (layout) {
    case Layout::PictureToPictures: {
      const CKarta* c = Card(i);
      return c->active && c->Word().word == modelCard->Word().word;
    }
    case Layout::LetterToPictures: {
      const CKarta* c = Card(i);
      return c->active && (c->Word().code & kClassMask) == (SoundClassBit(kModelSound) & kClassMask);
    }
    case Layout::PictureToLetters: {
      const CLitCyf* l = Letter(i);
      return l->active && SoundClassBit(l->code) == ModelClass();
    }
  }
  return false;
}
