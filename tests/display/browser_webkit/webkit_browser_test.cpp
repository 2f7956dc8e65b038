// The WebKit browser under Xvfb with real pointer input against a loopback server.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser/rules/new_window_policy.h"
#include "glib/signal_connection.h"
#include "tests/display/browser_webkit/browser_fixture.h"
#include "tests/unit/fixtures/log_capture.h"

namespace browser_test {
namespace {

using browser::EmbeddedBrowser;
using browser::NavigationRequest;
using Strings = std::vector<std::string>;

std::string Unescaped(const std::string& text) {
  gchar* plain = g_uri_unescape_string(text.c_str(), nullptr);
  std::string result = plain ? plain : "";
  g_free(plain);
  return result;
}

const NavigationRequest* FindRequest(const std::vector<NavigationRequest>& requests,
                                     const std::string& url) {
  for (const NavigationRequest& request : requests) {
    if (Unescaped(request.url) == url) return &request;
  }
  return nullptr;
}

bool HasVisibleMenu() {
  GList* toplevels = gtk_window_list_toplevels();
  bool found = false;
  for (GList* item = toplevels; item; item = item->next) {
    auto* window = GTK_WIDGET(item->data);
    GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
    if (gtk_widget_get_visible(window) && child && GTK_IS_MENU(child)) found = true;
  }
  g_list_free(toplevels);
  return found;
}

using WebKitBrowserTest = BrowserFixture;

// Navigations the page starts by a real click reach before-navigate with their address intact
// and, when cancelled, never reach the server.
TEST_F(WebKitBrowserTest, PageNavigationsReachBeforeNavigateAndCancelStopsThem) {
  struct Case {
    const char* name;
    std::string page;
    std::string expected_url;
    std::string expected_method;
    std::string server_path;  // must never be requested
  };
  const std::string game = server.Url("/game?x=1");
  const Case cases[] = {
      {"invalid client link", LinkPage("client://loadgame|" + game), "client://loadgame|" + game,
       "GET", "/game"},
      {"openmode link", LinkPage(server.Url("/forbidden?openmode=1")),
       server.Url("/forbidden?openmode=1"), "GET", "/forbidden"},
      {"openmode link to a new window", LinkPage(server.Url("/forbidden?openmode=1"), true),
       server.Url("/forbidden?openmode=1"), "GET", "/forbidden"},
      {"form post",
       "<form method=\"post\" action=\"" + server.Url("/posted?openmode=1") +
           "\"><input type=\"hidden\" name=\"user\" value=\"bob\"><button style=\"position:"
           "fixed;left:0;top:0;width:100%;height:100%\">go</button></form>",
       server.Url("/posted?openmode=1"), "POST", "/posted"},
  };
  Browser().SetOpensNewWindows(true);
  cancel_if = [](const NavigationRequest& request) {
    return request.url.find("loadgame") != std::string::npos ||
           request.url.find("openmode=1") != std::string::npos;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve("/start", c.page);
    Load(server.Url("/start"));
    before.clear();

    ClickMiddleOf(GTK_WIDGET(Browser().View()), 1);
    ASSERT_TRUE(RunUntil([&] { return FindRequest(before, c.expected_url) != nullptr; }));

    const NavigationRequest& seen = *FindRequest(before, c.expected_url);
    EXPECT_EQ(seen.method, c.expected_method);
    EXPECT_TRUE(seen.post_data.empty());  // the engine hands over no body
    // What the engine gives with the request: the page's Referer first (and a form's
    // Content-Type) for a page's own addresses, nothing at all for an address it cannot load
    // itself, which is what every launch address is.
    if (c.expected_url.starts_with("client:")) {
      EXPECT_EQ(seen.headers, "");
    } else {
      EXPECT_TRUE(seen.headers.starts_with("Referer: " + server.Url("/start") + "\r\n"))
          << seen.headers;
    }
    EXPECT_EQ(seen.headers.find("Content-Type: application/x-www-form-urlencoded\r\n") !=
                  std::string::npos,
              c.expected_method == "POST")
        << seen.headers;
    // A later navigation completes; the cancelled one never went out.
    server.Serve("/after", "<title>after</title>");
    Load(server.Url("/after"));
    EXPECT_FALSE(server.Received(c.server_path));
    EXPECT_EQ(Browser().LocationURL(), server.Url("/after"));
    EXPECT_EQ(Browser().PopupsForTests().Count(), 0u);
  }
}

TEST_F(WebKitBrowserTest, NavigateRequestSendsItsHeaders) {
  server.Serve("/headers", "<title>headers</title>");
  NavigationRequest request;
  request.url = server.Url("/headers");
  request.target_frame = "_self";
  request.headers = "X-Vornhal-Test: value 1\r\nX-Second: two\r\n";

  Browser().Navigate(request);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + request.url + ")") > 0; }));

  ASSERT_EQ(server.Requests().size(), 1u);
  const ReceivedRequest& received = server.Requests()[0];
  EXPECT_EQ(received.method, "GET");
  EXPECT_EQ(received.headers.at("X-Vornhal-Test"), "value 1");
  EXPECT_EQ(received.headers.at("X-Second"), "two");
  const NavigationRequest* seen = FindRequest(before, request.url);
  ASSERT_NE(seen, nullptr);
  EXPECT_NE(seen->headers.find("X-Vornhal-Test: value 1\r\n"), std::string::npos);

  NavigationRequest blank;
  blank.url = "about:blank";
  blank.headers = "X-Ignored: 1\r\n";
  Browser().Navigate(blank);
  EXPECT_TRUE(WaitNavigateComplete("about:blank"));
  EXPECT_EQ(Browser().LocationURL(), "about:blank");
}

