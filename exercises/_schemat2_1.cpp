/*
 * Lays out nine cards whose index in one vector decides their part: 0 is the answer, 1 to 4 the
 * row, 5 to 8 the rest of the column. Build makes them in that order, passing each draw the words
 * already on the board, and records gapPlace and answerPlace. TestMove and HitTest return the same
 * index that Choose judges. Choosing card 0 moves it to gapPlace and sets solved, and Restart
 * takes it back to answerPlace.
 */
#include "exercises/_schemat2_1.h"

#include "exercises/_cstat.h"
#include "exercises/_mechanika.h"
#include "exercises/_slowagrupy.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

CSchemat2_1::CSchemat2_1(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         CWybor settings, CExerciseOwner* owner)
    : CSuperSchemat(display, background, scene, vehicle, settings, owner) {
  identifier = "S2_1";
  solved = false;
  try {
    // A failed build leaves neither cards nor a task symbol, and the error still reaches the
    // caller.
    Build();
  } catch (...) {
    cards.clear();
    taskSymbol.reset();
    throw;
  }
}

CSchemat2_1::~CSchemat2_1() { cards.clear(); }

std::unique_ptr<CKarta> CSchemat2_1::MakeCard(int x, int y, int row, bool active) const {
  return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[row], kCardFolder,
                                  owner ? owner->ExerciseParent() : nullptr, true, active);
}

std::vector<AnsiString> CSchemat2_1::WordsOfCards() const {
  std::vector<AnsiString> words;
  for (const auto& c : cards) words.push_back(c->Word().word);
  return words;
}

void CSchemat2_1::Build() {
  const double s = ScreenScale;
  cards.clear();
  BuildTaskSymbol("mysl");
  // The group words are selected through the owner, so a null owner ends the build, although other
  // methods accept one.
  if (!owner) throw CBlad(1, kMissingDataText);
  const CGroupWords words = SelectGroupWords(*owner, settings.Level(), settings.Mask());

  // The answer comes first so that its word counts as taken in the later draws. Its place is not
  // known yet, so it waits at (0, 0) until the column loop moves it.
  auto answer = MakeCard(0, 0, words.Model(), true);
  answer->Visible = true;
  answer->OnClick = [this](TObject* sender) { PlayInstruction(sender); };
  answer->OnDblClick = [this](TObject*) { Restart(); };
  cards.push_back(std::move(answer));

  int x = int(50 * s), y = int(300 * s);
  for (int i = 1; i <= 4; ++i) {
    const int row = words.Member(WordsOfCards());
    cards.push_back(MakeCard(x, y, row, false));
    CKarta::LoadFrames(2);
    x = int(x + cards.back()->Width + 10 * s);
  }
  // x has already moved past the fourth card, so the gap is the fifth place of the row. With scale
  // 1 and cards 100 wide the row stands at 50, 160, 270 and 380, and the gap at 490.
  gapPlace = Point(x, y);

  // Zero is drawn again, which leaves 1 to 5, and adding 4 gives a slot from 5 to 9.
  int p = 0;
  while (p == 0) p = random(6);
  p += 4;
  x = int(650 * s);
  y = int(100 * s);
  // A slot is a position in the column, not a card index, because the answer's slot adds no card.
  // With p = 7, slots 5 and 6 hold cards 5 and 6, slot 7 holds card 0, and slots 8 and 9 hold
  // cards 7 and 8.
  for (int slot = 5; slot <= 9; ++slot) {
    if (slot == p) {
      cards[0]->MoveTo(x, y);
      answerPlace = Point(x, y);
      y = int(y + cards[0]->Height + 10 * s);
    } else {
      const int row = words.Other(WordsOfCards());
      cards.push_back(MakeCard(x, y, row, true));
      CKarta::LoadFrames(2);
      y = int(y + cards.back()->Height + 10 * s);
    }
  }
}

void CSchemat2_1::SetEnabled(bool enabled) {
  for (auto& c : cards) c->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
}

void CSchemat2_1::Show() {
  if (taskSymbol) taskSymbol->Draw();
  // The gap's yellow marking stays drawn; the answer keeps no frame state of its own.
  CKarta* answer = cards[0].get();
  const TPoint at = Point(answer->screenRect.Left, answer->screenRect.Top);
  // The answer card itself paints the marking: it visits the gap, shows the yellow frame there and
  // goes back before the cards are drawn.
  answer->MoveTo(gapPlace.x, gapPlace.y);
  answer->ShowFrame(FrameYellow);
  answer->MoveTo(at.x, at.y);
  answer->frameState = FrameNone;
  for (auto& c : cards) c->Draw();
}

void CSchemat2_1::Hint() {
  if (solved) return;
  cards[0]->ShowFrame(FrameBlue);
  stat->SetLastHints(stat->LastHints() + 1);
  RepaintGameScreen();
}

bool CSchemat2_1::Choose(int index, bool) {
  if (index < 0 || index >= int(cards.size())) return false;
  CKarta* c = cards[std::size_t(index)].get();
  // Once solved nothing is judged, nor is a card that cannot be taken.
  if (solved || !c->active) return false;
  if (index != 0) {
    PlayReactionSound(false);
    stat->SetLastErrors(stat->LastErrors() + 1);
    c->ShowFrame(FrameRed);
    vehicle->Draw();
    return false;
  }
  PlayReactionSound(true);
  stat->SetLastRight(stat->LastRight() + 1);
  c->ShowFrame(FrameGreen);
  c->active = false;
  // Read before MoveTo changes it, since CrossFade needs both the place left and the place
  // reached.
  const TRect from = c->frameRect;
  c->MoveTo(gapPlace.x, gapPlace.y);
  CrossFade(from, c->frameRect, [c] { c->Draw(); });
  vehicle->Draw();
  // The solving move is rewarded twice, so one right choice adds 2 to the count.
  PlayReactionSound(true);
  stat->SetLastRight(stat->LastRight() + 1);
  solved = true;
  if (owner) owner->DrawScore();
  vehicle->Nod(5);
  return true;
}

void CSchemat2_1::Restart() {
  for (auto& c : cards) c->HideFrame();
  if (owner) owner->StopForwardTimer();
  CKarta* answer = cards[0].get();
  // The background must cover the answer's present place before MoveTo, because frameRect names
  // the new place afterwards.
  for (TCanvas* c : {display, scene})
    if (c && background) c->CopyRect(answer->frameRect, background, answer->frameRect);
  answer->MoveTo(answerPlace.x, answerPlace.y);
  answer->active = true;
  // NextTry is given the result of the try that ends here, so solved may be cleared only after it.
  stat->NextTry(solved);
  solved = false;
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

TPoint CSchemat2_1::StartPosition(CLudek*) {
  // Card 8 is the last one made. It stands in the bottom slot, or in the one above if the answer
  // drew slot 9.
  const CKarta* last = cards[8].get();
  return Point(int(last->screenRect.Left + last->Width + 20 * ScreenScale), last->screenRect.Top);
}

TestMoveResult CSchemat2_1::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const CKarta* c = cards[i].get();
      if (!c->Visible || !vehicle->HitsRect(c->screenRect)) continue;
      return TestMoveResult{int(i), c->active ? 1 : -1};
    }
    return TestMoveResult{};
  });
}

HitTestResult CSchemat2_1::HitTest() {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CKarta* c = cards[i].get();
    if (c->active && c->Visible && vehicle->NearRect(c->screenRect)) return {int(i), true};
  }
  return {};
}
