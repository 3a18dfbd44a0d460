/*
 * Runs one game screen: it steers the vehicle from held arrow keys, tests each step against the
 * current exercise and paints the result. IdleLoop picks a step, and the exercise's answer decides
 * whether the vehicle moves or an object is chosen. One timer moves on after a success, one
 * releases a blocked object and a third begins an exercise. Widgets draw into a display bitmap
 * that FormPaint copies to the window. Teardown order matters: idle handler and timers first, then
 * exercises, then widgets, and the surfaces last.
 */
#include "Gra.h"

#include "Csynchloop.h"
#include "Wynik.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cludek.h"
#include "_cpow.h"
#include "exercises/_cstat.h"
#include "_cwatek.h"
#include "_cwynik.h"
#include "_ekran.h"
#include "_tytul.h"
#include "platform/vcl/graphics.h"
#include "platform/win/input.h"

TfmGry* fmGry = nullptr;

namespace {
// Tests the bit for a key that is down and ignores the toggle bit, so a key already let go does
// not count.
bool Held(int vk) { return (GetKeyState(vk) & 0x80) != 0; }

struct SteeringStep {
  int dx = 0;
  int dy = 0;
  int8_t direction = -1;  // -1: no step
};

// The first of the eight directions, diagonals first, whose keys are all held and whose edge
// tests all pass. The tests are strict: an edge on the area's edge cannot step further out.
SteeringStep ChooseStep(const TRect& v, const TRect& a, int s) {
  const bool up = Held(VK_UP), down = Held(VK_DOWN), left = Held(VK_LEFT), right = Held(VK_RIGHT);
  const bool t = v.Top > a.Top, b = v.Bottom < a.Bottom, l = v.Left > a.Left, r = v.Right < a.Right;
  // When a diagonal is barred, the single directions still get their turn: with Up and Right held
  // at the top edge, t is false, so UpRight and Up fail and Right gives {s, 0}, which slides the
  // vehicle along the edge.
  if (up && right && t && r) return {s, -s, CLudek::UpRight};
  if (down && right && b && r) return {s, s, CLudek::DownRight};
  if (left && up && l && t) return {-s, -s, CLudek::UpLeft};
  if (left && down && l && b) return {-s, s, CLudek::DownLeft};
  // Of two opposite keys the earlier test wins, Up over Down and Left over Right, unless that way
  // is barred.
  if (up && t) return {0, -s, CLudek::Up};
  if (down && b) return {0, s, CLudek::Down};
  if (left && l) return {-s, 0, CLudek::Left};
  if (right && r) return {s, 0, CLudek::Right};
  return {};
}
}  // namespace

