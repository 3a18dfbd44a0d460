// The exercise types of levels II to IV as one table on the exercise board of the exercise tests:
// each built with the arguments the factory gives it, its objects by name and rectangle (read
// from the exercise's own widgets), and a right choice for it now, so that a test can play any
// of them to its solution.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../level1a/support.h"
#include "exercises/_crownanie.h"
#include "exercises/_schemat1.h"
#include "exercises/_schemat17.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat11.h"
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
#include "support/start_point.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

namespace boards {

enum class Type { S17, S11, S6, S1_6, S3_11, S2_1, S1, S2, S9, S10, S3, S4_4, S4, S5 };

// A type with the arguments of one row of the factory.
struct Kind {
  const char* what;  // for the model matching: the identifier of its variant
  Type type;
  int level = 4;   // the level word (in the settings, or alone)
  int mask = 4;
  bool set = false;
  bool ascending = true;
};

// Every type of levels II to IV with each of the argument sets the factory gives it.
inline const std::vector<Kind>& AllKinds() {
  static const std::vector<Kind> kinds = {
      {"S1721", Type::S17, 2},
      {"S1722", Type::S17, 2, 7},
      {"S11", Type::S11, 2},
      {"S6", Type::S6, 2, 6},
      {"S1_6 level 4", Type::S1_6, 4},
      {"S3_11 level 2", Type::S3_11, 2, 7},
      {"S3_11 level 4", Type::S3_11, 4, 5},
      {"S2_1 level 2", Type::S2_1, 2},
      {"S2_1 level 4", Type::S2_1, 4, 6},
      {"S1a", Type::S1, 4, 4, false, true},
      {"S1b set", Type::S1, 8, 4, true, false},
      {"S2a", Type::S2, 4, 4, false, true},
      {"S2b set", Type::S2, 8, 4, true, false},
      {"S9 level III", Type::S9, 4, 7},
      {"S9 level IV", Type::S9, 8, 5},
      {"S10", Type::S10, 8},
      {"S3", Type::S3, 8},
      {"S4_4 level 4", Type::S4_4, 4},
      {"S4_4 level 8", Type::S4_4, 8},
      {"S4a", Type::S4, 8},
      {"S5", Type::S5, 8},
  };
  return kinds;
}

class Table : public level1a::ExerciseBoard {
protected:
  // The tiles' and cards' frames in the size of the screen they are first loaded for, as in a run.
  void TearDown() override {
    ExerciseBoard::TearDown();
    ForgetFrames();
  }
  static void ForgetFrames() {
    for (auto& f : CLitCyf::Frames) f.reset();
    for (auto& f : CKarta::Frames) f.reset();
  }
  void Resize(int width, int height) {
    Close();
    ForgetFrames();
    Open(width, height);
  }

  std::unique_ptr<CSuperSchemat> Make(const Kind& k) {
    TCanvas *d = display(), *b = background(), *s = scene();
    CLudek* v = vehicle.get();
    const CWybor settings(1, int16_t(k.level), int16_t(k.mask));
    switch (k.type) {
      case Type::S17:
        // The build draws its variant: built again until it is the one named.
        for (int n = 0; n < 50; ++n) {
          auto e = std::make_unique<CSchemat17>(d, b, s, v, settings, owner.get());
          if (e->Identifier().str() == k.what) return e;
        }
        return nullptr;
      case Type::S11: return std::make_unique<CSchemat11>(d, b, s, v, settings, owner.get());
      case Type::S6: return std::make_unique<CSchemat6>(d, b, s, v, settings, owner.get());
      case Type::S1_6: return std::make_unique<CSchemat1_6>(d, b, s, v, settings, owner.get());
      case Type::S3_11: return std::make_unique<CSchemat3_11>(d, b, s, v, settings, owner.get());
      case Type::S2_1: return std::make_unique<CSchemat2_1>(d, b, s, v, settings, owner.get());
      case Type::S1: return std::make_unique<CSchemat1>(d, b, s, v, k.set, k.ascending, owner.get());
      case Type::S2: return std::make_unique<CSchemat2>(d, b, s, v, k.set, k.ascending, owner.get());
      case Type::S9: return std::make_unique<CSchemat9>(d, b, s, v, settings, owner.get());
      case Type::S10: return std::make_unique<CSchemat10>(d, b, s, v, settings, owner.get());
      case Type::S3: return std::make_unique<CSchemat3>(d, b, s, v, k.level, owner.get());
      case Type::S4_4: return std::make_unique<CSchemat4_4>(d, b, s, v, k.level, owner.get());
      case Type::S4: return std::make_unique<CSchemat4>(d, b, s, v, k.level, owner.get());
      case Type::S5: return std::make_unique<CSchemat5>(d, b, s, v, k.level, owner.get());
    }
    return nullptr;
  }

