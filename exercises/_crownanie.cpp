/*
 * Runs an equation whose covered term is found by matching tile codes. A derived constructor fills
 * each tile slot through AddTile, adds the placeholder, then calls FinishRow and SaveChoicePlaces.
 * DrawRoad sets the row on the road, lays the placeholder over the covered tile and saves their
 * places, so it must run before Restart, which reads them. Choose moves the matching choice onto
 * the covered tile and sets solved; Restart undoes that. The tiles, saved and covered members
 * share one index, while the placeholder has its own pointer and the last entry of saved.
 */
#include "exercises/_crownanie.h"

#include <algorithm>
#include <utility>

#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"

CRownanie::CRownanie(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     CExerciseOwner* owner, int levelWord, int tileCount,
                     std::vector<int> roadTiles, int firstChoice, bool disablePlaceholder)
    : CSuperSchemat(display, background, scene, vehicle, owner),
      levelWord(levelWord),
      roadTiles(std::move(roadTiles)),
      firstChoice(firstChoice),
      disablePlaceholder(disablePlaceholder) {
  // The slots stay null until AddTile fills them, and the loops over tiles do not test for null,
  // so a derived type must fill them all.
  tiles.resize(std::size_t(tileCount));
  saved.resize(std::size_t(tileCount) + 1);
}

CRownanie::~CRownanie() {
  tiles.clear();
  saved.clear();
  placeholder.reset();
}

CLitCyf* CRownanie::AddTile(int index, const AnsiString& name, int code, int x, int y,
                            int frames) {
  auto tile = std::make_unique<CLitCyf>(x, y, display, background, scene, name, code,
                                        index >= firstChoice, true,
                                        owner ? owner->ExerciseParent() : nullptr);
  tiles.at(std::size_t(index)) = std::move(tile);
  if (frames >= 0) CLitCyf::LoadFrames(int16_t(frames));
  return tiles[std::size_t(index)].get();
}

void CRownanie::AddPlaceholder(int x, int y, int code) {
  placeholder = std::make_unique<CLitCyf>(x, y, display, background, scene, "niewiadoma", code,
                                          false, true, owner ? owner->ExerciseParent() : nullptr);
  CLitCyf::LoadFrames(1);
  placeholder->frameState = FrameYellow;
}

void CRownanie::FinishRow(int coveredIndex) {
  covered = coveredIndex;
  roadFrom = tiles.at(std::size_t(roadTiles.front()))->Left;
}

// Covers the choices only; DrawRoad fills the entries of the row tiles and the placeholder.
void CRownanie::SaveChoicePlaces() {
  for (std::size_t i = std::size_t(firstChoice); i < tiles.size(); ++i)
    saved[i] = {tiles[i]->screenRect.Left, tiles[i]->screenRect.Top};
}

// Matches by code, not by index. In the sum with b covered and distinct number codes, tile 3 has
// the code of 4, and so has choice 5 + 4 = 9. Gives -1 if no choice matches.
int CRownanie::RightChoice() const {
  for (int i = firstChoice; i < int(tiles.size()); ++i)
    if (tiles[std::size_t(i)]->code == tiles.at(std::size_t(covered))->code) return i;
  return -1;
}

bool CRownanie::IsRight(int i) const {
  if (i < firstChoice || i >= int(tiles.size())) return false;
  const CLitCyf* t = tiles[std::size_t(i)].get();
  return t->active && t->code == tiles.at(std::size_t(covered))->code;
}

void CRownanie::SetEnabled(bool enabled) {
  for (auto& t : tiles) t->Enabled = enabled;
  if (placeholder) placeholder->Enabled = enabled;
  if (taskSymbol) taskSymbol->Enabled = enabled;
}

void CRownanie::Restart() {
  if (owner) owner->StopForwardTimer();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    CLitCyf* t = tiles[i].get();
    t->MoveTo(saved[i].x, saved[i].y);
    if (int(i) >= firstChoice) t->active = true;
    t->HideFrame();
  }
  placeholder->MoveTo(saved.back().x, saved.back().y);
  placeholder->Visible = true;
  if (disablePlaceholder) placeholder->Enabled = true;
  stat->NextTry(solved);
  // After NextTry, which reads it, and before Show, which draws the placeholder only while
  // unsolved.
  solved = false;
  DrawRoad();
  Show();
  PutVehicleAtStart();
  RepaintGameScreen();
}

void CRownanie::Show() {
  for (auto& t : tiles) t->Draw();
  if (!solved) placeholder->Draw();
  if (taskSymbol) taskSymbol->Draw();
}

void CRownanie::DrawRoad() {
  const double s = ScreenScale;
  RoadLayout road;
  // The 5 x scale taken off here is the inset that eachMiddle adds to a tile's x.
  road.leftEndRight = roadFrom - 5 * s;
  road.middles = int(roadTiles.size());
  // Piece k carries tile roadTiles[k]; for the sum, 2, 1, 3, 0, 4 reads a + b = c.
  road.eachMiddle = [&](int k, int x, int y) {
    tiles[std::size_t(roadTiles[std::size_t(k)])]->MoveTo(int(x + 5 * s), int(y + 15 * s));
  };
  DrawRoadPieces(display, scene, road);
  const CLitCyf* under = tiles[std::size_t(covered)].get();
  // Only after the row tiles have moved, as the placeholder takes the covered tile's new place.
  placeholder->MoveTo(under->Left, under->Top);
  for (int i : roadTiles) saved[std::size_t(i)] = {tiles[std::size_t(i)]->Left, tiles[std::size_t(i)]->Top};
  saved.back() = {placeholder->Left, placeholder->Top};
}

void CRownanie::Begin() {}

