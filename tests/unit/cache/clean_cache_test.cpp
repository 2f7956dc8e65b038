/*
 * Drives the cache-cleaning window TForm3 without a screen and checks its layout, its confirmation
 * word and what a click does to the URL cache. The fixture puts a logging wrapper between the form
 * and an in-memory store, and the wrapper writes into the same backend log as the window's
 * controls. One list of log entries therefore shows how cache calls and window updates interleave.
 * Tests feed input through the controls' Notify methods, then look at the control state, the
 * store's contents and counters, or the log. The store starts with two normal entries and one
 * cookie, which explains the counts of three and one.
 */
#include "cache/clean_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/headless/headless_backend.h"
#include "os/fakes/memory_url_cache.h"

namespace {

// Expected list box lines, compared byte for byte both with the items and with the AddItem entries
// in the log.
const std::string kBrowserLine = "浏览器缓存清理成功！";
const std::string kFlashLine = "Flash缓存清理成功！";

// The log holds the cursor as its enum number, so the expected text is built from the same cast
// instead of a fixed digit.
std::string CursorEntry(fw::Cursor cursor) {
  return "Form3.SetCursor(" + std::to_string(static_cast<int>(cursor)) + ")";
}

// Passes every call on to the in-memory store and writes it into the backend's log, so a test
// sees the purge's calls in order with the window's own.
class LoggingUrlCache : public os::UrlCache {
 public:
  // Both objects are held by reference and have to outlive the wrapper.
  LoggingUrlCache(os::UrlCache& store, fw::HeadlessBackend& log) : store_(store), log_(log) {}

  os::UrlCacheFindHandle FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                                std::uint32_t& length) override {
    // Recorded before the call is passed on, so the log shows the attempt even when the next line
    // throws.
    log_.Record("UrlCache.FindFirst");
    // Thrown before the store is reached, so its entries and call counters stay as they were.
    if (throw_on_find_first) throw fw::Exception("cache store broke");
    return store_.FindFirstUrlCacheEntry(pattern, entry, length);
  }
  bool FindNextUrlCacheEntry(os::UrlCacheFindHandle handle, void* entry,
                             std::uint32_t& length) override {
    log_.Record("UrlCache.FindNext");
    return store_.FindNextUrlCacheEntry(handle, entry, length);
  }
  // Passed on but not logged. The purge needs the store's own error code to tell a block that is
  // too small from the end of the walk.
  std::uint32_t GetLastError() const override { return store_.GetLastError(); }
  bool DeleteUrlCacheEntry(const char* url) override {
    // The address is part of the entry, so a test can look for the deletion of one particular URL
    // or prove that it is absent.
    log_.Record(std::string("UrlCache.Delete(") + url + ")");
    return store_.DeleteUrlCacheEntry(url);
  }
  void FindCloseUrlCache(os::UrlCacheFindHandle handle) override {
    log_.Record("UrlCache.Close");
    store_.FindCloseUrlCache(handle);
  }

  bool throw_on_find_first = false;

 private:
  os::UrlCache& store_;
  fw::HeadlessBackend& log_;
};

// Every TEST_F gets a fresh fixture, so list lines, cache contents and log entries do not carry
// over from one test to the next.
class CleanCacheTest : public ::testing::Test {
 protected:
  // The address of the wrapper goes into platform_ before the form is built, because the form's
  // constructor is handed platform_. The entries are added to store_ directly and so leave nothing
  // in the log.
  CleanCacheTest() : logging_cache_(store_, backend_), app_(backend_) {
    store_.Add({"http://game.example/a.swf", os::NORMAL_CACHE_ENTRY, {}, {}});
    store_.Add({"Cookie:player@game.example/", os::COOKIE_CACHE_ENTRY, {}, {}});
    store_.Add({"http://game.example/b.js", os::NORMAL_CACHE_ENTRY, {}, {}});
    platform_.url_cache = &logging_cache_;
    app_.Initialize();
    // The factory gives the new form away as a unique_ptr, so form_ only points to it and must not
    // be deleted here.
    app_.CreateForm(form_, [&] { return std::make_unique<TForm3>(app_, platform_); });
  }

  // Takes the whole new content of the box, not one keystroke.
  void Type(const std::string& text) { form_->Edit1.NotifyTextChanged(text); }
  // Takes the button's own notification path; ClickWithoutTheWordDoesNothing calls the handler
  // directly instead.
  void Click() { form_->Button1.NotifyClick(); }

