/*
 * Builds and runs a board on which four of eight objects match a model and have to be brought to
 * the road. The constructor picks a layout by level, and each layout fills either the cards or the
 * letters, so the methods tell layouts apart by which array is empty and which model pointer is
 * set. Choose asks IsRight, moves a right object to the road and counts it in found; Restart puts
 * the objects back on the corners that SavePlaces stored. The next free road place lives in roadX
 * and roadY, set by DrawRoad and moved on by Choose.
 */
#include "exercises/_schemat17.h"

#include <set>
#include <string>

#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace {

const char* const kCardFolder = "Data//Res//Kar//Nor//";
constexpr int kModelRow = 5;     // "gruszka"
constexpr int kModelSound = 13;  // sz
// Keeps the twelve class bits of a word code and drops the upper four, so that two classes can be
// compared directly.
constexpr uint16_t kClassMask = 0x0FFF;

const PlacementRule& Placement() {
  static const PlacementRule rule = [] {
    PlacementRule r;
    r.margin = 100;
    r.factorBefore = 1.3;
    r.factorAfter = 1.3;
    r.testedDraws = 1000;
    return r;
  }();
  return rule;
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
    : CSuperSchemat(display, background, scene, vehicle, settings, owner) {
  // The second function undoes what BuildAttempt created, so that another attempt starts from
  // nothing. The task symbol is not covered by DeleteObjects and has to be dropped separately.
  BuildWithRebuild([this] { BuildAttempt(); },
                   [this] {
                     DeleteObjects();
                     taskSymbol.reset();
                   });
}

// Defined here because the header only forward-declares CKarta and CLitCyf, and unique_ptr cannot
// delete an incomplete type.
CSchemat17::~CSchemat17() { DeleteObjects(); }

TWinControl* CSchemat17::Parent() const { return owner ? owner->ExerciseParent() : nullptr; }

void CSchemat17::BuildAttempt() {
  // Lets the next DrawRoad set the road place anew.
  roadFix = true;
  // Must come before the layouts, which put the model 15 scaled pixels inside this symbol's
  // corner.
  BuildTaskSymbol("mysl");

  level = settings.Level();
  // A model left from an earlier attempt would still decide ModelClass and take up room in
  // RandomPlace.
  modelLetter.reset();
  modelCard.reset();
  if (level == 1) {
    identifier = "S171";
    BuildPictureToPictures();
  } else if (level == 2) {
    // random(3) gives 0 to 2 and a 0 is drawn again, which leaves 1 and 2 equally likely; v = 2
    // gives "S1722".
    int v = 0;
    while (v == 0) v = random(3);
    identifier = AnsiString("S172") + IntToStr(v);
    if (v == 1)
      BuildLetterToPictures();
    else
      BuildPictureToLetters();
  } else {
    // No layout for this level: an exercise without a model and objects could not be played.
    throw CBlad(1, kMissingDataText);
  }
}

template <class T>
void CSchemat17::HookModel(T& model) {
  // The model starts hidden, and Begin starts its fade-in. The handlers keep a plain pointer to
  // this exercise, which owns the model and outlives it.
  model.Visible = false;
  model.OnClick = [this](TObject* sender) { PlayInstruction(sender); };
  model.OnDblClick = [this](TObject*) { Restart(); };
}

std::unique_ptr<CKarta> CSchemat17::MakeCard(int x, int y, int row, bool active) const {
  return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[row], kCardFolder,
                                  Parent(), true, active);
}

std::unique_ptr<CLitCyf> CSchemat17::MakeLetter(int x, int y, AnsiString name, int code,
                                                bool active) const {
  return std::make_unique<CLitCyf>(x, y, display, background, scene, name, code, active, true,
                                   Parent());
}

