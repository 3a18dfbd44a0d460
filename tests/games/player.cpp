#include "player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <queue>

#include "Main.h"
#include "Wynik.h"
#include "_cgra.h"
#include "_cludek.h"
#include "exercises/_ckolejnosc.h"
#include "exercises/_crownanie.h"
#include "exercises/_mechanika.h"
#include "exercises/_cstat.h"
#include "_ekran.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat11.h"
#include "exercises/_schemat12.h"
#include "exercises/_schemat15.h"
#include "exercises/_schemat17.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat1_8.h"
#include "exercises/_schemat2_1.h"
#include "exercises/_schemat3_11.h"
#include "exercises/_schemat3_4a.h"
#include "exercises/_schemat6.h"
#include "exercises/_schemat9.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

namespace pt = platform::test;

namespace games {

// The numbers stand in the order in which Step joins the results captions: 12 solved, 1 restart
// and 3 hints give "12 1 3 0".
std::string PlayLog::Expected() const {
  return std::to_string(solved) + " " + std::to_string(restarts) + " " + std::to_string(hints) + " 0";
}

// ---- what the player sees of an exercise --------------------------------------------------

struct View {
  bool pairs = false;
  int count = 0;
  // The rectangle is in the same coordinates as the vehicle's position, since Plan compares the
  // two directly.
  std::function<TRect(int)> rect;
  // A visible object is an obstacle to Plan even when it is not active; a hidden one is ignored.
  std::function<bool(int)> visible;
  // Objects that can be taken now; Decide picks its random targets among those that are both
  // visible and active.
  std::function<bool(int)> active;
  std::function<bool(int)> right;   // the searches: taking it now is right
  std::function<int(int)> partner;  // the pairs: the partner of object i, -1 for none
  std::function<int()> selected;    // the pairs; -1 in the searches
  std::function<int()> pairCount;   // the pairs; 0 in the searches
};

namespace {

// Fills `v` for an exercise of the type; false when the exercise is not of the class the
// identifier stands for.
using MakeView = bool (*)(CSuperSchemat* e, View& v);

// The searches on the road: object 0 is the model; the template tells which objects are right.
template <class T>
bool SearchView(CSuperSchemat* x, View& v) {
  // The identifier chose this function and the cast confirms the class; a mismatch makes
  // PlayExercise fail. The lambdas keep the bare pointer, so the view must not outlive the
  // exercise.
  auto* e = dynamic_cast<CSzukanie<T>*>(x);
  if (!e) return false;
  v.count = e->ObjectCount();
  v.rect = [e](int i) { return e->Object(i)->screenRect; };
  v.visible = [e](int i) { return bool(e->Object(i)->Visible); };
  // The model is never active here, so it is not chosen as a target, though it still blocks the
  // way.
  v.active = [e](int i) { return i != 0 && e->Object(i)->active; };
  v.right = [e](int i) { return e->IsTarget(i) && e->Object(i)->active && e->IsRight(i); };
  return true;
}

// The row completion: card 0 the answer, the row untakeable.
bool RowView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<CSchemat2_1*>(x);
  if (!e) return false;
  v.count = e->CardCount();
  v.rect = [e](int i) { return e->Card(i)->screenRect; };
  v.visible = [e](int i) { return bool(e->Card(i)->Visible); };
  v.active = [e](int i) { return bool(e->Card(i)->active); };
  v.right = [e](int i) { return i == 0 && e->Card(0)->active; };
  return true;
}

bool Search17View(CSuperSchemat* x, View& v) {
  auto* s = dynamic_cast<CSchemat17*>(x);
  if (!s) return false;
  v.count = s->ObjectCount();
  v.rect = [s](int i) { return s->ObjectRect(i); };
  // The exercise holds either cards or letters; a card count of 0 means that the index refers to
  // letters.
  v.visible = [s](int i) { return s->CardCount() ? bool(s->Card(i)->Visible) : bool(s->Letter(i)->Visible); };
  v.active = [s](int i) { return s->ObjectTakeable(i); };
  v.right = [s](int i) { return s->ObjectTakeable(i) && s->IsRight(i); };
  return true;
}

// The equation boards: the task row and the question mark block, the choices are taken.
bool EquationView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<CRownanie*>(x);
  if (!e) return false;
  v.count = e->TileCount();
  v.rect = [e](int i) { return e->Tile(i)->screenRect; };
  v.visible = [e](int i) { return bool(e->Tile(i)->Visible); };
  v.active = [e](int i) { return bool(e->Tile(i)->active); };
  // IsRight alone is enough, because Decide asks it about visible, active tiles and no others.
  v.right = [e](int i) { return e->IsRight(i); };
  return true;
}