  // Positions of the entries in the backend's log; -1 when missing.
  int Position(const std::string& entry) const {
    const auto& log = backend_.Log();
    // The first match wins. With repeated entries this is the earliest one, which is why a test
    // about order clears the log just before the click.
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }

  // Declaration order matters: members are built top down and destroyed bottom up, so backend_ and
  // store_ have to stand before logging_cache_ and app_, which are constructed from them.
  fw::HeadlessBackend backend_;
  os::MemoryUrlCache store_;
  LoggingUrlCache logging_cache_;
  os::Platform platform_;
  fw::Application app_;
  TForm3* form_ = nullptr;
};

// Pins the window as it is right after creation, before any input: positions, captions, fonts and
// starting states.
TEST_F(CleanCacheTest, WindowDesign) {
  TForm3& f = *form_;
  EXPECT_EQ(f.Name(), "Form3");
  EXPECT_EQ(f.Caption(), "清理缓存");
  EXPECT_EQ(f.Bounds(), (fw::Rect{0, 0, 330, 337}));
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Created());

  struct Expected {
    fw::Control* control;
    fw::Rect bounds;
    std::string caption;
  };
  const std::vector<Expected> controls = {
      {&f.CheckBox2, {184, 32, 137, 17}, "清理Flash缓存"},
      {&f.CheckBox1, {23, 32, 145, 17}, "清理浏览器缓存"},
      {&f.Edit1, {24, 160, 161, 27}, ""},
      {&f.Button1, {191, 156, 120, 35}, "清理缓存"},
      {&f.ListBox1, {24, 203, 287, 106}, ""},
      {&f.Label1, {23, 76, 288, 38}, "该操作会删除缓存中所有的文件和状态，是否继续清理缓存？"},
      {&f.Label2, {23, 120, 222, 19}, "若继续，在输入框中输入\"YES\":"},
  };
  // Children in creation order: the tab order, the labels (not in it) last.
  ASSERT_EQ(f.Children().size(), controls.size());
  // The size was asserted just before, so indexing Children() with the same i stays in range even
  // if a control is missing.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(controls[i].control->Name());
    EXPECT_EQ(f.Children()[i], controls[i].control);
    EXPECT_EQ(controls[i].control->Bounds(), controls[i].bounds);
    EXPECT_EQ(controls[i].control->Caption(), controls[i].caption);
    EXPECT_EQ(controls[i].control->GetFont().name, "Tahoma");
    EXPECT_EQ(controls[i].control->GetFont().height, -16);
  }
  EXPECT_EQ(f.GetFont().name, "Tahoma");
  EXPECT_EQ(f.GetFont().height, -16);
  // These starting states matter to the later tests: a click without touching the boxes cleans
  // Flash only, and the button stays disabled until the word is typed.
  EXPECT_TRUE(f.CheckBox2.Checked());
  EXPECT_FALSE(f.CheckBox1.Checked());
  EXPECT_FALSE(f.Button1.Enabled());
  EXPECT_TRUE(f.ListBox1.Items().empty());
  EXPECT_EQ(f.ListBox1.ItemHeight(), 19);
  EXPECT_TRUE(f.Label1.WordWrap());
  EXPECT_FALSE(f.Label2.WordWrap());
  // The native side was told too.
  EXPECT_NE(Position("CheckBox2.Check"), -1);
  // The log has not been cleared since the form was built, so entries from its construction can
  // still be found.
  EXPECT_NE(Position("Button1.Disable"), -1);
  EXPECT_NE(Position("Form3.SetBounds(0,0,330,337)"), -1);
}

// Checks the order in three places: each control's number, the form's chain and the focus chain
// given to the native side. The labels have -1 and are missing from both chains.
TEST_F(CleanCacheTest, TabOrderFollowsTheDesign) {
  TForm3& f = *form_;
  struct Expected {
    fw::Control* control;
    int order;
  } design[] = {
      {&f.CheckBox2, 0}, {&f.CheckBox1, 1}, {&f.Edit1, 2},   {&f.Button1, 3},
      {&f.ListBox1, 4},  {&f.Label1, -1},   {&f.Label2, -1},
  };
  for (const Expected& e : design) EXPECT_EQ(e.control->TabOrder(), e.order) << e.control->Name();
  EXPECT_EQ(f.TabChain(), (std::vector<fw::Control*>{&f.CheckBox2, &f.CheckBox1, &f.Edit1,
                                                     &f.Button1, &f.ListBox1}));
  EXPECT_NE(Position("Form3.SetFocusChain(CheckBox2,CheckBox1,Edit1,Button1,ListBox1)"), -1);
}