void CRownanie::Hint() {
  if (solved) return;
  const int right = RightChoice();
  if (right >= 0) tiles[std::size_t(right)]->ShowFrame(FrameBlue);
  stat->SetLastHints(stat->LastHints() + 1);
  RepaintGameScreen();
}

TestMoveResult CRownanie::TestMove(int dx, int dy) {
  return TryMove(*vehicle, dx, dy, [&] {
    // The placeholder is not in tiles, so the vehicle meets the covered tile under it; row tiles
    // are inactive and give -1.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const CLitCyf* t = tiles[i].get();
      if (!t->Visible || !vehicle->HitsRect(t->screenRect)) continue;
      return TestMoveResult{int(i), t->active ? 1 : -1};
    }
    return TestMoveResult{};
  });
}

HitTestResult CRownanie::HitTest() {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const CLitCyf* t = tiles[i].get();
    if (t->active && t->Visible && vehicle->NearRect(t->screenRect)) return {int(i), true};
  }
  return {};
}

bool CRownanie::Choose(int index, bool takeable) {
  if (solved || index < firstChoice || index >= int(tiles.size())) return false;
  CLitCyf* t = tiles[std::size_t(index)].get();
  // A wrong choice changes neither active nor solved, so the tile can be tried again and the
  // exercise goes on.
  if (!IsRight(index)) {
    PlayReactionSound(false);
    stat->SetLastErrors(stat->LastErrors() + 1);
    t->ShowFrame(FrameRed);
    vehicle->Draw();
    return false;
  }
  PlayReactionSound(true);
  stat->SetLastRight(stat->LastRight() + 1);
  if (disablePlaceholder) placeholder->Enabled = false;
  t->ShowFrame(FrameGreen);
  const CLitCyf* under = tiles[std::size_t(covered)].get();
  // Taken before the move, since CrossFade needs the old and the new rectangle.
  const TRect from = t->frameRect;
  t->MoveTo(under->Left, under->Top);
  CrossFade(from, t->frameRect, [t] { t->Draw(); });
  t->active = takeable;
  // Out of play it is neither drawn nor reached by the mouse, also after a return.
  placeholder->Visible = false;
  solved = true;
  if (owner) owner->DrawScore();
  vehicle->Nod(5);
  return true;
}

TPoint CRownanie::StartPosition(CLudek* v) {
  if (fixedStart) return *fixedStart;
  std::vector<TRect> rects;
  rects.reserve(tiles.size());
  for (auto& t : tiles) rects.push_back(t->screenRect);
  return RandomStart(playArea, *v, rects, StartRule{});
}

// The first matching row wins: with rows (2, 4) and (4, 3), level word 4 gives tile 3.
int CoveredTileOf(int levelWord, std::initializer_list<std::pair<int, int>> table) {
  for (auto [word, term] : table)
    if (word == levelWord) return term;
  throw CBlad(1, kMissingDataText);
}

CRownanieSumy::CRownanieSumy(TCanvas* display, TCanvas* background, TCanvas* scene,
                             CLudek* vehicle, CExerciseOwner* owner, int levelWord,
                             const char* id, std::initializer_list<std::pair<int, int>> covers,
                             const std::function<int(int)>& numberCode,
                             const std::function<AnsiString(int)>& name, bool disablePlaceholder)
    : CRownanie(display, background, scene, vehicle, owner, levelWord, 15, {2, 1, 3, 0, 4}, 5,
                disablePlaceholder) {
  const int coveredTerm = CoveredTileOf(levelWord, covers);
  const double s = ScreenScale;
  identifier = id;
  BuildTaskSymbol("mysl");
  const int leftX = int(50 * s), leftY = int(100 * s);
  const int rightX = int(800 * s), rightY = int(100 * s);

  // Built first at (0, 0) because its width and height set the positions of the row.
  CLitCyf* equals = AddTile(0, name(-1), -1, 0, 0, -1);
  const int w0 = equals->Width;
  const int anchorX = int(ScreenWidth / 2 + 50 * s);
  const int anchorY = int(ScreenHeight - equals->Height - 15 * s);
  equals->MoveTo(anchorX, anchorY);
  // Neighbours stand two half-steps of the terms apart, one w0 plus 20 x scale. With ScreenWidth
  // 1024, scale 1 and w0 60, anchorX is 562, the plus stands at 402, and the terms at 322, 482 and
  // 642.
  AddTile(1, name(-2), -2, int(anchorX - 2 * w0 - 40 * s), anchorY, -1);
  const int terms[3] = {1, 4, 1 + 4};
  int x = int(anchorX - 3 * w0 - 60 * s);
  for (int i = 0; i < 3; ++i) {
    const int code = numberCode(terms[i]);
    AddTile(2 + i, name(code), code, x, anchorY, -1);
    x = int(x + 2 * w0 + 40 * s);
  }
  // Terms are tiles 2 to 4, so 2 is taken off: coveredTerm 3 gives terms[1], the number 4.
  const int hidden = numberCode(terms[coveredTerm - 2]);
  x = leftX;
  int y = leftY;
  for (int n = 0; n <= 9; ++n) {
    const int code = numberCode(n);
    CLitCyf* choice = AddTile(5 + n, name(code), code, x, y, code == hidden ? 2 : 0);
    // One "=" width and a gap down, but never less than a frame's height: neighbouring frames
    // must not overlap (a frame taken away would cut into the next one).
    y = std::max(int(y + w0 + 20 * s), y + choice->frameRect.Height());
    // Numbers 0 to 4 fill the left column, 5 to 9 the right.
    if (n == 4) {
      x = rightX;
      y = rightY;
    }
  }
  // The place is provisional; DrawRoad moves it over the covered tile.
  AddPlaceholder(0, 0, -4);
  FinishRow(coveredTerm);
  SaveChoicePlaces();
}
