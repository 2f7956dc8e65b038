/*
 * Drives fake browsers by hand and compares the events, calls and state they report with exact
 * lists. By default Navigate only queues a before-navigate event; Pump raises what is queued, and
 * CompletePending also takes the navigation to its end. A navigation begun by the page raises its
 * event at once, and in the nested order calls from the program do so too. Most tests share one
 * browser on a panel of a form, and their handlers write to one list, so the order of events can
 * be read from it. The factory tests build their own forms to cover several browsers at once,
 * lookup by name and lifetime.
 */
#include "browser/fake/fake_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/headless/headless_backend.h"

namespace {

using browser::EmbeddedBrowser;
using browser::FakeBrowser;
using browser::FakeBrowserFactory;
using browser::NavigationRequest;
using Strings = std::vector<std::string>;

class FakeBrowserTest : public ::testing::Test {
 protected:
  // The downcast relies on FakeBrowserFactory making FakeBrowser objects, which it hands out
  // through the EmbeddedBrowser interface.
  FakeBrowserTest()
      : app(backend),
        form(app, "Form1"),
        panel(form, "Panel1"),
        made(factory.Create(panel, "WebBrowser1")),
        browser(static_cast<FakeBrowser&>(*made)) {}

  // Records every event the browser raises, in order.
  void RecordEvents() {
    // Installs handlers that write down the event and, for most of them, the browser's state at
    // that moment, so a wrong order of state changes shows up as well as a wrong order of events.
    // A test that sets one of these handlers afterwards replaces the recording one.
    browser.OnBeforeNavigate2 = [this](EmbeddedBrowser&, NavigationRequest& request, bool&) {
      events.push_back("before(" + request.url + ")");
    };
    browser.OnNavigateComplete2 = [this](EmbeddedBrowser& sender, const std::string& url) {
      events.push_back("navigate(" + url + ") location=" + sender.LocationURL() +
                       " document=" + std::to_string(sender.HasDocument()) +
                       " busy=" + std::to_string(sender.Busy()));
    };
    browser.OnDocumentComplete = [this](EmbeddedBrowser& sender, const std::string& url) {
      events.push_back("document(" + url + ") busy=" + std::to_string(sender.Busy()));
    };
    browser.OnDownloadComplete = [this](EmbeddedBrowser&) { events.push_back("download"); };
    browser.OnTitleChange = [this](EmbeddedBrowser& sender, const std::string& title) {
      events.push_back("title(" + title + ") now=" + sender.DocumentTitle());
    };
  }

  // The order of these members matters: each object is built from ones declared above it, and
  // destruction runs in reverse, so the browser goes before its panel, form, app and backend.
  fw::HeadlessBackend backend;
  fw::Application app;
  fw::Form form;
  fw::Panel panel;
  FakeBrowserFactory factory;
  std::unique_ptr<EmbeddedBrowser> made;
  // Refers to the object owned by made and is valid only as long as made keeps it.
  FakeBrowser& browser;
  Strings events;
};

// The WebKit order, step by step: what has been raised and what waits in the queue after each
// row's steps. "shown" is whether the browser's form is on the screen.
struct OrderCase {
  const char* name;
  bool shown;
  std::function<void(FakeBrowser&, fw::Form&)> steps;
  Strings events;
  // Entries still waiting after the steps. A page held back by the empty page is not among them
  // until it is let go.
  Strings queued;
};

class FakeBrowserOrderTest : public FakeBrowserTest,
                             public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FakeBrowserOrderTest, EventsComeInTheEnginesOrder) {
  const OrderCase& c = GetParam();
  RecordEvents();
  // Shown before the steps because a view on a hidden form is not drawn, which changes when the
  // page behind an empty page may start.
  if (c.shown) form.Show();
  c.steps(browser, form);
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(browser.Queued(), c.queued);
}

