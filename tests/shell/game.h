// A game screen for the tests: its first exercise is a TestExercise, brought up as the game's
// own start does; forward, back and stop are only logged.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Gra.h"
#include "_cbutton.h"
#include "_cludek.h"
#include "support.h"

class TestGame : public TfmGry {
public:
  explicit TestGame(TComponent* owner = nullptr, int slotCount = 5) : TfmGry(owner) {
    slots.resize(size_t(slotCount));
  }
  // The log goes before the game screen destroys the exercises.
  ~TestGame() override {
    for (const auto& e : slots)
      if (auto* t = dynamic_cast<TestExercise*>(e.get())) t->DetachLog();
  }

  std::vector<std::string> log;
  double beginArmedAt = -1;  // layer times
  double dalejAt = -1;
  // Adjusts the first exercise before it comes up.
  std::function<void(TestExercise*)> setUp;

  void Start() override {
    auto* e = new TestExercise(display, background, scene, vehicle.get(), this, &log);
    if (setUp) setUp(e);
    slots[0].reset(e);
    current = 0;
    exercise = e;
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    e->Show();
    TPoint p = e->StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
    for (CButton* b : {ForwardButton(), BackButton(), HelpButton(), StopButton(), ScoreButton()}) b->Redraw();
    beginArmedAt = platform::NowMs();
    Timer->Enabled = true;
    Repaint();
  }
  void A_DalejExecute(TObject*) override {
    if (dalejAt < 0) dalejAt = platform::NowMs();
    log.push_back("Dalej");
    TDalej->Enabled = false;
  }
  void A_WsteczExecute(TObject*) override { log.push_back("Wstecz"); }
  void A_StopExecute(TObject*) override { log.push_back("Stop"); }

  TestExercise* First() const { return static_cast<TestExercise*>(slots[0].get()); }
  void SetPlayArea(const TRect& r) { playArea = r; }
  // Places the vehicle with its top-left corner at (x, y) and draws it.
  void PlaceVehicle(int x, int y) {
    vehicle->Erase();
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
    vehicle->Draw();
  }
  using TfmGry::StopFadeWorker;
};

// The log entries from `from` on.
inline std::vector<std::string> Since(const std::vector<std::string>& log, size_t from) {
  return std::vector<std::string>(log.begin() + long(std::min(from, log.size())), log.end());
}

// A clean application with the game screen as its main form, shown and active.
class GameTest : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(1.0);
    UseScreen(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    pt::ReleaseAllKeys();
    game.reset();
    pt::ResetApplication();
    pt::SetTimeScale(1.0);
  }

  TestGame* Open(std::function<void(TestExercise*)> setUp = nullptr, int slotCount = 5) {
    game = std::make_unique<TestGame>(nullptr, slotCount);
    game->setUp = std::move(setUp);
    Application->MainForm = game.get();
    game->Show();
    pt::RunPending();
    return game.get();
  }

  // Holds exactly the given arrow keys.
  void Hold(std::initializer_list<int> keys) {
    for (int vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) pt::KeyUp(vk);
    for (int vk : keys) pt::KeyDown(vk);
    pt::RunPending();
  }

  std::unique_ptr<TestGame> game;
};
