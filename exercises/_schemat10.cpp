/*
 * Builds a word-spelling board and runs it. The letters are stored in word order, so an index is
 * also a position in the word, while next counts the slots from 1. The card is built first,
 * because its height bounds the letters; DrawRoad then replaces that bound with the real slot
 * line, so it has to run before Show draws the slots or Choose moves a letter. Choose fills the
 * slots from left to right and returns true only for the letter that completes the word.
 */
#include "exercises/_schemat10.h"

#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_literkicyferki.h"

namespace {

constexpr int kWordRow = 5;       // "gruszka"
constexpr int kOtherLevelRow = 3;  // the word at levels other than IV

}  // namespace

CSchemat10::CSchemat10(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                       CWybor settings, CExerciseOwner* owner)
    : CSuperSchemat(display, background, scene, vehicle, settings, owner) {
  // The task symbol is dropped here separately, since DeleteAll removes only the letters, their
  // places and the card.
  BuildWithRebuild([this] { BuildAttempt(); },
                   [this] {
                     DeleteAll();
                     taskSymbol.reset();
                   });
}

CSchemat10::~CSchemat10() { DeleteAll(); }

void CSchemat10::DeleteAll() {
  letters.clear();
  saved.clear();
  card.reset();
}

void CSchemat10::BuildAttempt() {
  const double s = ScreenScale;
  DeleteAll();
  BuildTaskSymbol("sluch");
  identifier = "S10";
  card = BuildPictureCard(settings.Level() == 8 ? kWordRow : kOtherLevelRow);
  // A provisional line for RandomPlace. At scale 1, a screen 768 high and a card 200 high give
  // 558, and the letters then stay above y = 458.
  slotLine = int(ScreenHeight - card->Height - 10 * s);
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  for (const AnsiString& name : LetterTileNames(card->Word().phonemes)) {
    // Taken before the push, so k is the number of letters already placed and RandomPlace may read
    // indices 0 to k − 1.
    const int k = int(letters.size());
    TPoint p = RandomPlace(k);
    saved.push_back({p.x, p.y});
    letters.push_back(std::make_unique<CLitCyf>(p.x, p.y, display, background, scene, name, k + 1,
                                                true, true, parent));
    CLitCyf::LoadFrames(2);
  }
  const int n = int(letters.size());
  // Fixed for the life of the board: the road, the green slots and every new try start from this
  // value.
  firstSlotX = int(512 * s - n * (card->Width + 10) / 2.0);
  roadX = firstSlotX;
  next = 1;
}

TPoint CSchemat10::RandomPlace(int k) const {
  const double s = ScreenScale;
  PlacementRule rule;
  rule.margin = 100;
  rule.factorBefore = 1.3;
  rule.factorAfter = 1.3;
  const double bound = slotLine - 100 * s;
  const TRect c = card->screenRect;
  int w = 0, h = 0;
  // The tile for k does not exist until its place is known, so the size of the one before it is
  // used against the card.
  if (k > 0) {
    w = letters[std::size_t(k - 1)]->Width;
    h = letters[std::size_t(k - 1)]->Height;
  }
  // Points refused here still count towards the draw limit, so a tight board ends in code 3 and a
  // rebuild.
  rule.accept = [=](double x, double y) {
    if (!(y < bound)) return false;
    // From the second letter on, off the picture card.
    if (k > 0 && c.Left - w - 1 < x && x < c.Right + 1 && c.Top - h - 1 < y && y < c.Bottom + 1)
      return false;
    return true;
  };
  std::vector<TRect> earlier;
  for (int j = 0; j < k; ++j) earlier.push_back(letters[std::size_t(j)]->screenRect);
  // The leading :: is needed because the member of the same name hides the shared function.
  return ::RandomPlace(playArea, *vehicle, earlier, rule);
}

bool CSchemat10::IsRight(int i) const {
  if (solved || i < 0 || i >= LetterCount() || next < 1 || next > LetterCount()) return false;
  const CLitCyf* l = Letter(i);
  // Compared by name, not by index, so equal letters can stand in for each other. If slots 2 and 5
  // need the same letter, the tile at index 4 may fill slot 2, and the one at index 1 stays active
  // for slot 5.
  return l->active && l->Name() == Letter(next - 1)->Name();
}

void CSchemat10::SetEnabled(bool enabled) {
  for (auto& l : letters) l->Enabled = enabled;
  if (card) card->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
}

void CSchemat10::DrawRoad() {
  const double s = ScreenScale;
  RoadLayout layout;
  layout.leftEndRight = firstSlotX - 5 * s;
  layout.middles = int(letters.size());
  // From here on slotLine is the top of the letters on the road, no longer the building bound.
  layout.afterLeftEnd = [&](int, int y) { slotLine = int(y + 15 * s); };
  road = DrawRoadPieces(display, scene, layout);
}

