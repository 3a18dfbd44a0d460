// The symbol tile: its picture from Kamdel, its own frame set, its sound names, and the
// right-click enlargement of cards and tiles through the game screen's enlarged view.
#include "board.h"

#include "_cblad.h"
#include "_ckarta.h"
#include "_cpow.h"
#include "_literkicyferki.h"
#include "picturelibs/kamdel.h"
#include "platform/win/sound.h"

namespace {

using namespace board;

class Tile : public Board {
protected:
  // The frame sets are static and outlive a test, so they are emptied here; otherwise a card made
  // by an earlier test would leave the cards' set loaded. The tests below also count live objects
  // from the one tile and one card asserted here.
  void SetUp() override {
    Board::SetUp();
    ASSERT_EQ(CLitCyf::LiveCount, 1);
    ASSERT_EQ(CKarta::LiveCount, 1);
    for (auto& f : CLitCyf::Frames) f.reset();  // as at the start of a run
    for (auto& f : CKarta::Frames) f.reset();
  }
  CLitCyf* Make(int x, int y, const char* name, int code = 0, bool active = true) {
    return new CLitCyf(x, y, display->Canvas(), background->Canvas(), scene->Canvas(), name, code, active, false, form);
  }
};

// The table fixes three rules. A trailing _red is dropped before the lookup, so rz_red becomes rz
// and then zz, and _red alone becomes empty. The lookup is exact and case-sensitive, so D7 and d77
// are not taken for d7. A name without an entry is its own sound, as with plus and sz.
TEST(TileSound, NamesTheSoundOfEachTile) {
  struct Case {
    const char* tile;
    const char* sound;
  } cases[] = {
      {"d0", "zero"},    {"d1", "jeden"},  {"d2", "dwa"},       {"d3", "trzy"},   {"d4", "cztery"},
      {"d5", "piec"},    {"d6", "szesc"},  {"d7", "siedem"},    {"d8", "osiem"},  {"d9", "dziewiec"},
      {"si", "ss"},      {"zi", "zzz"},    {"dzi", "dzzz"},     {"ci", "cc"},     {"oo", "u"},
      {"rz", "zz"},      {"d7_red", "siedem"}, {"rz_red", "zz"}, {"sz_red", "sz"}, {"sz", "sz"},
      {"plus", "plus"},  {"D7", "D7"},     {"d77", "d77"},      {"d", "d"},       {"", ""},
      {"_red", ""},      {"zz", "zz"},
  };
  for (const Case& c : cases) EXPECT_EQ(CLitCyf::SoundName(c.tile), c.sound) << c.tile;
  EXPECT_EQ(CLitCyf::SoundFile("sz"), "Data\\Res\\Snd\\LC\\sz.snd");
  // The path is built from the sound's name, not the tile's: rz_red gives zz.
  EXPECT_EQ(CLitCyf::SoundFile("rz_red"), "Data\\Res\\Snd\\LC\\zz.snd");
}

TEST_F(Tile, TakesItsPictureFromKamdelBySize) {
  CLitCyf* t = Make(40, 50, "plus", -2);
  EXPECT_EQ(t->code, -2);
  EXPECT_EQ(t->Name(), "plus");
  EXPECT_EQ(CLitCyf::LiveCount, 2);
  TBitmap expected;
  // The tile was made as "plus"; the size suffix comes from the screen mode, _b here and _s in
  // mode 1 below.
  ASSERT_TRUE(OtworzBMP("plus_b", &expected));
  ASSERT_EQ(t->Width, expected.Width());
  EXPECT_EQ(t->screenRect, Rect(40, 50, 40 + expected.Width(), 50 + expected.Height()));
  EXPECT_TRUE(t->Visible);
  t->Draw();
  // Every ninth pixel is compared, in the display and in the scene, since Draw writes to both.
  for (int y = 0; y < expected.Height(); y += 9)
    for (int x = 0; x < expected.Width(); x += 9) {
      ASSERT_EQ(Display(40 + x, 50 + y), expected.Canvas()->Pixel(x, y));
      ASSERT_EQ(Scene(40 + x, 50 + y), expected.Canvas()->Pixel(x, y));
    }
  delete t;
  EXPECT_EQ(CLitCyf::LiveCount, 1);

  SetMode(1);
  TBitmap small;
  ASSERT_TRUE(OtworzBMP("plus_s", &small));
  EXPECT_EQ(Make(0, 0, "plus")->Width, small.Width());
}

TEST_F(Tile, HasAFrameSetOfItsOwn) {
  CLitCyf* t = Make(300, 300, "sz");
  for (auto& f : CLitCyf::Frames) EXPECT_NE(f, nullptr);
  for (auto& f : CKarta::Frames) EXPECT_EQ(f, nullptr);  // the cards' set is not loaded
  t->Draw();
  t->ShowFrame(FrameGreen);
  // The frame reaches 10 pixels beyond the tile on each side: 300 - 10 = 290 and 300 + 80 + 10 =
  // 390.
  EXPECT_EQ(t->frameRect, Rect(290, 290, 390, 390));  // 100 x 100 around 80 x 80
  // The frame's own corner pixel lands at the corner of frameRect, and FrameGreen picks the entry
  // with index 1.
  EXPECT_EQ(Display(290, 290), CLitCyf::Frames[1]->Canvas()->Pixel(0, 0));
  t->HideFrame();
  // The area under the frame is filled again from the background canvas, not from the scene, whose
  // fill has another colour.
  EXPECT_EQ(Display(290, 290), kBackground);
  t->MoveTo(10, 10);
  // The frame's rectangle follows the tile even while the frame is hidden: 10 - 10 = 0 and 10 + 80
  // + 10 = 100.
  EXPECT_EQ(t->frameRect, Rect(0, 0, 100, 100));
  t->Erase();
  EXPECT_EQ(Display(10, 10), kBackground);

  CKarta* c = new CKarta(0, 0, display->Canvas(), background->Canvas(), scene->Canvas(), WordTable[0],
                         "Data//Res//Kar//Nor//", form, false, true);
  // Making a card loads the cards' set, and none of its four bitmaps may be shared with the tiles.
  for (int i = 0; i < 4; ++i) EXPECT_NE(CKarta::Frames[i].get(), CLitCyf::Frames[i].get());
  delete c;
}

TEST_F(Tile, AMissingPictureFailsWithCodeOne) {
  int components = form->ComponentCount();
  // "plus_b" fails too, because a tile's name is given without the size suffix.
  for (const char* name : {"brak", "", "plus_b", "PLUS_x"}) {
    try {
      Make(0, 0, name);
      ADD_FAILURE() << name;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1) << name;
      EXPECT_EQ(e.Text(), kMissingDataText);
    }
    // The constructor throws, so no pointer is left to delete. The live count and the form's
    // component count must both be back where they were, or the form would keep a half-built tile.
    EXPECT_EQ(CLitCyf::LiveCount, 1) << name;
    EXPECT_EQ(form->ComponentCount(), components) << name;
  }
}

