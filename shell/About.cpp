/*
 * Shows one of two pages, credits or help, as transparent labels over a picture held in a bitmap,
 * and closes on its button or Escape. The constructor makes the labels, loads the picture, then
 * builds the button and the page toggle on the bitmap's canvas. FormPaint copies that bitmap to
 * the window, so a page change only switches label visibility and repaints. If a splash is up, the
 * first show or activation raises it and starts the timer that deletes it. In info mode,
 * activation hides the menu and deactivation brings it back.
 */
#include "About.h"

#include <cmath>

#include "Main.h"
#include "Splash.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_ekran.h"
#include "_tytul.h"
#include "platform/win/paths.h"
#include "platform/win/system.h"

TfmAbout* fmAbout = nullptr;

namespace {

// Turns a layout coordinate into a pixel, cutting off the fraction: at a scale of 0.5, 153 becomes
// 76.
int Scaled(double v) { return int(std::trunc(v * ScreenScale)); }

// The keys named at the end are the ones TfmGry::FormKeyPress handles, so a change there has to be
// repeated here.
const char* const kHelpText =
    "Kierowanie pojazdem odbywa się za pomocą kursorów (Lewo, Prawo, Góra, Dół).\n"
    "\n"
    "Wyboru danego obiektu (obrazka) można dokonać poprzez podjechanie do niego pojazdem.\n"
    "\n"
    "Powiększenie obiektu możemy zobaczyć po naciśnięciu na niego prawym przyciskiem myszy.\n"
    "\n"
    "Instrukcję do danej gry możemy uzyskać poprzez naciśnięcie lewego przycisku myszy na "
    "wzorcu lub symbolu zadania w lewym dolnym rogu.\n"
    "\n"
    "Dwukrotne szybkie naciśnięcie lewym przyciskiem myszy na symbolu zadania lub wzorcu "
    "spowoduje ponowne rozpoczęcie danego zadania.\n"
    "\n"
    "Odpowiedniki klawiszowe dostępnych akcji:\n"
    "Ponowne rozpoczęcie zadania - Klawisz N\n"
    "Przejście do następnego zadania - Klawisz Enter\n"
    "Przejście do poprzedniego zadania - Klawisz Backspace\n"
    "Uzyskanie pomocy - Klawisz P\n"
    "\n"
    "Życzymy miłej zabawy!";

// One credits line: where it stands on the 1024x768 layout, its font height and its text.
struct CreditsLine {
  int left, top, height;
  bool bold;
  TColor color;
  const char* text;
};

// TColor holds blue, green and red from the high byte down: 0x42D1F5 is blue 42, green D1, red F5.
// Written in web order, red and blue would come out swapped.
constexpr TColor kTitleColour = 0x42D1F5;  // yellow
constexpr TColor kTextColour = clWhite;
constexpr TColor kLinkColour = 0xFFD59A;   // light blue

}  // namespace