// A handler that cancels launch addresses and, like the launcher, goes blank and stops.
void CancelLaunchesGoingBlank(FakeBrowser& b, Strings& events) {
  // The handler keeps a reference to the list, so the list must live as long as the handler can be
  // called.
  b.OnBeforeNavigate2 = [&events](EmbeddedBrowser& sender, NavigationRequest& request,
                                  bool& cancel) {
    events.push_back("enter " + request.url);
    if (request.url.find("loadgame") != std::string::npos) {
      sender.Navigate("about:blank");
      // Stop is called after the blank page was requested and has to leave it alone; the launch
      // address itself is dropped by the cancel flag.
      sender.Stop();
      cancel = true;
    }
    events.push_back("leave " + request.url);
  };
}

// Navigate-complete comes with the new address and a document already in place but the browser
// still busy; busy turns to 0 by the time of document-complete.
const char* const kDone = "navigate(about:blank) location=about:blank document=1 busy=1";

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WebKit, FakeBrowserOrderTest,
    ::testing::Values(
        OrderCase{"NavigateReturnsFirst",
                  true,
                  [](FakeBrowser& b, fw::Form&) { b.Navigate("http://a/"); },
                  {},
                  {"before(http://a/)"}},
        OrderCase{"PumpRaisesBeforeNavigate",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("http://a/");
                    b.Pump();
                  },
                  {"before(http://a/)"},
                  {}},
        OrderCase{"StopBeforeTheDecisionDropsTheNavigation",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("http://a/");
                    // The before-navigate event is still in the queue, so Stop removes it there
                    // and the later Pump finds nothing to raise.
                    b.Stop();
                    b.Pump();
                  },
                  {},
                  {}},
        OrderCase{"BlankPageSurvivesStop",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Stop();
                    // CompletePending raises the queued before-navigate first and then the three
                    // completion events, so no Pump is needed.
                    b.CompletePending();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {}},
        OrderCase{"NextPageWaitsForTheBlankPageToBeDrawn",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    // Finishing the blank page on a visible form queues "drawn". The login page is
                    // still held at this point, so it appears neither in the events nor in the
                    // queue.
                    b.CompletePending();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {"drawn"}},
        OrderCase{"DrawnBlankPageStartsTheNextPage",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.CompletePending();
                    // This Pump takes "drawn", which lets the login page go, and raises that
                    // page's before-navigate in the same call.
                    b.Pump();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download",
                   "before(http://login/)"},
                  {}},
        OrderCase{"HiddenViewKeepsTheNextPageWaiting",
                  false,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.CompletePending();
                    // On a hidden form no "drawn" was queued, so Pump has nothing to do and the
                    // login page stays on hold.
                    b.Pump();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {}},
        OrderCase{"HiddenViewStartsTheNextPageWhenShown",
                  false,
                  [](FakeBrowser& b, fw::Form& f) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.CompletePending();
                    // Showing the form after the blank page has finished still brings the draw;
                    // the Pump that follows then starts the login page.
                    f.Show();
                    b.Pump();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download",
                   "before(http://login/)"},
                  {}},
        OrderCase{"HiddenViewStartsTheNextPageAfterTheDrawTimeout",
                  false,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.CompletePending();
                    // The timeout stands in for the missing draw. It only moves the login page
                    // into the queue, so its event is expected there and not among the raised
                    // ones.
                    b.DrawnTimeout();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {"before(http://login/)"}},
        OrderCase{"ProcessorDrawnViewStartsTheNextPageWithoutWaitingForADraw",
                  false,
                  [](FakeBrowser& b, fw::Form&) {
                    // Set before the first navigation. Without hardware drawing the blank page
                    // lets the login page go as it completes, so that page is queued even though
                    // the form is hidden.
                    b.SetHardwareAcceleration(false);
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.CompletePending();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {"before(http://login/)"}},
        OrderCase{"StopDropsTheWaitingPage",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    // One Stop with two effects: the login page on hold is dropped and the blank
                    // page goes on. The Pump at the end shows that nothing follows it.
                    b.Stop();
                    b.CompletePending();
                    b.Pump();
                  },
                  {"before(about:blank)", kDone, "document(about:blank) busy=0", "download"},
                  {}},
        OrderCase{"CancelledBlankPageStartsTheWaitingPage",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    // Replaces the recording handler, so neither page's before-navigate is written
                    // down. Both lists end empty because Pump cancels the blank page and then also
                    // raises the event of the login page it let go.
                    b.OnBeforeNavigate2 = [](EmbeddedBrowser&, NavigationRequest& r, bool& cancel) {
                      cancel = r.url == "about:blank";
                    };
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    b.Pump();
                  },
                  {},
                  {}},
        OrderCase{"FailedBlankPageStartsTheWaitingPage",
                  true,
                  [](FakeBrowser& b, fw::Form&) {
                    b.Navigate("about:blank");
                    b.Navigate("http://login/");
                    // The blank page's before-navigate is raised, then the load fails with no
                    // completion events, and the login page moves from hold into the queue.
                    b.FailPending();
                  },
                  {"before(about:blank)"},
                  {"before(http://login/)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A launch address: the handler's own blank page is not raised inside it but queued after it,
// and it survives the handler's Stop.
TEST_F(FakeBrowserTest, NavigateInsideBeforeNavigateWaitsForTheHandlerToReturn) {
  CancelLaunchesGoingBlank(browser, events);
  // A navigation started by the page raises its event inside this call, and the result tells
  // whether the handler cancelled it.
  EXPECT_TRUE(browser.PageNavigates("client://loadgame|http://127.0.0.1/g"));
  EXPECT_EQ(events, (Strings{"enter client://loadgame|http://127.0.0.1/g",
                             "leave client://loadgame|http://127.0.0.1/g"}));
  EXPECT_EQ(browser.Queued(), Strings{"before(about:blank)"});
  ASSERT_TRUE(browser.CompletePending());
  // CompletePending first raises the queued event for about:blank, which passes through the same
  // handler and is not cancelled.
  EXPECT_EQ(events.back(), "leave about:blank");
  EXPECT_EQ(browser.LocationURL(), "about:blank");
}

TEST_F(FakeBrowserTest, CancelledBlankPageLetsTheWaitingPageStartInTheSamePump) {
  browser.OnBeforeNavigate2 = [this](EmbeddedBrowser&, NavigationRequest& request, bool& cancel) {
    events.push_back("before(" + request.url + ")");
    cancel = request.url == "about:blank";
  };
  form.Show();
  browser.Navigate("about:blank");
  browser.Navigate("http://login/");
  EXPECT_EQ(browser.Deferred(), "http://login/");
  // The count includes the event that joined the queue while Pump was running: the cancelled blank
  // page is one, the login page it let go is two.
  EXPECT_EQ(browser.Pump(), 2u);
  EXPECT_EQ(events, (Strings{"before(about:blank)", "before(http://login/)"}));
  EXPECT_EQ(browser.PendingURL(), "http://login/");
}

TEST_F(FakeBrowserTest, NewWindowActionsOpenOnlyWhenAllowedAndNotCancelled) {
  struct Case {
    bool opens;
    bool cancel;
    bool opened;
  } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    // A factory and browser for each case, so the list of opened windows starts empty.
    FakeBrowserFactory own;
    auto made_here = own.Create(panel, "Popup");
    auto& b = static_cast<FakeBrowser&>(*made_here);
    b.SetOpensNewWindows(c.opens);
    int raised = 0;
    b.OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest&, bool& cancel) {
      ++raised;
      cancel = c.cancel;
    };
    NavigationRequest request;
    request.url = "http://site/new";
    request.target_frame = "_blank";
    // The result is true when the window was refused, whether by the handler or because new
    // windows are not allowed. The event is raised in all three cases, even when no window could
    // open.
    EXPECT_EQ(b.PageOpensWindow(request), !c.opened);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(b.NewWindows(), c.opened ? Strings{"http://site/new"} : Strings{});
    EXPECT_FALSE(b.Busy());  // the browser's own page stays
  }
}