void CSchemat10::Show() {
  const double s = ScreenScale;
  if (!solved) {
    // The slots: each a green frame where letter i's frame lies when it stands there.
    int x = firstSlotX;
    // Each letter serves as a stamp for its own slot, so its place and frame state are saved first
    // and put back afterwards. The step equals the one in Choose, which keeps the frames and the
    // arriving letters in line: from 267 with tiles 50 wide at scale 1, the slots stand at 267,
    // 327 and 387.
    for (auto& l : letters) {
      const TRect place = l->screenRect;
      const int16_t state = l->frameState;
      l->MoveTo(x, slotLine);
      l->ShowFrame(FrameGreen);
      l->MoveTo(place.Left, place.Top);
      l->frameState = state;
      x = int(x + l->Width + 10 * s);
    }
  }
  for (auto& l : letters) l->Draw();
  if (taskSymbol) taskSymbol->Draw();
  if (card) card->Draw();
}

void CSchemat10::Begin() {
  if (card) SetFadeWorker(card->StartFadeIn());
}

void CSchemat10::Hint() {
  if (solved) return;
  // The letter of the next slot, or a twin of it that is still on the board.
  if (next >= 1 && next <= LetterCount()) {
    CLitCyf* hinted = Letter(next - 1);
    if (!hinted->active)
      for (auto& l : letters)
        if (l->active && l->Name() == hinted->Name()) {
          hinted = l.get();
          break;
        }
    if (hinted->active) hinted->ShowFrame(FrameBlue);
  }
  RepaintGameScreen();
  // Counted even when no letter could be framed.
  stat->IncHints();
}

TestMoveResult CSchemat10::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    // The card is tested first and blocks like a letter already on the road, but with index −1
    // because it is no letter.
    if (VehicleOnCard(card.get())) return TestMoveResult{-1, -1};
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const CLitCyf* l = letters[i].get();
      if (l->Visible && vehicle->HitsRect(l->screenRect)) return TestMoveResult{int(i), l->active ? 1 : -1};
    }
    return TestMoveResult{};
  });
}

HitTestResult CSchemat10::HitTest() {
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (letters[i]->active && letters[i]->Visible && vehicle->NearRect(letters[i]->screenRect))
      return {int(i), true};
  return {};
}

bool CSchemat10::Choose(int index, bool) {
  if (index < 0 || index >= LetterCount()) return false;
  CLitCyf* letter = Letter(index);
  if (IsRight(index)) {
    const double s = ScreenScale;
    PlayReactionSound(true);
    stat->IncRight();
    // Clears red and blue frames left by earlier mistakes and hints, on all letters, before the
    // green one is shown.
    for (auto& l : letters) l->HideFrame();
    letter->active = false;
    letter->ShowFrame(FrameGreen);
    // Copied before the move, since the fade needs the old rectangle as well as the new one.
    const TRect from = letter->frameRect;
    letter->MoveTo(roadX, slotLine);
    CrossFade(from, letter->frameRect, [letter] { letter->Draw(); });
    vehicle->Draw();
    roadX = int(roadX + letter->Width + 10 * s);
    ++next;
    // next is now one past the filled slot: with 7 letters it reaches 8 after the last.
    if (next > LetterCount()) {
      solved = true;
      if (owner) owner->DrawScore();
      vehicle->Nod(5);
      return true;
    }
    return false;
  }
  // Once the word is complete, further choices cost no errors and make no sound.
  if (!solved) {
    PlayReactionSound(false);
    stat->IncErrors();
    letter->ShowFrame(FrameRed);
    vehicle->Draw();
  }
  return false;
}

void CSchemat10::Restart() {
  if (owner) owner->StopForwardTimer();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    CLitCyf* l = letters[i].get();
    l->active = true;
    l->HideFrame();
    // Out of its slot before it moves, so nothing of it stays behind.
    l->Erase();
    l->MoveTo(saved[i].x, saved[i].y);
  }
  // Has to come before solved is cleared, as it passes on how the finished try ended.
  stat->NextTry(solved);
  solved = false;
  roadX = firstSlotX;
  next = 1;
  DrawRoad();
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

// Uses the rectangles as they are now, so letters must already be back in their places when a new
// try asks for a start point.
TPoint CSchemat10::StartPosition(CLudek* v) {
  std::vector<TRect> rects;
  if (card) rects.push_back(card->screenRect);
  for (auto& l : letters) rects.push_back(l->screenRect);
  StartRule rule;
  rule.scaledVehicle = false;
  rule.clearance = StartRule::Gap;
  return RandomStart(playArea, *v, rects, rule);
}
