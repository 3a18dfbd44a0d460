// What the tests of levels II to IV share: the game itself (the real game screen with its
// factory, forward and back) with its first exercise built by the test, every exercise type of
// those levels with the arguments its factory row gives it, what a test sees of each type (its
// objects, and which of them is right or wrong to take now), and pictures of the board.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../shell/support.h"
#include "exercises/_ckolejnosc.h"
#include "exercises/_crownanie.h"
#include "exercises/_schemat1.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat11.h"
#include "exercises/_schemat17.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat2.h"
#include "exercises/_schemat2_1.h"
#include "exercises/_schemat3.h"
#include "exercises/_schemat3_11.h"
#include "exercises/_schemat4.h"
#include "exercises/_schemat4_4.h"
#include "exercises/_schemat5.h"
#include "exercises/_schemat6.h"
#include "exercises/_schemat9.h"
#include "shell/_cgra.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cludek.h"
#include "widgets/_cwatek.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace levels {

// The game with its first exercise built by `build`, brought up by the game's own start:
// set-up, start point, buttons, and the start timer that presents the model. Forward, back and
// stop are the game's own.
class Game : public CGra {
public:
  using Build = std::function<CSuperSchemat*(Game&)>;
  Game(CWybor settings, Build build) : CGra(nullptr, settings), build(std::move(build)) {}
  std::unique_ptr<CSuperSchemat> FirstExercise() override { return std::unique_ptr<CSuperSchemat>(build(*this)); }
  void PlaceVehicle(const TPoint& p) {
    vehicle->Erase();
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
  }
  TCanvas* Display() const { return display; }
  TCanvas* Background() const { return background; }
  TCanvas* Scene() const { return scene; }
  Build build;
};

// An exercise type as one row of the factory builds it.
struct Kind {
  const char* name;
  int level;  // the settings' level word: 2, 4 or 8
  std::function<CSuperSchemat*(Game&, CWybor)> make;
};

template <class E>
CSuperSchemat* WithSettings(Game& g, CWybor w) {
  return new E(g.Display(), g.Background(), g.Scene(), g.Vehicle(), w, &g);
}
template <class E>
CSuperSchemat* WithLevel(Game& g, CWybor w) {
  return new E(g.Display(), g.Background(), g.Scene(), g.Vehicle(), w.Level(), &g);
}
template <class E, bool kSet, bool kAscending>
CSuperSchemat* WithFlags(Game& g, CWybor) {
  return new E(g.Display(), g.Background(), g.Scene(), g.Vehicle(), kSet, kAscending, &g);
}
// The model matching of level II, built again until its layout is the one named.
template <int kVariant>
CSuperSchemat* ModelMatching(Game& g, CWybor w) {
  const std::string id = "S172" + std::to_string(kVariant);
  for (int n = 0; n < 200; ++n) {
    auto* e = new CSchemat17(g.Display(), g.Background(), g.Scene(), g.Vehicle(), w, &g);
    if (std::string(e->Identifier()) == id) return e;
    delete e;
  }
  throw CBlad(1, "no " + id);
}

// Every type of levels II to IV, with the arguments of its factory row (level IV's order
// types with either direction of the drawn flag).
inline const Kind kLevelKinds[] = {
    {"II S11", 2, WithSettings<CSchemat11>},
    {"II S1721", 2, ModelMatching<1>},
    {"II S1722", 2, ModelMatching<2>},
    {"II S3_11", 2, WithSettings<CSchemat3_11>},
    {"II S6", 2, WithSettings<CSchemat6>},
    {"II S1_6", 2, WithSettings<CSchemat1_6>},
    {"II S2_1", 2, WithSettings<CSchemat2_1>},
    {"III S1a", 4, WithFlags<CSchemat1, false, true>},
    {"III S2a", 4, WithFlags<CSchemat2, false, true>},
    {"III S9", 4, WithSettings<CSchemat9>},
    {"III S3_11", 4, WithSettings<CSchemat3_11>},
    {"III S1_6", 4, WithSettings<CSchemat1_6>},
    {"III S4_4", 4, WithLevel<CSchemat4_4>},
    {"III S2_1", 4, WithSettings<CSchemat2_1>},
    {"IV S1a", 8, WithFlags<CSchemat1, true, true>},
    {"IV S1b", 8, WithFlags<CSchemat1, true, false>},
    {"IV S2a", 8, WithFlags<CSchemat2, true, true>},
    {"IV S2b", 8, WithFlags<CSchemat2, true, false>},
    {"IV S3", 8, WithLevel<CSchemat3>},
    {"IV S4a", 8, WithLevel<CSchemat4>},
    {"IV S5", 8, WithLevel<CSchemat5>},
    {"IV S9", 8, WithSettings<CSchemat9>},
    {"IV S10", 8, WithSettings<CSchemat10>},
    {"IV S1_6", 8, WithSettings<CSchemat1_6>},
    {"IV S4_4", 8, WithLevel<CSchemat4_4>},
};