TEST_F(FakeBrowserTest, OneDocumentCompletePerPage) {
  RecordEvents();
  form.Show();
  browser.Navigate("http://page/");
  browser.CompletePending();
  // Counts by prefix because the recorded text goes on with the address and the busy state.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.starts_with("document("); }),
            1);
}

TEST(FakeBrowserFactoryTest, PumpAllRaisesWhatHandlersQueueOnOtherBrowsers) {
  fw::HeadlessBackend backend;
  fw::Application app(backend);
  fw::Form form1(app, "Form1");
  fw::Form form2(app, "Form2");
  FakeBrowserFactory factory;
  auto first = factory.Create(form1, "WebBrowser1");
  auto second = factory.Create(form2, "WebBrowser1");
  Strings events;
  first->OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest& request, bool&) {
    events.push_back("first " + request.url);
    second->Navigate("http://game/");
  };
  second->OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest& request, bool&) {
    events.push_back("second " + request.url);
  };
  first->Navigate("http://login/");
  // The second browser's queue is empty when PumpAll starts and is filled by the first browser's
  // handler, so PumpAll must keep going until that event has been raised too.
  EXPECT_EQ(factory.PumpAll(), 2u);
  EXPECT_EQ(events, (Strings{"first http://login/", "second http://game/"}));
}