TEST_F(WebKitBrowserTest, PageLoadRaisesNavigateThenDocumentThenDownloadComplete) {
  const std::string url = server.Url("/page");
  server.Serve("/page", "<html><head><title>Page One</title></head><body>one</body></html>");
  EXPECT_FALSE(Browser().HasDocument());
  EXPECT_EQ(Browser().DocumentTitle(), "");

  Load(url);

  Strings order;
  for (const std::string& e : events) {
    if (!e.starts_with("title(")) order.push_back(e);
  }
  EXPECT_EQ(order, (Strings{"navigate(" + url + ") location=" + url + " document=1",
                            "document(" + url + ") busy=0 location=" + url + " title=Page One",
                            "download"}));
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].url, url);
  // The engine may report the title change after the page finished loading.
  EXPECT_TRUE(WaitTitle("Page One"));
  EXPECT_EQ(Count("title(Page One)"), 1);
  EXPECT_EQ(Browser().DocumentTitle(), "Page One");
  EXPECT_FALSE(Browser().Busy());
}

// The page's process ends: the event comes with its reason and a trace, the notice covers the
// view, and navigating to the same address brings the page back in a new process.
TEST_F(WebKitBrowserTest, EndedPageRaisesPageEndedAndTheNextPageTakesTheNoticeAway) {
  const std::string url = server.Url("/page");
  server.Serve("/page", "<html><head><title>Alive</title></head><body>alive</body></html>");
  Load(url);
  std::vector<browser::PageEnd> ended;
  Browser().OnPageEnded = [&](EmbeddedBrowser& sender, browser::PageEnd why) {
    EXPECT_EQ(&sender, &Browser());
    ended.push_back(why);
    sender.ShowNotice("页面已停止运行");
  };
  testing_support::LogCapture log;
  webkit_web_view_terminate_web_process(Browser().View());
  ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
  EXPECT_EQ(ended, std::vector<browser::PageEnd>{browser::PageEnd::Ended});
  EXPECT_TRUE(log.Has(G_LOG_LEVEL_WARNING, {"web process", url, "ended"}));
  EXPECT_TRUE(Browser().NoticeShownForTests());
  EXPECT_EQ(Browser().LocationURL(), url);

  events.clear();
  Load(url);
  EXPECT_FALSE(Browser().NoticeShownForTests());
  EXPECT_EQ(Count("document(" + url + ")"), 1);
  EXPECT_EQ(std::count_if(server.Requests().begin(), server.Requests().end(),
                          [](const auto& request) { return request.path == "/page"; }),
            2);
  EXPECT_EQ(ended.size(), 1u);
}