// The order types: the tile expected next is right; the tiles on the road block.
bool OrderView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<CKolejnosc*>(x);
  if (!e) return false;
  v.count = CKolejnosc::kTiles;
  v.rect = [e](int i) { return e->Tile(i)->screenRect; };
  v.visible = [e](int i) { return bool(e->Tile(i)->Visible); };
  v.active = [e](int i) { return bool(e->Tile(i)->active); };
  v.right = [e](int i) { return e->Tile(i)->active && i == e->Next(); };
  return true;
}

// The word from its letters: the letters, then the picture card, which blocks also while it is
// not shown yet.
bool WordView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<CSchemat10*>(x);
  if (!e) return false;
  // With 4 letters, objects 0 to 3 are the letters and object 4 is the card, 5 in all. The card
  // reports itself visible and never active, so routes avoid it and it is not chosen.
  const int n = e->LetterCount();
  v.count = n + 1;
  v.rect = [e, n](int i) { return i < n ? e->Letter(i)->screenRect : e->PictureCard()->screenRect; };
  v.visible = [e, n](int i) { return i < n ? bool(e->Letter(i)->Visible) : true; };
  v.active = [e, n](int i) { return i < n && e->Letter(i)->active; };
  v.right = [e, n](int i) { return i < n && e->IsRight(i); };
  return true;
}

// The missing sound: the choices (0 the right one), the row on the road, the picture card.
bool MissingSoundView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<CSchemat9*>(x);
  if (!e) return false;
  // With 3 choices and 4 row tiles, objects 0 to 2 are choices, 3 to 6 the row and 7 the picture
  // card. Only the choices can be active.
  const int c = e->ChoiceCount(), r = e->RowCount();
  v.count = c + r + 1;
  v.rect = [e, c, r](int i) {
    return i < c ? e->Choice(i)->screenRect : i < c + r ? e->RowTile(i - c)->screenRect : e->PictureCard()->screenRect;
  };
  v.visible = [e, c, r](int i) {
    return i < c ? bool(e->Choice(i)->Visible) : i < c + r ? bool(e->RowTile(i - c)->Visible) : true;
  };
  v.active = [e, c](int i) { return i < c && e->Choice(i)->active; };
  v.right = [e](int i) { return i == 0 && !e->Solved() && e->Choice(0)->active; };
  return true;
}

// The pairs: objects 0 to 4 the left column, 5 to 9 the right one; `Match`(e, a, b) tells
// whether objects a and b are partners.
template <class E, bool (*Match)(const E*, int, int)>
bool PairView(CSuperSchemat* x, View& v) {
  auto* e = dynamic_cast<E*>(x);
  if (!e) return false;
  v.pairs = true;
  v.count = 10;
  v.rect = [e](int i) { return e->Object(i)->screenRect; };
  v.visible = [e](int i) { return bool(e->Object(i)->Visible); };
  v.active = [e](int i) { return bool(e->Object(i)->active); };
  // Looks through the opposite column and takes the first match: object 7 is compared with 0 to 4,
  // object 2 with 5 to 9.
  v.partner = [e](int i) {
    for (int m = i >= 5 ? 0 : 5, end = m + 5; m < end; ++m)
      if (Match(e, i, m)) return m;
    return -1;
  };
  v.selected = [e] { return e->Selected(); };
  v.pairCount = [e] { return int(e->PairCount()); };
  return true;
}

template <class E>
bool SameWord(const E* e, int a, int b) {
  return e->Object(a)->Word().word == e->Object(b)->Word().word;
}