// In the nested order, a handler that navigates the same browser while handling a navigation
// gets the nested event before its own call returns, and the outer event finishes last.
TEST_F(FakeBrowserTest, NestedOrderRaisesTheInnerEventAtOnce) {
  browser.SetEventOrder(browser::EventOrder::Nested);
  browser.OnBeforeNavigate2 = [this](EmbeddedBrowser& sender, NavigationRequest& request,
                                     bool& cancel) {
    events.push_back("enter " + request.url);
    if (request.url.find("loadgame") != std::string::npos) {
      // Runs this same handler for about:blank before it returns, which is why "navigated" comes
      // after "leave about:blank" in the list.
      sender.Navigate("about:blank");
      events.push_back("navigated");
      sender.Stop();
      cancel = true;
    }
    events.push_back("leave " + request.url);
  };

  const bool cancelled = browser.PageNavigates("client://loadgame|http://127.0.0.1/g");

  EXPECT_TRUE(cancelled);
  EXPECT_EQ(events, (Strings{"enter client://loadgame|http://127.0.0.1/g", "enter about:blank",
                             "leave about:blank", "navigated",
                             "leave client://loadgame|http://127.0.0.1/g"}));
  // Calls holds what the program asked for; the launch address is missing because the page began
  // that navigation.
  EXPECT_EQ(browser.Calls(), (Strings{"Navigate(about:blank)", "Stop"}));
  // The blank page survives the Stop and completes; the launch address never does.
  EXPECT_EQ(browser.PendingURL(), "about:blank");
  ASSERT_TRUE(browser.CompletePending());
  EXPECT_EQ(browser.LocationURL(), "about:blank");
}

// Without Stop, the nested navigation stays the pending one although the outer is cancelled.
TEST_F(FakeBrowserTest, NestedNavigationSurvivesTheCancelOfTheOuterOne) {
  browser.SetEventOrder(browser::EventOrder::Nested);
  // Sets the address directly, so the test has a current page without any navigation or event
  // before it.
  browser.SetLocationURL("http://login/");
  browser.OnBeforeNavigate2 = [](EmbeddedBrowser& sender, NavigationRequest& request,
                                 bool& cancel) {
    if (request.url == "http://login/openmode=1") {
      // The flag belongs to the outer request alone. Navigate raises its own event with its own
      // flag, so the blank page becomes the pending one although the outer navigation is
      // cancelled.
      cancel = true;
      sender.Navigate("about:blank");
    }
  };

  EXPECT_TRUE(browser.PageNavigates("http://login/openmode=1"));
  EXPECT_EQ(browser.PendingURL(), "about:blank");
  EXPECT_EQ(browser.LocationURL(), "http://login/");
  ASSERT_TRUE(browser.CompletePending());
  EXPECT_EQ(browser.LocationURL(), "about:blank");
}

