/*
 * Builds the main menu and runs it: the choices are kept as bit values in `settings`, and a game
 * is started from them. The background picture, the headings and the buttons share one off-screen
 * bitmap, and painting only copies that bitmap to the form. Clicks arrive through actions whose
 * handlers change `settings`, update the toggles and repaint. Starting a game stops the menu
 * music, runs the game screen modally and plays the music again afterwards. The music file is
 * opened later from a timer, so showing and activation both have to cope with music that is not
 * open yet.
 */
#include "Main.h"

#include <cmath>
#include <ctime>

#include "About.h"
#include "_cblad.h"
#include "_cgra.h"
#include "_cbutton.h"
#include "_cmid.h"
#include "_ekran.h"
#include "_losowanie.h"
#include "_tytul.h"
#include "buttons/butt.h"

TfmMain* fmMain = nullptr;

namespace {

// Cuts the fraction off, so at a scale of 0.8 the layout value 383 becomes 306, not 306.4.
// Positions in the constructor are given for scale 1 and pass through here.
int Scaled(double v) { return int(std::trunc(v * ScreenScale)); }

constexpr int16_t kGroupI = 1, kGroupII = 2, kGroupIII = 4;

// A game needs the sounds of group III: every word of the game's tables practises them.
bool GameCanStart(const CWybor& settings) { return (settings.gloski & kGroupIII) != 0; }


}  // namespace

