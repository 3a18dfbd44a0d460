// A search on the road: a model beside the task symbol, distractors and targets at random places,
// and every right object, once found, lined up on the road along the bottom of the board. The
// number search is the reference; other types give their own values in CSzukanieRules and
// their content through MakeObject and IsRight.
//
// T is the object class: a tile (CLitCyf) or a card (CKarta). Objects: 0 the model (built
// untakeable and hidden until Begin), then the distractors and the targets, the distractors
// first unless the rules put the targets first.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "exercises/_superschemat.h"
#include "exercises/_cstat.h"
#include "widgets/_cgraf.h"
#include "widgets/_cobraz.h"
#include "widgets/_cludek.h"
#include "widgets/_cwatek.h"
#include "widgets/_ekran.h"

struct CSzukanieRules {
  int distractors = 4;  // the wrong objects: objects 1 to distractors unless targetsFirst
  int targets = 4;      // the right objects: after the distractors, or first (targetsFirst)
  int needed = 4;       // right choices that solve a try
  bool targetsFirst = false;  // the targets are objects 1 to targets, the distractors after them
  PlacementRule placement{};
  StartRule start{};
  double roadLeft = 300;     // × scale: the road's left end
  double roadStartX = 5;     // × scale: the first road place right of the left end
  double roadStartY = 15;    // × scale: below the road's top edge
  double roadGap = 10;       // × scale: between objects on the road
  bool roadOnSymbolTop = false;  // the road's top edge on the task symbol's (not the bottom)
  // A right object: the green frame first; its frame taken away before it moves; the
  // cross-fade between frame rectangles (else between screen rectangles).
  bool greenFrame = true;
  bool hideFrame = false;
  bool fadeFrameRects = true;
  // The choice that solves asks for the praise sound and counts a right choice once more.
  bool solvingCountsTwice = false;
  // An object that is not takeable (the model, an object on the road) is not judged at all.
  bool judgeTakeableOnly = false;
};

template <class T>
class CSzukanie : public CSuperSchemat {
public:
  ~CSzukanie() override { DeleteObjects(); }

  void SetEnabled(bool enabled) override {
    for (auto& o : objects) o->Enabled = enabled;
    if (taskSymbol) taskSymbol->Enabled = enabled;
  }

  void Restart() override {
    if (owner) owner->StopForwardTimer();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      T* o = objects[i].get();
      o->active = i != 0;
      o->HideFrame();
      o->Erase();
      o->MoveTo(saved[i].x, saved[i].y);
    }
    found = 0;
    stat->NextTry(solved);
    solved = false;
    roadFix = true;
    DrawRoad();
    Show();
    PutVehicleAtStart();
    RepaintGameScreen();
  }

  void Show() override {
    if (taskSymbol) taskSymbol->Draw();
    for (auto& o : objects) o->Draw();
  }

  void DrawRoad() override {
    const double s = ScreenScale;
    std::optional<int> top;
    if (rules.roadOnSymbolTop && taskSymbol) top = taskSymbol->Top;
    DrawRoadPieces(display, scene, int(rules.roadLeft * s), top, int(objects.size() - 1) / 2,
                   [&](int x, int y) {
                     if (!roadFix) return;
                     roadX = int(x + rules.roadStartX * s);
                     roadY = int(y + rules.roadStartY * s);
                     roadFix = false;
                   });
  }

  void Begin() override {
    if (!objects.empty()) SetFadeWorker(objects[0]->StartFadeIn());
  }

  void Hint() override {
    if (solved) return;
    for (int i = FirstTarget(); i < FirstTarget() + rules.targets && i < int(objects.size()); ++i) {
      if (objects[i]->active) {
        objects[i]->ShowFrame(4);
        break;
      }
    }
    stat->SetLastHints(stat->LastHints() + 1);
    RepaintGameScreen();
  }

  TestMoveResult TestMove(int dx, int dy) override {
    return TryMove(*vehicle, dx, dy, [&] {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        const T* o = objects[i].get();
        if (!o->Visible || !vehicle->HitsRect(o->screenRect)) continue;
        return TestMoveResult{int(i), o->active ? 1 : -1};
      }
      return TestMoveResult{};
    });
  }

  HitTestResult HitTest() override {
    for (std::size_t i = 1; i < objects.size(); ++i) {
      const T* o = objects[i].get();
      if (o->active && o->Visible && vehicle->NearRect(o->screenRect)) return {int(i), true};
    }
    return {};
  }

  bool Choose(int index, bool) override {
    if (index < 0 || index >= int(objects.size())) return false;
    T* o = objects[index].get();
    if (rules.judgeTakeableOnly && !o->active) return false;
    if (!IsRight(index)) {
      if (solved) return false;
      PlayReactionSound(false);
      stat->SetLastErrors(stat->LastErrors() + 1);
      o->ShowFrame(1);
      vehicle->Draw();
      return false;
    }
    const double s = ScreenScale;
    PlayReactionSound(true);
    stat->SetLastRight(stat->LastRight() + 1);
    if (rules.greenFrame) o->ShowFrame(2);
    vehicle->Draw();
    if (rules.hideFrame) o->HideFrame();
    const TRect ring = o->frameRect;
    TRect from = rules.fadeFrameRects ? o->frameRect : o->screenRect;
    o->MoveTo(roadX, roadY);
    TRect to = rules.fadeFrameRects ? o->frameRect : o->screenRect;
    // A frame rectangle fades to the tile drawn in its ring over the road.
    CrossFade(from, to, rules.fadeFrameRects ? std::function<void()>([o] { o->Draw(); }) : nullptr);
    if (!rules.fadeFrameRects && o->frameState != FrameNone) {
      // The fade moved the picture only: the frame it still carries goes with it.
      for (TCanvas* c : {display, scene})
        if (c && background) c->CopyRect(ring, background, ring);
      o->ShowFrame(o->frameState);
    }
    vehicle->Draw();
    o->active = false;
    roadX = int(roadX + o->Width + rules.roadGap * s);
    ++found;
    if (!solved && found >= rules.needed) {
      if (rules.solvingCountsTwice) {
        PlayReactionSound(true);
        stat->SetLastRight(stat->LastRight() + 1);
      }
      solved = true;
      if (owner) owner->DrawScore();
      vehicle->Nod(5);
      return true;
    }
    return false;
  }

  TPoint StartPosition(CLudek* v) override {
    std::vector<TRect> rects;
    rects.reserve(objects.size());
    for (auto& o : objects) rects.push_back(o->screenRect);
    return RandomStart(playArea, *v, rects, rules.start);
  }

  // For the game screen's tests and the test-side player.
  int ObjectCount() const { return int(objects.size()); }
  T* Object(int i) const { return objects.at(std::size_t(i)).get(); }
  const Pozycja& SavedPlace(int i) const { return saved.at(std::size_t(i)); }
  int FoundCount() const { return found; }
  TPoint RoadPlace() const { return Point(roadX, roadY); }
  int FirstTarget() const { return rules.targetsFirst ? 1 : 1 + rules.distractors; }
  bool IsTarget(int i) const { return i >= FirstTarget() && i < FirstTarget() + rules.targets; }
  // Whether choosing object i now would be right.
  virtual bool IsRight(int i) const = 0;