TEST_F(FakeBrowserTest, CancelDecidesWhetherANavigationHappens) {
  struct Case {
    const char* name;
    bool by_page;  // started by the page rather than by a Navigate call
    bool cancel;
  };
  const Case cases[] = {
      {"call, allowed", false, false},
      {"call, cancelled", false, true},
      {"page, allowed", true, false},
      {"page, cancelled", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the browser back on a known page with nothing pending, so a case does not depend on how
    // the one before it ended.
    browser.Complete("http://start/");
    browser.OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest&, bool& cancel) {
      cancel = c.cancel;
    };

    if (c.by_page) {
      // The page's navigation is decided within the call, while a Navigate call needs a Pump
      // before its handler runs.
      EXPECT_EQ(browser.PageNavigates("http://next/"), c.cancel);
    } else {
      browser.Navigate("http://next/");
      EXPECT_FALSE(browser.Busy());  // nothing happens before the queue is pumped
      EXPECT_EQ(browser.Pump(), 1u);
    }

    // The address changes only on completion, so even an allowed navigation still shows the start
    // page here, with the browser busy and the new address pending.
    EXPECT_EQ(browser.LocationURL(), "http://start/");
    EXPECT_EQ(browser.Busy(), !c.cancel);
    EXPECT_EQ(browser.PendingURL().has_value(), !c.cancel);
    EXPECT_EQ(browser.CompletePending(), !c.cancel);
    EXPECT_EQ(browser.LocationURL(), c.cancel ? "http://start/" : "http://next/");
  }
}

TEST_F(FakeBrowserTest, HandlerRewritingTheAddressDoesNotRedirectTheNavigation) {
  browser.OnBeforeNavigate2 = [](EmbeddedBrowser&, NavigationRequest& request, bool&) {
    request.url = "http://elsewhere/";
  };
  browser.Navigate("http://asked/");
  browser.Pump();
  // The handler's changes to the address have no effect; it steers a navigation through the cancel
  // flag.
  EXPECT_EQ(browser.PendingURL(), "http://asked/");
}

TEST_F(FakeBrowserTest, CompleteRaisesNavigateThenDocumentThenDownloadWithState) {
  RecordEvents();
  browser.Navigate("http://page/");
  ASSERT_TRUE(browser.CompletePending());
  EXPECT_EQ(events, (Strings{"before(http://page/)",
                             "navigate(http://page/) location=http://page/ document=1 busy=1",
                             "document(http://page/) busy=0", "download"}));
  EXPECT_FALSE(browser.PendingURL().has_value());
  // The first call used up the pending navigation, so a second one finds none and returns false.
  EXPECT_FALSE(browser.CompletePending());
}

TEST_F(FakeBrowserTest, SingleEventsKeepTheStateTheTestSet) {
  RecordEvents();
  browser.SetBusy(true);
  // Raises a single event without the state changes of a whole page load: busy stays 1 as set
  // above, and the location stays empty.
  browser.DocumentComplete("http://frame/");
  // Needed before the title event, since DocumentTitle gives an empty string while there is no
  // document.
  browser.SetHasDocument(true);
  browser.TitleChange("Game");
  EXPECT_EQ(events, (Strings{"document(http://frame/) busy=1", "title(Game) now=Game"}));
  EXPECT_EQ(browser.LocationURL(), "");
}