inline std::string KindName(const Kind& kind) {
  std::string n;
  for (char c : std::string(kind.name))
    n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}
inline void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// What the child can see and do with one object of the board.
struct Piece {
  TRect rect;
  bool active = false, visible = false, enabled = false;
  int16_t frame = FrameNone;
  bool operator==(const Piece& o) const {
    return rect == o.rect && active == o.active && visible == o.visible && enabled == o.enabled &&
           frame == o.frame;
  }
};
inline void PrintTo(const Piece& p, std::ostream* os) {
  *os << "{" << p.rect.Left << "," << p.rect.Top << "," << p.rect.Right << "," << p.rect.Bottom
      << (p.active ? " takeable" : "") << (p.visible ? " visible" : " hidden")
      << (p.enabled ? "" : " disabled") << " frame " << p.frame << "}";
}
template <class T>
Piece PieceOf(const T* o) {
  if (!o) return Piece{Rect(-1, -1, -1, -1)};
  return {o->screenRect, o->active, bool(o->Visible), o->Enabled, o->frameState};
}

// What a test sees of an exercise: every object on its board (the model, the road and the
// picture card included), and an object that is right, or wrong, to take now (-1: none). For
// the pairs, right is the object to select while nothing is selected, then its partner; wrong
// needs a selection.
struct View {
  std::function<std::vector<Piece>()> pieces;
  std::function<int()> right;
  std::function<int()> wrong;
  bool pairs = false;
};

template <class E>
int FirstWhere(int from, int to, E&& test) {
  for (int i = from; i < to; ++i)
    if (test(i)) return i;
  return -1;
}

template <class E>
View PairView(E* e, std::function<bool(int, int)> partners) {
  View v;
  v.pairs = true;
  v.pieces = [e] {
    std::vector<Piece> p;
    for (int i = 0; i < E::kObjects; ++i) p.push_back(PieceOf(e->Object(i)));
    return p;
  };
  auto partner = [e, partners](int i) {
    const int from = i >= E::kPairs ? 0 : E::kPairs;
    return FirstWhere(from, from + E::kPairs, [&](int m) { return partners(i, m); });
  };
  v.right = [e, partner] {
    if (e->Solved()) return -1;
    if (e->Selected() < 0) return FirstWhere(0, E::kPairs, [e](int i) { return e->Object(i)->active; });
    return partner(e->Selected());
  };
  v.wrong = [e, partner] {
    const int s = e->Selected();
    if (s < 0 || e->Solved()) return -1;
    const int from = s >= E::kPairs ? 0 : E::kPairs;
    return FirstWhere(from, from + E::kPairs, [&](int m) { return m != partner(s) && e->Object(m)->active; });
  };
  return v;
}

