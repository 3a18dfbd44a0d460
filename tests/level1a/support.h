// What the letter-search and model-matching tests share: the exercise board of the exercise
// tests (surfaces, the real vehicle, an owner form), the set-up as the game screen does it, the
// model's presentation, and the vehicle put against an object.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "../exercises/board.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cwatek.h"
#include "widgets/_losowanie.h"
#include "exercises/_mechanika.h"

namespace level1a {

// Every sound-group mask a game can have: group III is always chosen.
inline constexpr int kGameMasks[] = {4, 5, 6, 7};

class ExerciseBoard : public exercisetest::Board {
protected:
  // The first showing as the game screen does it: set-up, the vehicle at its start point.
  void Present(CSuperSchemat& e, bool begin = true) {
    e.Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    TPoint p = e.StartPosition(vehicle.get());
    PlaceVehicle(p.x, p.y);
    vehicle->Draw();
    if (begin) {
      e.Begin();
      FinishFade(e);
    }
  }
  // Lets the model's fade-in run to its end, then releases the worker.
  static void FinishFade(CSuperSchemat& e) {
    if (CWatek* w = e.FadeWorker()) platform::test::RunUntil([w] { return w->Finished(); }, 10000);
    StopWorker(e);
  }
  // The game screen's stop of the fade-in worker: stopped, awaited, released.
  static void StopWorker(CSuperSchemat& e) {
    std::unique_ptr<CWatek> w(e.FadeWorker());
    e.SetFadeWorker(nullptr);
  }
  // The vehicle with the middle of its left side on the left edge of `r`, halfway down.
  void VehicleAgainst(const TRect& r) {
    PlaceVehicle(r.Left - vehicle->Width() / 2, r.Top + r.Height() / 2 - vehicle->Height() / 2);
  }
  // The vehicle far from everything: the top right corner of the play area.
  void VehicleAway() { PlaceVehicle(880, 40); }

  static void QuietSounds() {
    platform::test::StopSound();
    platform::test::ClearRecords();
  }
  // The reaction sounds asked for since QuietSounds: 'g' praise, 'b' failure.
  static std::string Reactions() {
    std::string r;
    for (const auto& s : platform::test::SoundRecords()) {
      auto slash = s.file.find_last_of('\\');
      if (slash != std::string::npos && slash + 1 < s.file.size()) r += s.file[slash + 1];
    }
    return r;
  }
};

// Placement draws given in order (x then y of each point), then the shared generator.
class ScriptedPlaces {
public:
  explicit ScriptedPlaces(std::deque<int> values) : values(std::move(values)) {
    exercises::test::SetPlacementDraws([this](int n) {
      if (this->values.empty()) return random(n);
      int v = this->values.front();
      this->values.pop_front();
      return v;
    });
  }
  ~ScriptedPlaces() { exercises::test::SetPlacementDraws(nullptr); }

private:
  std::deque<int> values;
};

// Clear of each other as the placement keeps objects: x or y apart by factor vehicle sizes.
inline bool Clear(const TRect& a, const TRect& b, double vw, double vh, double before, double after) {
  return a.Left <= b.Left - before * vw - b.Width() - 1 || a.Left >= b.Right + after * vw + 1 ||
         a.Top <= b.Top - before * vh - b.Height() - 1 || a.Top >= b.Bottom + after * vh + 1;
}

}  // namespace level1a