// A load that fails shows no engine error page: the event names the cause, the trace names the
// engine's error and the address, and LocationURL keeps the failed address for F5. A navigation
// a handler lets go ahead to fail on purpose fails as the engine makes it fail, traced at debug
// level only.
TEST_F(WebKitBrowserTest, FailedLoadRaisesPageEndedWithItsCauseInsteadOfAnErrorPage) {
  // A loopback port that was free a moment ago: nothing listens there, the connection is
  // refused.
  GSocketListener* listener = g_socket_listener_new();
  const guint16 port = g_socket_listener_add_any_inet_port(listener, nullptr, nullptr);
  g_socket_listener_close(listener);
  g_object_unref(listener);
  ASSERT_NE(port, 0);
  const struct Case {
    const char* name;
    std::string url;
  } cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(port) + "/login"},
      {"name not found", "http://login.vornhal.invalid/login"},
  };
  std::vector<browser::PageEnd> ended;
  Browser().OnPageEnded = [&](EmbeddedBrowser&, browser::PageEnd why) { ended.push_back(why); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended.clear();
    events.clear();
    testing_support::LogCapture log;
    Browser().Navigate(c.url);
    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector<browser::PageEnd>{browser::PageEnd::NoConnection});
    EXPECT_TRUE(log.Has(G_LOG_LEVEL_WARNING, {"load of", c.url, "server not reached"}));
    EXPECT_EQ(Browser().LocationURL(), c.url);
    EXPECT_EQ(Count("navigate(" + c.url), 0);  // no error page committed
  }

  const std::string caught = "client://loadgame|" + server.Url("/game");
  server.Serve("/caught", LinkPage(caught));
  Load(server.Url("/caught"));
  Browser().IsOwnAddress = [](EmbeddedBrowser&, const std::string& url) {
    return url.find("loadgame") != std::string::npos;
  };
  ended.clear();
  testing_support::LogCapture log;
  ClickMiddleOf(GTK_WIDGET(Browser().View()), 1);
  // The engine commits its error page under the address: what the window waits for.
  ASSERT_TRUE(RunUntil([&] { return Count("navigate(client://loadgame|") > 0; }));
  EXPECT_TRUE(log.Has(G_LOG_LEVEL_DEBUG, {"load of client://loadgame|", "left to fail"}));
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(log.Has(G_LOG_LEVEL_WARNING, {"load of"}));
}

// A page that stops answering (a script that never returns) is ended once the engine has
// reported it unresponsive for the grace period, and reported as such; the next navigation
// brings a page back in a new process.
TEST_F(WebKitBrowserTest, PageThatStopsAnsweringIsEndedAfterTheGracePeriod) {
  const std::string url = server.Url("/stuck");
  server.Serve("/stuck",
               "<html><head><title>Stuck</title></head>"
               "<body style='margin:0;height:100vh' onclick='for(;;){}'>click</body></html>");
  Load(url);
  std::vector<browser::PageEnd> ended;
  Browser().OnPageEnded = [&](EmbeddedBrowser&, browser::PageEnd why) { ended.push_back(why); };
  gint64 unanswered_since = 0;
  glib::SignalConnection watch(
      Browser().View(), "notify::is-web-process-responsive",
      G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer since) {
        if (!webkit_web_view_get_is_web_process_responsive(view) && !*static_cast<gint64*>(since))
          *static_cast<gint64*>(since) = g_get_monotonic_time();
      }),
      &unanswered_since);
  testing_support::LogCapture log;

  ClickMiddleOf(GTK_WIDGET(Browser().View()), 1);
  ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
  ASSERT_NE(unanswered_since, 0) << "the engine never reported the page unresponsive";
  EXPECT_GE(g_get_monotonic_time() - unanswered_since,
            gint64{browser::WebKitBrowser::kUnresponsiveMs} * 1000);
  EXPECT_EQ(ended, std::vector<browser::PageEnd>{browser::PageEnd::Unresponsive});
  EXPECT_TRUE(log.Has(G_LOG_LEVEL_WARNING, {"web process", url, "stopped answering"}));

  Load(url);
  EXPECT_EQ(Browser().DocumentTitle(), "Stuck");
  EXPECT_EQ(ended.size(), 1u);
}

// The order the scripted test browser copies: Navigate returns before its before-navigate,
// which comes from the main loop.
TEST_F(WebKitBrowserTest, NavigateReturnsBeforeItsBeforeNavigate) {
  server.Serve("/page", "<title>p</title>");
  Browser().Navigate(server.Url("/page"));
  EXPECT_TRUE(before.empty());
  ASSERT_TRUE(WaitNavigateComplete(server.Url("/page")));
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].url, server.Url("/page"));
}