// The word counts in any mix of ASCII upper and lower case, but nothing is trimmed or folded
// beyond that: "yes " and fullwidth letters are refused.
TEST_F(CleanCacheTest, ConfirmationRule) {
  struct Case {
    std::string text;
    bool enabled;
  };
  // One form serves the whole table in order. The first rows alternate between accepted and
  // refused, so a button state left over from the row before would show up as a failure.
  const std::vector<Case> cases = {
      {"YES", true},   {"no", false},
      {"Yes", true},   {"", false},
      {"yes", true},   {"yes ", false},
      {"yEs", true},   {" yes", false},
      {"ye", false},   {"yess", false},
      {"YES!", false}, {"y e", false},
      {"yes", true},   {"\xEF\xBD\x99\xEF\xBD\x85\xEF\xBD\x93", false},  // fullwidth letters
      {"yés", false},  {"\xFF\xFE\x80", false},                          // not UTF-8
      {"是", false},   {"YES\n", false},
      {"YE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    Type(c.text);
    EXPECT_EQ(form_->Button1.Enabled(), c.enabled);
  }
}

// The button has to follow the text in both directions: it goes off again at "YE" after "YES" and
// comes back when the word is complete.
TEST_F(CleanCacheTest, TypingTheWordThenDeletingALetter) {
  const std::vector<std::pair<std::string, bool>> steps = {
      {"Y", false}, {"YE", false}, {"YES", true}, {"YE", false}, {"YES", true}};
  for (const auto& [text, enabled] : steps) {
    SCOPED_TRACE(text);
    Type(text);
    EXPECT_EQ(form_->Button1.Enabled(), enabled);
  }
}

// With the browser box clear the purge does not run: no find call reaches the store and its three
// entries stay, yet the Flash line is still listed.
TEST_F(CleanCacheTest, CleanWithTheInitialBoxesListsOnlyTheFlashLine) {
  Type("YES");
  Click();
  EXPECT_EQ(form_->ListBox1.Items(), std::vector<std::string>{kFlashLine});
  EXPECT_EQ(store_.FindCalls(), 0u);
  EXPECT_EQ(store_.Size(), 3u);
}

TEST_F(CleanCacheTest, CleanPerCheckBoxes) {
  struct Case {
    bool browser;
    bool flash;
    std::vector<std::string> lines;
    // Entries left in the store. The browser purge takes the two normal ones out of three and
    // leaves the cookie, hence 1.
    std::size_t left;
  };
  const std::vector<Case> cases = {
      {true, true, {kBrowserLine, kFlashLine}, 1},
      {true, false, {kBrowserLine}, 1},
      {false, true, {kFlashLine}, 3},
      {false, false, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.browser) + std::to_string(c.flash));
    // A fresh store, backend and form for each row, because list lines add up and a purged store
    // would give later rows nothing to delete. The plain store is enough here, as this test does
    // not look at the order of cache calls.
    os::MemoryUrlCache store;
    store.Add({"http://game.example/a.swf", os::NORMAL_CACHE_ENTRY, {}, {}});
    store.Add({"Cookie:player@game.example/", os::COOKIE_CACHE_ENTRY, {}, {}});
    store.Add({"http://game.example/b.js", os::NORMAL_CACHE_ENTRY, {}, {}});
    fw::HeadlessBackend backend;
    fw::Application app(backend);
    os::Platform platform;
    platform.url_cache = &store;
    TForm3* form = nullptr;
    app.CreateForm(form, [&] { return std::make_unique<TForm3>(app, platform); });
    // The wanted state is passed in, so the result does not depend on which box starts out
    // checked.
    form->CheckBox1.NotifyToggled(c.browser);
    form->CheckBox2.NotifyToggled(c.flash);
    form->Edit1.NotifyTextChanged("yes");
    form->Button1.NotifyClick();

    EXPECT_EQ(form->ListBox1.Items(), c.lines);
    EXPECT_EQ(store.Size(), c.left);
    EXPECT_TRUE(store.Contains("Cookie:player@game.example/"));
    // The hourglass is shown and taken back whatever the boxes say.
    EXPECT_EQ(backend.LogOf("Form3.SetCursor"),
              (std::vector<std::string>{CursorEntry(fw::Cursor::HourGlass),
                                        CursorEntry(fw::Cursor::Default)}));
  }
}

