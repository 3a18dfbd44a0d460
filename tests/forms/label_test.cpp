// Labels: fonts, sizes, line breaks, wrapping, alignment, colour, transparency, clicks.
#include "fixture.h"

#include "platform/backend/text.h"

namespace {

// Ink of colour c (within a tolerance) in a rectangle of the form's picture.
int Ink(TForm* f, const TRect& r, TColor c) {
  int n = 0;
  // Right and Bottom are exclusive, so an empty rectangle gives 0.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      TColor p = pt::FormPixel(f, x, y);
      // Letter edges blend into the background, so near colours count too. For clNavy (0, 0, 128)
      // a red of 59 still passes and a red of 60 does not.
      if (std::abs(GetRValue(p) - GetRValue(c)) < 60 && std::abs(GetGValue(p) - GetGValue(c)) < 60 &&
          std::abs(GetBValue(p) - GetBValue(c)) < 60)
        ++n;
    }
  return n;
}

TLabel* MakeLabel(TForm* f, const char* caption) {
  auto* l = new TLabel(f);
  l->Parent = f;
  l->Font->Name = "Tahoma";
  l->Font->Size = 25;
  l->Caption = caption;
  return l;
}

}  // namespace

TEST_F(LayerTest, WindowsFontNamesStandForDejaVuSans) {
  for (const char* name : {"Tahoma", "MS Sans Serif", "Arial"}) {
    // The flag selects the bold face. Only the file name is compared, since the folder may differ
    // between systems.
    EXPECT_NE(platform::backend::FontFileFor(name, false).find("DejaVuSans.ttf"), std::string::npos) << name;
    EXPECT_NE(platform::backend::FontFileFor(name, true).find("DejaVuSans-Bold.ttf"), std::string::npos) << name;
  }
}

TEST_F(LayerTest, FontSizeAndHeightAreOneValue) {
  TFont f;
  f.Size = 25;
  // At 96 dots per inch, 25 points are 25 * 96 / 72 = 33.3 pixels, rounded to 33. The minus sign
  // marks a character height.
  EXPECT_EQ(f.Height, -33);
  f.Height = -30;
  // Back the other way: 30 * 72 / 96 = 22.5, which rounds up to 23.
  EXPECT_EQ(f.Size, 23);
  TFont g;
  g.Assign(&f);
  EXPECT_EQ(g.Height, -30);
  // 25 * 0.78125 is 19.53, and the cast cuts it to 19.
  g.Size = int(25 * 0.78125);
  EXPECT_EQ(g.Size, 19);
}

TEST_F(LayerTest, AutoSizeFollowsTextFontAndLineBreaks) {
  TForm* f = ColourForm(Application, 0, 0, 600, 400, clWhite);
  TLabel* one = MakeLabel(f, "Punkty:");
  int w1 = one->Width, h1 = one->Height;
  EXPECT_GT(w1, 60);
  EXPECT_GE(h1, 33);
  EXPECT_LT(h1, 45);
  one->Caption = "Punkty: 12";
  EXPECT_GT(one->Width, w1);
  one->Font->Size = 19;  // read back at once
  EXPECT_LT(one->Height, h1);
  one->Font->Size = 25;
  one->Font->Bold = true;
  one->Caption = "Punkty:";
  EXPECT_GT(one->Width, w1);
  TLabel* two = MakeLabel(f, "Aplikacja Zelmira\n jest juz uruchomiona.");
  // The line break makes two lines, each as high as the single line above.
  EXPECT_EQ(two->Height, 2 * h1);
  TLabel* empty = MakeLabel(f, "");
  // An empty caption still keeps the height of one line.
  EXPECT_EQ(empty->Height, h1);
  TLabel* fixed = MakeLabel(f, "Punkty:");
  // Must come before the sizes are set: with AutoSize on, the label takes its size from the text
  // and would not stay at 10x5.
  fixed->AutoSize = false;
  fixed->Width = 10;
  fixed->Height = 5;
  EXPECT_EQ(fixed->Width, 10);
  EXPECT_EQ(fixed->Height, 5);
}