TfmMain::TfmMain(TComponent* Owner) : TForm(Owner) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  WindowState = wsMaximized;
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  ActionList1 = new TActionList(this);
  // Ties a member function to a new action. The action has the form as its owner, so the
  // destructor does not delete it.
  auto action = [this](void (TfmMain::*handler)(TObject*)) {
    auto* a = new TAction(this);
    a->ActionList = ActionList1;
    a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
    return a;
  };
  A_Start = action(&TfmMain::A_StartExecute);
  A_duzo = action(&TfmMain::A_duzoExecute);
  A_srednio = action(&TfmMain::A_srednioExecute);
  A_malo = action(&TfmMain::A_maloExecute);
  A_pI = action(&TfmMain::A_pIExecute);
  A_pII = action(&TfmMain::A_pIIExecute);
  A_pIII = action(&TfmMain::A_pIIIExecute);
  A_pIV = action(&TfmMain::A_pIVExecute);
  A_glI = action(&TfmMain::A_glIExecute);
  A_glII = action(&TfmMain::A_glIIExecute);
  A_glIII = action(&TfmMain::A_glIIIExecute);
  A_Stop = action(&TfmMain::A_StopExecute);
  A_Info = action(&TfmMain::A_InfoExecute);
  TMusic = new TTimer(this);
  TMusic->Enabled = false;
  TMusic->Interval = 1;
  TMusic->OnTimer = [this](TObject* s) { TMusicTimer(s); };

  Caption = kProductTitle;
  // The old handler must be saved before the hook replaces it: the hook passes messages on to it,
  // and both the destructor and the failure path put it back.
  oldWindowProc = WindowProc;
  WindowProc = [this](TMessage& Message) { WindowProcHook(Message); };

  try {
    music = std::make_unique<CMid>();

    // Screens larger than the layout, and those between the two picture sets, get a window.
    if (ScreenMode == 3 || ScreenMode == -1) {
      WindowState = wsNormal;
      BorderStyle = bsSingle;
      ClientWidth = ScreenWidth;
      ClientHeight = ScreenHeight;
      Position = poScreenCenter;
    }

    Randomize();

    background = std::make_unique<TBitmap>();
    // Every button and heading draws on this canvas, and FormPaint copies from it. It belongs to
    // `background` and is valid only as long as that bitmap exists.
    backgroundCanvas = background->Canvas();
    AnsiString headingSuffix;
    {
      auto picture = std::make_unique<TJPEGImage>();
      // The picture and the heading suffix are chosen together, so the headings loaded below come
      // from the same size set as the background.
      if (SmallPictureSet()) {
        picture->LoadFromFile("Data\\Intf\\T_s.xji");
        headingSuffix = "_mini";
      } else if (ScreenMode == 2 || ScreenMode == 3) {
        picture->LoadFromFile("Data\\Intf\\T_b.xji");
        headingSuffix = "_maxi";
      }
      background->Assign(picture.get());

      const int buttonLeft = Scaled(940);
      startButton = std::make_unique<CButton>(this, backgroundCanvas, buttonLeft, Scaled(383), "start",
                                              "kwadrat", A_Start);
      infoButton = std::make_unique<CButton>(this, backgroundCanvas, buttonLeft, Scaled(466), "info",
                                             "kwadrat", A_Info);
      stopButton = std::make_unique<CButton>(this, backgroundCanvas, buttonLeft, Scaled(550), "stop",
                                             "osmiokat", A_Stop);

      struct Heading {
        const char* word;
        int x, y;
      };
      for (const Heading& h : {Heading{"ilosc", 100, 200}, Heading{"poziom", 200, 350}, Heading{"gloski", 280, 538}}) {
        heading = std::make_unique<TBitmap>();
        // A false result only leaves this heading out; the menu is still built.
        if (BOtworzBMP(AnsiString(h.word) + headingSuffix, heading.get()))
          backgroundCanvas->Draw(Scaled(h.x), Scaled(h.y), heading.get());
        heading.reset();
      }

      auto toggle = [this](const char* name, int left, int top, TAction* a) {
        return std::make_unique<CButtonCheck>(this, backgroundCanvas, Scaled(left), Scaled(top), name, false,
                                              true, a);
      };
      amount[0] = toggle("m", 275, 200, A_malo);
      amount[1] = toggle("s", 275, 240, A_srednio);
      amount[2] = toggle("d", 275, 280, A_duzo);
      level[0] = toggle("pI", 400, 350, A_pI);
      level[1] = toggle("pII", 400, 390, A_pII);
      level[2] = toggle("pIII", 400, 430, A_pIII);
      level[3] = toggle("pIV", 400, 470, A_pIV);
      groupIII = toggle("szzzczdzz", 480, 538, A_glIII);
      groupII = toggle("szcdz", 480, 578, A_glII);
      groupI = toggle("sszzzccdzzz", 480, 618, A_glI);

      // The stored value is a single bit and its position is the toggle's index: an amount of 4 is
      // 1 << 2 and ticks `amount[2]`, a level of 8 ticks `level[3]`. A value outside the row ticks
      // nothing.
      for (int i = 0; i < 3; ++i)
        if (settings.ilosc == (1 << i)) amount[i]->SetChecked(true);
      for (int i = 0; i < 4; ++i)
        if (settings.poziom == (1 << i)) level[i]->SetChecked(true);
      if (settings.gloski & kGroupIII) groupIII->SetChecked(true);
      if (settings.gloski & kGroupII) groupII->SetChecked(true);
      if (settings.gloski & kGroupI) groupI->SetChecked(true);
      startButton->Enabled = GameCanStart(settings);
      startButton->Redraw();
    }
  } catch (...) {
    LogFailureCause("main menu");
    // The buttons go before the bitmap whose canvas they were given. The destructor does not run
    // when a constructor throws, so the window procedure is also restored here; otherwise the base
    // class would be torn down with a hook that uses destroyed members.
    heading.reset();
    groupI.reset();
    groupII.reset();
    groupIII.reset();
    for (auto& t : level) t.reset();
    for (auto& t : amount) t.reset();
    stopButton.reset();
    infoButton.reset();
    startButton.reset();
    background.reset();
    music.reset();
    WindowProc = oldWindowProc;
    throw CBlad(1, kMissingDataText);
  }
}

TfmMain::~TfmMain() {
  TMusic->Enabled = false;
  music.reset();
  startButton.reset();
  infoButton.reset();
  stopButton.reset();
  for (auto& t : amount) t.reset();
  for (auto& t : level) t.reset();
  groupIII.reset();
  groupII.reset();
  groupI.reset();
  background.reset();
  WindowProc = oldWindowProc;
}

// Erasing is swallowed because FormPaint covers the area with the picture anyway; letting it
// through would flash the plain background first.
void TfmMain::WindowProcHook(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) return;
  oldWindowProc(Message);
}

void TfmMain::FormPaint(TObject*) { Canvas->CopyRect(ScreenRect, backgroundCanvas, ScreenRect); }

void TfmMain::FormShow(TObject*) {
  // Opening the piece loads the synthesiser's instruments, which takes a while: it is done
  // from the loop, once the screen in front (the help page at start) has been drawn.
  if (!music->IsOpen())
    TMusic->Enabled = true;
  else if (!music->IsPlaying())
    music->Play();
}