protected:
  CSzukanie(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
            CExerciseOwner* owner, CSzukanieRules rules)
      : CSuperSchemat(display, background, scene, vehicle, owner), rules(std::move(rules)) {}
  CSzukanie(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
            CWybor settings, CExerciseOwner* owner, CSzukanieRules rules)
      : CSuperSchemat(display, background, scene, vehicle, settings, owner),
        rules(std::move(rules)) {}

  // The object `index` (0 the model) with its top-left corner at (x, y), takeable or not.
  // Drawn anew at every build attempt.
  virtual std::unique_ptr<T> MakeObject(int index, int x, int y, bool takeable) = 0;
  // Called at the start of every build attempt, and for each object k >= 1 before its place is
  // drawn (a type that draws the content first does it here).
  virtual void BeginAttempt() {}
  virtual void BeforePlace(int k) { (void)k; }

  // Builds the board, again from the task symbol after a failed placement. The derived
  // constructor calls it once its own fields are set.
  void Build() {
    found = 0;
    roadFix = true;
    BuildWithRebuild([this] { BuildAttempt(); }, [this] { DeleteObjects(); taskSymbol.reset(); });
  }

  // The top-left corner for object k, clear of objects 0 to k - 1.
  TPoint RandomPlace(int k) const {
    std::vector<TRect> earlier;
    earlier.reserve(std::size_t(k));
    for (int i = 0; i < k; ++i) earlier.push_back(objects[std::size_t(i)]->screenRect);
    return ::RandomPlace(playArea, *vehicle, earlier, rules.placement);
  }

  // The model, the code a right object matches.
  T* Model() const { return objects.empty() ? nullptr : objects[0].get(); }

  CSzukanieRules rules;
  int roadX = 0;
  int roadY = 0;
  int16_t found = 0;
  std::vector<std::unique_ptr<T>> objects;
  std::vector<Pozycja> saved;
  bool roadFix = true;

private:
  void BuildAttempt() {
    const double s = ScreenScale;
    found = 0;
    roadFix = true;
    BeginAttempt();
    BuildTaskSymbol("mysl");

    const int count = 1 + rules.distractors + rules.targets;
    objects.clear();
    objects.reserve(std::size_t(count));
    auto model = MakeObject(0, int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s), false);
    model->active = false;
    model->Visible = false;
    model->OnClick = [this](TObject* sender) { PlayInstruction(sender); };
    model->OnDblClick = [this](TObject*) { Restart(); };
    objects.push_back(std::move(model));
    for (int k = 1; k < count; ++k) {
      BeforePlace(k);
      TPoint p = RandomPlace(k);
      objects.push_back(MakeObject(k, p.x, p.y, true));
      T::LoadFrames(IsTarget(k) ? 2 : 0);
    }
    saved.clear();
    for (auto& o : objects) saved.push_back({o->screenRect.Left, o->screenRect.Top});
  }

  void DeleteObjects() {
    objects.clear();
    saved.clear();
  }
};
