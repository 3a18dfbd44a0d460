/*
 * Sets out six tiles at random places above the road line and takes them onto the road in order.
 * BuildAttempt sets the values, saves the places and points next at the second tile of the order.
 * The first DrawRoad after a build or Restart moves the first tile onto the road and sets roadX
 * and roadY, so it must run before Choose, which moves the right tile there and advances both next
 * and roadX. The exercise is solved when next leaves the range 0 to 5.
 */
#include "exercises/_ckolejnosc.h"

#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_literkicyferki.h"

CKolejnosc::CKolejnosc(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                       bool set, bool ascending, CExerciseOwner* owner,
                       const CKolejnoscRules& rules)
    : CSuperSchemat(display, background, scene, vehicle, owner),
      rules(rules),
      ascending(ascending),
      setFlag(set) {
  identifier = AnsiString(rules.prefix) + (ascending ? "a" : "b");
  BuildWithRebuild([this] { BuildAttempt(); },
                   [this] {
                     DeleteTiles();
                     taskSymbol.reset();
                   });
}

// Defined here because the header only forward-declares CLitCyf, which the owning pointers need
// complete to delete.
CKolejnosc::~CKolejnosc() { DeleteTiles(); }

AnsiString CKolejnosc::DigitName(int value) {
  static const char* const kNames[] = {"zero", "jeden", "dwa",    "trzy",  "cztery",
                                       "piec", "szesc", "siedem", "osiem", "dziewiec"};
  return value >= 0 && value <= 9 ? kNames[value] : "";
}

// The list has no q, v or x, so past p a value is not the alphabet position: 16 is r and 20 is w.
AnsiString CKolejnosc::LetterName(int value) {
  static const char* const kNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
                                       "m", "n", "o", "p", "r", "s", "t", "u", "w", "y", "z"};
  return value >= 0 && value <= 22 ? kNames[value] : "-";
}

void CKolejnosc::DeleteTiles() {
  tiles.clear();
  saved.clear();
  values.clear();
}

void CKolejnosc::BuildAttempt() {
  const double s = ScreenScale;
  roadFix = true;
  BuildTaskSymbol("mysl");
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  DeleteTiles();
  for (int i = 0; i < kTiles; ++i) {
    // Without the set flag the values are 1 to 6, which LetterName turns into b to g, as 0 is a.
    const int value = setFlag ? rules.set[i] : i + 1;
    values.push_back(value);
    tiles.push_back(std::make_unique<CLitCyf>(
        0, 0, display, background, scene, rules.letters ? LetterName(value) : DigitName(value),
        value, true, true, parent));
    CLitCyf::LoadFrames(2);
    // Needs the height of tile 0, and RandomPlace below needs the line.
    if (i == 0) roadY = int(ScreenHeight - rules.roadLineLift * s - tiles[0]->Height);
  }
  tiles[std::size_t(FirstOfOrder())]->active = false;
  // Ascending runs from 1 to 5 and ends at 6; descending runs from 4 to 0 and ends at -1.
  next = int16_t(ascending ? 1 : kTiles - 2);
  for (int k = 0; k < kTiles; ++k) {
    TPoint p = RandomPlace(k);
    tiles[std::size_t(k)]->MoveTo(p.x, p.y);
    saved.push_back({p.x, p.y});
  }
}

TPoint CKolejnosc::RandomPlace(int k) const {
  const double s = ScreenScale;
  PlacementRule rule;
  rule.margin = 110;
  rule.factorBefore = 1.3;
  rule.factorAfter = 1.3;
  const double line = roadY;
  const double bound = rules.boundByTileWidth ? line - tiles[0]->Width - 5 * s : line - 110 * s;
  rule.accept = [bound](double, double y) { return y < bound; };
  // Tiles from k on still stand at (0, 0), so only those already placed count as obstacles.
  std::vector<TRect> earlier;
  for (int j = 0; j < k; ++j) earlier.push_back(tiles[std::size_t(j)]->screenRect);
  return ::RandomPlace(playArea, *vehicle, earlier, rule);
}

void CKolejnosc::SetEnabled(bool enabled) {
  for (auto& t : tiles) t->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
}