// The timers are made in the initialiser list because Release uses them without a null check, even
// when the body fails early.
TfmGry::TfmGry(TComponent* Owner)
    : TForm(Owner),
      ActionList1(new TActionList(this)),
      A_Dalej(new TAction(this)),
      A_Wstecz(new TAction(this)),
      A_Stop(new TAction(this)),
      A_Pomoc(new TAction(this)),
      Timer(new TTimer(this)),
      TDalej(new TTimer(this)),
      TOdblokuj(new TTimer(this)) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  WindowState = wsMaximized;
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnMouseMove = [this](TObject* s, int x, int y) { FormMouseMove(s, x, y); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // WindowProcHook paints it (no OnPaint: one copy per paint).

  for (TAction* a : {A_Dalej, A_Wstecz, A_Stop, A_Pomoc}) a->ActionList = ActionList1;
  A_Dalej->OnExecute = [this](TObject* s) { A_DalejExecute(s); };
  A_Wstecz->OnExecute = [this](TObject* s) { A_WsteczExecute(s); };
  A_Stop->OnExecute = [this](TObject* s) { A_StopExecute(s); };
  A_Pomoc->OnExecute = [this](TObject* s) { A_PomocExecute(s); };
  Timer->Enabled = false;
  Timer->Interval = 1000;
  Timer->OnTimer = [this](TObject* s) { TimerTimer(s); };
  TDalej->Enabled = false;
  TDalej->Interval = 5000;
  TDalej->OnTimer = [this](TObject* s) { TDalejTimer(s); };
  TOdblokuj->Enabled = false;
  TOdblokuj->Interval = 1000;
  TOdblokuj->Tag = -1;
  TOdblokuj->OnTimer = [this](TObject* s) { TOdblokujTimer(s); };

  fmGry = this;
  // Release deletes whatever this points to, so it must not start with a pointer from an earlier
  // game.
  fmWynik = nullptr;
  // Widgets repaint the running game through this; the menu music stays silent meanwhile.
  SetGameScreen([this] { Repaint(); });
  try {
    pacing = std::make_unique<CSynchLoop>(unsigned(10 * ScreenScale));
    Caption = kProductTitle;
    if (ScreenMode == 3 || ScreenMode == -1) {
      // A window of the layout's size on a screen of another size, centred on the menu.
      WindowState = wsNormal;
      BorderStyle = bsSingle;
      ClientWidth = ScreenWidth;
      ClientHeight = ScreenHeight;
      Position = poOwnerFormCenter;
    }
    savedWindowProc = WindowProc;
    WindowProc = [this](TMessage& m) { WindowProcHook(m); };

    backgroundBitmap = std::make_unique<TBitmap>();
    background = backgroundBitmap->Canvas();
    displayBitmap = std::make_unique<TBitmap>();
    display = displayBitmap->Canvas();
    sceneBitmap = std::make_unique<TBitmap>();
    scene = sceneBitmap->Canvas();

    vehicle = std::make_unique<CLudek>(this, 0, 0, display, background, scene, "pojazd");

    const int left = int(940 * ScreenScale);
    auto top = [](int t) { return int(t * ScreenScale); };
    forwardButton = std::make_unique<CButton>(this, display, left, top(71), "dalej", "kwadrat", A_Dalej);
    backButton = std::make_unique<CButton>(this, display, left, top(153), "wstecz", "kwadrat", A_Wstecz);
    backButton->Enabled = false;
    backButton->Redraw();
    helpButton = std::make_unique<CButton>(this, display, left, top(235), "pomoc", "kwadrat", A_Pomoc);
    stopButton = std::make_unique<CButton>(this, display, left, top(317), "stop", "osmiokat", A_Stop);
    pow = std::make_unique<CPow>(display, scene, vehicle.get(), this);
    scoreButton = std::make_unique<CButton>(this, display, left, top(400), "wynik", "kwadrat", nullptr);
    scoreButton->Enabled = false;
    scoreButton->Redraw();

    score = std::make_unique<CWynik>(&slots, display);
    InitWordPools();
  } catch (...) {
    LogFailureCause("game screen");
    Release();
    throw CBlad(1, kMissingDataText);
  }
  // Last, so that a failure above never leaves the steering loop behind.
  Application->OnIdle = [this](TObject* s, bool& d) { IdleLoop(s, d); };
}

// Serves both the destructor and a failed constructor, for which ~TfmGry is not run, so it has to
// cope with a screen that is only partly built.
void TfmGry::Release() {
  Timer->Enabled = false;
  TDalej->Enabled = false;
  TOdblokuj->Enabled = false;
  for (auto& e : slots) e.reset();  // in slot order, before everything they point to
  slots.clear();
  exercise = nullptr;
  if (fmWynik) {
    delete fmWynik;
    fmWynik = nullptr;
  }
  if (fmGry == this) fmGry = nullptr;
  ClearGameScreen();
  if (savedWindowProc) {
    WindowProc = savedWindowProc;
    savedWindowProc = nullptr;
  }
  // The handlers capture this object, and the base form outlives it during destruction, so an
  // event raised then must find nothing to call.
  OnActivate = nullptr;
  OnDeactivate = nullptr;
  OnKeyPress = nullptr;
  OnMouseMove = nullptr;
  OnShow = nullptr;

  // Each exactly once, the widgets before the surfaces and the vehicle they draw into.
  pacing.reset();
  score.reset();
  forwardButton.reset();
  backButton.reset();
  stopButton.reset();
  helpButton.reset();
  scoreButton.reset();
  pow.reset();
  vehicle.reset();
  background = display = scene = nullptr;
  backgroundBitmap.reset();
  displayBitmap.reset();
  sceneBitmap.reset();
}

TfmGry::~TfmGry() {
  Application->OnIdle = nullptr;
  // Release switches the timers off too, but only after the fade-ins have been awaited, and a tick
  // could come in during that wait.
  Timer->Enabled = false;
  TDalej->Enabled = false;
  TOdblokuj->Enabled = false;
  // A fade-in still running hands its last copies over while it is awaited; they draw into the
  // surfaces and repaint this screen, which are all still here.
  for (const auto& e : slots) StopFadeWorker(e.get());
  Release();
}

std::vector<CSuperSchemat*> TfmGry::Slots() const {
  std::vector<CSuperSchemat*> exercises;
  exercises.reserve(slots.size());
  for (const auto& e : slots) exercises.push_back(e.get());
  return exercises;
}

void TfmGry::StopFadeWorker(CSuperSchemat* e) {
  if (!e || !e->FadeWorker()) return;
  // Resetting the owning pointer ends and frees the worker; the exercise's own pointer is then
  // cleared so that it does not dangle.
  CWatekPtr worker(e->FadeWorker());
  worker.reset();
  e->SetFadeWorker(nullptr);
}