template <class E>
bool SameCode(const E* e, int a, int b) {
  return e->Object(a)->code == e->Object(b)->code;
}

// A number word and its digit: codes 10 apart.
bool NumberAndDigit(const CSchemat11* e, int a, int b) {
  // The absolute value lets either argument be the word: codes 3 and 13 match in both orders.
  return std::abs(e->Object(a)->code - e->Object(b)->code) == 10;
}

bool SamePair(const CSchemat1_6* e, int a, int b) { return e->PairNumber(a) == e->PairNumber(b); }

// Every type the player plays, by identifier; a type with several identifiers has a row for
// each.
struct KnownType {
  const char* identifier;
  MakeView make;
};
// The identifier has to match exactly, so S12 and S1_2 are different rows. A type without a row
// makes the player fail when it meets one.
const KnownType kKnownTypes[] = {
    {"S12", SearchView<CLitCyf>},
    {"S15", SearchView<CLitCyf>},
    {"S3_4a", SearchView<CLitCyf>},
    {"S3_11", SearchView<CKarta>},
    {"S2_1", RowView},
    {"S171", Search17View},
    {"S1721", Search17View},
    {"S1722", Search17View},
    {"S1_2", PairView<CSchemat1_2, SameWord<CSchemat1_2>>},
    {"S1_8", PairView<CSchemat1_8, SameCode<CSchemat1_8>>},
    {"S3", EquationView},
    {"S4_4", EquationView},
    {"S4a", EquationView},
    {"S5", EquationView},
    {"S11", PairView<CSchemat11, NumberAndDigit>},
    {"S6", PairView<CSchemat6, SameWord<CSchemat6>>},
    {"S1_6", PairView<CSchemat1_6, SamePair>},
    {"S1a", OrderView},
    {"S1b", OrderView},
    {"S2a", OrderView},
    {"S2b", OrderView},
    {"S9", MissingSoundView},
    {"S10", WordView},
};

MakeView ViewMaker(const std::string& identifier) {
  for (const KnownType& t : kKnownTypes)
    if (identifier == t.identifier) return t.make;
  return nullptr;
}

// Whether the pixels left..right, top..bottom come within `margin` of r (its edges included,
// as the vehicle's touch test takes them).
bool Overlaps(int left, int top, int right, int bottom, const TRect& r, int margin) {
  return left <= r.Right + margin && right >= r.Left - margin && top <= r.Bottom + margin && bottom >= r.Top - margin;
}

// The three arrays share one index per direction, and Plan stores that index plus one in its goal
// cells; reorder them together.
const int kKeys[4] = {VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP};
const int kDx[4] = {1, -1, 0, 0};
const int kDy[4] = {0, 0, 1, -1};

CGra* RunningGame() { return fmMain ? dynamic_cast<CGra*>(fmMain->RunningGame()) : nullptr; }