inline View ViewOf(CSuperSchemat* x) {
  View v;
  if (auto* e = dynamic_cast<CSchemat3_11*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->ObjectCount(); ++i) p.push_back(PieceOf(e->Object(i)));
      return p;
    };
    v.right = [e] { return FirstWhere(1, e->ObjectCount(), [e](int i) { return e->Object(i)->active && e->IsRight(i); }); };
    v.wrong = [e] { return FirstWhere(1, e->ObjectCount(), [e](int i) { return e->Object(i)->active && !e->IsRight(i); }); };
  } else if (auto* e = dynamic_cast<CSchemat17*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->CardCount(); ++i) p.push_back(PieceOf(e->Card(i)));
      for (int i = 0; i < e->LetterCount(); ++i) p.push_back(PieceOf(e->Letter(i)));
      p.push_back(e->ModelCard() ? PieceOf(e->ModelCard()) : PieceOf(e->ModelLetter()));
      return p;
    };
    v.right = [e] { return FirstWhere(0, e->ObjectCount(), [e](int i) { return e->ObjectTakeable(i) && e->IsRight(i); }); };
    v.wrong = [e] { return FirstWhere(0, e->ObjectCount(), [e](int i) { return e->ObjectTakeable(i) && !e->IsRight(i); }); };
  } else if (auto* e = dynamic_cast<CSchemat2_1*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->CardCount(); ++i) p.push_back(PieceOf(e->Card(i)));
      return p;
    };
    v.right = [e] { return e->Card(0)->active ? 0 : -1; };
    v.wrong = [e] { return FirstWhere(5, e->CardCount(), [e](int i) { return e->Card(i)->active; }); };
  } else if (auto* e = dynamic_cast<CSchemat11*>(x)) {
    v = PairView(e, [e](int a, int b) { return std::abs(e->Object(a)->code - e->Object(b)->code) == 10; });
  } else if (auto* e = dynamic_cast<CSchemat1_6*>(x)) {
    v = PairView(e, [e](int a, int b) { return e->PairNumber(a) == e->PairNumber(b); });
  } else if (auto* e = dynamic_cast<CSchemat1_2*>(x)) {  // and the contours, CSchemat6
    v = PairView(e, [e](int a, int b) { return e->Object(a)->Word().word == e->Object(b)->Word().word; });
  } else if (auto* e = dynamic_cast<CKolejnosc*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < CKolejnosc::kTiles; ++i) p.push_back(PieceOf(e->Tile(i)));
      return p;
    };
    v.right = [e] {
      const int n = e->Next();
      return !e->Solved() && n >= 0 && n < CKolejnosc::kTiles && e->Tile(n)->active ? n : -1;
    };
    v.wrong = [e] { return FirstWhere(0, CKolejnosc::kTiles, [e](int i) { return e->Tile(i)->active && i != e->Next(); }); };
  } else if (auto* e = dynamic_cast<CRownanie*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->TileCount(); ++i) p.push_back(PieceOf(e->Tile(i)));
      p.push_back(PieceOf(e->Placeholder()));
      return p;
    };
    v.right = [e] { return e->Solved() ? -1 : e->RightChoice(); };
    v.wrong = [e] { return FirstWhere(e->FirstChoice(), e->TileCount(), [e](int i) { return e->Tile(i)->active && !e->IsRight(i); }); };
  } else if (auto* e = dynamic_cast<CSchemat9*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->ChoiceCount(); ++i) p.push_back(PieceOf(e->Choice(i)));
      for (int i = 0; i < e->RowCount(); ++i) p.push_back(PieceOf(e->RowTile(i)));
      p.push_back(PieceOf(e->PictureCard()));
      p.push_back(PieceOf(e->HeldTile()));
      return p;
    };
    v.right = [e] { return e->Solved() ? -1 : 0; };
    v.wrong = [e] { return e->Solved() ? -1 : 1; };
  } else if (auto* e = dynamic_cast<CSchemat10*>(x)) {
    v.pieces = [e] {
      std::vector<Piece> p;
      for (int i = 0; i < e->LetterCount(); ++i) p.push_back(PieceOf(e->Letter(i)));
      p.push_back(PieceOf(e->PictureCard()));
      return p;
    };
    v.right = [e] { return FirstWhere(0, e->LetterCount(), [e](int i) { return e->IsRight(i); }); };
    v.wrong = [e] { return FirstWhere(0, e->LetterCount(), [e](int i) { return e->Letter(i)->active && !e->IsRight(i); }); };
  }
  return v;
}

// The board as the child sees it, without the vehicle: the scene, and the display left of the
// button column (the buttons and the score are the game screen's, not the exercise's).
struct Picture {
  std::unique_ptr<TBitmap> scene = std::make_unique<TBitmap>(), display = std::make_unique<TBitmap>();
  std::vector<Piece> pieces;
  bool symbolEnabled = false;
};

inline void CopyInto(TBitmap& to, TBitmap& from, int width) {
  to.PixelFormat = pf24bit;
  to.SetSize(width, from.Height());
  to.Canvas()->CopyRect(Rect(0, 0, width, from.Height()), from.Canvas(), Rect(0, 0, width, from.Height()));
}

// The first pixel where two pictures differ, as "x,y"; empty when they are equal.
inline std::string FirstDifference(TBitmap& a, TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "size";
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), std::size_t(a.RowBytes())) == 0) continue;
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