void TfmGry::InitWordPools() { FillWordPools(groups, pairs); }

void TfmGry::StopForwardTimer() { TDalej->Enabled = false; }

void TfmGry::EnableHelp(bool enabled) {
  if (!helpButton) return;
  helpButton->Enabled = enabled;
  helpButton->Redraw();
}

void TfmGry::DrawScore() {
  if (score) score->DrawScore();
}

// ---- form events ----------------------------------------------------------------------------

void TfmGry::FormShow(TObject*) {
  if (started) return;  // the first exercise comes up once
  started = true;
  Start();
}

void TfmGry::FormPaint(TObject*) {
  if (display) Canvas->CopyRect(ScreenRect, display, ScreenRect);
}

void TfmGry::WindowProcHook(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) return;
  // Painted here and then still passed on: the inherited handling marks the window as painted, and
  // without that Windows would go on sending WM_PAINT.
  if (Message.Msg == WM_PAINT) FormPaint(this);
  savedWindowProc(Message);
}

void TfmGry::FormKeyPress(TObject*, char& Key) {
  switch (Key) {
    case 27:
      A_StopExecute(this);
      break;
    case 13:
      // The key calls the handler directly, past the button, so the button's state has to be
      // checked here.
      if (forwardButton && forwardButton->Enabled) A_DalejExecute(this);
      break;
    case 8:
      if (backButton && backButton->Enabled) A_WsteczExecute(this);
      break;
    case 'p':
    case 'P':
      A_PomocExecute(this);
      break;
    case 'n':
    case 'N':
      if (exercise) exercise->Restart();
      break;
    default:
      break;
  }
}

void TfmGry::FormActivate(TObject*) {
  TForm* menu = Application->MainForm;
  if (menu && menu != this) menu->Hide();
}

void TfmGry::FormDeactivate(TObject*) {
  TForm* menu = Application->MainForm;
  if (!menu || menu == this) return;
  menu->Left = Left;
  menu->Top = Top;
  menu->Show();
}

// Cancels a pending automatic advance; IdleLoop arms it again at the next successful Choose.
void TfmGry::FormMouseMove(TObject*, int, int) { TDalej->Enabled = false; }

// ---- the steering loop and the timers -----------------------------------------------------------

void TfmGry::IdleLoop(TObject*, bool& Done) {
  if (!exercise || !vehicle) return;
  SteeringStep step = ChooseStep(vehicle->position, playArea, ScaledStep);
  // Done is left as it came in, so with no step to make the application can go back to waiting for
  // messages.
  if (step.direction < 0) return;

  TestMoveResult hit = exercise->TestMove(step.dx, step.dy);
  if (hit.kind == 0) {
    // A true result from TurnTo uses up the round for turning; the move comes in a later round, if
    // the keys are still held.
    if (!vehicle->TurnTo(step.direction, 100)) vehicle->MoveBy(step.dx, step.dy);
    Done = false;
  } else if (hit.kind == 1) {
    if (TOdblokuj->Enabled) TOdblokujTimer(TOdblokuj);  // the object blocked before comes back first
    if (exercise->Choose(hit.index, false)) {
      TDalej->Enabled = true;
    } else if (exercise->Block(hit.index)) {
      // Tag holds a single index, so only one object is blocked at a time: if 3 is blocked and 5
      // is hit, 3 is released before 5 is stored.
      TOdblokuj->Tag = hit.index;
      TOdblokuj->Enabled = true;
    }
    Done = false;
  }
  Repaint();
  // Holds back the next round; without it the vehicle would move as fast as the machine allows.
  pacing->Wait();
}

void TfmGry::TimerTimer(TObject*) {
  Timer->Enabled = false;
  if (current >= 0 && size_t(current) < slots.size() && slots[size_t(current)]) slots[size_t(current)]->Begin();
}

void TfmGry::TDalejTimer(TObject*) {
  if (forwardButton && forwardButton->Enabled) A_Dalej->Execute();
}

void TfmGry::TOdblokujTimer(TObject*) {
  TOdblokuj->Enabled = false;
  // Tag is read before it goes back to -1. The timer is stopped first because IdleLoop also calls
  // this before the time is up.
  if (exercise) exercise->Unblock(TOdblokuj->Tag);
  TOdblokuj->Tag = -1;
}

void TfmGry::A_PomocExecute(TObject*) {
  if (current >= 0 && size_t(current) < slots.size() && slots[size_t(current)]) slots[size_t(current)]->Hint();
}