TEST_F(Tile, SpeaksItsSoundAndWaitsForIt) {
  // Runs the layer's time faster, so waiting for the sounds costs little real time.
  pt::SetTimeScale(20);
  for (auto [name, file] : {std::pair{"sz", "Data\\Res\\Snd\\LC\\sz.snd"}, {"sz_red", "Data\\Res\\Snd\\LC\\sz.snd"},
                            {"d7", "Data\\Res\\Snd\\LC\\siedem.snd"}}) {
    pt::ClearRecords();
    CLitCyf* t = Make(0, 0, name);
    EXPECT_TRUE(t->Speak()) << name;
    auto records = pt::SoundRecords();
    ASSERT_EQ(records.size(), 1u) << name;
    EXPECT_EQ(records[0].file, file);
    // Without SND_ASYNC the call returns only when the sound has ended, and SND_NOSTOP keeps it
    // from cutting off a sound already playing.
    EXPECT_EQ(records[0].flags & SND_ASYNC, 0u);
    EXPECT_NE(records[0].flags & SND_NOSTOP, 0u);
  }
  ScratchDir scratch;  // no sounds here; the picture comes from Kamdel all the same
  pt::ClearRecords();
  EXPECT_FALSE(Make(0, 0, "sz")->Speak());
  EXPECT_TRUE(pt::SoundRecords().empty());
}