// The model card and its eight cards.
void CSchemat17::BuildPictureToPictures() {
  const double s = ScreenScale;
  found = 0;
  cards.clear();
  cardPlaces.clear();
  const uint16_t wordMask = WordMask(settings.Mask());
  // Made before the loop because ModelClass reads its word and RandomPlace keeps clear of its
  // rectangle.
  modelCard = MakeCard(int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s), kModelRow,
                       true);
  HookModel(*modelCard);
  const uint16_t modelClass = ModelClass();
  // Words that the draw below would never find: fail instead of drawing forever.
  if (DifferentWords([&](const CSlowo& w) { return FitsDistractor(w, wordMask, modelClass); }) <
      std::size_t(kFirstTarget))
    throw CBlad(1, kMissingDataText);
  for (int k = 0; k < kObjects; ++k) {
    // Place and word are both drawn before card k is added, since each looks back at cards 0 to k
    // - 1.
    TPoint p = RandomPlace(k);
    int row = k < kFirstTarget ? DrawDistractorWord(k, wordMask, modelClass) : kModelRow;
    cards.push_back(MakeCard(p.x, p.y, row, true));
    CKarta::LoadFrames(k < kFirstTarget ? 0 : 2);
  }
  SavePlaces();
}

// The red letter "sz" and eight cards: four without its class, four different words with it.
void CSchemat17::BuildLetterToPictures() {
  const double s = ScreenScale;
  found = 0;
  cards.clear();
  cardPlaces.clear();
  const uint16_t wordMask = WordMask(settings.Mask());
  // Only the picture name differs from a normal letter; the code stays 13, from which ModelClass
  // gets 0x1.
  modelLetter = MakeLetter(int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s),
                           SymbolName(kModelSound) + "_red", kModelSound, false);
  HookModel(*modelLetter);
  const uint16_t modelClass = ModelClass();
  // Both draws refuse repeats, so each needs four different words. With only three target words,
  // the draw for k = 7 would never end.
  if (DifferentWords([&](const CSlowo& w) { return FitsDistractor(w, wordMask, modelClass); }) <
          std::size_t(kFirstTarget) ||
      DifferentWords([&](const CSlowo& w) { return FitsTarget(w, modelClass); }) <
          std::size_t(kObjects - kFirstTarget))
    throw CBlad(1, kMissingDataText);
  for (int k = 0; k < kObjects; ++k) {
    TPoint p = RandomPlace(k);
    int row = k < kFirstTarget ? DrawDistractorWord(k, wordMask, modelClass)
                               : DrawTargetWord(k, modelClass);
    cards.push_back(MakeCard(p.x, p.y, row, true));
    CKarta::LoadFrames(k < kFirstTarget ? 0 : 2);
  }
  SavePlaces();
}

// The model card and eight letters: four of the chosen groups outside its class, four of its
// sound.
void CSchemat17::BuildPictureToLetters() {
  const double s = ScreenScale;
  found = 0;
  letters.clear();
  letterPlaces.clear();
  modelCard = MakeCard(int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s), kModelRow,
                       false);
  HookModel(*modelCard);
  const uint16_t modelClass = ModelClass();
  for (int k = 0; k < kObjects; ++k) {
    TPoint p = RandomPlace(k);
    int code;
    if (k < kFirstTarget) {
      // Every mask has sounds outside the class of one sound, so this ends.
      do {
        // Only the class is tested, so the same letter may come up more than once, unlike the
        // distractor words of the card layouts.
        code = RandomPhoneme(false);
      } while ((SoundClassBit(code) & kClassMask) == modelClass);
    } else {
      // The targets share one code, read from the model's word, so they stay right if the model
      // row changes.
      code = PhonemeOfWord(modelCard->Word().phonemes);
    }
    letters.push_back(MakeLetter(p.x, p.y, SymbolName(code), code, true));
    CLitCyf::LoadFrames(k < kFirstTarget ? 0 : 2);
  }
  SavePlaces();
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

// Keeps the corners under the same index as the objects; the list of the unused array stays empty.
// It has to run before any object is moved to the road, or Restart would bring objects back to the
// wrong place.
void CSchemat17::SavePlaces() {
  cardPlaces.clear();
  for (auto& c : cards) cardPlaces.push_back({c->screenRect.Left, c->screenRect.Top});
  letterPlaces.clear();
  for (auto& l : letters) letterPlaces.push_back({l->screenRect.Left, l->screenRect.Top});
}