TEST_F(FakeBrowserTest, StopDropsThePendingNavigationButNotACalledBlankPage) {
  struct Case {
    const char* name;
    bool by_page;
    std::string url;
    bool survives;
  };
  // Both conditions must hold for a page to survive Stop: it came from a Navigate call, and its
  // address is exactly about:blank. The other rows each break at least one of them.
  const Case cases[] = {
      {"called page", false, "http://slow/", false},
      {"page's own page", true, "http://slow/", false},
      {"page's own blank page", true, "about:blank", false},
      {"called blank page", false, "about:blank", true},
      {"called blank page with a fragment", false, "about:blank#x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser.Complete("http://start/");
    if (c.by_page) {
      browser.PageNavigates(c.url);
    } else {
      browser.Navigate(c.url);
      // Takes the navigation past its before-navigate event, so that Stop meets a page under way
      // and not one still in the queue.
      browser.Pump();
    }
    ASSERT_TRUE(browser.Busy());
    browser.Stop();
    EXPECT_EQ(browser.Busy(), c.survives);
    EXPECT_EQ(browser.CompletePending(), c.survives);
    // A page that survived is completed by the line above and becomes the location; after a
    // dropped one the start page is still there.
    EXPECT_EQ(browser.LocationURL(), c.survives ? c.url : "http://start/");
  }
}

TEST_F(FakeBrowserTest, RecordsEveryCallInOrder) {
  NavigationRequest request;
  request.url = "http://game/start";
  request.flags = 4;
  request.target_frame = "_self";
  request.method = "POST";
  request.post_data = {'a', '=', '1'};
  request.headers = "Content-Type: application/x-www-form-urlencoded\r\n";

  browser.SetAutomationVisible(false);
  browser.Navigate("about:blank");
  // The overload with a whole request is recorded as Navigate5 with address, method and headers.
  // Body, flags and target frame are kept in Requests instead.
  browser.Navigate(request);
  browser.RunScript("document.title='x';");
  browser.SetOpensNewWindows(true);
  browser.Stop();
  browser.SetAutomationVisible(true);

  EXPECT_EQ(browser.Calls(), (Strings{"SetAutomationVisible(0)", "Navigate(about:blank)",
                                      "Navigate5(http://game/start,POST,Content-Type: "
                                      "application/x-www-form-urlencoded\r\n)",
                                      "RunScript(document.title='x';)", "SetOpensNewWindows(1)",
                                      "Stop", "SetAutomationVisible(1)"}));
  // Asking for "Navigate" also finds the Navigate5 entry, so both navigations come back in call
  // order.
  EXPECT_EQ(browser.CallsOf("Navigate"), (Strings{browser.Calls()[1], browser.Calls()[2]}));
  // Just the whole request is stored here; the plain Navigate to about:blank adds no entry.
  ASSERT_EQ(browser.Requests().size(), 1u);
  EXPECT_EQ(browser.Requests()[0].post_data, request.post_data);
  EXPECT_EQ(browser.Requests()[0].flags, 4);
  EXPECT_EQ(browser.Requests()[0].target_frame, "_self");
  EXPECT_TRUE(browser.AutomationVisible());
  EXPECT_TRUE(browser.OpensNewWindows());
  browser.ClearCalls();
  EXPECT_TRUE(browser.Calls().empty());
}

// Which forms the engine carries, and that a carried post is the engine's only for the game
// address and only while its before-navigate runs, as with the real browser's "create".
TEST_F(FakeBrowserTest, CarriedFormPostsAreTakenOnlyDuringTheirEvent) {
  const std::string marker = "lient://loadgame|";
  // The marker leaves out the address's first character. It has 17 characters, so with that one
  // before it the game address begins after 18. "c" plus the marker is 18 bytes, but "é" takes two
  // bytes in UTF-8 and makes it 19.
  browser.SetPostHandOver(marker, 18);
  const std::unique_ptr<EmbeddedBrowser> made_taker = factory.Create(panel, "WebBrowser2");
  FakeBrowser& taker = static_cast<FakeBrowser&>(*made_taker);
  // A form is carried when its method is POST, exactly one character stands before the marker, and
  // an http or https address with a host follows, in any letter case. The rows marked false break
  // one of these at a time.
  struct Case {
    std::string address;
    std::string method;
    bool carried;
  } cases[] = {
      {"c" + marker + "http://g.example/?s=1", "POST", true},
      {"c" + marker + "HTTPS://g.example/", "POST", true},
      {"c" + marker + "http://g.example/", "GET", false},
      {"c" + marker + "ftp://g.example/", "POST", false},
      {"c" + marker + "http:///path", "POST", false},
      {"é" + marker + "http://g.example/", "POST", false},  // 18 bytes are not 18 characters
      {"http://p.example/?" + marker + "x", "POST", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.method);
    std::optional<NavigationRequest> seen;
    browser.OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest& request, bool& cancel) {
      // Copied out because the request is looked at after the handler has returned.
      seen = request;
      cancel = true;
    };
    NavigationRequest form;
    form.url = c.address;
    form.method = c.method;
    form.post_data = {'a', '=', '1'};
    EXPECT_TRUE(browser.PageSubmitsForm(form));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->url, c.address);
    // The body is kept from the handler in all cases. A carried form shows itself by a
    // carried_post that is not null.
    EXPECT_TRUE(seen->post_data.empty());
    EXPECT_EQ(seen->carried_post != nullptr, c.carried);
  }

  // Taken inside the event, for the game address: the post with its body.
  NavigationRequest form;
  form.url = "c" + marker + "http://g.example/?s=1";
  form.method = "POST";
  form.post_data = {'a', '=', '1'};
  std::optional<NavigationRequest> seen;
  browser.OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest& request, bool& cancel) {
    seen = request;
    // Copies keep the carried_post, so what decides between the three navigations below is the
    // address and whether the post has been taken already.
    NavigationRequest other = request;
    other.url = "http://g.example/?s=2";
    taker.Navigate(other);  // another address: an ordinary navigation
    NavigationRequest game = request;
    game.url = "http://g.example/?s=1";
    taker.Navigate(game);
    taker.Navigate(game);  // once only
    cancel = true;
  };
  browser.PageSubmitsForm(form);
  // Checked before indexing. Entry 0 is the other address without a body, entry 1 the game address
  // with the posted body, and entry 2 the repeat, again without one.
  ASSERT_EQ(taker.Requests().size(), 3u);
  EXPECT_TRUE(taker.Requests()[0].post_data.empty());
  EXPECT_EQ(taker.Requests()[1].method, "POST");
  EXPECT_EQ(taker.Requests()[1].post_data, form.post_data);
  EXPECT_TRUE(taker.Requests()[2].post_data.empty());
  // Afterwards it is an ordinary request.
  NavigationRequest late = *seen;
  // The copy saved from the event still has its carried_post and now the right address, yet the
  // navigation goes out with an empty body.
  late.url = "http://g.example/?s=1";
  taker.Navigate(late);
  EXPECT_TRUE(taker.Requests().back().post_data.empty());
}

