/*
 * Runs one game: a row of exercise slots that are filled at random as the player moves forward and
 * kept so that earlier ones can be revisited. NextExercise repeats CreateExercise until one is
 * built, and CreateExercise draws a type number and has Build turn level and number into an
 * object. The two share `lastOutcome`, `lastDrawn` and `passedOver`, while `lastType` and
 * `beforeLastType` prevent early repeats. Moving either way first leaves the current exercise,
 * then prepares or revisits the next one. Stopping freezes the game, shows the results and closes
 * the screen.
 */
#include "_cgra.h"

#include <map>
#include <set>

#include "Wynik.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cludek.h"
#include "exercises/_cstat.h"
#include "_cwynik.h"
#include "_losowanie.h"
#include "exercises/_schemat1.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat11.h"
#include "exercises/_schemat12.h"
#include "exercises/_schemat15.h"
#include "exercises/_schemat17.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat1_8.h"
#include "exercises/_schemat2.h"
#include "exercises/_schemat2_1.h"
#include "exercises/_schemat3.h"
#include "exercises/_schemat3_11.h"
#include "exercises/_schemat3_4a.h"
#include "exercises/_schemat4.h"
#include "exercises/_schemat4_4.h"
#include "exercises/_schemat5.h"
#include "exercises/_schemat6.h"
#include "exercises/_schemat9.h"
#include "exercises/_superschemat.h"

namespace {

// random(n) gives the numbers of a row: 1 to n - 1.
int DrawSize(int16_t level) {
  // Level 4 gives 8, so its types are numbered 1 to 7. An unknown level gives 0, which
  // CreateExercise treats as nothing to draw.
  switch (level) {
    case 1:
    case 2:
      return 7;
    case 4:
      return 8;
    case 8:
      return 10;
    default:
      return 0;
  }
}

// The masks (compared whole, not by bits) for which the row refuses number r.
bool RefusedForMask(int16_t level, int r, int16_t mask) {
  // At level 1 the mask 6 refuses numbers 1 and 6, while 5 allows them. The numbers are those of
  // the cases in Build, so renumbering a case there means changing this table too.
  switch (level) {
    case 1:
      return (r == 1 || r == 6) && !(mask == 1 || mask == 4 || mask == 5);
    case 2:
      return r == 5 && mask == 1;
    case 4:
      return ((r == 4 || r == 7) && (mask == 1 || mask == 4)) || (r == 5 && mask == 1);
    case 8:
      return r == 8 && mask == 1;
    default:
      return true;
  }
}

// The level's halving for the first exercise, undone on every way out of the draw.
class LevelGuard {
public:
  LevelGuard(CWybor& settings, bool halve) : settings(settings), saved(settings.poziom) {
    // Levels are 1, 2, 4 and 8, so halving gives the next easier one; level 1 has nothing below it
    // and stays.
    if (halve && settings.poziom != 1) settings.poziom = int16_t(settings.poziom / 2);
  }
  ~LevelGuard() { settings.poziom = saved; }
  LevelGuard(const LevelGuard&) = delete;
  LevelGuard& operator=(const LevelGuard&) = delete;

private:
  CWybor& settings;
  int16_t saved;
};

// Inside a catch block: shows the error being handled; any other failure as missing data, its
// cause written under `where`.
void ShowError(const char* where) {
  try {
    // Rethrows the exception being handled to sort it by type. Called outside a catch block, this
    // would end the program.
    throw;
  } catch (CBlad& e) {
    LogFailureCause(where);
    e.Show();
  } catch (...) {
    LogFailureCause(where);
    CBlad(1, kMissingDataText).Show();
  }
}

}  // namespace

CGra::CGra(TComponent* Owner, CWybor settings) : TfmGry(Owner) {
  // The parameter hides the member of the same name, hence `this->`.
  this->settings = settings;
  current = 0;
  // An amount of 4 gives 15 exercises, 2 gives 10 and anything else 5. The slots start empty and
  // are filled only when the player reaches them.
  int count = settings.ilosc == 4 ? 15 : settings.ilosc == 2 ? 10 : 5;
  slots.resize(size_t(count));
}