// A way from the vehicle to a place beside object `t` with `body` kept clear of every object (see
// Player::Plan). With `byTouch` a place is refused only where the vehicle's own touch test meets
// an object there, not wherever `body` overlaps one: the solid pixels are round, so the vehicle
// can stand where their box overlaps a corner.
bool PlanOn(CLudek& vehicle, const TRect& area, const View& v, int t, const Player::Body& body, bool byTouch,
            std::vector<TPoint>& corners, int& finalKey) {
  const int w = vehicle.Width(), h = vehicle.Height();
  const TRect pos = vehicle.position;
  const int cell = 6, soft = 18;
  // The grid of top-left corners, through the vehicle's own.
  // The steering lets the vehicle reach a step beyond the area's edges; the grid takes it in,
  // and by the touch test also the places there.
  const int beyond = byTouch ? ScaledStep : 0;
  const int minX = std::min(area.Left + 1 - beyond, int(pos.Left));
  const int maxX = std::max(area.Right - w - 1 + beyond, int(pos.Left));
  const int minY = std::min(area.Top + 1 - beyond, int(pos.Top));
  const int maxY = std::max(area.Bottom - h - 1 + beyond, int(pos.Top));
  const int x0 = pos.Left - ((pos.Left - minX) / cell) * cell;
  const int y0 = pos.Top - ((pos.Top - minY) / cell) * cell;
  if (x0 > maxX || y0 > maxY) return false;
  const int nx = (maxX - x0) / cell + 1, ny = (maxY - y0) / cell + 1;
  const int sx = (pos.Left - x0) / cell, sy = (pos.Top - y0) / cell;
  if (sx < 0 || sy < 0 || sx >= nx || sy >= ny) return false;

  std::vector<TRect> others;
  for (int i = 0; i < v.count; ++i)
    if (i != t && v.visible(i)) others.push_back(v.rect(i));
  const TRect tr = v.rect(t);
  const int tw = tr.Right - tr.Left, th = tr.Bottom - tr.Top;

  // Per cell: blocked, its extra cost near other objects, and the key into the target (0: not
  // a place beside it).
  const int cells = nx * ny;
  std::vector<uint8_t> blocked(size_t(cells), 0), goal(size_t(cells), 0);
  std::vector<int> extra(size_t(cells), 0);
  for (int gy = 0; gy < ny; ++gy) {
    for (int gx = 0; gx < nx; ++gx) {
      const int x = x0 + gx * cell, y = y0 + gy * cell, c = gy * nx + gx;
      const int left = x + body.left, top = y + body.top, right = x + body.right, bottom = y + body.bottom;
      auto meets = [&](const TRect& r) {
        if (!Overlaps(left, top, right, bottom, r, 0)) return false;
        if (!byTouch) return true;
        return TryMove(vehicle, x - pos.Left, y - pos.Top, [&] { return vehicle.HitsRect(r); });
      };
      bool hard = meets(tr);
      for (const TRect& r : others) {
        if (meets(r)) hard = true;
        else if (Overlaps(left, top, right, bottom, r, soft)) extra[size_t(c)] = 8;
      }
      blocked[size_t(c)] = hard;
      if (hard) continue;
      const int cx = x + w / 2, cy = y + h / 2;
      const bool rowAligned = cy >= tr.Top + th / 4 && cy <= tr.Bottom - th / 4;
      const bool colAligned = cx >= tr.Left + tw / 4 && cx <= tr.Right - tw / 4;
      const int reach = 2 * cell + 2;
      if (rowAligned && right < tr.Left && right >= tr.Left - reach) goal[size_t(c)] = 1 + 0;
      else if (rowAligned && left > tr.Right && left <= tr.Right + reach) goal[size_t(c)] = 1 + 1;
      else if (colAligned && bottom < tr.Top && bottom >= tr.Top - reach) goal[size_t(c)] = 1 + 2;
      else if (colAligned && top > tr.Bottom && top <= tr.Bottom + reach) goal[size_t(c)] = 1 + 3;
    }
  }
  blocked[size_t(sy * nx + sx)] = 0;

  // Cheapest way over the cells, turns costing extra; states are a cell and the last direction.
  const int states = cells * 5;
  std::vector<int> dist(size_t(states), INT_MAX), from(size_t(states), -1);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const int start = (sy * nx + sx) * 5 + 4;
  dist[size_t(start)] = 0;
  open.push({0, start});
  int found = -1;
  while (!open.empty()) {
    auto [d, s] = open.top();
    open.pop();
    if (d != dist[size_t(s)]) continue;
    const int c = s / 5, dir = s % 5;
    if (goal[size_t(c)]) {
      found = s;
      break;
    }
    const int gx = c % nx, gy = c / nx;
    for (int k = 0; k < 4; ++k) {
      const int ax = gx + kDx[k], ay = gy + kDy[k];
      if (ax < 0 || ay < 0 || ax >= nx || ay >= ny) continue;
      const int a = ay * nx + ax;
      if (blocked[size_t(a)]) continue;
      const int nd = d + 1 + extra[size_t(a)] + (dir != 4 && dir != k ? 6 : 0);
      const int ns = a * 5 + k;
      if (nd < dist[size_t(ns)]) {
        dist[size_t(ns)] = nd;
        from[size_t(ns)] = s;
        open.push({nd, ns});
      }
    }
  }
  if (found < 0) return false;
  finalKey = kKeys[goal[size_t(found / 5)] - 1];
  // The cells back to the start, then the corners where the direction changes.
  std::vector<int> way;
  for (int s = found; s >= 0; s = from[size_t(s)]) way.push_back(s);
  std::reverse(way.begin(), way.end());
  corners.clear();
  for (size_t i = 1; i < way.size(); ++i) {
    const bool last = i + 1 == way.size();
    if (last || way[i + 1] % 5 != way[i] % 5) {
      const int c = way[i] / 5;
      corners.push_back(Point(x0 + (c % nx) * cell, y0 + (c / nx) * cell));
    }
  }
  return true;
}

}  // namespace