TPoint CSchemat17::RandomPlace(int k) const {
  std::vector<TRect> earlier;
  // One slot more than k, for the model.
  earlier.reserve(std::size_t(k) + 1);
  if (modelCard) earlier.push_back(modelCard->screenRect);
  if (modelLetter) earlier.push_back(modelLetter->screenRect);
  for (int i = 0; i < k; ++i) earlier.push_back(ObjectRect(i));
  // The leading :: reaches the free function; without it the name would find this method.
  return ::RandomPlace(playArea, *vehicle, earlier, Placement());
}

void CSchemat17::DeleteObjects() {
  cards.clear();
  letters.clear();
  cardPlaces.clear();
  letterPlaces.clear();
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

// An index outside the filled array throws, because Card and Letter use at().
TRect CSchemat17::ObjectRect(int i) const {
  return cards.empty() ? Letter(i)->screenRect : Card(i)->screenRect;
}

bool CSchemat17::ObjectTakeable(int i) const {
  return cards.empty() ? Letter(i)->active : Card(i)->active;
}

const Pozycja& CSchemat17::SavedPlace(int i) const {
  return cards.empty() ? letterPlaces.at(std::size_t(i)) : cardPlaces.at(std::size_t(i));
}

// An object already on the road is inactive and therefore not right again, which keeps it from
// being counted twice in found.
bool CSchemat17::IsRight(int i) const {
  if (i < 0 || i >= ObjectCount()) return false;
  if (modelCard && !cards.empty()) {  // S171
    const CKarta* c = Card(i);
    return c->active && c->Word().word == modelCard->Word().word;
  }
  if (modelCard && !letters.empty()) {  // S1722
    const CLitCyf* l = Letter(i);
    return l->active && SoundClassBit(l->code) == ModelClass();
  }
  if (modelLetter && !cards.empty()) {  // S1721
    const CKarta* c = Card(i);
    return c->active && (c->Word().code & kClassMask) == (SoundClassBit(kModelSound) & kClassMask);
  }
  return false;
}

void CSchemat17::SetEnabled(bool enabled) {
  for (auto& c : cards) c->Enabled = enabled;
  for (auto& l : letters) l->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
  if (modelCard) modelCard->Enabled = enabled;
  if (modelLetter) modelLetter->Enabled = enabled;
}

void CSchemat17::Restart() {
  if (owner) owner->StopForwardTimer();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    CLitCyf* l = letters[i].get();
    l->active = true;
    l->HideFrame();
    // Erase comes before MoveTo so that it works on the place the object is leaving.
    l->Erase();
    l->MoveTo(letterPlaces[i].x, letterPlaces[i].y);
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    CKarta* c = cards[i].get();
    c->active = true;
    c->HideFrame();
    c->Erase();
    c->MoveTo(cardPlaces[i].x, cardPlaces[i].y);
  }
  found = 0;
  // Must run before solved is cleared, as it passes on how the last try ended.
  stat->NextTry(solved);
  solved = false;
  // Without this DrawRoad would keep the old road place, and the next right object would land
  // behind those of the last try.
  roadFix = true;
  DrawRoad();
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

void CSchemat17::Show() {
  // The symbol is drawn first because the model lies on top of it.
  if (taskSymbol) taskSymbol->Draw();
  for (auto& c : cards) c->Draw();
  for (auto& l : letters) l->Draw();
  if (modelCard) modelCard->Draw();
  if (modelLetter) modelLetter->Draw();
}

void CSchemat17::DrawRoad() {
  const double s = ScreenScale;
  // Eight objects give four middle pieces, as many as there are targets; the empty array adds 0.
  const int middles = int(cards.size()) / 2 + int(letters.size()) / 2;
  DrawRoadPieces(display, scene, int(300 * s), std::nullopt, middles, [&](int x, int y) {
    // Only the first piece reported after roadFix was set fixes the place. Later redraws leave
    // roadX where Choose has moved it.
    if (!roadFix) return;
    roadX = int(x + 5 * s);
    roadY = int(y + 15 * s);
    roadFix = false;
  });
}

void CSchemat17::Begin() {
  if (modelCard)
    SetFadeWorker(modelCard->StartFadeIn());
  else if (modelLetter)
    SetFadeWorker(modelLetter->StartFadeIn());
}

void CSchemat17::Hint() {
  if (solved) return;
  // Indices 0 to 3 are distractors. The search frames the first target that is still off the road
  // and stops there.
  for (int i = kFirstTarget; i < ObjectCount(); ++i) {
    if (!IsRight(i)) continue;
    if (cards.empty())
      Letter(i)->ShowFrame(FrameBlue);
    else
      Card(i)->ShowFrame(FrameBlue);
    break;
  }
  stat->IncHints();
  RepaintGameScreen();
}

// Gives the index of the first visible object hit, with 1 if it can still be taken and -1 if it is
// already on the road: card 5 on the road gives {5, -1}. Touching nothing gives the default
// result.
TestMoveResult CSchemat17::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const CKarta* c = cards[i].get();
      if (c->Visible && vehicle->HitsRect(c->screenRect)) return TestMoveResult{int(i), c->active ? 1 : -1};
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const CLitCyf* l = letters[i].get();
      if (l->Visible && vehicle->HitsRect(l->screenRect)) return TestMoveResult{int(i), l->active ? 1 : -1};
    }
    return TestMoveResult{};
  });
}

