/*
 * Spells a word in road tiles with one gap and scatters sound tiles, of which choices[0] is the
 * right one. BuildAttempt fills row, choices and built, where built holds the place of the choice
 * with the same index. A right choice parks the tile in held and puts redCopy into choices[0], and
 * Restart reverses that exchange. DrawRoad sets the final places of the row tiles and of the gap,
 * so Restart calls it before Show.
 */
#include "exercises/_schemat9.h"

#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_literkicyferki.h"

namespace {

constexpr int kWordRow = 5;  // "gruszka"
// Draws of a wrong sound before the build gives up.
constexpr int kSoundDraws = 10000;

}  // namespace

CSchemat9::CSchemat9(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     CWybor settings, CExerciseOwner* owner)
    : CSuperSchemat(display, background, scene, vehicle, settings, owner) {
  identifier = "S9";
  // The number of choices is defined for levels III and IV only.
  if (settings.Level() != 4 && settings.Level() != 8) throw CBlad(1, kMissingDataText);
  BuildWithRebuild([this] { BuildAttempt(); },
                   [this] {
                     // DeleteAll leaves the task symbol alone, so it is removed separately.
                     DeleteAll();
                     taskSymbol.reset();
                   });
}

CSchemat9::~CSchemat9() { DeleteAll(); }

void CSchemat9::DeleteAll() {
  held.reset();
  redCopy.reset();
  choices.clear();
  row.clear();
  built.clear();
  card.reset();
  gapIndex = -1;
}

std::unique_ptr<CLitCyf> CSchemat9::MakeTile(int x, int y, const AnsiString& name, int code,
                                             bool takeable) const {
  return std::make_unique<CLitCyf>(x, y, display, background, scene, name, code, takeable, true,
                                   owner ? owner->ExerciseParent() : nullptr);
}

int CSchemat9::FixedWrongSound(int mask, int k, int c) {
  // The shifts are multiples of four, which keeps a sound's position within its block of four.
  // With mask 3 and right sound 6, choice 1 gets 10 and choice 2 gets 2, while choice 3 gets 0 and
  // is drawn. Sound 17 stands outside these blocks and has values of its own.
  auto in = [c](int lo, int hi) { return c >= lo && c <= hi; };
  switch (mask) {
    case 1:
      if (k == 1) return c <= 4 ? c + 4 : c - 4;
      return 0;
    case 3:
      if (k == 1) return c <= 8 ? c + 4 : c - 4;
      if (k == 2) return c <= 4 ? c + 8 : in(5, 8) ? c - 4 : c - 8;
      return 0;
    case 5:
      if (k == 1) return c <= 4 ? c + 4 : in(5, 8) ? c + 8 : in(13, 16) ? c - 12 : c == 17 ? 2 : 0;
      if (k == 2) return c <= 4 ? c + 12 : in(5, 8) ? c - 4 : in(13, 16) ? c - 8 : c == 17 ? 6 : 0;
      return 0;
    case 6:
      if (k == 1) return in(9, 12) ? c + 4 : in(13, 16) ? c - 4 : c == 17 ? 14 : 0;
      return 0;
    case 7:
      if (k == 1) return c <= 12 ? c + 4 : in(13, 16) ? c - 4 : 10;
      if (k == 2) return c <= 8 ? c + 8 : in(9, 12) ? c - 4 : in(13, 16) ? c - 8 : 2;
      if (k == 3)
        return c <= 4 ? c + 12 : in(5, 8) ? c - 4 : in(9, 12) ? c - 8 : in(13, 16) ? c - 12 : 6;
      return 0;
    default:
      return 0;
  }
}

int CSchemat9::WrongSound(int k) const {
  const int mask = settings.Mask();
  auto refused = [&](int sound) {
    if (sound == rightSound) return true;
    // With mask 2 the fourth wrong sound may repeat an earlier wrong one; the right sound stays
    // barred.
    if (mask == 2 && k == 4) return false;
    for (int i = 0; i < k; ++i)
      if (choices[std::size_t(i)]->code == sound) return true;
    return false;
  };
  // A fixed sound that is refused, or a cell the table leaves open, is drawn instead.
  const int fixed = FixedWrongSound(mask, k, rightSound);
  // With mask 7 and right sound 2 the choices 1 to 3 get 6, 10 and 14. Choice 4 has no table
  // entry, so its sound is drawn below.
  if (fixed >= 1 && fixed <= 17 && !refused(fixed)) return fixed;
  // The limit keeps the build from looping forever when no draw is acceptable.
  for (int n = 0; n < kSoundDraws; ++n) {
    const int sound = RandomPhoneme(true);
    if (!refused(sound)) return sound;
  }
  throw CBlad(1, kMissingDataText);
}