bool KnowsType(const std::string& identifier) { return ViewMaker(identifier) != nullptr; }

// The bounds of the vehicle's pixels that can touch, found with its own touch test one pixel at
// a time; the whole picture when none touches.
Player::Body SolidBody(const CLudek& vehicle) {
  const TRect p = vehicle.position;
  const int w = vehicle.Width(), h = vehicle.Height();
  Player::Body b{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (vehicle.HitsRect(Rect(p.Left + x, p.Top + y, p.Left + x, p.Top + y))) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  if (b.right < 0) return {0, 0, w - 1, h - 1};
  return b;
}

namespace {
// The view of `e`, or false when the player does not know it.
bool ViewOf(CSuperSchemat* e, View& v) {
  const MakeView make = e ? ViewMaker(e->Identifier().str()) : nullptr;
  return make && make(e, v);
}
}  // namespace

std::vector<int> TakeableObjects(CSuperSchemat* e) {
  View v;
  std::vector<int> objects;
  if (!ViewOf(e, v)) return objects;
  for (int i = 0; i < v.count; ++i)
    if (v.visible(i) && v.active(i)) objects.push_back(i);
  return objects;
}

bool FindsWay(CSuperSchemat* e, CLudek& vehicle, const TRect& area, int target, Way* way) {
  View v;
  if (!ViewOf(e, v)) return false;
  Way w;
  const Player::Body whole{0, 0, vehicle.Width() - 1, vehicle.Height() - 1}, solid = SolidBody(vehicle);
  const bool found = PlanOn(vehicle, area, v, target, whole, false, w.corners, w.key) ||
                     PlanOn(vehicle, area, v, target, solid, false, w.corners, w.key) ||
                     PlanOn(vehicle, area, v, target, solid, true, w.corners, w.key);
  if (found && way) *way = w;
  return found;
}

// ---- the player ------------------------------------------------------------------------------

Player::Player(PlayerOptions o) : options(o), rng(o.seed) {}

// A key left down would otherwise outlast the player and steer whatever runs next.
Player::~Player() { Release(); }

// All random choices draw from the one generator, so a seed repeats the same decisions; an added
// or moved call changes the play that follows for a given seed.
bool Player::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

void Player::Fail(const std::string& why) {
  Release();
  driving = false;
  // The first failure stands and later ones are dropped. Before the first exercise there is no
  // identifier to add, hence the test of the pointer.
  if (log.failure.empty())
    log.failure = why + " (slot " + std::to_string(index) + ", " + (exercise ? exercise->Identifier().str() : "") + ")";
  // Out of the game all the same: stop, then the results screen goes as usual.
  if (phase == Phase::Playing) {
    pt::KeyTap(VK_ESCAPE);
    phase = Phase::WaitResults;
  }
}

void Player::Release() {
  // 0 stands for no key, so a second call sends no further key-up.
  if (heldKey) pt::KeyUp(heldKey);
  heldKey = 0;
}

// Both selected and pairCount must be callable; PlayExercise gives them defaults for the searches
// before anything gets here.
Player::Snapshot Player::Take(CSuperSchemat* e, const View& v) const {
  Snapshot s;
  s.right = e->Stat().LastRight();
  s.errors = e->Stat().LastErrors();
  s.tries = e->Stat().TryCount();
  s.solved = e->Solved();
  s.selected = v.selected();
  s.pairs = v.pairCount();
  return s;
}

void Player::Step() {
  switch (phase) {
    case Phase::WaitGame: {
      CGra* g = RunningGame();
      // The game must also be the active form, because the keys are meant for its screen.
      if (g && Screen->ActiveForm == g && g->CurrentExercise()) phase = Phase::Playing;
      if (++waited > 3000) Fail("no game came up");
      return;
    }
    case Phase::Playing: {
      CGra* g = RunningGame();
      if (!g || Screen->ActiveForm != g) {
        if (++waited > 3000) Fail("the game screen went away");
        return;
      }
      // Counts steps without the game in a row, so short absences do not add up over a long game.
      waited = 0;
      PlayExercise(g);
      return;
    }
    case Phase::WaitResults: {
      auto* w = dynamic_cast<TfmWynik*>(Screen->ActiveForm);
      if (!w) {
        if (Screen->ActiveForm == fmMain && !RunningGame()) phase = Phase::Done;  // no results screen
        return;
      }
      // The captions are joined with single blanks, so the string can be compared with Expected
      // directly.
      log.results.clear();
      for (TLabel* l : {w->LWPunkty, w->LWNieRoz, w->LWPomoc, w->LWNieRozp})
        log.results += (log.results.empty() ? "" : " ") + l->GetCaption().str();
      pt::KeyTap(VK_ESCAPE);
      phase = Phase::WaitMenu;
      return;
    }
    case Phase::WaitMenu:
      if (Screen->ActiveForm == fmMain && !RunningGame()) phase = Phase::Done;
      return;
    case Phase::Done:
      return;
  }
}

void Player::PlayExercise(CGra* g) {
  CSuperSchemat* e = g->CurrentExercise();
  if (!e) return;
  // The index is compared as well as the pointer, since a new exercise may lie at the address of
  // the old one. A drive under way is dropped because its target number belongs to the old
  // exercise.
  if (e != exercise || g->CurrentIndex() != index) {
    Release();
    driving = false;
    exercise = e;
    index = g->CurrentIndex();
    // Only a slot further on than before is logged; an exercise replaced in the same slot adds no
    // second type and keeps its limit of one restart.
    if (index > reached) {
      reached = index;
      log.types.push_back(e->Identifier().str());
      restartedHere = false;
    }
    forwardAsked = false;
    pause = 5;
  }

  // Built afresh in each step, so its lambdas never hold an exercise deleted between two steps.
  View v;
  const MakeView make = ViewMaker(e->Identifier().str());
  if (!make) {
    Fail("an exercise the player does not know");
    return;
  }
  if (!make(e, v)) {
    Fail("an exercise of another class than its identifier says");
    return;
  }
  // The searches leave these two empty, and calling an empty std::function throws.
  if (!v.selected) v.selected = [] { return -1; };
  if (!v.pairCount) v.pairCount = [] { return 0; };

  if (e->Solved() && size_t(index) < g->Slots().size()) {
    if (solvedSlots.size() < g->Slots().size()) solvedSlots.resize(g->Slots().size(), false);
    // Solved stays true for many steps, so the flag per slot keeps the count to one.
    if (!solvedSlots[size_t(index)]) {
      solvedSlots[size_t(index)] = true;
      ++log.solved;
    }
  }
  // This comes before the pause and the solved case, so that the drive that solved the exercise
  // still gets its key released.
  if (driving) {
    ContinueDrive(g, v);
    return;
  }
  if (pause > 0) {
    --pause;
    return;
  }
  if (e->Solved()) {
    if (size_t(index) + 1 >= g->Slots().size()) {
      pt::KeyTap(VK_ESCAPE);  // the last one: stop, to the results
      phase = Phase::WaitResults;
    } else if (!forwardAsked && Chance(0.02)) {
      pt::KeyTap(VK_RETURN);  // now and then on at once; otherwise the forward timer moves on
      // At 0.02 a step the tap comes after about 50 steps on average, if the forward timer is not
      // quicker; the flag keeps it to one tap per exercise.
      forwardAsked = true;
    }
    return;
  }
  Decide(g, v);
}

void Player::Decide(CGra* g, const View& v) {
  CSuperSchemat* e = exercise;
  const double hintChance = options.wrongMoves ? 0.15 : 0.05;
  std::vector<int> wrong;
  if (!v.pairs) {
    std::vector<int> right;
    for (int i = 0; i < v.count; ++i) {
      if (!v.visible(i) || !v.active(i)) continue;
      (v.right(i) ? right : wrong).push_back(i);
    }
    if (right.empty()) return;  // the last one is on its way to the road
    // A restart needs something right already, so that there is progress to lose, and comes at
    // most once per slot.
    if (options.wrongMoves && !restartedHere && e->Stat().LastRight() > 0 && Chance(0.08)) {
      pt::TypeText("n");
      restartedHere = true;
      ++log.restarts;
      pause = 5;
      return;
    }
    if (Chance(hintChance)) {
      pt::TypeText(Chance(0.5) ? "p" : "P");
      ++log.hints;
      pause = 3;
      return;
    }
    // The chances are tried in turn. When all three apply, a wrong drive starts in 0.92 x 0.85 x
    // 0.3, about 23 of 100 decisions.
    if (options.wrongMoves && !wrong.empty() && Chance(0.3)) {
      ++log.wrong;
      StartDrive(wrong[std::uniform_int_distribution<size_t>(0, wrong.size() - 1)(rng)]);
    } else {
      StartDrive(right[std::uniform_int_distribution<size_t>(0, right.size() - 1)(rng)]);
    }
  } else {
    const int sel = v.selected();
    // Nothing is selected yet, so no first object can be wrong and any free one will do.
    if (sel < 0) {
      std::vector<int> free;
      for (int i = 0; i < v.count; ++i)
        if (v.visible(i) && v.active(i)) free.push_back(i);
      if (free.empty()) return;  // blocked for a moment
      StartDrive(free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)]);
    } else {
      const int partner = v.partner(sel);
      if (partner < 0) {
        Fail("a selected object without a partner");
        return;
      }
      if (Chance(hintChance)) {
        pt::TypeText(Chance(0.5) ? "p" : "P");
        ++log.hints;
        pause = 3;
        return;
      }
      // Wrong candidates come from the opposite column alone: with object 3 selected they are
      // among 5 to 9, with object 7 among 0 to 4.
      for (int i = sel < 5 ? 5 : 0, end = i + 5; i < end; ++i)
        if (i != partner && v.visible(i) && v.active(i)) wrong.push_back(i);
      if (options.wrongMoves && !wrong.empty() && Chance(0.3)) {
        ++log.wrong;
        StartDrive(wrong[std::uniform_int_distribution<size_t>(0, wrong.size() - 1)(rng)]);
      } else {
        StartDrive(partner);
      }
    }
  }
  // Taken before the vehicle moves; ContinueDrive ends the drive at the first difference from it.
  if (driving) before = Take(e, v);
  (void)g;
}

