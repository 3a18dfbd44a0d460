// The menu music stays silent while a game screen exists, also when a message or the results
// screen over the game makes the game screen show the menu behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Komunikat.h"
#include "Wynik.h"
#include "_cblad.h"
#include "_cmid.h"
#include "game.h"
#include "platform/headless/records.h"

namespace {

// A main menu with its music, which plays again whenever the menu shows, as the real one does.
class Menu : public TForm {
public:
  Menu() : TForm(nullptr) {
    BorderStyle = bsNone;
    WindowState = wsMaximized;
    OnShow = [this](TObject*) {
      ++shown;
      if (music.IsOpen() && !music.IsPlaying()) music.Play();
    };
  }
  CMid music;
  int shown = 0;
};

int PlayCommands() {
  auto r = pt::MciRecords();
  return int(std::count_if(r.begin(), r.end(), [](const pt::MciRecord& m) { return m.command.rfind("play", 0) == 0; }));
}

// A one-shot timer of `owner` that runs `what` after `ms`.
void After(TComponent* owner, unsigned ms, std::function<void()> what) {
  auto* t = new TTimer(owner);
  t->Interval = ms;
  t->OnTimer = [t, what](TObject*) {
    t->Enabled = false;
    what();
  };
  t->Enabled = true;
}

TEST_F(GameTest, NoMenuMusicWhileAGameScreenExists) {
  InstallMessageScreen();
  auto menu = std::make_unique<Menu>();
  Application->MainForm = menu.get();
  menu->Show();
  pt::RunPending();
  ASSERT_TRUE(menu->music.Open("Data\\Res\\Snd\\Men\\s.snd"));
  ASSERT_TRUE(menu->music.IsPlaying());

  // The start of a game: the music stops, the game screen is built and shown modally.
  menu->music.Stop();
  pt::ClearRecords();
  game = std::make_unique<TestGame>(menu.get());
  int shownBefore = menu->shown;
  After(game.get(), 200, [] {
    pt::KeyTap(VK_ESCAPE);  // closes the message screen
    CBlad(1, kMissingDataText).Show();
  });
  After(game.get(), 400, [this] {
    fmWynik = new TfmWynik(game.get());
    pt::KeyTap(VK_ESCAPE);  // closes the results screen
    fmWynik->ShowModal();
  });
  After(game.get(), 600, [this] { game->Close(); });
  game->ShowModal();

  EXPECT_GT(menu->shown, shownBefore + 1);  // shown behind the message and the results
  EXPECT_FALSE(menu->music.IsPlaying());
  EXPECT_EQ(PlayCommands(), 0);
  EXPECT_TRUE(pt::MessageBoxes().empty());  // the message went to the message screen

  game.reset();
  EXPECT_TRUE(menu->music.Play());
  EXPECT_TRUE(menu->music.IsPlaying());
  EXPECT_EQ(PlayCommands(), 1);
  menu->music.Close();
  Application->MainForm = nullptr;
}

}  // namespace