CGra::~CGra() = default;

int16_t CGra::DrawLevel(bool first) const {
  // Must follow the same rule as LevelGuard: NextExercise lists its candidates by this level,
  // while CreateExercise draws by the guarded one.
  return first && settings.poziom != 1 ? int16_t(settings.poziom / 2) : settings.poziom;
}

std::unique_ptr<CSuperSchemat> CGra::Build(int16_t level, int r) {
  if (RefusedForMask(level, r, settings.gloski)) return nullptr;
  TCanvas *d = display, *b = background, *s = scene;
  CLudek* v = vehicle.get();
  // Level and number form one key: level 8 with number 8 is 808. This stays unambiguous because
  // the numbers are below 100.
  switch (level * 100 + r) {
    case 101:
      return std::make_unique<CSchemat12>(d, b, s, v, settings, this);
    case 102:
      return std::make_unique<CSchemat15>(d, b, s, v, settings, this);
    case 103:
      return std::make_unique<CSchemat17>(d, b, s, v, settings, this);
    case 104:
      return std::make_unique<CSchemat1_2>(d, b, s, v, settings, this);
    case 105:
      return std::make_unique<CSchemat1_8>(d, b, s, v, settings, this);
    case 106:
      return std::make_unique<CSchemat3_4a>(d, b, s, v, settings, this);
    case 201:
      return std::make_unique<CSchemat11>(d, b, s, v, settings, this);
    case 202:
      return std::make_unique<CSchemat17>(d, b, s, v, settings, this);
    case 203:
      return std::make_unique<CSchemat3_11>(d, b, s, v, settings, this);
    case 204:
      return std::make_unique<CSchemat6>(d, b, s, v, settings, this);
    case 205:
    case 405:
    case 808:
      return std::make_unique<CSchemat1_6>(d, b, s, v, settings, this);
    case 206:
      return std::make_unique<CSchemat2_1>(d, b, s, v, settings, this);
    // The order types take (set, ascending).
    case 401:
      return std::make_unique<CSchemat1>(d, b, s, v, false, true, this);
    case 402:
      return std::make_unique<CSchemat2>(d, b, s, v, false, true, this);
    case 403:
      return std::make_unique<CSchemat9>(d, b, s, v, settings, this);
    case 404:
      return std::make_unique<CSchemat3_11>(d, b, s, v, settings, this);
    case 406:
      return std::make_unique<CSchemat4_4>(d, b, s, v, level, this);
    case 407:
      return std::make_unique<CSchemat2_1>(d, b, s, v, settings, this);
    case 801:
      return std::make_unique<CSchemat1>(d, b, s, v, true, random(2) != 0, this);
    case 802:
      return std::make_unique<CSchemat2>(d, b, s, v, true, random(2) != 0, this);
    case 803:
      return std::make_unique<CSchemat3>(d, b, s, v, level, this);
    case 804:
      return std::make_unique<CSchemat4>(d, b, s, v, level, this);
    case 805:
      return std::make_unique<CSchemat5>(d, b, s, v, level, this);
    case 806:
      return std::make_unique<CSchemat9>(d, b, s, v, settings, this);
    case 807:
      return std::make_unique<CSchemat10>(d, b, s, v, settings, this);
    case 809:
      return std::make_unique<CSchemat4_4>(d, b, s, v, level, this);
    default:
      // No type has this number.
      return nullptr;
  }
}

