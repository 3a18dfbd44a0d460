// Shared set-up of the layer tests: a clean application at 1024x768 and real time.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"

namespace pt = platform::test;

class LayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(1.0);
    pt::SetScreenSize(1024, 768);
    pt::ResetApplication();
    // Boxes recorded by an earlier test would upset the exact counts the tests check.
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    pt::ResetApplication();
    // Some tests speed time up, and the next one must not inherit that.
    pt::SetTimeScale(1.0);
  }
};

// A form with a plain colour picture, shown and painted.
inline TForm* ColourForm(TComponent* owner, int left, int top, int w, int h, TColor colour) {
  auto* f = new TForm(owner);
  f->BorderStyle = bsNone;
  f->Left = left;
  f->Top = top;
  f->Width = w;
  f->Height = h;
  // Form and colour are captured by value because the handler runs after this function has
  // returned. The client size is read at each paint, so a form resized later is still filled
  // completely.
  f->OnPaint = [f, colour](TObject*) {
    f->Canvas->Brush->Color = colour;
    f->Canvas->FillRect(Rect(0, 0, f->ClientWidth, f->ClientHeight));
  };
  // The caller still has to call Show, and Repaint before it reads pixels.
  return f;
}

// A picture control that records the messages reaching its WndProc.
class Recorder : public TImage {
public:
  explicit Recorder(TForm* owner, std::vector<std::string>* log, const std::string& name)
      : TImage(owner), log_(log), name_(name) {
    // The owner alone does not place a control on the form; the Parent does.
    Parent = owner;
    OnClick = [this](TObject*) { log_->push_back(name_ + ":Click"); };
    OnDblClick = [this](TObject*) { log_->push_back(name_ + ":DblClick"); };
  }
  void WndProc(TMessage& m) override {
    const char* n = nullptr;
    switch (m.Msg) {
      case WM_LBUTTONDOWN: n = "Down"; break;
      case WM_LBUTTONUP: n = "Up"; break;
      case WM_LBUTTONDBLCLK: n = "DblDown"; break;
      case WM_RBUTTONUP: n = "RUp"; break;
      case CM_MOUSEENTER: n = "Enter"; break;
      case CM_MOUSELEAVE: n = "Leave"; break;
      case CM_VISIBLECHANGED: n = "Visible"; break;
      default: break;
    }
    // Recorded before the base class acts, so "Up" comes ahead of the "Click" that the base's
    // handling leads to.
    if (n) log_->push_back(name_ + ":" + n);
    TImage::WndProc(m);
  }

private:
  std::vector<std::string>* log_;
  std::string name_;
};