TEST_F(FakeBrowserTest, ScriptsRunOnlyWithADocument) {
  browser.RunScript("early();");
  browser.Complete("about:blank");
  browser.RunScript("late();");
  // Both calls are recorded, but Scripts lists just the one made after about:blank had completed
  // and given the browser a document.
  EXPECT_EQ(browser.CallsOf("RunScript"), (Strings{"RunScript(early();)", "RunScript(late();)"}));
  EXPECT_EQ(browser.Scripts(), (Strings{"late();"}));
}

TEST_F(FakeBrowserTest, TitleIsEmptyWithoutADocument) {
  browser.SetDocumentTitle("Kept");
  EXPECT_EQ(browser.DocumentTitle(), "");
  browser.SetHasDocument(true);
  // The title was stored while there was no document and becomes readable once there is one,
  // without being set again.
  EXPECT_EQ(browser.DocumentTitle(), "Kept");
}

TEST_F(FakeBrowserTest, ThrowingHandlerIsShownAndTheBrowserGoesOn) {
  browser.OnBeforeNavigate2 = [](EmbeddedBrowser&, NavigationRequest&, bool& cancel) {
    // Must come before the throw: the flag is a reference, so its value outlasts the exception.
    cancel = true;
    throw fw::Exception("handler broke");
  };
  browser.OnDocumentComplete = [](EmbeddedBrowser&, const std::string&) {
    throw std::runtime_error("document broke");
  };

  // The cancel set before the throw still counts.
  EXPECT_TRUE(browser.PageNavigates("http://x/"));
  browser.Complete("http://y/");

  // The framework's exception shows its message and the standard one an empty box. Both boxes are
  // there, so the first failure did not keep the second event from being raised.
  EXPECT_EQ(backend.ErrorBoxes(), (Strings{"handler broke", ""}));
  EXPECT_EQ(browser.LocationURL(), "http://y/");
}