TfmAbout::TfmAbout(TComponent* Owner, bool startMode) : TForm(Owner), startMode(startMode) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  WindowState = wsMaximized;
  Caption = kProductTitle;
  DoubleBuffered = true;
  // Kept before the hook goes in, because WindowProcHook passes on to it what it does not swallow.
  oldWindowProc = WindowProc;
  WindowProc = [this](TMessage& Message) { WindowProcHook(Message); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  try {
    MakeLabels();
    ActionList1 = new TActionList(this);
    A_Stop = new TAction(this);
    A_Autorzy = new TAction(this);
    A_Start = new TAction(this);
    for (TAction* a : {A_Stop, A_Autorzy, A_Start}) a->ActionList = ActionList1;
    A_Stop->OnExecute = [this](TObject* s) { A_StopExecute(s); };
    A_Autorzy->OnExecute = [this](TObject* s) { A_AutorzyExecute(s); };
    A_Start->OnExecute = [this](TObject* s) { A_StartExecute(s); };
    TSplash = new TTimer(this);
    TSplash->Enabled = false;
    TSplash->Interval = 2000;
    TSplash->OnTimer = [this](TObject* s) { TSplashTimer(s); };

    // Screens larger than the layout, and those between the two picture sets, get a window.
    const bool windowed = ScreenMode == 3 || ScreenMode == -1;
    if (windowed) {
      WindowState = wsNormal;
      BorderStyle = bsSingle;
      // These sizes hold only until the picture is loaded; the client area is then set to 800x600
      // or 1024x768 below.
      ClientWidth = ScreenWidth;
      ClientHeight = ScreenHeight;
      Position = poScreenCenter;
    }

    background = std::make_unique<TBitmap>();
    backgroundCanvas = background->Canvas();
    auto picture = std::make_unique<TJPEGImage>();
    AnsiString suffix = SizeSuffix();
    if (suffix.IsEmpty()) throw CBlad(1, kMissingDataText);
    AnsiString file = AnsiString("Data\\Intf\\") + "ab" + suffix + ".xji";
    if (!FileExists(file)) throw EFOpenError("Cannot open file \"" + file + "\"");
    picture->LoadFromFile(file);
    if (SmallPictureSet()) {
      ClientWidth = 800;
      ClientHeight = 600;
    } else {
      ClientWidth = 1024;
      ClientHeight = 768;
    }
    // The picture has to be in the bitmap before the widgets are built on its canvas, as assigning
    // it later would replace what they had drawn.
    background->Assign(picture.get());

    // Just one of the two buttons exists in a given mode; the accessor for the other returns null.
    if (startMode)
      startButton = std::make_unique<CButton>(this, backgroundCanvas, Scaled(942), Scaled(608), "start",
                                              "kwadrat", A_Start);
    else
      stopButton = std::make_unique<CButton>(this, backgroundCanvas, Scaled(942), Scaled(608), "stop",
                                             "osmiokat", A_Stop);

    pageToggle = std::make_unique<CButtonCheck>(this, backgroundCanvas, Scaled(346), Scaled(153), "autorzy",
                                                "amatryca", true, true, A_Autorzy);
    pageToggle->Height = Scaled(80);
  } catch (...) {
    LogFailureCause("about screen");
    pageToggle.reset();
    startButton.reset();
    stopButton.reset();
    background.reset();
    // The base form is still destroyed after this constructor throws, but ~TfmAbout is not run, so
    // the hook, which captures this object, has to come out here.
    WindowProc = oldWindowProc;
    throw CBlad(1, kMissingDataText);
  }
}

TfmAbout::~TfmAbout() {
  TSplash->Enabled = false;
  background.reset();
  stopButton.reset();
  startButton.reset();
  pageToggle.reset();
  WindowProc = oldWindowProc;
}

void TfmAbout::MakeLabels() {
  auto make = [this](const CreditsLine& line) {
    auto* label = new TLabel(this);
    label->Parent = this;
    label->Transparent = true;
    label->AutoSize = true;
    label->Font->Name = "Arial";
    // A negative height asks for the size of the characters themselves, without the internal
    // leading a positive one would include.
    label->Font->Height = -Scaled(line.height);
    label->Font->Bold = line.bold;
    label->Font->Color = line.color;
    label->Caption = line.text;
    label->Left = Scaled(line.left);
    label->Top = Scaled(line.top);
    return label;
  };
  // The credits page, inside the page toggle's panel and below its tabs.
  LabelWl1 = make({400, 248, 34, true, kTitleColour, "Brisko"});
  LabelWl2 = make({400, 296, 19, true, kTextColour, "Gra obrazkowa dla dzieci"});
  LabelWl3 = make({400, 322, 19, true, kTextColour, "do ćwiczenia słuchu fonemowego"});
  LabelA1 = make({400, 362, 15, false, kTextColour, "Dziecko kieruje pojazdem i wybiera obrazki,"});
  LabelA2 = make({400, 383, 15, false, kTextColour, "litery, cyfry i słowa. Uczy się słyszeć"});
  LabelA3 = make({400, 404, 15, false, kTextColour, "i odróżniać głoski sz ż cz dż, s z c dz, ś ź ć dź,"});
  LabelA4 = make({400, 425, 15, false, kTextColour, "a przy okazji czytać cyfry, liczebniki i litery."});
  LabelA5 = make({400, 446, 15, false, kTextColour, "Dla dzieci, rodziców i logopedów."});
  LabelKons = make({400, 482, 15, true, kTitleColour, "Obrazki, dźwięki i muzyka"});
  LabelKons2 = make({400, 503, 15, false, kTextColour, "powstały razem z programem."});
  LabelK1 = make({400, 540, 15, true, kTitleColour, "Kontakt"});
  LabelK2 = make({400, 561, 15, false, kTextColour, "Projekt Brisko"});
  LabelK3 = make({400, 582, 15, false, kTextColour, "Uwagi i pytania prosimy kierować"});
  LabelK4 = make({400, 603, 15, false, kTextColour, "na stronę projektu lub pocztą."});
  LabelK5 = make({400, 624, 15, false, kTextColour, "Adresy są przykładowe."});
  LabelK6 = make({400, 650, 15, true, kLinkColour, "https://example.org/brisko"});
  LabelK7 = make({400, 671, 15, true, kLinkColour, "brisko@example.org"});
  LabelK6->Cursor = crHandPoint;
  LabelK7->Cursor = crHandPoint;
  LabelK6->OnClick = [this](TObject* s) { LabelK6Click(s); };
  LabelK7->OnClick = [this](TObject* s) { LabelK7Click(s); };

  // The help page.
  LAbout = new TLabel(this);
  LAbout->Parent = this;
  LAbout->Transparent = true;
  LAbout->WordWrap = true;
  LAbout->Alignment = taCenter;
  LAbout->Font->Name = "Arial";
  LAbout->Font->Bold = true;
  LAbout->Font->Height = -Scaled(14);
  LAbout->Font->Color = clWhite;
  LAbout->Left = Scaled(400);
  LAbout->Top = Scaled(260);
  // With word wrap on, this width decides where lines break; the text spans 400 to 870 on the
  // layout, short of the button at 942.
  LAbout->Width = Scaled(470);
  LAbout->Caption = kHelpText;
  // The credits labels stay visible, so that page is the one shown until ShowCreditsPage or the
  // toggle switches it.
  LAbout->Visible = false;
}