// A page asked for while the called blank page loads waits for that page: its before-navigate
// comes after the blank page's navigate- and document-complete.
TEST_F(WebKitBrowserTest, NextPageWaitsForTheBlankPageOnAShownView) {
  server.Serve("/login", "<title>login</title>");
  const std::string login = server.Url("/login");
  on_before = [this](EmbeddedBrowser&, const NavigationRequest& r) {
    events.push_back("before(" + r.url + ")");
  };
  Browser().Navigate("about:blank");
  Browser().Navigate(login);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + login + ")") > 0; }));
  Strings order;
  for (const std::string& e : events) {
    if (e.starts_with("before(") || e.starts_with("navigate(") || e.starts_with("document(")) {
      order.push_back(e.substr(0, e.find(')') + 1));
    }
  }
  EXPECT_EQ(order, (Strings{"before(about:blank)", "navigate(about:blank)", "document(about:blank)",
                            "before(" + login + ")", "navigate(" + login + ")",
                            "document(" + login + ")"}));
}

// On a view that is not on the screen the waiting page starts once the view shows.
TEST_F(WebKitBrowserTest, NextPageWaitsForAHiddenViewToShow) {
  server.Serve("/login", "<title>login</title>");
  const std::string login = server.Url("/login");
  form.Hide();
  Browser().Navigate("about:blank");
  Browser().Navigate(login);
  ASSERT_TRUE(RunUntil([&] { return Count("document(about:blank)") > 0; }));
  // The blank page is complete and the view not on the screen: the page still waits (the
  // engine's draw timeout, seconds away, would start it at last).
  EXPECT_EQ(before.size(), 1u);
  form.Show();
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + login + ")") > 0; }));
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].url, login);
}

// A page drawn by the processor goes on being drawn until the next one commits: the waiting
// page starts as soon as the blank page has committed and a handler has written into it, on the
// screen or not, before the blank page has finished. What was written does not cancel it, and
// the blank page's document-complete still comes, for the blank page.
TEST_F(WebKitBrowserTest, ProcessorDrawnViewStartsTheWaitingPageWhenTheBlankPageCommits) {
  server.Serve("/login", "<title>login</title>");
  const std::string login = server.Url("/login");
  form.Hide();
  Browser().SetHardwareAcceleration(false);
  Browser().OnNavigateComplete2 = [recorded = Browser().OnNavigateComplete2](
                                      EmbeddedBrowser& sender, const std::string& url) {
    recorded(sender, url);
    if (url == "about:blank") sender.RunScript("document.write('<p>loading</p>');");
  };
  std::string address_at_blank_complete;
  Browser().OnDocumentComplete = [&, recorded = Browser().OnDocumentComplete](
                                     EmbeddedBrowser& sender, const std::string& url) {
    recorded(sender, url);
    if (url == "about:blank") address_at_blank_complete = sender.LocationURL();
  };
  Browser().Navigate("about:blank");
  Browser().Navigate(login);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + login + ")") > 0; }));
  EXPECT_EQ(Count("document(about:blank)"), 1);
  EXPECT_EQ(address_at_blank_complete, login);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].url, login);
  EXPECT_EQ(Count("document("), 2);
  EXPECT_EQ(Browser().LocationURL(), login);
}

// Document-complete comes once per page, for the top document, not for its frames.
TEST_F(WebKitBrowserTest, DocumentCompleteOnlyForTheTopDocument) {
  server.Serve("/frame", "<title>frame</title>inner");
  server.Serve("/top", "<title>top</title><iframe src='" + server.Url("/frame") + "'></iframe>");
  Load(server.Url("/top"));
  ASSERT_TRUE(RunUntil([&] { return server.Received("/frame"); }));
  EXPECT_EQ(Count("document("), 1);
  EXPECT_EQ(Count("document(" + server.Url("/frame") + ")"), 0);
  EXPECT_EQ(Count("download"), 1);
}

TEST_F(WebKitBrowserTest, RunScriptRunsInTheDocumentAndNeedsOne) {
  server.Serve("/page", "<title>before</title>");
  // No document yet: the script must not run (it would navigate).
  Browser().RunScript("location.href = '" + server.Url("/never") + "';");

  Load(server.Url("/page"));
  Browser().RunScript("document.title = 'from script ' + (1 + 1);");

  EXPECT_TRUE(WaitTitle("from script 2"));
  EXPECT_EQ(Browser().DocumentTitle(), "from script 2");
  EXPECT_FALSE(server.Received("/never"));
}