// Looks for an object near the vehicle and skips inactive ones, so nothing on the road is offered
// again. Where two are near, the lower index wins.
HitTestResult CSchemat17::HitTest() {
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i]->active && vehicle->NearRect(cards[i]->screenRect)) return {int(i), true};
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (letters[i]->active && vehicle->NearRect(letters[i]->screenRect)) return {int(i), true};
  return {};
}

namespace {

// A right object onto the road, without a frame; the green frame first where `green`.
template <class T>
void ToRoad(CSuperSchemat& exercise, CLudek* vehicle, T& o, bool green, int& roadX, int roadY) {
  if (green) o.ShowFrame(FrameGreen);
  vehicle->Draw();
  o.HideFrame();
  // Must be read before MoveTo changes screenRect, as CrossFade needs both the old and the new
  // rectangle.
  TRect from = o.screenRect;
  o.MoveTo(roadX, roadY);
  TRect to = o.screenRect;
  exercise.CrossFade(from, to);
  vehicle->Draw();
  // From here on IsRight and HitTest pass this object over.
  o.active = false;
  // Changes the exercise's own roadX through the reference: at scale 1, an object 80 wide placed
  // at 300 leaves 390 for the next.
  roadX = int(roadX + o.Width + 10 * ScreenScale);
}

}  // namespace

// Ignores the second argument and decides by IsRight. The result is true only for the choice that
// completes the board.
bool CSchemat17::Choose(int index, bool) {
  if (index < 0 || index >= ObjectCount()) return false;
  if (IsRight(index)) {
    PlayReactionSound(true);
    stat->IncRight();
    // Letters get a green frame first, and so do cards when the model is a letter; in S171
    // modelLetter is null and the card moves without one.
    if (cards.empty())
      ToRoad(*this, vehicle, *Letter(index), true, roadX, roadY);
    else
      ToRoad(*this, vehicle, *Card(index), modelLetter != nullptr, roadX, roadY);
    ++found;
  } else {
    // Once the board is solved, a wrong object brings no sound, no error count and no red frame.
    if (solved) return false;
    PlayReactionSound(false);
    stat->IncErrors();
    if (cards.empty())
      Letter(index)->ShowFrame(FrameRed);
    else
      Card(index)->ShowFrame(FrameRed);
    vehicle->Draw();
    return false;
  }
  // The test of solved lets the score and the nod happen once per try.
  if (!solved && found >= kNeeded) {
    solved = true;
    if (owner) owner->DrawScore();
    vehicle->Nod(5);
    return true;
  }
  return false;
}

// The model's rectangle is passed along with those of the objects, so the start rule takes it into
// account as well.
TPoint CSchemat17::StartPosition(CLudek* v) {
  std::vector<TRect> rects;
  if (!cards.empty())
    for (auto& c : cards) rects.push_back(c->screenRect);
  else
    for (auto& l : letters) rects.push_back(l->screenRect);
  if (modelCard)
    rects.push_back(modelCard->screenRect);
  else if (modelLetter)
    rects.push_back(modelLetter->screenRect);
  StartRule rule;
  rule.scaledVehicle = false;
  return RandomStart(playArea, *v, rects, rule);
}