// The right click: the view shows the picture while the word is spoken, then hides it.
class Enlarge : public Tile {
protected:
  void SetUp() override {
    Tile::SetUp();
    pt::SetTimeScale(20);
    view = new CPow(display->Canvas(), scene->Canvas(), nullptr, form);
    // The view is shown and hidden again before a test regains control, so its rectangle is noted
    // at each repaint while it is up. Without this hook the tests could see only the hidden state
    // afterwards.
    onPaint = [this] {
      if (view->IsShown()) shownRects.push_back(view->ShownRect());
    };
  }
  CPow* view = nullptr;
  std::vector<TRect> shownRects;
};

TEST_F(Enlarge, ARightClickOnATileShowsPowsPictureAndSaysItsSound) {
  CLitCyf* t = Make(100, 500, "plus");
  t->Draw();
  pt::RunPending();
  pt::RightClick(120, 520);
  pt::RunPending();
  ASSERT_FALSE(shownRects.empty());
  // The 240 x 240 picture is centred on the layout, not on the tile: 512 - 120 = 392 and 384 - 120
  // = 264.
  EXPECT_EQ(shownRects.front(), Rect(392, 264, 632, 504));  // pow's plus_b
  EXPECT_FALSE(view->IsShown());
  auto records = pt::SoundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].file, "Data\\Res\\Snd\\LC\\plus.snd");
  EXPECT_EQ(Display(500, 400), kScene);  // the board from the scene again
}

TEST_F(Enlarge, ARightClickOnACardShowsItsBigPicture) {
  SetMode(1);  // the enlarged card is always the big picture
  CKarta* c = new CKarta(100, 400, display->Canvas(), background->Canvas(), scene->Canvas(), WordTable[0],
                         "Data//Res//Kar//Nor//", form, false, true);
  pt::RunPending();
  pt::RightClick(110, 410);
  pt::RunPending();
  ASSERT_FALSE(shownRects.empty());
  // Centred on the smaller layout: 400 - 200 = 200 and 300 - 200 = 100.
  EXPECT_EQ(shownRects.front(), Rect(200, 100, 600, 500));  // 400 x 400 on the 800 x 600 layout
  auto records = pt::SoundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].file, "Data\\Res\\Snd\\" + c->Word().word.str() + ".snd");
  EXPECT_FALSE(view->IsShown());
}

TEST_F(Enlarge, NothingHappensWhileAnotherFormIsActive) {
  CLitCyf* t = Make(100, 500, "plus");
  CKarta* c = new CKarta(300, 500, display->Canvas(), background->Canvas(), scene->Canvas(), WordTable[0],
                         "Data//Res//Kar//Nor//", form, false, true);
  int clicks = 0;
  // Both controls share one counter, so the two clicks at the end must bring it to exactly 2, one
  // from each. That shows the handlers work and that the zero before came from the other form
  // being active.
  t->OnClick = c->OnClick = [&](TObject*) { ++clicks; };
  WhileModal([&] {
    for (TControl* w : std::initializer_list<TControl*>{t, c}) {
      w->Perform(WM_RBUTTONUP, 0, MakeMouseLParam(5, 5));
      w->Perform(WM_LBUTTONDOWN, 0, MakeMouseLParam(5, 5));
      w->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 5));
    }
  });
  EXPECT_TRUE(shownRects.empty());
  EXPECT_TRUE(pt::SoundRecords().empty());
  EXPECT_EQ(clicks, 0);
  // The same clicks while the board is active.
  pt::LeftClick(110, 510);
  pt::LeftClick(310, 510);
  pt::RunPending();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Enlarge, WithoutAViewTheWordIsStillSpoken) {
  delete view;
  view = nullptr;
  // The hook calls through view, which is now null, so it has to go before anything repaints.
  onPaint = nullptr;
  CLitCyf* t = Make(100, 500, "sz");
  pt::RunPending();
  pt::RightClick(110, 510);
  pt::RunPending();
  ASSERT_EQ(pt::SoundRecords().size(), 1u);
  (void)t;
}

}  // namespace