void CSchemat9::BuildAttempt() {
  const double s = ScreenScale;
  DeleteAll();
  BuildTaskSymbol("sluch");
  const int count = settings.Level() == 8 ? 5 : 3;
  card = BuildPictureCard(kWordRow);
  const AnsiString segmentation = card->Word().phonemes;
  const int n = card->Word().word.CodePointCount();
  // No row tile exists yet, so the card's width serves as the measure. The division is whole:
  // seven letters give 3, so the row starts three card widths left of 512 x scale.
  rowX = int(512 * s - ((n - 1) / 2) * card->Width);
  rowLine = int(ScreenHeight - card->Height - 10 * s);

  for (const WordUnit& unit : WordUnits(segmentation)) {
    if (unit.marked) {
      gapPlace = Point(rowX, rowLine);
      rightSound = PhonemeOfWord(segmentation);
      const AnsiString name = SymbolName(rightSound);
      // The marked sound gets two tiles. This one is moved to a random place later, while the one
      // in row stays hidden and keeps the gap's position in the word.
      choices.push_back(MakeTile(rowX, rowLine, name, rightSound, true));
      CLitCyf::LoadFrames(2);
      gapIndex = int(row.size());
      row.push_back(MakeTile(rowX, rowLine, name, rightSound, true));
      CLitCyf::LoadFrames(2);
      row.back()->Visible = false;
    } else {
      row.push_back(MakeTile(rowX, rowLine, LetterToken(unit.text), -1, false));
      CLitCyf::LoadFrames(0);
      row.back()->frameState = FrameGreen;
    }
    rowX = int(rowX + row[0]->Width + 10 * s);
  }
  if (choices.empty()) throw CBlad(1, kMissingDataText);  // a word without its sound marked

  TPoint p = RandomPlace(0);
  choices[0]->MoveTo(p.x, p.y);
  built.push_back({p.x, p.y});
  for (int k = 1; k < count; ++k) {
    // WrongSound reads the codes and RandomPlace the rectangles of choices 0 to k - 1, so each
    // tile must be in the vector before the next is drawn.
    const int sound = WrongSound(k);
    p = RandomPlace(k);
    choices.push_back(MakeTile(p.x, p.y, SymbolName(sound), sound, true));
    CLitCyf::LoadFrames(0);
    built.push_back({p.x, p.y});
  }
  // The copy is part of the board: a picture that cannot be loaded fails the build, not the
  // right choice.
  redCopy = MakeTile(0, 0, choices[0]->Name() + "_red", rightSound, false);
  CLitCyf::LoadFrames(2);
  redCopy->Visible = false;
  redCopy->frameState = FrameNone;
  roadStart = row[0]->screenRect.Left - card->Width / 2;
}

TPoint CSchemat9::RandomPlace(int k) const {
  const double s = ScreenScale;
  PlacementRule rule;
  rule.margin = 100;
  rule.factorBefore = 1.3;
  rule.factorAfter = 1.3;
  const double line = rowLine;
  const TRect c = card->screenRect;
  const int cw = c.Width(), ch = c.Height();
  rule.accept = [=](double x, double y) {
    if (!(y - 100 * s < line)) return false;
    // Well away from the picture card.
    if (c.Left - 2 * cw - 1 < x && x < c.Right + cw + 1 && c.Top - 2 * ch - 1 < y &&
        y < c.Bottom + ch + 1)
      return false;
    return true;
  };
  std::vector<TRect> earlier;
  for (int j = 0; j < k; ++j) earlier.push_back(choices[std::size_t(j)]->screenRect);
  // The hidden tile is included, so no choice is put on the gap.
  for (auto& t : row) earlier.push_back(t->screenRect);
  // The leading colons are needed because the member of the same name hides the free function.
  return ::RandomPlace(playArea, *vehicle, earlier, rule);
}

void CSchemat9::SetEnabled(bool enabled) {
  for (auto& t : choices) t->Enabled = enabled;
  for (auto& t : row) t->Enabled = enabled;
  if (card) card->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
}

void CSchemat9::DrawRoad() {
  const double s = ScreenScale;
  RoadLayout layout;
  layout.left = roadStart;
  layout.middles = int(row.size());
  // Every drawing of the road moves the row tiles onto its pieces. gapPlace follows the hidden
  // tile, so the value from BuildAttempt holds only until the first drawing.
  layout.eachMiddle = [&](int k, int x, int y) {
    const int tx = int(x + 5 * s), ty = int(y + 15 * s);
    row[std::size_t(k)]->MoveTo(tx, ty);
    if (k == gapIndex) gapPlace = Point(tx, ty);
  };
  road = DrawRoadPieces(display, scene, layout);
}

