// Loaded into the real program (LD_PRELOAD) by the start-up tests and the start-up benchmark.
// It uses only the layer's test hooks: it sets the screen size and the clock before the program
// runs, writes a trace of what the user sees (the active form, its visible texts, whether
// another form covers it, new message boxes, music and link requests) and presses Esc on a
// form that has been active for a while. Environment:
//   BRISKO_TEST_SCREEN=WxH       the screen size
//   BRISKO_TEST_TIME_SCALE=x     the layer clock's speed
//   BRISKO_TEST_TRACE=file       where the trace goes (appended)
//   BRISKO_TEST_ESC_AFTER=ms     Esc once a form has been active this long (layer time)
//   BRISKO_TEST_ESC_COUNT=n      after the n-th Esc the hook stops watching (the loop is left alone)
//   BRISKO_TEST_ENTER_ON=Class   Enter once, the first time a form of that class is active
//   BRISKO_TEST_EXIT_ON_HELP=1   end the process at the first frame that shows the help page
//   BRISKO_TEST_FRAMES=1         trace "frame <Class> <ms>" at the first window update after a
//                                form becomes active and after the hook's last key: real ms since
//                                that key (or since the hook was loaded); Enter waits for that
//                                frame. Looks every 1 ms.
#include <cxxabi.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/timers.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"

namespace {

struct Hook {
  FILE* trace = nullptr;
  double escAfter = 0;
  bool exitOnHelp = false;
  TTimer* timer = nullptr;
  TForm* lastForm = nullptr;
  std::string lastLine;
  double activeSince = 0;
  bool escSent = false;
  std::string enterOn;
  bool enterSent = false;
  int escLeft = -1;  // Esc presses before the hook goes quiet; -1: never quiet
  size_t mci = 0, shell = 0, boxes = 0;
  bool frames = false;
  bool frameSeen = false;  // the active form has been on the window since it became active
  int presentsAtKey = 0;
  std::chrono::steady_clock::time_point lastKey = std::chrono::steady_clock::now();
};

Hook& H() {
  static Hook* h = new Hook;  // never destroyed: it outlives every static of the program
  return *h;
}

std::string ClassName(const TObject* o) {
  const char* mangled = typeid(*o).name();
  int status = 0;
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string s = status == 0 && name ? name : mangled;
  std::free(name);
  return s;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// The texts of the visible labels on the form, in creation order.
std::string Texts(TForm* f) {
  std::string out;
  for (int i = 0; i < f->ControlCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(f->Controls(i)); l && l->GetVisible()) {
      if (!out.empty()) out += " | ";
      out += Escape(l->GetCaption().str());
    }
  return out;
}

// Whether the window shows the form itself at the middle of its client area.
bool InFront(TForm* f) {
  int w = f->GetClientWidth(), h = f->GetClientHeight();
  if (w <= 0 || h <= 0) return false;
  TPoint p = platform::test::ToDesktop(f, w / 2, h / 2);
  return platform::test::WindowPixel(p.x, p.y) == platform::test::FormPixel(f, w / 2, h / 2);
}

void Line(const std::string& s) {
  Hook& h = H();
  if (!h.trace) return;
  std::fprintf(h.trace, "%.0f %s\n", platform::NowMs(), s.c_str());
  std::fflush(h.trace);
}

void Tick() {
  Hook& h = H();
  TForm* f = Screen->ActiveForm;
  int presents = platform::test::PresentCount();
  if (f) {
    std::string line = "active " + ClassName(f) + " front=" + (InFront(f) ? "1" : "0") + " [" + Texts(f) + "]";
    if (f != h.lastForm) {
      h.lastForm = f;
      h.activeSince = platform::NowMs();
      h.escSent = false;
      h.frameSeen = false;
    }
    if (h.frames && !h.frameSeen && presents > h.presentsAtKey) {
      h.frameSeen = true;
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - h.lastKey).count();
      char buf[32];
      std::snprintf(buf, sizeof buf, " %.1f", ms);
      Line("frame " + ClassName(f) + buf);
    }
    if (line != h.lastLine) {
      h.lastLine = line;
      Line(line);
    }
    if (h.exitOnHelp && presents > 0 && Texts(f).rfind("Kierowanie pojazdem", 0) == 0) {
      // The help page has been drawn and sent to the window.
      Line("help-frame");
      std::_Exit(0);
    }
    if (!h.enterSent && !h.enterOn.empty() && ClassName(f) == h.enterOn && (!h.frames || h.frameSeen)) {
      h.enterSent = true;
      h.lastKey = std::chrono::steady_clock::now();
      h.presentsAtKey = presents;
      h.frameSeen = true;  // until another form is active
      h.escSent = true;  // this form is left by what Enter does
      Line("enter " + h.enterOn);
      platform::test::KeyTap(VK_RETURN);
    }
    if (h.escAfter > 0 && !h.escSent && platform::NowMs() - h.activeSince >= h.escAfter) {
      h.escSent = true;
      Line("esc " + ClassName(f));
      h.lastKey = std::chrono::steady_clock::now();
      h.presentsAtKey = presents;
      h.frameSeen = true;
      platform::test::KeyTap(VK_ESCAPE);
      if (h.escLeft > 0 && --h.escLeft == 0) {
        Line("quiet");
        h.timer->Enabled = false;
        return;
      }
    }
  } else {
    h.lastForm = nullptr;
  }
  auto mci = platform::test::MciRecords();
  for (; h.mci < mci.size(); ++h.mci) Line("mci " + mci[h.mci].command + " -> " + std::to_string(mci[h.mci].result));
  auto shell = platform::test::ShellRecords();
  for (; h.shell < shell.size(); ++h.shell) Line("shell " + shell[h.shell].verb + " " + shell[h.shell].file);
  auto boxes = platform::test::MessageBoxes();
  for (; h.boxes < boxes.size(); ++h.boxes) Line("box " + boxes[h.boxes].caption + ": " + Escape(boxes[h.boxes].text));
}

__attribute__((constructor)) void Install() {
  Hook& h = H();
  if (const char* s = std::getenv("BRISKO_TEST_SCREEN")) {
    int w = 0, hgt = 0;
    if (std::sscanf(s, "%dx%d", &w, &hgt) == 2) platform::test::SetScreenSize(w, hgt);
  }
  if (const char* s = std::getenv("BRISKO_TEST_TIME_SCALE")) platform::test::SetTimeScale(std::atof(s));
  if (const char* s = std::getenv("BRISKO_TEST_TRACE")) h.trace = std::fopen(s, "a");
  if (const char* s = std::getenv("BRISKO_TEST_ESC_AFTER")) h.escAfter = std::atof(s);
  if (const char* s = std::getenv("BRISKO_TEST_ENTER_ON")) h.enterOn = s;
  if (const char* s = std::getenv("BRISKO_TEST_ESC_COUNT")) h.escLeft = std::atoi(s);
  if (const char* s = std::getenv("BRISKO_TEST_EXIT_ON_HELP")) h.exitOnHelp = std::strcmp(s, "1") == 0;
  if (const char* s = std::getenv("BRISKO_TEST_FRAMES")) h.frames = std::strcmp(s, "1") == 0;
  Line("start");
  h.timer = new TTimer(nullptr);
  h.timer->Interval = h.exitOnHelp || h.frames ? 1 : 10;
  h.timer->OnTimer = [](TObject*) { Tick(); };
  h.timer->Enabled = true;
}

}  // namespace
