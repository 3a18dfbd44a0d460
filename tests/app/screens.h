// Shared set-up of the menu and about/help tests: a clean application, a screen size, the
// generated data set in the working directory, and a script that acts inside modal loops.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"

namespace pt = platform::test;

class ScreenTest : public ::testing::Test {
protected:
  void SetUp() override { UseScreen(1024, 768); }
  void TearDown() override;
  void UseScreen(int w, int h);
};

// Calls step every 10 ms of layer time, from whatever message loop runs (modal ones included),
// with the layer time since it was made, until step returns true.
class Script {
public:
  explicit Script(std::function<bool(double ms)> step);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  bool Done() const { return done; }

private:
  TTimer* timer;
  std::function<bool(double)> step;
  double start;
  bool done = false;
};

// Clicks the middle of a control of a form (or a point inside it).
void ClickControl(TForm* form, const TControl* control, int dx = -1, int dy = -1);
// Handles what is queued, then runs the loop a little (layer time).
void Settle(double ms = 30);
