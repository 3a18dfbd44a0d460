// A search on the road: a model beside the task symbol, distractors and targets at random places,
// and every right object, once found, lined up on the road along the bottom of the board. The
// number search is the reference; other types give their own values in CSzukanieRules and
// their content through MakeObject and IsRight.
//
// CSzukanieCore holds the road search's operations, written once over a list of objects of any
// kind; CSzukanie<T> runs them on one list of T (a tile CLitCyf or a card CKarta). Objects: 0
// the model (built untakeable and hidden until Begin), then the distractors and the targets, the
// distractors first unless the rules put the targets first. A type whose model is held apart
// (rules.modelApart) derives from CSzukanieCore itself and keeps the model out of the list.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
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
  // The model is not object 0 but held apart: the objects are numbered from 0, the vehicle
  // passes over the model, a new try leaves it as it is and its takeable state is its own.
  bool modelApart = false;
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

// D, the search type, gives its objects and model to the operations:
//   ForObjects(f)  f(list): the objects the vehicle meets, in index order (also const)
//   ForModel(f)    f(model), when there is one (also const)
//   BuildModel(x, y)  builds the model at (x, y) for a build attempt (hooked with HookModel)
//   NewObject(list, k, x, y)  object k, takeable, for the list's kind
//   DeleteObjects()  releases the objects and the model
template <class D>
class CSzukanieCore : public CSuperSchemat {
public:
  void SetEnabled(bool enabled) override {
    Self().ForObjects([&](auto& objects) {
      for (auto& o : objects) o->Enabled = enabled;
    });
    if (taskSymbol) taskSymbol->Enabled = enabled;
    if (rules.modelApart) Self().ForModel([&](auto& m) { m.Enabled = enabled; });
  }

  void Restart() override {
    if (owner) owner->StopForwardTimer();
    Self().ForObjects([&](auto& objects) {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* o = objects[i].get();
        o->active = int(i) >= First();
        o->HideFrame();
        o->Erase();
        o->MoveTo(saved[i].x, saved[i].y);
      }
    });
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
    Self().ForObjects([](auto& objects) {
      for (auto& o : objects) o->Draw();
    });
    if (rules.modelApart) Self().ForModel([](auto& m) { m.Draw(); });
  }

  void DrawRoad() override {
    const double s = ScreenScale;
    std::optional<int> top;
    if (rules.roadOnSymbolTop && taskSymbol) top = taskSymbol->Top;
    DrawRoadPieces(display, scene, int(rules.roadLeft * s), top, (ObjectCount() - First()) / 2,
                   [&](int x, int y) {
                     if (!roadFix) return;
                     roadX = int(x + rules.roadStartX * s);
                     roadY = int(y + rules.roadStartY * s);
                     roadFix = false;
                   });
  }

  void Begin() override {
    Self().ForModel([&](auto& m) { SetFadeWorker(m.StartFadeIn()); });
  }

  void Hint() override {
    if (solved) return;
    Self().ForObjects([&](auto& objects) {
      for (int i = FirstTarget(); i < FirstTarget() + rules.targets && i < int(objects.size()); ++i) {
        if (objects[i]->active) {
          objects[i]->ShowFrame(4);
          break;
        }
      }
    });
    stat->SetLastHints(stat->LastHints() + 1);
    RepaintGameScreen();
  }

  TestMoveResult TestMove(int dx, int dy) override {
    return TryMove(*vehicle, dx, dy, [&] {
      return Self().ForObjects([&](auto& objects) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
          const auto* o = objects[i].get();
          if (!o->Visible || !vehicle->HitsRect(o->screenRect)) continue;
          return TestMoveResult{int(i), o->active ? 1 : -1};
        }
        return TestMoveResult{};
      });
    });
  }

  HitTestResult HitTest() override {
    return Self().ForObjects([&](auto& objects) {
      for (std::size_t i = std::size_t(First()); i < objects.size(); ++i) {
        const auto* o = objects[i].get();
        if (o->active && o->Visible && vehicle->NearRect(o->screenRect)) return HitTestResult{int(i), true};
      }
      return HitTestResult{};
    });
  }

  bool Choose(int index, bool) override {
    return Self().ForObjects([&](auto& objects) {
      if (index < 0 || index >= int(objects.size())) return false;
      auto* o = objects[index].get();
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
    });
  }

  TPoint StartPosition(CLudek* v) override {
    std::vector<TRect> rects;
    rects.reserve(std::size_t(ObjectCount()) + 1);
    Self().ForObjects([&](auto& objects) {
      for (auto& o : objects) rects.push_back(o->screenRect);
    });
    if (rules.modelApart) Self().ForModel([&](auto& m) { rects.push_back(m.screenRect); });
    return RandomStart(playArea, *v, rects, rules.start);
  }

  // For the game screen's tests and the test-side player.
  int ObjectCount() const {
    return Self().ForObjects([](auto& objects) { return int(objects.size()); });
  }
  const Pozycja& SavedPlace(int i) const { return saved.at(std::size_t(i)); }
  int FoundCount() const { return found; }
  TPoint RoadPlace() const { return Point(roadX, roadY); }
  int FirstTarget() const { return rules.targetsFirst ? First() : First() + rules.distractors; }
  bool IsTarget(int i) const { return i >= FirstTarget() && i < FirstTarget() + rules.targets; }
  // Whether choosing object i now would be right.
  virtual bool IsRight(int i) const = 0;

