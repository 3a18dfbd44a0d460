// The pairing mechanics of the pair exercises: a left and a right column of five objects each
// (cards or tiles), every object with exactly one partner in the other column. The child selects
// an object (yellow frame, the game screen's help button on), then drives into its partner: both
// turn green and the right-hand one glides next to its partner. A wrong partner turns red. An
// object chosen without a pair is blocked until the game screen's unblock timer frees it.
//
// CSchematPary<Obj, Key> holds the columns and implements every operation of the frame; a type
// gives its identifier, its spacing, the content of each object and its key (Partners decides
// which keys make a pair), and builds its columns with BuildColumns from its constructor.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"
#include "exercises/_cstat.h"
#include "widgets/_cgraf.h"
#include "widgets/_cludek.h"
#include "widgets/_cobraz.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

template <class Obj, class Key>
class CSchematPary : public CSuperSchemat {
public:
  static constexpr int kPairs = 5;
  static constexpr int kObjects = 2 * kPairs;

  ~CSchematPary() override { objects.clear(); }

  // Enabled of every object and of the task symbol; the help button on while the exercise is
  // parked, and on return exactly when an object is selected.
  void SetEnabled(bool enabled) override {
    for (auto& o : objects)
      if (o) o->Enabled = enabled;
    if (taskSymbol) taskSymbol->Enabled = enabled;
    EnableHelp(enabled ? selected >= 0 : true);
  }

  // A new try: every object back at its place without frame, no pair, no selection.
  void Restart() override {
    if (owner) owner->StopForwardTimer();
    EnableHelp(false);
    for (int i = 0; i < int(objects.size()); ++i) {
      Obj* o = objects[i].get();
      if (!o) continue;
      o->active = true;  // first, so that the green frames go too
      o->HideFrame();
      o->Erase();
      o->MoveTo(savedPlaces[i].x, savedPlaces[i].y);
    }
    pairCount = 0;
    ClearSelection();
    stat->NextTry(solved);
    solved = false;
    Show();
    PutVehicleAtStart();
    RepaintGameScreen();
  }

  // Every visible object with its frame, then the task symbol.
  void Show() override {
    for (auto& o : objects)
      if (o && o->Visible) o->Draw();
    if (taskSymbol) taskSymbol->Draw();
  }

  void DrawRoad() override {}
  void Begin() override {}

  // With an object selected and the exercise unsolved: the blue frame on its partner, one more
  // hint counted, repaint. Otherwise nothing.
  void Hint() override {
    if (selected < 0 || solved) return;
    int from = selected >= kPairs ? 0 : kPairs;
    for (int i = from; i < from + kPairs && i < int(objects.size()); ++i) {
      if (objects[i] && Partners(selectedKey, KeyOf(i))) {
        objects[i]->ShowFrame(FrameBlue);
        break;
      }
    }
    stat->IncHints();
    RepaintGameScreen();
  }

  void Unblock(int index) override {
    if (Obj* o = At(index)) o->active = true;
  }

  bool Block(int index) override {
    Obj* o = At(index);
    if (!o || !o->active) return false;
    o->active = false;
    return true;
  }

  TestMoveResult TestMove(int dx, int dy) override {
    if (!vehicle) return {};
    return TryMove(*vehicle, dx, dy, [&]() -> TestMoveResult {
      for (int i = 0; i < int(objects.size()); ++i) {
        Obj* o = objects[i].get();
        if (!o || !o->Visible || !vehicle->HitsRect(o->screenRect)) continue;
        return {i, o->active ? 1 : -1};
      }
      return {};
    });
  }

  HitTestResult HitTest() override {
    if (!vehicle) return {};
    for (int i = 0; i < int(objects.size()); ++i) {
      Obj* o = objects[i].get();
      if (o && o->active && o->Visible && vehicle->NearRect(o->screenRect)) return {i, true};
    }
    return {};
  }