TEST_F(FakeBrowserTest, BrowserIsAWindowedChildOfItsForm) {
  EXPECT_NE(browser.Handle(), 0u);
  // Asked of the form's window although the control's parent is the panel, as the next line shows:
  // the browser's window lies inside the form's.
  EXPECT_TRUE(backend.IsChild(form.Handle(), browser.Handle()));
  EXPECT_EQ(browser.Parent(), &panel);
}

TEST(FakeBrowserFactoryTest, FindsLivingBrowsersByFormAndName) {
  fw::HeadlessBackend backend;
  fw::Application app(backend);
  fw::Form form1(app, "Form1");
  fw::Form form2(app, "Form2");
  FakeBrowserFactory factory;
  Strings created;
  // Set before the first Create so that it sees all three browsers. Form name and control name can
  // already be read when the hook runs.
  factory.OnCreate = [&](FakeBrowser& b) { created.push_back(b.FormName() + "." + b.Name()); };

  auto first = factory.Create(form1, "WebBrowser1");
  auto second = factory.Create(form2, "WebBrowser1");
  auto other = factory.Create(form2, "Other");

  EXPECT_EQ(created, (Strings{"Form1.WebBrowser1", "Form2.WebBrowser1", "Form2.Other"}));
  EXPECT_EQ(factory.Browsers().size(), 3u);
  EXPECT_EQ(factory.Find("Form1.WebBrowser1"), first.get());
  EXPECT_EQ(factory.Find("Form2.WebBrowser1"), second.get());
  // A bare name is enough while one living browser has it; with two, a lookup needs the form's
  // name in front.
  EXPECT_EQ(factory.Find("Other"), other.get());
  EXPECT_EQ(factory.Find("WebBrowser1"), nullptr);  // two of them
  EXPECT_EQ(factory.Find("Form3.WebBrowser1"), nullptr);
  // Get throws for a name that is unknown or not unique, where Find returns null.
  EXPECT_THROW(factory.Get("WebBrowser1"), std::out_of_range);

  // Destroying a browser takes it out of the factory's list, which makes the bare name
  // "WebBrowser1" unique again.
  first.reset();
  EXPECT_EQ(factory.Browsers().size(), 2u);
  EXPECT_EQ(factory.Find("WebBrowser1"), second.get());
  EXPECT_EQ(&factory.Get("WebBrowser1"), second.get());
}

TEST(FakeBrowserFactoryTest, BrowserMayOutliveItsFactory) {
  fw::HeadlessBackend backend;
  fw::Application app(backend);
  fw::Form form(app, "Form1");
  // Declared outside the block so that it lives on when the factory is destroyed, and after the
  // form so that it is destroyed before it.
  std::unique_ptr<EmbeddedBrowser> browser;
  {
    FakeBrowserFactory factory;
    browser = factory.Create(form, "WebBrowser1");
  }
  auto& fake = static_cast<FakeBrowser&>(*browser);
  fake.Navigate("about:blank");
  // Queueing and raising events must work from the browser's own state, since the factory no
  // longer exists here.
  fake.Pump();
  EXPECT_EQ(fake.PendingURL(), "about:blank");
  browser.reset();  // must not touch the gone factory's registry (ASan checks)
}

}  // namespace