  // Every object of the board that the vehicle meets, by name and screen rectangle: cards,
  // tiles, choices, the row, the picture card (hidden or not).
  static std::vector<starttest::Object> Objects(const CSuperSchemat& e) {
    std::vector<starttest::Object> o;
    auto add = [&o](const std::string& name, const TRect& r) { o.push_back({name, r}); };
    if (auto* x = dynamic_cast<const CSchemat17*>(&e)) {
      for (int i = 0; i < x->ObjectCount(); ++i) add("object " + std::to_string(i), x->ObjectRect(i));
      if (x->ModelCard()) add("the model card", x->ModelCard()->screenRect);
      if (x->ModelLetter()) add("the model letter", x->ModelLetter()->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat3_11*>(&e)) {
      for (int i = 0; i < x->ObjectCount(); ++i) add(i == 0 ? "the model" : "card " + std::to_string(i), x->Object(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat2_1*>(&e)) {
      for (int i = 0; i < x->CardCount(); ++i) add("card " + std::to_string(i), x->Card(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CKolejnosc*>(&e)) {
      for (int i = 0; i < CKolejnosc::kTiles; ++i) add("tile " + std::to_string(i), x->Tile(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat9*>(&e)) {
      add("the picture card", x->PictureCard()->screenRect);
      for (int i = 0; i < x->ChoiceCount(); ++i) add("choice " + std::to_string(i), x->Choice(i)->screenRect);
      for (int i = 0; i < x->RowCount(); ++i) add("row tile " + std::to_string(i), x->RowTile(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat10*>(&e)) {
      add("the picture card", x->PictureCard()->screenRect);
      for (int i = 0; i < x->LetterCount(); ++i) add("letter " + std::to_string(i), x->Letter(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CRownanie*>(&e)) {
      for (int i = 0; i < x->TileCount(); ++i) add("tile " + std::to_string(i), x->Tile(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat11*>(&e)) {
      for (int i = 0; i < 10; ++i) add("tile " + std::to_string(i), x->Object(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat1_2*>(&e)) {
      for (int i = 0; i < 10; ++i) add("card " + std::to_string(i), x->Object(i)->screenRect);
    } else if (auto* x = dynamic_cast<const CSchemat1_6*>(&e)) {
      for (int i = 0; i < 10; ++i) add("card " + std::to_string(i), x->Object(i)->screenRect);
    } else {
      ADD_FAILURE() << "no objects known for " << e.Identifier().str();
    }
    return o;
  }

  // The room the vehicle keeps from every object at its start: a tenth of its size and a pixel
  // for the word and sound boards with a picture card or a model, no touching elsewhere.
  starttest::Room RoomOf(Type t) const {
    if (t == Type::S3_11 || t == Type::S9 || t == Type::S10) return starttest::Tenth(vehicle->Width(), vehicle->Height());
    return starttest::Apart();
  }
  // Whether the start draws keep off the play area's right and bottom edges by the vehicle's
  // size times the scale (else by its size in pixels).
  static bool ScaledMargins(Type t) { return t == Type::S2 || t == Type::S3 || t == Type::S4_4; }
  // Whether the start point is drawn at random (else it is a fixed point).
  static bool RandomStart(Type t) {
    return t == Type::S17 || t == Type::S3_11 || t == Type::S1 || t == Type::S2 || t == Type::S9 || t == Type::S10 || t == Type::S3 ||
           t == Type::S4_4;
  }

  // A right choice on the board now, or -1 when there is none (solved, or a pair type).
  static int RightChoice(const CSuperSchemat& e) {
    if (e.Solved()) return -1;
    if (auto* x = dynamic_cast<const CSchemat17*>(&e)) {
      for (int i = 0; i < x->ObjectCount(); ++i)
        if (x->IsRight(i)) return i;
    } else if (auto* x = dynamic_cast<const CSchemat3_11*>(&e)) {
      for (int i = 1; i < x->ObjectCount(); ++i)
        if (x->IsRight(i)) return i;
    } else if (dynamic_cast<const CSchemat2_1*>(&e) || dynamic_cast<const CSchemat9*>(&e)) {
      return 0;
    } else if (auto* x = dynamic_cast<const CKolejnosc*>(&e)) {
      return x->Next();
    } else if (auto* x = dynamic_cast<const CSchemat10*>(&e)) {
      for (int i = 0; i < x->LetterCount(); ++i)
        if (x->IsRight(i)) return i;
    } else if (auto* x = dynamic_cast<const CRownanie*>(&e)) {
      return x->RightChoice();
    }
    return -1;
  }

  // Right choices until the exercise is solved (at most `choices` of them); true when solved.
  static bool Play(CSuperSchemat& e, int choices = 100) {
    for (int n = 0; n < choices && !e.Solved(); ++n) {
      const int i = RightChoice(e);
      if (i < 0) return false;
      QuietSounds();
      e.Choose(i, false);
    }
    return e.Solved();
  }
};

}  // namespace boards