  // Select, deselect, pair or wrong, tested in this order; true when the fifth pair is found.
  bool Choose(int index, bool) override {
    Obj* o = At(index);
    if (!o) return false;
    if (selected < 0 && o->active) return Select(index);
    if (index == selected) return Deselect(index);
    if (selected >= 0 && Partners(selectedKey, KeyOf(index))) return Pair(index);
    return Wrong(index);
  }

  // Midway between the left edges of the columns, at half the screen height.
  TPoint StartPosition(CLudek*) override {
    return Point(leftX + (rightX - leftX) / 2, ScreenHeight / 2);
  }

  // ---- read by tests and by the types ----
  Obj* Object(int i) const { return At(i); }
  int Selected() const { return selected; }
  int PairCount() const { return pairCount; }
  const Pozycja& SavedPlace(int i) const { return savedPlaces.at(std::size_t(i)); }
  int LeftX() const { return leftX; }
  int RightX() const { return rightX; }
  int TopY() const { return int(110 * ScreenScale); }

protected:
  // `spacing` (× scale) lies between the objects of a column.
  CSchematPary(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
               CExerciseOwner* owner, const char* id, double spacing)
      : CSuperSchemat(display, background, scene, vehicle, owner), spacing(spacing) {
    identifier = id;
  }

  // The key of object i, which decides the pairs.
  virtual Key KeyOf(int i) const = 0;
  // Whether an object of key `other` is the partner of the selected object of key `key`.
  virtual bool Partners(const Key& key, const Key& other) const { return key == other; }

  // Builds the board: the task symbol, the help button off, the left column from `makeLeft`(k,
  // x, y) for k = 0 to 4, then the right column from `makeRight`(k, j, x, y) for k = 5 to 9, j
  // the left object whose key object k takes (each once, from a random start on), and the saved
  // places. Each object made is asked for all four frames; `makeRight` may also hand over an
  // object built beforehand, moved to (x, y). Any failure removes every object and the task
  // symbol, switches the help button back on and is raised again.
  using MakeLeft = std::function<std::unique_ptr<Obj>(int k, int x, int y)>;
  using MakeRight = std::function<std::unique_ptr<Obj>(int k, int j, int x, int y)>;
  void BuildColumns(const MakeLeft& makeLeft, const MakeRight& makeRight) {
    try {
      BuildTaskSymbol("sluch");
      EnableHelp(false);
      pairCount = 0;
      ClearSelection();
      leftX = int(150 * ScreenScale);
      nextLeftY = int(110 * ScreenScale);
      rightX = int(700 * ScreenScale);
      nextRightY = nextLeftY;
      objects.clear();
      objects.resize(kObjects);
      savedPlaces.assign(kObjects, Pozycja{});
      unplaced.assign(kPairs, nullptr);

      for (int k = 0; k < kPairs; ++k) {
        objects[k] = makeLeft(k, leftX, nextLeftY);
        Obj::LoadFrames(2);
        nextLeftY = int(nextLeftY + int(objects[0]->Height) + spacing * ScreenScale);
      }
      for (int j = 0; j < kPairs; ++j) unplaced[j] = objects[j].get();
      for (int k = kPairs; k < kObjects; ++k) {
        int j = PickUnplaced();
        objects[k] = makeRight(k, j, rightX, nextRightY);
        Obj::LoadFrames(2);
        unplaced[j] = nullptr;
        nextRightY = int(nextRightY + int(objects[0]->Height) + spacing * ScreenScale);
      }
      unplaced.clear();
      for (int i = 0; i < kObjects; ++i)
        savedPlaces[i] = Pozycja{objects[i]->screenRect.Left, objects[i]->screenRect.Top};
    } catch (...) {
      objects.clear();  // each object once, through this array only
      unplaced.clear();
      savedPlaces.clear();
      taskSymbol.reset();
      EnableHelp(true);
      throw;
    }
  }

  // A random start among the unplaced entries, then the first one still there at or after it,
  // wrapping. Returns its index.
  int PickUnplaced() {
    int s = 0;
    while (s == 0) s = random(kPairs + 1);
    int j = s - 1;
    for (int n = 0; unplaced[j] == nullptr && n < kPairs; ++n) j = (j + 1) % kPairs;
    return j;
  }