void TfmMain::TMusicTimer(TObject*) {
  // Switched off first, so each arming by FormShow gives one tick, even if opening the file fails.
  TMusic->Enabled = false;
  if (!music->IsOpen()) music->Open("Data\\Res\\Snd\\Men\\s.snd");
}

void TfmMain::FormActivate(TObject*) {
  // The start-mode about screen greets the user once; the global is cleared before it runs
  // its own loop, so a second activation cannot show it again.
  if (fmAbout) {
    // Ownership moves from the global to this scope, which deletes the screen after it closes.
    std::unique_ptr<TfmAbout> about(fmAbout);
    fmAbout = nullptr;
    about->ShowModal();
  }
  if (music->IsOpen() && !music->IsPlaying()) music->Play();
}

// Escape closes the menu. Enter starts a game only while the start button is enabled, so the
// keyboard follows the same rule as the mouse.
void TfmMain::FormKeyPress(TObject*, char& Key) {
  if (Key == 27)
    Close();
  else if (Key == 13 && startButton->Enabled)
    A_StartExecute(this);
}

// Works like a radio group: exactly the toggle at `index` ends up ticked. `value` must be 1 <<
// `index`, because the constructor finds the toggle from the value in that way.
void TfmMain::ChooseAmount(int index, int16_t value) {
  for (int i = 0; i < 3; ++i) amount[i]->SetChecked(i == index);
  settings.ilosc = value;
  Repaint();
}

void TfmMain::A_maloExecute(TObject*) { ChooseAmount(0, 1); }
void TfmMain::A_srednioExecute(TObject*) { ChooseAmount(1, 2); }
void TfmMain::A_duzoExecute(TObject*) { ChooseAmount(2, 4); }

void TfmMain::ChooseLevel(int index, int16_t value) {
  for (int i = 0; i < 4; ++i) level[i]->SetChecked(i == index);
  settings.poziom = value;
  Repaint();
}

void TfmMain::A_pIExecute(TObject*) { ChooseLevel(0, 1); }
void TfmMain::A_pIIExecute(TObject*) { ChooseLevel(1, 2); }
void TfmMain::A_pIIIExecute(TObject*) { ChooseLevel(2, 4); }
void TfmMain::A_pIVExecute(TObject*) { ChooseLevel(3, 8); }

void TfmMain::FlipGroup(CButtonCheck* toggle, int16_t bit) {
  // A true result from Toggle clears the bit and a false one sets it. With `gloski` at 5, clearing
  // group III leaves 1, and the start button is then disabled.
  if (toggle->Toggle())
    settings.gloski = int16_t(settings.gloski & ~bit);
  else
    settings.gloski = int16_t(settings.gloski | bit);
  startButton->Enabled = GameCanStart(settings);
  startButton->Redraw();
  Repaint();
}

void TfmMain::A_glIExecute(TObject*) { FlipGroup(groupI.get(), kGroupI); }
void TfmMain::A_glIIExecute(TObject*) { FlipGroup(groupII.get(), kGroupII); }
void TfmMain::A_glIIIExecute(TObject*) { FlipGroup(groupIII.get(), kGroupIII); }

void TfmMain::A_StartExecute(TObject*) {
  // A set `game` means a game screen is already up, so a second start is ignored. The mask is
  // checked here too, whatever the button's state.
  if (game || !GameCanStart(settings)) return;
  music->Stop();
  std::unique_ptr<TForm> screen;
  try {
    // The settings are passed by value, so the level changes the game makes while drawing
    // exercises never reach the menu's own choice.
    screen = std::make_unique<CGra>(this, settings);
  } catch (CBlad& e) {
    e.Show();
    // Without a game screen the menu closes as well, and the music stays stopped.
    Close();
    return;
  }
  game = screen.get();
  try {
    screen->ShowModal();
  } catch (...) {
    game = nullptr;
    throw;
  }
  // The screen is destroyed while `game` is still set, so a start request that arrives during its
  // destruction is refused.
  screen.reset();
  game = nullptr;
  music->Play();
}

// A failure here is only reported and the menu stays open, unlike a failed game start.
void TfmMain::A_InfoExecute(TObject*) {
  try {
    std::unique_ptr<TfmAbout> about = std::make_unique<TfmAbout>(this, false);
    about->ShowModal();
  } catch (CBlad& e) {
    e.Show();
  }
}

void TfmMain::A_StopExecute(TObject*) { Close(); }