void Player::StartDrive(int t) {
  driving = true;
  target = t;
  heldKey = 0;
  approach = false;
  still = 0;
  moved = 0;
  replans = 0;
  driveSteps = 0;
  route.clear();
  planned = false;
  ++log.drives;
}

void Player::ContinueDrive(CGra* g, const View& v) {
  CLudek* vehicle = g->Vehicle();
  const TRect pos = vehicle->position;
  // How near a corner counts as at it: a step and a half, what the vehicle may go on or stop
  // short of it once the key is up.
  const int near = ScaledStep + std::max(1, ScaledStep / 2);
  // Anything the exercise did ends the drive: the object taken, selected, paired or judged wrong.
  Snapshot now = Take(exercise, v);
  if (!(now == before)) {
    Release();
    driving = false;
    pause = 2;
    return;
  }
  if (++driveSteps > 6000) {  // a minute of layer time
    {
      const TRect r = v.rect(target), a = g->PlayArea();
      char where[200];
      std::snprintf(where, sizeof where, "a drive that never ended: to object %d at %d,%d-%d,%d from %d,%d in %d,%d-%d,%d",
                    target, int(r.Left), int(r.Top), int(r.Right), int(r.Bottom), int(pos.Left), int(pos.Top),
                    int(a.Left), int(a.Top), int(a.Right), int(a.Bottom));
      Fail(where);
    }
    return;
  }
  if (heldKey) {
    if (pos == lastPosition) {
      if (++still > 40) {  // 400 ms: more than a turn; something is in the way
        Release();
        still = 0;
        planned = false;
        if (++replans > 40) Fail("the vehicle got stuck");
      }
    } else {
      moved += std::abs(pos.Left - lastPosition.Left) + std::abs(pos.Top - lastPosition.Top);
      still = 0;
    }
    lastPosition = pos;
    if (!heldKey) return;
    if (approach) {
      // Past the object without touching it: plan again.
      if (moved > 4 * vehicle->Width() + 40) {
        Release();
        planned = false;
        if (++replans > 40) Fail("the vehicle drove past its object");
      }
      return;
    }
    // The key goes up a step early: the loop may take one more step before it sees that.
    bool reached = false;
    switch (heldKey) {
      case VK_RIGHT: reached = pos.Left >= legEnd.x - near; break;
      case VK_LEFT: reached = pos.Left <= legEnd.x + near; break;
      case VK_DOWN: reached = pos.Top >= legEnd.y - near; break;
      case VK_UP: reached = pos.Top <= legEnd.y + near; break;
    }
    if (reached) Release();
    return;
  }
  // No key held: the next leg of the way planned; a new way from where the vehicle stands when
  // there is none. The way is followed to its end: planned again after every leg, a vehicle a
  // step past a corner can find a way back through it, and so on for ever.
  auto passed = [&] {
    while (!route.empty() && std::abs(route.front().x - pos.Left) <= near && std::abs(route.front().y - pos.Top) <= near)
      route.erase(route.begin());
  };
  passed();
  if (!planned) {
    std::vector<TPoint> corners;
    int finalKey = 0;
    // The whole picture kept clear first; where that finds no way (the vehicle stands closer to
    // an object than its picture, or the gaps are tight), the box of the pixels that touch; and
    // where the vehicle stands with that box over an object's corner, the touch test itself.
    const Body whole{0, 0, vehicle->Width() - 1, vehicle->Height() - 1}, solid = SolidBody(*vehicle);
    if (Plan(g, v, target, whole, false, corners, finalKey) || Plan(g, v, target, solid, false, corners, finalKey) ||
        Plan(g, v, target, solid, true, corners, finalKey)) {
      route = corners;
      routeKey = finalKey;
      planned = true;
      passed();
    }
  }
  if (!planned) {
    if (++replans > 40) {
      const TRect p = g->Vehicle()->position, r = v.rect(target), a = g->PlayArea();
      char where[160];
      std::snprintf(where, sizeof where, "no way to object %d at %d,%d-%d,%d from %d,%d in %d,%d-%d,%d", target,
                    int(r.Left), int(r.Top), int(r.Right), int(r.Bottom), int(p.Left), int(p.Top), int(a.Left),
                    int(a.Top), int(a.Right), int(a.Bottom));
      Fail(where);
    }
    return;
  }
  lastPosition = pos;
  still = 0;
  moved = 0;
  if (route.empty()) {
    approach = true;
    heldKey = routeKey;
    planned = false;  // a miss plans anew
  } else {
    approach = false;
    legEnd = route.front();
    const int dx = legEnd.x - pos.Left, dy = legEnd.y - pos.Top;
    heldKey = std::abs(dx) > near ? (dx > 0 ? VK_RIGHT : VK_LEFT) : dy > 0 ? VK_DOWN : VK_UP;
  }
  pt::KeyDown(heldKey);
}

bool Player::Plan(CGra* g, const View& v, int t, const Body& body, bool byTouch, std::vector<TPoint>& corners,
                  int& finalKey) {
  return PlanOn(*g->Vehicle(), g->PlayArea(), v, t, body, byTouch, corners, finalKey);
}

}  // namespace games