  // The game screen's help button on or off; it redraws itself.
  void EnableHelp(bool enabled) {
    if (owner) owner->EnableHelp(enabled);
  }

  Obj* At(int i) const {
    if (i < 0 || i >= int(objects.size())) return nullptr;
    return objects[std::size_t(i)].get();
  }

  int leftX = 0;
  int nextLeftY = 0;
  int rightX = 0;
  int nextRightY = 0;
  int16_t pairCount = 0;  // twice the pairs found in this try; 10: solved
  std::vector<std::unique_ptr<Obj>> objects;  // 0 to 4 the left column, 5 to 9 the right one
  std::vector<Obj*> unplaced;                 // only while building; never owns
  std::vector<Pozycja> savedPlaces;
  int selected = -1;
  Key selectedKey{};  // read only while an object is selected
  double spacing;

private:
  // HideFrame on every object, then what the removals cut drawn again: a frame is taken away
  // by copying the board over its whole rectangle, and where the objects stand closer than
  // their frames reach (the digit tiles) that covers the rings of the neighbours too. Every
  // visible object that reaches into a removed frame's rectangle draws itself again, with its
  // frame, in index order as Show draws them.
  void HideFrames() {
    std::vector<TRect> cut;
    for (auto& o : objects) {
      if (!o) continue;
      const bool framed = o->frameState != FrameNone;
      o->HideFrame();
      if (framed && o->frameState == FrameNone) cut.push_back(o->frameRect);
    }
    if (cut.empty()) return;
    auto overlaps = [](const TRect& a, const TRect& b) {
      return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    for (auto& o : objects) {
      if (!o || !o->Visible) continue;
      const TRect& reach = o->frameState != FrameNone ? o->frameRect : o->screenRect;
      for (const TRect& r : cut)
        if (overlaps(reach, r)) {
          o->Draw();
          break;
        }
    }
  }

  void ClearSelection() {
    selected = -1;
    selectedKey = Key{};
  }

  bool Select(int i) {
    EnableHelp(true);
    objects[i]->ShowFrame(FrameYellow);
    selected = i;
    selectedKey = KeyOf(i);
    if (vehicle) vehicle->Draw();
    return false;
  }

  bool Deselect(int i) {
    EnableHelp(false);
    objects[i]->active = true;
    HideFrames();
    ClearSelection();
    if (vehicle) vehicle->Draw();
    return false;
  }

  bool Pair(int i) {
    EnableHelp(false);
    PlayReactionSound(true);
    stat->IncRight();
    HideFrames();
    Obj* chosen = objects[i].get();
    Obj* other = objects[selected].get();
    chosen->ShowFrame(FrameGreen);
    other->ShowFrame(FrameGreen);
    // The right-hand one glides to the left of its partner, on the same line.
    Obj* moving = i >= kPairs ? chosen : other;
    Obj* partner = moving == chosen ? other : chosen;
    TRect old = moving->frameRect;
    moving->MoveTo(int(partner->screenRect.Left - int(partner->Width) - 10 * ScreenScale),
                   partner->screenRect.Top);
    // Drawn as Show draws it: the task symbol over the objects.
    CrossFade(old, moving->frameRect, [&] {
      moving->Draw();
      if (taskSymbol) taskSymbol->Draw();
    });
    chosen->active = false;
    other->active = false;
    ClearSelection();
    if (vehicle) vehicle->Draw();
    pairCount = int16_t(pairCount + 2);
    if (pairCount >= kObjects) {
      solved = true;
      if (owner) owner->DrawScore();
      if (vehicle) vehicle->Nod(5);
      return true;
    }
    return false;
  }

  bool Wrong(int i) {
    if (solved) return false;
    PlayReactionSound(false);
    stat->IncErrors();
    objects[i]->ShowFrame(FrameRed);
    if (vehicle) vehicle->Draw();
    return false;
  }
};