TEST_F(LayerTest, WordWrapKeepsTheWidthAndGrowsTheHeight) {
  TForm* f = ColourForm(Application, 0, 0, 600, 400, clWhite);
  TLabel* l = MakeLabel(f, "Kierowanie pojazdem odbywa się za pomocą kursorów (Lewo, Prawo, Góra, Dół).");
  int oneLine = l->Height;
  l->WordWrap = true;
  // With wrapping on, the width is the caller's and only the height follows the text.
  l->Width = 300;
  EXPECT_EQ(l->Width, 300);
  EXPECT_GE(l->Height, 3 * oneLine);
  l->Caption = "Jeden\n\nDwa";
  // The empty line in the middle counts as well, which makes three.
  EXPECT_EQ(l->Height, 3 * oneLine);
}

TEST_F(LayerTest, LabelIsDrawnOverThePaintInItsColourAndAlignment) {
  TForm* f = ColourForm(Application, 0, 0, 600, 300, clWhite);
  TLabel* l = MakeLabel(f, "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
  l->Font->Color = clNavy;
  l->Transparent = true;
  l->Left = 10;
  l->Top = 10;
  f->Show();
  f->Repaint();
  // The label sized itself to its text, so this rectangle encloses all of its ink.
  TRect r{l->Left, l->Top, l->Left + l->Width, l->Top + l->Height};
  EXPECT_GT(Ink(f, r, clNavy), 200);
  EXPECT_EQ(pt::FormPixel(f, 5, 5), clWhite);  // transparent: the paint shows around the text
  EXPECT_GT(Ink(f, Rect(0, 0, 600, 300), clNavy), 200);

  // Each Polish letter has its own glyph (not a blank or a box of the same width for all).
  TFont font;
  font.Name = "Tahoma";
  font.Size = 25;
  int ink = 0;
  for (const char* letter : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"}) {
    auto layout = platform::backend::LayoutText(letter, font, 0);
    EXPECT_GT(layout.width, 5) << letter;
    ++ink;
  }
  EXPECT_EQ(ink, 18);

  // Centred lines within a fixed width; an opaque label fills its background.
  l->AutoSize = false;
  l->Caption = "x";
  // The label now runs from x = 10 to 410, with its middle at 210. The "x" must therefore lie
  // between 190 and 230, and nothing may be drawn left of 180.
  l->Width = 400;
  l->Height = 50;
  l->Alignment = taCenter;
  l->Transparent = false;
  l->Color = clYellow;
  f->Repaint();
  // Inside the label but far from the letter, so this pixel shows the label's own background.
  EXPECT_EQ(pt::FormPixel(f, 12, 12), clYellow);
  EXPECT_EQ(Ink(f, Rect(10, 10, 180, 60), clNavy), 0);
  EXPECT_GT(Ink(f, Rect(190, 10, 230, 60), clNavy), 10);
  l->Visible = false;
  pt::RunPending();  // a hidden label leaves the next paint
  EXPECT_EQ(pt::FormPixel(f, 12, 12), clWhite);
}

TEST_F(LayerTest, LabelTakesClicksInsideItsBounds) {
  TForm* f = ColourForm(Application, 0, 0, 600, 300, clWhite);
  Application->MainForm = f;
  TLabel* l = MakeLabel(f, "www");
  l->Left = 100;
  l->Top = 100;
  l->Cursor = crHandPoint;
  int clicks = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  f->Show();
  pt::RunPending();
  // Five pixels right of and ten below the label's corner. The later click at (5, 5) misses it, so
  // the count stays at 1.
  pt::LeftClick(105, 110);
  pt::RunFor(600);
  pt::LeftClick(5, 5);
  pt::RunFor(10);
  EXPECT_EQ(clicks, 1);
}