// What the launcher does when its first blank page commits: write into it at once.
TEST_F(WebKitBrowserTest, ScriptRunAtNavigateCompleteWritesIntoTheNewDocument) {
  Browser().OnNavigateComplete2 = [](EmbeddedBrowser& sender, const std::string& url) {
    if (url == "about:blank") {
      sender.RunScript("document.write('<p>loading</p>'); document.title = 'written';");
    }
  };
  Browser().Navigate("about:blank");
  EXPECT_TRUE(WaitTitle("written"));
}

// The launcher's hand-over inside before-navigate: navigate to the blank page, stop, cancel.
// The blank page replaces the login page.
TEST_F(WebKitBrowserTest, NavigateBlankThenStopInsideBeforeNavigateLeavesABlankPage) {
  server.Serve("/login", LinkPage("client://loadgame|" + server.Url("/game")));
  Load(server.Url("/login"));
  cancel_if = [](const NavigationRequest& r) { return r.url.starts_with("client:"); };
  on_before = [](EmbeddedBrowser& sender, const NavigationRequest& r) {
    if (!r.url.starts_with("client:")) return;
    sender.Navigate("about:blank");
    sender.Stop();
  };

  ClickMiddleOf(GTK_WIDGET(Browser().View()), 1);

  ASSERT_TRUE(WaitNavigateComplete("about:blank"));
  EXPECT_EQ(Browser().LocationURL(), "about:blank");
  EXPECT_TRUE(RunUntil([&] { return Browser().DocumentTitle().empty(); }));
  EXPECT_FALSE(server.Received("/game"));
}

TEST_F(WebKitBrowserTest, StopEndsALoadThatIsUnderWay) {
  Browser().Navigate(server.Url("/hold"));  // the server never answers
  ASSERT_TRUE(RunUntil([&] { return server.Received("/hold") && Browser().Busy(); }));
  Browser().Stop();
  EXPECT_TRUE(RunUntil([&] { return !Browser().Busy(); }));
}

TEST_F(WebKitBrowserTest, WindowOpenMakesARelatedToplevelThatCloses) {
  server.Serve("/opener", "<title>opener</title>");
  server.Serve("/popup",
               "<script>document.title = window.opener ? 'has opener' : 'no opener';</script>");
  Browser().SetOpensNewWindows(true);
  Load(server.Url("/opener"));

  Browser().PressForTests();
  Browser().RunScript("window.popup = window.open('" + server.Url("/popup") +
                      "', '_blank', 'width=320,height=240');");

  ASSERT_TRUE(RunUntil([&] {
    if (Browser().PopupsForTests().Count() != 1) return false;
    const char* title = webkit_web_view_get_title(Browser().PopupsForTests().Windows()[0]->View());
    return title && std::string(title) == "has opener";
  }));
  GtkWindow* window = Browser().PopupsForTests().Windows()[0]->Window();
  EXPECT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));
  EXPECT_TRUE(gtk_widget_is_toplevel(GTK_WIDGET(window)));
  EXPECT_NE(window, GTK_WINDOW(gtk_widget_get_toplevel(Browser().Container())));
  int width = 0;
  int height = 0;
  gtk_window_get_size(window, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);

  Browser().RunScript("window.popup.close();");
  EXPECT_TRUE(RunUntil([&] { return Browser().PopupsForTests().Count() == 0; }));
}

// Pages get a handful of windows at once in the whole program, one a press of the player (the
// test's presses); the program's own links are not refused.
TEST_F(WebKitBrowserTest, PagesGetAHandfulOfWindowsAtOnce) {
  server.Serve("/opener", "<title>opener</title>");
  server.Serve("/popup", "<title>popup</title>");
  Browser().SetOpensNewWindows(true);
  Load(server.Url("/opener"));
  const std::string open = "window.opened = (window.opened || 0) + (window.open('" +
                           server.Url("/popup") + "') ? 1 : 0); document.title = window.opened;";
  for (std::size_t i = 0; i < browser::kMaxPageWindows + 2; ++i) {
    Browser().PressForTests();
    Browser().RunScript(open + "document.title = window.opened + '/' + " + std::to_string(i) + ";");
    ASSERT_TRUE(RunUntil([&] {
      return Browser().DocumentTitle() ==
             std::to_string(std::min(i + 1, browser::kMaxPageWindows)) + "/" + std::to_string(i);
    }));
  }
  EXPECT_EQ(Browser().PopupsForTests().Count(), browser::kMaxPageWindows);
  // Without a press, no window: the program's script is none.
  Browser().RunScript("document.title = window.open('" + server.Url("/popup") +
                      "') ? 'opened' : 'refused';");
  ASSERT_TRUE(WaitTitle("refused"));

  Browser().OpenWindow(server.Url("/popup"), "resizable=yes");
  EXPECT_EQ(Browser().PopupsForTests().Count(), browser::kMaxPageWindows + 1);
  Browser().PressForTests();
  Browser().RunScript("window.open('" + server.Url("/popup") + "');");
  Browser().RunScript("document.title = 'asked';");
  ASSERT_TRUE(WaitTitle("asked"));
  EXPECT_EQ(Browser().PopupsForTests().Count(), browser::kMaxPageWindows + 1);
}