std::unique_ptr<CSuperSchemat> CGra::CreateExercise(bool first) {
  // Stays in force until the function returns, so both the draw and the exercise built from
  // `settings` see the lowered level.
  LevelGuard level(settings, first);
  const int n = DrawSize(settings.poziom);
  lastOutcome = Outcome::Refused;
  lastDrawn = 0;
  // Two numbers may be barred as recent, so at least three are needed for the draw below to end; n
  // = 4 gives exactly 1 to 3.
  if (n < 4) return nullptr;
  int r;
  // Ends only if some number is still allowed. NextExercise ensures this by calling only while its
  // `open` set, which holds exactly those numbers, is not empty.
  do r = random(n);
  while (r == 0 || r == lastType || r == beforeLastType || passedOver.count(r));
  lastDrawn = r;

  std::unique_ptr<CSuperSchemat> result;
  try {
    result = Build(settings.poziom, r);
  } catch (CBlad& e) {
    lastOutcome = Outcome::Failed;
    e.Show();
    return nullptr;
  } catch (...) {
    LogFailureCause("exercise build");
    lastOutcome = Outcome::Failed;
    CBlad(1, kMissingDataText).Show();
    return nullptr;
  }
  if (!result) return nullptr;
  lastOutcome = Outcome::Built;
  // The history moves on only after a successful build, so refused or failed numbers do not push
  // out the types really shown. After types 3 and 5, the next can be neither.
  beforeLastType = lastType;
  lastType = r;
  return result;
}

std::unique_ptr<CSuperSchemat> CGra::NextExercise(bool first) {
  const int16_t level = DrawLevel(first);
  const int n = DrawSize(level);
  // The numbers the draw can still give: a refused one goes at once, a failing one after
  // kMaxFailedBuilds failures; the draw then passes it over for the rest of this asking.
  std::set<int> open;
  for (int r = 1; r < n; ++r)
    if (r != lastType && r != beforeLastType) open.insert(r);
  std::map<int, int> failures;
  passedOver.clear();
  // The draws are random: a bound well above what covering every number takes.
  for (int attempt = 0; attempt < 1000 && !open.empty(); ++attempt) {
    if (std::unique_ptr<CSuperSchemat> e = CreateExercise(first)) {
      passedOver.clear();
      return e;
    }
    // A failed number stays open until its failures reach the limit, as the next try may succeed.
    // A refusal depends only on level, number and mask, so trying again would change nothing.
    if (lastOutcome == Outcome::Failed && ++failures[lastDrawn] < kMaxFailedBuilds) continue;
    open.erase(lastDrawn);
    passedOver.insert(lastDrawn);
  }
  passedOver.clear();
  // Reached when no number is left or the attempts run out. Callers must handle the null: Start
  // closes the screen, A_DalejExecute goes on to the results.
  CBlad(1, kNoExerciseText).Show();
  return nullptr;
}

void CGra::RedrawButtons() {
  for (CButton* b : {ForwardButton(), BackButton(), HelpButton(), StopButton(), ScoreButton()})
    if (b) b->Redraw();
  DrawScore();
}

void CGra::Abandon(int slot) {
  // The timers stop first, so no tick can reach an exercise that is about to be freed. A slot of
  // -1 frees nothing and only drops the current exercise.
  Timer->Enabled = false;
  TDalej->Enabled = false;
  TOdblokuj->Enabled = false;
  if (slot >= 0 && size_t(slot) < slots.size() && slots[size_t(slot)]) {
    // The fade worker is stopped while its exercise still exists, before the slot is emptied.
    StopFadeWorker(slots[size_t(slot)].get());
    if (exercise == slots[size_t(slot)].get()) exercise = nullptr;
    slots[size_t(slot)].reset();
  }
  exercise = nullptr;
}

std::unique_ptr<CSuperSchemat> CGra::FirstExercise() { return NextExercise(true); }

void CGra::Start() {
  slots[0] = FirstExercise();
  CSuperSchemat* e = slots[0].get();
  if (!e) {
    Close();
    return;
  }
  current = 0;
  try {
    exercise = e;
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    e->Show();
    TPoint p = e->StartPosition(vehicle.get());
    // The vehicle keeps its own size; the exercise gives only the top left corner.
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
    RedrawButtons();
  } catch (...) {
    // Abandon comes before the message, so the timers are already off while it is on screen.
    Abandon(0);
    ShowError("game start");
    Close();
    Repaint();
    return;
  }
  // Started last, when the exercise, the vehicle and the buttons are all in place.
  Timer->Enabled = true;
  Repaint();
}