protected:
  template <class T>
  using Objects = std::vector<std::unique_ptr<T>>;

  CSzukanieCore(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                CExerciseOwner* owner, CSzukanieRules rules)
      : CSuperSchemat(display, background, scene, vehicle, owner), rules(std::move(rules)) {}
  CSzukanieCore(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                CWybor settings, CExerciseOwner* owner, CSzukanieRules rules)
      : CSuperSchemat(display, background, scene, vehicle, settings, owner),
        rules(std::move(rules)) {}

  // Called at the start of every build attempt, and for each object k before its place is
  // drawn (a type that draws the content first does it here).
  virtual void BeginAttempt() {}
  virtual void BeforePlace(int k) { (void)k; }

  // Builds the board, again from the task symbol after a failed placement. The derived
  // constructor calls it once its own fields are set.
  void Build() {
    found = 0;
    roadFix = true;
    BuildWithRebuild([this] { BuildAttempt(); },
                     [this] {
                       Self().DeleteObjects();
                       saved.clear();
                       taskSymbol.reset();
                     });
  }

  // The model hidden until Begin; a click plays the instruction, a double click restarts.
  template <class M>
  void HookModel(M& model) {
    model.Visible = false;
    model.OnClick = [this](TObject* sender) { PlayInstruction(sender); };
    model.OnDblClick = [this](TObject*) { Restart(); };
  }

  // The top-left corner for object k, clear of the model and of the objects before it.
  TPoint RandomPlace(int k) const {
    std::vector<TRect> earlier;
    earlier.reserve(std::size_t(k) + 1);
    if (rules.modelApart) Self().ForModel([&](auto& m) { earlier.push_back(m.screenRect); });
    Self().ForObjects([&](auto& objects) {
      for (int i = 0; i < k; ++i) earlier.push_back(objects[std::size_t(i)]->screenRect);
    });
    return ::RandomPlace(playArea, *vehicle, earlier, rules.placement);
  }

  // The index of the first object in play: 1 after the model, 0 when it is held apart.
  int First() const { return rules.modelApart ? 0 : 1; }

  CSzukanieRules rules;
  int roadX = 0;
  int roadY = 0;
  int16_t found = 0;
  std::vector<Pozycja> saved;
  bool roadFix = true;

private:
  D& Self() { return static_cast<D&>(*this); }
  const D& Self() const { return static_cast<const D&>(*this); }

  void BuildAttempt() {
    const double s = ScreenScale;
    found = 0;
    roadFix = true;
    BeginAttempt();
    BuildTaskSymbol("mysl");
    Self().BuildModel(int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s));
    Self().ForObjects([&](auto& objects) {
      using T = typename std::decay_t<decltype(objects)>::value_type::element_type;
      const int end = First() + rules.distractors + rules.targets;
      for (int k = First(); k < end; ++k) {
        BeforePlace(k);
        TPoint p = RandomPlace(k);
        objects.push_back(Self().NewObject(objects, k, p.x, p.y));
        T::LoadFrames(IsTarget(k) ? 2 : 0);
      }
      saved.clear();
      for (auto& o : objects) saved.push_back({o->screenRect.Left, o->screenRect.Top});
    });
  }
};

template <class T>
class CSzukanie : public CSzukanieCore<CSzukanie<T>> {
  using Core = CSzukanieCore<CSzukanie<T>>;
  friend Core;

public:
  ~CSzukanie() override { DeleteObjects(); }

  // For the game screen's tests and the test-side player.
  T* Object(int i) const { return objects.at(std::size_t(i)).get(); }

protected:
  using Core::Core;

  // The object `index` (0 the model) with its top-left corner at (x, y), takeable or not.
  // Drawn anew at every build attempt.
  virtual std::unique_ptr<T> MakeObject(int index, int x, int y, bool takeable) = 0;

  // The model, the code a right object matches.
  T* Model() const { return objects.empty() ? nullptr : objects[0].get(); }

  std::vector<std::unique_ptr<T>> objects;

private:
  template <class F>
  decltype(auto) ForObjects(F&& f) { return f(objects); }
  template <class F>
  decltype(auto) ForObjects(F&& f) const { return f(objects); }
  template <class F>
  void ForModel(F&& f) const {
    if (!objects.empty()) f(*objects[0]);
  }
  void BuildModel(int x, int y) {
    objects.clear();
    objects.reserve(std::size_t(1 + this->rules.distractors + this->rules.targets));
    auto model = MakeObject(0, x, y, false);
    model->active = false;
    this->HookModel(*model);
    objects.push_back(std::move(model));
  }
  std::unique_ptr<T> NewObject(const std::vector<std::unique_ptr<T>>&, int k, int x, int y) {
    return MakeObject(k, x, y, true);
  }
  void DeleteObjects() {
    objects.clear();
    this->saved.clear();
  }
};