TEST_F(WebKitBrowserTest, NewWindowsAreNotOpenedUnlessEnabled) {
  server.Serve("/opener", "<title>opener</title>");
  Load(server.Url("/opener"));

  Browser().RunScript("document.title = window.open('" + server.Url("/popup") +
                      "', '_blank') ? 'opened' : 'refused';");

  ASSERT_TRUE(WaitTitle("refused"));
  EXPECT_EQ(Browser().PopupsForTests().Count(), 0u);
  EXPECT_FALSE(server.Received("/popup"));
}

// Browsers of one context share the first one's web process, yet each keeps its own settings,
// and a browser keeps working after the one whose process it shares has gone.
TEST_F(WebKitBrowserTest, BrowsersOfOneContextKeepTheirOwnSettingsAndOutliveTheFirst) {
  server.Serve("/opener", "<title>opener</title>");
  server.Serve("/popup", "<title>popup</title>");
  server.Serve("/second", "<title>second</title>");
  std::unique_ptr<EmbeddedBrowser> made = factory.Create(panel, "WebBrowser2");
  auto& second = static_cast<browser::WebKitBrowser&>(*made);
  second.SetBounds(0, 0, 800, 600);
  second.SetOpensNewWindows(true);
  const std::string open_popup =
      "document.title = window.open('" + server.Url("/popup") + "') ? 'opened' : 'refused';";

  Load(server.Url("/opener"));
  Browser().PressForTests();
  Browser().RunScript(open_popup);
  ASSERT_TRUE(WaitTitle("refused"));
  EXPECT_EQ(Browser().PopupsForTests().Count(), 0u);

  DestroyBrowser();
  second.Navigate(server.Url("/second"));
  ASSERT_TRUE(RunUntil([&] { return second.DocumentTitle() == "second" && !second.Busy(); }));
  second.PressForTests();
  second.RunScript(open_popup);
  ASSERT_TRUE(RunUntil([&] { return second.DocumentTitle() == "opened"; }));
  EXPECT_TRUE(RunUntil([&] { return second.PopupsForTests().Count() == 1u; }));

  // A browser made once the first one has gone works on its own.
  Recreate();
  Load(server.Url("/opener"));
  EXPECT_EQ(Browser().DocumentTitle(), "opener");
}

int VisibleToplevels() {
  GList* toplevels = gtk_window_list_toplevels();
  int visible = 0;
  for (GList* item = toplevels; item; item = item->next) {
    if (gtk_widget_get_visible(GTK_WIDGET(item->data))) ++visible;
  }
  g_list_free(toplevels);
  return visible;
}