void CGra::LeaveCurrent() {
  TDalej->Enabled = false;
  // Needs a current exercise in a filled slot; both callers return early when `exercise` is null.
  exercise->Stat().Timing(false);
  // A pending unblock and a pending start are carried out before the exercise is left.
  if (TOdblokuj->Enabled) TOdblokujTimer(TOdblokuj);
  if (Timer->Enabled) TimerTimer(Timer);
  StopFadeWorker(slots[size_t(current)].get());
  slots[size_t(current)]->Leave(vehicle.get());
}

void CGra::A_DalejExecute(TObject*) {
  // With 5 slots the last index is 4, and forward does nothing there.
  if (stopping || !exercise || size_t(current) + 1 >= slots.size()) return;
  LeaveCurrent();
  ++current;
  const size_t i = size_t(current);
  try {
    if (!slots[i]) {
      slots[i] = NextExercise(false);
      CSuperSchemat* e = slots[i].get();
      if (!e) {
        // Nothing more can be built: the game ends on the exercise just left, with its results.
        --current;
        exercise = slots[size_t(current)].get();
        A_StopExecute(this);
        return;
      }
      exercise = e;
      playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
      TPoint p = e->StartPosition(vehicle.get());
      vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
      vehicle->Draw();
      Timer->Enabled = true;
    } else {
      exercise = slots[i].get();
      playArea = exercise->Revisit(backgroundBitmap.get(), displayBitmap.get(), vehicle.get(), sceneBitmap.get());
      vehicle->Draw();
      // Leaving had stopped this exercise's timing, so a revisit switches it on again. A new
      // exercise goes through Timer instead.
      exercise->Stat().Timing(true);
    }
  } catch (...) {
    // Frees the slot just entered, which may be only half prepared. Going back passes -1 instead,
    // so its slots are kept.
    Abandon(current);
    ShowError("forward");
    Close();
    return;
  }
  // The button states are set before RedrawButtons, which draws them.
  if (i + 1 == slots.size()) forwardButton->Enabled = false;
  backButton->Enabled = true;
  RedrawButtons();
  Repaint();
}

void CGra::A_WsteczExecute(TObject*) {
  if (stopping || !exercise || current <= 0) return;
  LeaveCurrent();
  --current;
  try {
    exercise = slots[size_t(current)].get();
    playArea = exercise->Revisit(backgroundBitmap.get(), displayBitmap.get(), vehicle.get(), sceneBitmap.get());
    vehicle->Draw();
  } catch (...) {
    Abandon(-1);
    ShowError("back");
    Close();
    return;
  }
  forwardButton->Enabled = true;
  // Slot 0 has nothing before it.
  if (current == 0) backButton->Enabled = false;
  RedrawButtons();
  exercise->Stat().Timing(true);
  Repaint();
}

void CGra::A_StopExecute(TObject*) {
  if (stopping) return;
  // Set once and not cleared here: a second stop, and forward or back from now on, return at once.
  stopping = true;
  TDalej->Enabled = false;
  Timer->Enabled = false;
  TOdblokuj->Enabled = false;
  if (exercise) exercise->Stat().Timing(false);
  if (size_t(current) < slots.size()) StopFadeWorker(slots[size_t(current)].get());
  for (CButton* b : {ForwardButton(), BackButton(), StopButton(), HelpButton()}) {
    b->Enabled = false;
    b->Redraw();
  }
  Repaint();
  // A results screen that cannot be built is reported; the game screen closes all the same.
  try {
    // Not deleted here: the game screen is its owner and frees it. ShowModal returns when the
    // player closes the results, and only then does the game screen close.
    fmWynik = new TfmWynik(this);
    fmWynik->ShowModal();
  } catch (CBlad& e) {
    e.Show();
  } catch (...) {
    LogFailureCause("results screen");
    CBlad(1, kMissingDataText).Show();
  }
  Close();
}
