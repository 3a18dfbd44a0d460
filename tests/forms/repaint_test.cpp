// Repaints that change little: the window must still show every pixel of every form exactly,
// whatever kind of write changed the picture and whatever else changed on the desktop.
#include <functional>

#include "fixture.h"

namespace {

// Counts the window pixels that differ from expected(x, y); reports the first.
int Mismatches(const std::function<TColor(int, int)>& expected) {
  int bad = 0;
  for (int y = 0; y < pt::WindowHeight(); ++y) {
    for (int x = 0; x < pt::WindowWidth(); ++x) {
      TColor want = expected(x, y), got = pt::WindowPixel(x, y);
      if (got != want && bad++ == 0) ADD_FAILURE() << "first at " << x << "," << y << ": " << got << " not " << want;
    }
  }
  return bad;
}

// A full-screen form that paints only by copying its whole display picture, as the game does.
struct CopyingForm {
  TForm* form;
  TBitmap display, other;
  TBitmap* source = &display;
  CopyingForm() {
    for (TBitmap* b : {&display, &other}) {
      b->SetSize(1024, 768);
      for (int y = 0; y < 768; ++y) {
        uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < 1024 * 3; ++x) row[x] = uint8_t(x * 7 + y * (b == &display ? 3 : 5));
      }
    }
    form = new TForm(Application);
    form->BorderStyle = bsNone;
    form->WindowState = wsMaximized;
    TWndMethod old = form->WindowProc;
    form->WindowProc = [old](TMessage& m) {
      if (m.Msg != WM_ERASEBKGND) old(m);
    };
    form->OnPaint = [this](TObject*) {
      TRect r = Rect(0, 0, 1024, 768);
      form->Canvas->CopyRect(r, source->Canvas(), r);
    };
    Application->MainForm = form;
    form->Show();
    form->Repaint();
  }
  TColor Shown(int x, int y) const { return source->Canvas()->Pixel(x, y); }
};

}  // namespace

TEST_F(LayerTest, SmallChangesOfACopiedPictureReachTheWindowExactly) {
  CopyingForm g;
  TBitmap sprite;
  sprite.SetSize(40, 30);
  sprite.Canvas()->Brush->Color = clRed;
  sprite.Canvas()->FillRect(Rect(0, 0, 40, 30));
  sprite.Canvas()->SetPixel(3, 3, clWhite);
  sprite.Transparent = true;
  TCanvas* d = g.display.Canvas();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing", [] {}},
      {"a pixel", [&] { d->SetPixel(500, 300, clLime); }},
      {"a transparent draw", [&] { d->Draw(100, 700, &sprite); }},
      {"a draw at the bottom edge", [&] { d->Draw(1000, 750, &sprite); }},
      {"a fill", [&] {
         d->Brush->Color = clBlue;
         d->FillRect(Rect(0, 0, 1024, 2));
       }},
      {"a copy within the picture", [&] { d->CopyRect(Rect(10, 400, 60, 420), d, Rect(0, 0, 50, 20)); }},
      {"an OR copy", [&] {
         d->CopyMode = SRCPAINT;
         d->Draw(300, 100, &sprite);
         d->CopyMode = SRCCOPY;
       }},
      {"a scan line", [&] { g.display.ScanLine(767)[5] ^= 0xFF; }},
      {"all bits", [&] { g.display.Bits()[3 * 1024 * 200 + 9] ^= 0x55; }},
      {"the form's own picture drawn on", [&] { g.form->Canvas->SetPixel(20, 20, clYellow); }},
      {"another source", [&] { g.source = &g.other; }},
      {"back to the first source", [&] { g.source = &g.display; }},
      {"a reloaded picture", [&] {
         TBitmap copy;
         copy.Assign(&g.display);
         copy.Canvas()->SetPixel(1, 1, clFuchsia);
         g.display.Assign(&copy);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    g.form->Repaint();
    EXPECT_EQ(Mismatches([&](int x, int y) { return g.Shown(x, y); }), 0);
  }
}

TEST_F(LayerTest, SmallRepaintsWithOtherFormsAboveMatchAFullComposition) {
  CopyingForm g;
  TForm* top = ColourForm(Application, 200, 150, 300, 200, clNavy);
  top->BorderStyle = bsSingle;
  top->Caption = "Top";
  top->StayOnTop = true;
  top->Show();
  top->Repaint();
  SetWindowRgn(top->Handle, CreateRoundRectRgn(0, 0, 300, 224, 20, 20), true);
  auto window = [] {
    std::vector<TColor> v;
    for (int y = 0; y < pt::WindowHeight(); ++y)
      for (int x = 0; x < pt::WindowWidth(); ++x) v.push_back(pt::WindowPixel(x, y));
    return v;
  };
  TCanvas* d = g.display.Canvas();
  struct Step {
    const char* what;
    std::function<void()> change;  // besides a small change of the game's picture
  };
  const Step steps[] = {
      {"nothing else", [] {}},
      // Drawn on behind the layer's back, no repaint of its own: shown with the next composition.
      {"the top form's picture", [&] {
         top->Canvas->Brush->Color = clYellow;
         top->Canvas->FillRect(Rect(10, 10, 60, 40));
       }},
      {"the top form moved", [&] { top->Left = 260; }},
      {"the top form's caption", [&] { top->Caption = "Another caption"; }},
      {"the top form's colour", [&] { top->Color = clGreen; }},
      {"the top form's region", [&] { SetWindowRgn(top->Handle, CreateRoundRectRgn(0, 0, 200, 100, 8, 8), false); }},
      {"the top form hidden", [&] { top->Hide(); }},
      {"the top form shown again", [&] { top->Show(); }},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    d->SetPixel(270 + 3 * n, 330 + n, clLime);  // under the top form, below what changes in it
    d->SetPixel(900, 600 + n, clRed);            // beside it
    ++n;
    g.form->Repaint();
    std::vector<TColor> shown = window();
    g.form->Hide();  // showing it again composes the whole desktop from the pictures
    g.form->Show();
    std::vector<TColor> full = window();
    EXPECT_EQ(std::mismatch(shown.begin(), shown.end(), full.begin()).first - shown.begin(),
              ptrdiff_t(shown.size()));
  }
  EXPECT_EQ(pt::WindowPixel(900, 600), clRed);
}
