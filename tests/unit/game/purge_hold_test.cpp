// The purge holds the program while it runs: a store that waits a long time on each delete
// lets the test try every kind of input meanwhile (as the real store's nested loop does).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/unit/fixtures/game_fixture.h"

namespace {

using testing_support::GameWindowTest;

constexpr const char* kGame = "http://g.example/play";

// A store whose deletes take long: each one runs what the test wants to happen meanwhile.
class SlowDeleteCache : public os::MemoryUrlCache {
 public:
  bool DeleteUrlCacheEntry(const char* url) override {
    if (meanwhile) meanwhile();
    if (fail) throw std::runtime_error("the store went away");
    return os::MemoryUrlCache::DeleteUrlCacheEntry(url);
  }
  std::function<void()> meanwhile;
  bool fail = false;
};

class PurgeHoldTest : public GameWindowTest {
 protected:
  PurgeHoldTest() {
    platform.url_cache = &slow;
    slow.Add(os::MemoryUrlCache::EntryOfSize("https://g.example/a.js", 0, 100));
    slow.Add(os::MemoryUrlCache::EntryOfSize("https://g.example/b.js", 0, 100));
    form->Show();
    form->OpenGameRequest(1, kGame, {});
    Browser().Complete(kGame);
    page = backend.NewChildHandle(form->WebBrowser1->Handle());
    Browser().ClearCalls();
    backend.ClearLog();
  }
  void Purge() { form->PopupMenu1.NotifyChosen(2); }  // 清理缓存

  SlowDeleteCache slow;
  fw::WindowHandle page = 0;
};

TEST_F(PurgeHoldTest, InputDuringThePurgeIsDroppedAndACloseWaitsForItsEnd) {
  int tries = 0;
  slow.meanwhile = [&] {
    ++tries;
    EXPECT_TRUE(app.Busy());
    // Keys and clicks of every kind: all held back.
    EXPECT_TRUE(PostKey(fw::VK_F5, page));
    EXPECT_TRUE(backend.Post(fw::Message{page, fw::WM_LBUTTONDOWN, 0, 0, 0}));
    form->PopupMenu1.NotifyChosen(0);  // 刷新
    form->PopupMenu1.NotifyChosen(2);  // 清理缓存: a second purge
    form->PopupMenu1.NotifyChosen(1);  // 隐藏/显示
    form->GraphicControl14.NotifyMouseUp(fw::MouseButton::Left, {}, 3, 3);  // the menu button
    form->GraphicControl11.NotifyMouseUp(fw::MouseButton::Left, {}, 3, 3);  // the close button
    form->TrayIcon1.NotifyClick();
    // A close request from the system waits.
    form->NotifyCloseRequest();
    EXPECT_TRUE(backend.Questions().empty());
  };
  backend.QueueAnswer(fw::BoxResult::No);  // the waiting close asks; the player stays
  Purge();

  EXPECT_EQ(tries, 2);
  EXPECT_EQ(slow.FindFirstCalls(), 1u);  // one walk: no purge inside the purge
  EXPECT_EQ(slow.Size(), 0u);
  EXPECT_TRUE(Browser().CallsOf("Navigate").empty());
  EXPECT_TRUE(Browser().CallsOf("Stop").empty());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(backend.LogOf("PopupMenu1.Popup").empty());
  // The busy pointer around the whole walk; then the close that waited, asked once.
  EXPECT_EQ(backend.LogOf("App.SetBusy"),
            (std::vector<std::string>{"App.SetBusy(1)", "App.SetBusy(0)"}));
  EXPECT_EQ(backend.Questions().size(), 1u);
  EXPECT_TRUE(exit.statuses.empty());
  EXPECT_FALSE(app.Busy());

  // Afterwards input works again, and nothing held back fires late.
  EXPECT_TRUE(PostKey(fw::VK_F5, page));
  EXPECT_EQ(Browser().CallsOf("Navigate"),
            std::vector<std::string>{std::string("Navigate(") + kGame + ")"});
  form->PopupMenu1.NotifyChosen(1);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(backend.Questions().size(), 1u);
}

TEST_F(PurgeHoldTest, TheBusyPointerIsRestoredWhenThePurgeFails) {
  slow.fail = true;
  Purge();
  EXPECT_EQ(backend.LogOf("App.SetBusy"),
            (std::vector<std::string>{"App.SetBusy(1)", "App.SetBusy(0)"}));
  EXPECT_FALSE(app.Busy());
  EXPECT_EQ(backend.ErrorBoxes().size(), 1u);  // the failure reaches the exception box
  EXPECT_EQ(slow.OpenHandles(), 0u);
  EXPECT_TRUE(PostKey(fw::VK_F5, page));
  EXPECT_EQ(Browser().CallsOf("Navigate").size(), 1u);
}

}  // namespace