// The data set with a middle road piece cut to `width` x `height` pixels (0: that side as it
// is), so that what stands on the road stands partly on the bare board: what a repainted road
// would hide shows there.
class CutRoad {
public:
  CutRoad(int width, int height) : data({"Res/srodek_b.xbi", "Res/srodek_s.xbi"}) {
    for (const char* suffix : {"_b", "_s"}) {
      const std::string name = std::string("srodek") + suffix + ".xbi";
      TBitmap piece, cut;
      piece.LoadFromFile((std::string(BRISKO_DATA_DIR) + "/Res/" + name).c_str());
      const int w = width ? width : piece.Width(), h = height ? height : piece.Height();
      cut.PixelFormat = pf24bit;
      cut.SetSize(w, h);
      cut.Canvas()->CopyRect(Rect(0, 0, w, h), piece.Canvas(), Rect(0, 0, w, h));
      cut.SaveToFile(("Data/Res/" + name).c_str());
    }
  }

private:
  DataWithout data;
};

// The first pixel of the board, left of the button column, where the game screen's own picture
// (the one the window is drawn from) differs from its display surface, as "x,y"; empty when
// the screen shows what the display holds.
inline std::string FirstDifferenceOnScreen(TForm* form, TBitmap& display) {
  const int board = int(940 * ScreenScale);
  for (int y = 0; y < display.Height(); ++y)
    for (int x = 0; x < board; ++x)
      if (pt::FormPixel(form, x, y) != display.Canvas()->Pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

inline bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class LevelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(50);  // a cross-fade takes 16 ms, the start timer 20 ms
    UseScreen(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    Close();
    pt::SetTimeScale(1.0);
  }

  // The game at the kind's level and `mask` with the kind's exercise first, its model
  // presented; the exercise, or null.
  CSuperSchemat* Open(const Kind& kind, int mask, uint64_t seed) {
    RandomSeed(seed);
    const CWybor settings(1, int16_t(kind.level), int16_t(mask));
    game = std::make_unique<Game>(settings, [&kind, settings](Game& g) { return kind.make(g, settings); });
    Application->MainForm = game.get();
    game->Show();
    pt::RunPending();
    CSuperSchemat* e = game->CurrentExercise();
    if (!e) return nullptr;
    Presented(e);
    return e;
  }
  // After the start timer's Begin, with the fade-in at its end (the bounds are generous: the
  // worker is a thread of its own, slow on a loaded machine).
  void Presented(CSuperSchemat* e) {
    EXPECT_TRUE(pt::RunUntil([this] { return !game->Timer->Enabled; }, 60000));
    EXPECT_TRUE(pt::RunUntil([e] { return !e->FadeWorker() || e->FadeWorker()->Finished(); }, 300000));
  }
  void Close() {
    pt::ReleaseAllKeys();
    Application->MainForm = nullptr;
    game.reset();
    pt::ResetApplication();
  }

  Picture Take(CSuperSchemat* e, const View& v) {
    Picture p;
    CLudek* vehicle = game->Vehicle();
    vehicle->Erase();
    const int board = int(940 * ScreenScale);
    CopyInto(*p.scene, *game->SceneBitmap(), game->SceneBitmap()->Width());
    CopyInto(*p.display, *game->DisplayBitmap(), board);
    vehicle->Draw();
    p.pieces = v.pieces();
    p.symbolEnabled = e->TaskSymbol() && e->TaskSymbol()->Enabled;
    return p;
  }
  // One try as the child might play it: the vehicle parked at `park`, a wrong object (with a
  // selection first in the pairs), a hint, then the right objects until the exercise is solved.
  void PlayTry(CSuperSchemat* e, const View& v, const TPoint& park) {
    game->PlaceVehicle(park);
    if (v.pairs) e->Choose(v.right(), false);
    const int wrong = v.wrong();
    ASSERT_GE(wrong, 0);
    EXPECT_FALSE(e->Choose(wrong, false));
    e->Hint();
    for (int n = 0; n < 20 && !e->Solved(); ++n) {
      const int right = v.right();
      ASSERT_GE(right, 0) << n;
      e->Choose(right, false);
    }
    ASSERT_TRUE(e->Solved());
  }
  // The same board, pixel for pixel, with every object where it was and as it was.
  static void ExpectSame(Picture& was, Picture& is, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(FirstDifference(*is.scene, *was.scene), "") << "scene";
    EXPECT_EQ(FirstDifference(*is.display, *was.display), "") << "display";
    EXPECT_EQ(is.pieces, was.pieces);
  }

  std::unique_ptr<Game> game;
};

}  // namespace levels