void CKolejnosc::Show() {
  for (auto& t : tiles) t->Draw();
  if (taskSymbol) taskSymbol->Draw();
}

void CKolejnosc::DrawRoad() {
  const double s = ScreenScale;
  RoadLayout road;
  road.left = int(160 * s);
  road.middles = kTiles;
  road.afterLeftEnd = [&](int x, int y) {
    // Later redraws must not reset roadX, which has moved past the placed tiles. At scale 1 with x
    // 200 and a first tile 80 wide, roadX becomes 210, then 300.
    if (!roadFix) return;
    roadX = int(x + 10 * s);
    roadY = int(y + 15 * s);
    roadFix = false;
    CLitCyf* first = tiles[std::size_t(FirstOfOrder())].get();
    first->MoveTo(roadX, roadY);
    roadX = int(roadX + first->Width + 10 * s);
  };
  DrawRoadPieces(display, scene, road);
}

void CKolejnosc::Begin() {}

void CKolejnosc::Hint() {
  if (solved) return;
  if (next >= 0 && next < kTiles) tiles[std::size_t(next)]->ShowFrame(FrameBlue);
  stat->IncHints();
  RepaintGameScreen();
}

// The lowest-numbered visible tile hit is reported, with 1 if it can still be chosen and -1 if it
// stands on the road.
TestMoveResult CKolejnosc::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const CLitCyf* t = tiles[i].get();
      if (t->Visible && vehicle->HitsRect(t->screenRect)) return TestMoveResult{int(i), t->active ? 1 : -1};
    }
    return TestMoveResult{};
  });
}

HitTestResult CKolejnosc::HitTest() {
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i]->active && tiles[i]->Visible && vehicle->NearRect(tiles[i]->screenRect))
      return {int(i), true};
  return {};
}

// Returns true only for the choice that solves the exercise; a right one before that and a wrong
// one both return false.
bool CKolejnosc::Choose(int index, bool) {
  if (solved || index < 0 || index >= int(tiles.size())) return false;
  CLitCyf* tile = tiles[std::size_t(index)].get();
  if (next >= 0 && next < kTiles && tile->code == values[std::size_t(next)]) {
    const double s = ScreenScale;
    PlayReactionSound(true);
    // Clears the red and blue frames left by wrong choices and hints.
    for (auto& t : tiles) t->HideFrame();
    tile->active = false;
    vehicle->Draw();
    const TRect from = tile->screenRect;
    const TRect to = tile->MoveTo(roadX, roadY);
    CrossFade(from, to);
    stat->IncRight();
    next = int16_t(next + (ascending ? 1 : -1));
    roadX = int(roadX + tile->Width + 10 * s);
  } else {
    PlayReactionSound(false);
    tile->ShowFrame(FrameRed);
    vehicle->Draw();
    stat->IncErrors();
  }
  if (next >= 0 && next < kTiles) return false;
  solved = true;
  if (rules.stopTimingOnSolve) stat->Timing(false);
  if (owner) owner->DrawScore();
  vehicle->Nod(5);
  return true;
}

void CKolejnosc::Restart() {
  if (owner) owner->StopForwardTimer();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    CLitCyf* t = tiles[i].get();
    t->active = true;
    t->HideFrame();
    // Off the road or the board before it moves, so nothing of it stays behind.
    t->Erase();
    t->MoveTo(saved[i].x, saved[i].y);
  }
  // Reads solved, so it must come before the reset.
  stat->NextTry(solved);
  solved = false;
  tiles[std::size_t(FirstOfOrder())]->active = false;
  next = int16_t(ascending ? 1 : kTiles - 2);
  // Lets DrawRoad place the first tile again and take roadX back to the start.
  roadFix = true;
  DrawRoad();
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

TPoint CKolejnosc::StartPosition(CLudek* v) {
  std::vector<TRect> rects;
  for (auto& t : tiles) rects.push_back(t->screenRect);
  StartRule rule;
  rule.scaledVehicle = rules.scaledStartMargins;
  rule.clearance = StartRule::Box;
  return RandomStart(playArea, *v, rects, rule);
}