// A form the page posts to a hand-over address reaches before-navigate as the form named it,
// with the carried post. A browser that takes it (Navigate for the game address inside the
// event) shows the engine's own post of the form in its place: body, content type, Origin and
// Referer as the page would send them, and no window of its own. Not taken, it goes nowhere,
// and the form is as the page made it.
TEST_F(WebKitBrowserTest, CarriedFormPostGoesOutWholeInTheBrowserThatTakesIt) {
  const std::string marker = "lient://loadgame|";
  const std::string game = server.Url("/game?s=4");
  const std::string action = "c" + marker + game;
  server.Serve("/game", "<title>game</title>");
  server.Serve("/start",
               "<form method=\"post\" action=\"" + action +
                   "\"><input type=\"hidden\" name=\"user\" value=\"p 1\"><button name=\"go\" "
                   "value=\"yes\" style=\"position:fixed;left:0;top:0;width:100%;height:100%\">"
                   "go</button></form><script>document.addEventListener('send',function(){"
                   "document.forms[0].submit();});</script>");
  Browser().SetOpensNewWindows(true);
  Browser().SetPostHandOver(marker, 18);
  fw::Form game_form{app, "Form2"};
  fw::Panel game_panel{game_form, "Panel2"};
  game_form.SetBounds(820, 0, 400, 300);
  game_panel.SetBounds(0, 0, 400, 300);
  game_form.Show();
  std::unique_ptr<EmbeddedBrowser> taker = factory.Create(game_panel, "WebBrowser1");
  taker->SetBounds(0, 0, 400, 300);
  taker->Navigate("about:blank");
  host.ProcessPending();
  const int toplevels = VisibleToplevels();

  struct Case {
    const char* name;
    bool take;
    bool by_script;  // the page's script sends the form with submit(): no submit event
  } cases[] = {{"not taken", false, false}, {"taken", true, false}, {"sent by script", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool take = c.take;
    const std::size_t requests = server.Requests().size();
    Load(server.Url("/start"));
    before.clear();
    cancel_if = [](const NavigationRequest& request) { return request.carried_post != nullptr; };
    on_before = [&](EmbeddedBrowser&, const NavigationRequest& request) {
      if (!take || !request.carried_post) return;
      NavigationRequest handed = request;
      handed.url = game;
      taker->Navigate(handed);
    };
    if (c.by_script) {
      // The page's own script sends it (the program's scripts run in a world of their own).
      Browser().RunScript("document.dispatchEvent(new Event('send'));");
    } else {
      ClickMiddleOf(GTK_WIDGET(Browser().View()), 1);
    }
    ASSERT_TRUE(RunUntil([&] { return !before.empty(); }));
    const NavigationRequest seen = before[0];
    EXPECT_EQ(seen.url, action);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_NE(seen.carried_post, nullptr);
    EXPECT_TRUE(seen.post_data.empty());
    EXPECT_EQ(seen.origin.referrer, server.Url("/start"));
    if (take) {
      ASSERT_TRUE(RunUntil([&] {
        return server.Requests().size() > requests + 1 && taker->DocumentTitle() == "game" &&
               !taker->Busy();
      }));
      EXPECT_EQ(taker->LocationURL(), game);
      ASSERT_EQ(server.Requests().back().path, "/game?s=4");
      const ReceivedRequest& post = server.Requests().back();
      EXPECT_EQ(post.method, "POST");
      // A submission by script sends no submitter.
      EXPECT_EQ(post.body, c.by_script ? "user=p+1" : "user=p+1&go=yes");
      EXPECT_EQ(post.headers.at("Content-Type"), "application/x-www-form-urlencoded");
      EXPECT_EQ(post.headers.at("Origin"), server.Origin());
      EXPECT_EQ(post.headers.at("Referer"), server.Url("/start"));
      // The page keeps going in the taker: its own scripts and events.
      taker->RunScript("document.title = 'still here';");
      EXPECT_TRUE(RunUntil([&] { return taker->DocumentTitle() == "still here"; }));
      taker->RunScript("document.title = 'again';");
      EXPECT_TRUE(RunUntil([&] { return taker->DocumentTitle() == "again"; }));
    } else {
      // The form's own address and target are back once the submission has gone.
      Browser().RunScript(
          "document.title = document.forms[0].getAttribute('action') + ' ' + "
          "document.forms[0].hasAttribute('target') + ' ' + document.forms[0].hasAttribute('rel') "
          "+ "
          "' ' + document.querySelector('button').hasAttribute('formaction');");
      EXPECT_TRUE(WaitTitle(action + " false false false"));
      EXPECT_FALSE(server.Received("/game"));
    }
    host.ProcessPending();
    EXPECT_EQ(VisibleToplevels(), toplevels);
    EXPECT_EQ(Browser().PopupsForTests().Count(), 0u);
  }
}

TEST_F(WebKitBrowserTest, BrowserTakesItsWindowsWithIt) {
  server.Serve("/opener", "<title>opener</title>");
  server.Serve("/popup", "<title>popup</title>");
  Browser().SetOpensNewWindows(true);
  Load(server.Url("/opener"));
  Browser().PressForTests();
  Browser().RunScript("window.open('" + server.Url("/popup") + "');");
  ASSERT_TRUE(RunUntil([&] { return Browser().PopupsForTests().Count() == 1; }));
  GtkWidget* window = GTK_WIDGET(Browser().PopupsForTests().Windows()[0]->Window());
  g_object_ref(window);

  DestroyBrowser();

  EXPECT_TRUE(gtk_widget_in_destruction(window) || !gtk_widget_get_visible(window));
  GList* toplevels = gtk_window_list_toplevels();
  EXPECT_EQ(g_list_find(toplevels, window), nullptr);
  g_list_free(toplevels);
  g_object_unref(window);
}

TEST_F(WebKitBrowserTest, EngineContextMenuIsSuppressed) {
  server.Serve("/page",
               "<body style=\"height:100%\" oncontextmenu=\"document.title='context'\">x</body>");
  Load(server.Url("/page"));

  ClickMiddleOf(GTK_WIDGET(Browser().View()), 3);

  ASSERT_TRUE(WaitTitle("context"));  // the page saw the right-click
  host.ProcessPending();
  EXPECT_FALSE(HasVisibleMenu());
}

TEST_F(WebKitBrowserTest, PageWindowLiesInsideTheControlWindow) {
  Load("about:blank");
  const fw::WindowHandle handle = Browser().Handle();
  ASSERT_NE(handle, 0u);
  auto page_window =
      reinterpret_cast<fw::WindowHandle>(gtk_widget_get_window(GTK_WIDGET(Browser().View())));
  EXPECT_NE(page_window, handle);
  EXPECT_TRUE(host.IsChild(handle, page_window));
  EXPECT_TRUE(host.IsChild(form.Handle(), handle));
  form.SetFocusedControl(Browser());
  EXPECT_TRUE(gtk_widget_is_focus(GTK_WIDGET(Browser().View())));

  Browser().SetBounds(10, 20, 300, 200);
  host.ProcessPending();
  EXPECT_TRUE(RunUntil([&] {
    GtkAllocation a;
    gtk_widget_get_allocation(Browser().Container(), &a);
    return a.x == 10 && a.y == 20 && a.width == 300 && a.height == 200;
  }));
  Browser().Hide();
  EXPECT_FALSE(gtk_widget_get_visible(Browser().Container()));
  Browser().Show();
  EXPECT_TRUE(gtk_widget_get_visible(Browser().Container()));
}

TEST_F(WebKitBrowserTest, BrowserDestroyedWhileLoadingLeavesTheProgramWorking) {
  Browser().Navigate(server.Url("/hold"));
  ASSERT_TRUE(RunUntil([&] { return server.Received("/hold") && Browser().Busy(); }));

  DestroyBrowser();
  host.ProcessPending();

  Recreate();
  server.Serve("/page", "<title>again</title>");
  Load(server.Url("/page"));
  EXPECT_TRUE(WaitTitle("again"));
  EXPECT_EQ(Browser().DocumentTitle(), "again");
}

TEST_F(WebKitBrowserTest, ThrowingHandlerIsShownAndTheEventsGoOn) {
  server.Serve("/page", "<title>t</title>");
  Browser().OnDocumentComplete = [](EmbeddedBrowser&, const std::string&) {
    throw fw::Exception("document broke");
  };
  Browser().Navigate(server.Url("/page"));
  ASSERT_TRUE(RunUntil([&] { return Count("download") > 0; }));
  EXPECT_EQ(host.ErrorBoxes(), (Strings{"document broke"}));
}

TEST_F(WebKitBrowserTest, CookiesOutliveTheContextThatGotThem) {
  server.Serve("/login", "<title>in</title>", "Set-Cookie: session=abc; Max-Age=3600; Path=/");
  server.Serve("/check", "<title>check</title>");
  Load(server.Url("/login"));
  ASSERT_TRUE(RunUntil([&] {
    std::error_code ignored;
    return std::filesystem::file_size(context->CookieFile(), ignored) > 0;
  }));

  // A new context over the same folders, as in the program's next run.
  DestroyBrowser();
  const std::string data_dir = context->DataDir();
  const std::string cache_dir = context->CacheDir();
  context.reset();
  browser::WebKitBrowserFactory next_run(
      std::make_shared<browser::WebContext>(data_dir, cache_dir));
  auto browser = next_run.Create(panel, "WebBrowser1");
  bool done = false;
  browser->OnDocumentComplete = [&](EmbeddedBrowser&, const std::string&) { done = true; };
  browser->Navigate(server.Url("/check"));
  ASSERT_TRUE(RunUntil([&] { return done; }));

  const ReceivedRequest& check = server.Requests().back();
  ASSERT_EQ(check.path, "/check");
  ASSERT_TRUE(check.headers.contains("Cookie"));
  EXPECT_NE(check.headers.at("Cookie").find("session=abc"), std::string::npos);
}

}  // namespace
}  // namespace browser_test