void TfmAbout::WindowProcHook(TMessage& Message) {
  // FormPaint covers the area with the bitmap, so letting Windows erase it first would only cause
  // flicker.
  if (Message.Msg == WM_ERASEBKGND) return;
  oldWindowProc(Message);
}

void TfmAbout::SetCreditsVisible(bool credits) {
  for (TLabel* label : {LabelWl1, LabelWl2, LabelWl3, LabelK1, LabelK2, LabelK3, LabelK4, LabelK5, LabelK6,
                        LabelK7, LabelA1, LabelA2, LabelA3, LabelA4, LabelA5, LabelKons, LabelKons2})
    label->Visible = credits;
  LAbout->Visible = !credits;
}

bool TfmAbout::CreditsPageShown() const { return !LAbout->GetVisible(); }

void TfmAbout::FormPaint(TObject*) { Canvas->CopyRect(ScreenRect, backgroundCanvas, ScreenRect); }

void TfmAbout::FormShow(TObject*) {
  // The help page comes up at once; the splash in front of it goes two seconds later.
  if (fmSplash && !splashTimerStarted) GreetUnderSplash();
}

void TfmAbout::GreetUnderSplash() {
  // Set before the calls below, so that an activation they cause does not start the greeting a
  // second time.
  splashTimerStarted = true;
  // The splash stays in front of the help page until the timer releases it.
  fmSplash->StayOnTop = true;
  fmSplash->BringToFront();
  ShowCreditsPage(false);
  TSplash->Enabled = true;
}

void TfmAbout::FormActivate(TObject*) {
  // In info mode the menu gives way to this screen; FormDeactivate puts it back at this window's
  // position, so a moved window carries the menu along.
  if (!startMode) {
    if (fmMain) fmMain->Hide();
    return;
  }
  if (fmSplash && !splashTimerStarted) GreetUnderSplash();
}

void TfmAbout::FormDeactivate(TObject*) {
  if (startMode || !fmMain) return;
  fmMain->Left = Left;
  fmMain->Top = Top;
  fmMain->Show();
}

void TfmAbout::TSplashTimer(TObject*) {
  // One tick is enough. Clearing the pointer after the delete is what keeps FormShow and
  // FormActivate from touching the splash again.
  TSplash->Enabled = false;
  delete fmSplash;
  fmSplash = nullptr;
  Repaint();
}

void TfmAbout::A_AutorzyExecute(TObject*) {
  // Toggle's result is taken as the state before the click: true means the credits were showing,
  // so false is passed on and help appears.
  bool wasChecked = pageToggle->Toggle();
  SetCreditsVisible(!wasChecked);
  Repaint();
}

void TfmAbout::ShowCreditsPage(bool credits) {
  // Sets the toggle directly rather than running its action, which would flip the state instead of
  // fixing it.
  pageToggle->SetChecked(credits);
  SetCreditsVisible(credits);
  Repaint();
}

void TfmAbout::A_StartExecute(TObject*) { Close(); }

void TfmAbout::A_StopExecute(TObject*) { Close(); }

void TfmAbout::FormKeyPress(TObject*, char& Key) {
  if (Key == 27) Close();
}

void TfmAbout::LabelK6Click(TObject*) {
  // Opens the constant, not the label's caption, so a new address has to be changed in both.
  ShellExecuteA(Handle, "open", kAboutWebPage, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void TfmAbout::LabelK7Click(TObject*) {
  ShellExecuteA(Handle, "open", kAboutMailLink, nullptr, nullptr, SW_SHOWNORMAL);
}