// The cursor changes first, the purge closes its handle before a line is added, the browser line
// precedes the Flash line, and the arrow comes back last.
TEST_F(CleanCacheTest, HourglassSpansThePurgeAndTheLines) {
  form_->CheckBox1.NotifyToggled(true);
  Type("Yes");
  // Drops the entries from construction and typing, so the positions below belong to this click
  // alone.
  backend_.ClearLog();
  Click();

  const int hourglass = Position(CursorEntry(fw::Cursor::HourGlass));
  const int first_find = Position("UrlCache.FindFirst");
  const int first_delete = Position("UrlCache.Delete(http://game.example/a.swf)");
  const int close = Position("UrlCache.Close");
  const int browser_line = Position("ListBox1.AddItem(" + kBrowserLine + ")");
  const int flash_line = Position("ListBox1.AddItem(" + kFlashLine + ")");
  const int arrow = Position(CursorEntry(fw::Cursor::Default));
  const std::vector<int> order = {hourglass,    first_find, first_delete, close,
                                  browser_line, flash_line, arrow};
  // A missing entry has position -1 and would still sort correctly at the front, so is_sorted
  // alone could not notice that the hourglass never appeared.
  for (int position : order) EXPECT_NE(position, -1);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(Position("UrlCache.Delete(Cookie:player@game.example/)"), -1);
  EXPECT_EQ(form_->GetCursor(), fw::Cursor::Default);
}

// The entry added between the clicks shows that the second purge reads the store anew. The list
// grows from two lines to four, while the typed word, the boxes and the enabled button stay, so a
// further click needs no new confirmation.
TEST_F(CleanCacheTest, CleaningTwiceRunsThePurgeTwiceAndResetsNothing) {
  form_->CheckBox1.NotifyToggled(true);
  Type("YES");
  Click();
  store_.Add({"http://game.example/c.png", os::NORMAL_CACHE_ENTRY, {}, {}});
  Click();

  EXPECT_EQ(store_.FindFirstCalls(), 2u);
  EXPECT_EQ(store_.Urls(), std::vector<std::string>{"Cookie:player@game.example/"});
  EXPECT_EQ(form_->ListBox1.Items(),
            (std::vector<std::string>{kBrowserLine, kFlashLine, kBrowserLine, kFlashLine}));
  EXPECT_EQ(form_->Edit1.Text(), "YES");
  EXPECT_TRUE(form_->Button1.Enabled());
  EXPECT_TRUE(form_->CheckBox1.Checked());
  EXPECT_TRUE(form_->CheckBox2.Checked());
  EXPECT_FALSE(form_->Visible());
  EXPECT_TRUE(backend_.LogOf("Form3.Hide").empty());
}

// The button is disabled for these texts, so the handler is called directly. It has to check the
// word itself and return before it touches the cursor, the list or the store.
TEST_F(CleanCacheTest, ClickWithoutTheWordDoesNothing) {
  form_->CheckBox1.NotifyToggled(true);
  for (const std::string text : {"", "ye", "yes ", "no"}) {
    SCOPED_TRACE(text);
    Type(text);
    backend_.ClearLog();
    form_->Button1Click(form_->Button1);
    EXPECT_TRUE(backend_.LogOf("Form3.SetCursor").empty());
  }
  EXPECT_TRUE(form_->ListBox1.Items().empty());
  EXPECT_EQ(store_.FindCalls(), 0u);
}

// An exception from the purge skips everything after it in the handler, both list lines and the
// return to the arrow cursor, and ends up as the text of an error box.
TEST_F(CleanCacheTest, PurgeFailureLeavesTheHourglassAndReachesTheExceptionBox) {
  form_->CheckBox1.NotifyToggled(true);
  Type("YES");
  logging_cache_.throw_on_find_first = true;
  Click();

  EXPECT_EQ(backend_.ErrorBoxes(), std::vector<std::string>{"cache store broke"});
  EXPECT_EQ(form_->GetCursor(), fw::Cursor::HourGlass);
  EXPECT_TRUE(form_->ListBox1.Items().empty());
  EXPECT_EQ(store_.Size(), 3u);
}

}  // namespace