void CSchemat9::Show() {
  for (auto& t : choices) t->Draw();
  for (std::size_t i = 0; i < row.size(); ++i) {
    CLitCyf* t = row[i].get();
    if (t->Visible) {
      t->Draw();
    } else if (int(i) == gapIndex && !held) {
      // Only the empty yellow frame of the gap, while nothing stands in it.
      t->ShowFrame(FrameYellow);
    }
  }
  if (taskSymbol) taskSymbol->Draw();
  if (card) card->Draw();
}

void CSchemat9::Begin() {
  if (card) SetFadeWorker(card->StartFadeIn());
}

void CSchemat9::Hint() {
  if (solved) return;
  if (!choices.empty()) choices[0]->ShowFrame(FrameBlue);
  stat->IncHints();
  RepaintGameScreen();
}

TestMoveResult CSchemat9::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    // The picture card is tested first and blocks without naming a tile, hence the index -1.
    if (VehicleOnCard(card.get())) return TestMoveResult{-1, -1};
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const CLitCyf* t = choices[i].get();
      if (t->Visible && vehicle->HitsRect(t->screenRect)) return TestMoveResult{int(i), t->active ? 1 : -1};
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      const CLitCyf* t = row[i].get();
      // This index counts row tiles, not choices, and the -1 marks the tile as one that cannot be
      // taken.
      if (t->Visible && vehicle->HitsRect(t->screenRect)) return TestMoveResult{int(i), -1};
    }
    return TestMoveResult{};
  });
}

HitTestResult CSchemat9::HitTest() {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i]->active && choices[i]->Visible && vehicle->NearRect(choices[i]->screenRect))
      return {int(i), true};
  return {};
}

bool CSchemat9::Choose(int index, bool) {
  if (solved || index < 0 || index >= ChoiceCount()) return false;
  if (index == 0 && !held && redCopy) {
    PlayReactionSound(true);
    stat->IncRight();
    // The chosen tile must leave choices[0] before the copy moves in, otherwise the assignment
    // would destroy it.
    held = std::move(choices[0]);
    choices[0] = std::move(redCopy);
    CLitCyf* copy = choices[0].get();
    // The copy first takes the chosen tile's place, so that the cross-fade starts there. Its
    // frameRect is then read before the move into the gap.
    copy->MoveTo(held->screenRect.Left, held->screenRect.Top);
    copy->Visible = true;
    copy->Draw();
    copy->ShowFrame(FrameGreen);
    const TRect from = copy->frameRect;
    copy->MoveTo(gapPlace.x, gapPlace.y);
    CrossFade(from, copy->frameRect, [copy] { copy->Draw(); });
    // The chosen tile waits aside, out of sight and out of reach of the mouse.
    held->Visible = false;
    vehicle->Draw();
    solved = true;
    if (owner) owner->DrawScore();
    vehicle->Nod(5);
    return true;
  }
  CLitCyf* t = Choice(index);
  PlayReactionSound(false);
  stat->IncErrors();
  t->ShowFrame(FrameRed);
  vehicle->Draw();
  return false;
}

void CSchemat9::Restart() {
  if (owner) owner->StopForwardTimer();
  if (held) {
    CLitCyf* copy = choices[0].get();
    // Set first so that HideFrame removes the green frame too. Afterwards the copy is made
    // inactive and hidden again, as it was built.
    copy->active = true;
    copy->HideFrame();
    copy->Erase();
    copy->active = false;
    copy->Visible = false;
    copy->frameState = FrameNone;
    // The copy goes back to redCopy before held returns to choices[0]. Without this the next right
    // choice would find no copy and be judged wrong.
    redCopy = std::move(choices[0]);
    choices[0] = std::move(held);
    choices[0]->MoveTo(built[0].x, built[0].y);
    choices[0]->Visible = true;
  }
  for (std::size_t i = 0; i < choices.size(); ++i) {
    CLitCyf* t = choices[i].get();
    t->active = true;
    t->HideFrame();
    // The choices return to the places of the build, so a new try shows the same board.
    t->MoveTo(built[i].x, built[i].y);
  }
  // NextTry needs the result of the finished try, so it comes before solved is cleared.
  stat->NextTry(solved);
  solved = false;
  DrawRoad();
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

TPoint CSchemat9::StartPosition(CLudek* v) {
  std::vector<TRect> rects;
  if (card) rects.push_back(card->screenRect);
  for (auto& t : choices) rects.push_back(t->screenRect);
  // The hidden gap tile counts as well, so the start position also takes the gap into account.
  for (auto& t : row) rects.push_back(t->screenRect);
  StartRule rule;
  rule.scaledVehicle = false;
  rule.clearance = StartRule::Gap;
  return RandomStart(playArea, *v, rects, rule);
}
