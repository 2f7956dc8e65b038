#include "browser/fake/fake_browser.h"

#include <gtest/gtest.h>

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
  FakeBrowserTest()
      : app(backend),
        form(app, "Form1"),
        panel(form, "Panel1"),
        made(factory.Create(panel, "WebBrowser1")),
        browser(static_cast<FakeBrowser&>(*made)) {}

  // Records every event the browser raises, in order.
  void RecordEvents() {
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

  fw::HeadlessBackend backend;
  fw::Application app;
  fw::Form form;
  fw::Panel panel;
  FakeBrowserFactory factory;
  std::unique_ptr<EmbeddedBrowser> made;
  FakeBrowser& browser;
  Strings events;
};

// A handler that navigates the same browser while handling a navigation gets the nested event
// before its own call returns, and the outer event finishes last.
TEST_F(FakeBrowserTest, NavigateInsideBeforeNavigateRaisesTheNestedEventAtOnce) {
  browser.OnBeforeNavigate2 = [this](EmbeddedBrowser& sender, NavigationRequest& request,
                                     bool& cancel) {
    events.push_back("enter " + request.url);
    if (request.url.find("loadgame") != std::string::npos) {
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
  EXPECT_EQ(browser.Calls(), (Strings{"Navigate(about:blank)", "Stop"}));
  // The blank page survives the Stop and completes; the launch address never does.
  EXPECT_EQ(browser.PendingURL(), "about:blank");
  ASSERT_TRUE(browser.CompletePending());
  EXPECT_EQ(browser.LocationURL(), "about:blank");
}

// Without Stop, the nested navigation stays the pending one although the outer is cancelled.
TEST_F(FakeBrowserTest, NestedNavigationSurvivesTheCancelOfTheOuterOne) {
  browser.SetLocationURL("http://login/");
  browser.OnBeforeNavigate2 = [](EmbeddedBrowser& sender, NavigationRequest& request,
                                 bool& cancel) {
    if (request.url == "http://login/openmode=1") {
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
    browser.Complete("http://start/");
    browser.OnBeforeNavigate2 = [&](EmbeddedBrowser&, NavigationRequest&, bool& cancel) {
      cancel = c.cancel;
    };

    if (c.by_page) {
      EXPECT_EQ(browser.PageNavigates("http://next/"), c.cancel);
    } else {
      browser.Navigate("http://next/");
    }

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
  EXPECT_FALSE(browser.CompletePending());
}

TEST_F(FakeBrowserTest, SingleEventsKeepTheStateTheTestSet) {
  RecordEvents();
  browser.SetBusy(true);
  browser.DocumentComplete("http://frame/");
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
    }
    ASSERT_TRUE(browser.Busy());
    browser.Stop();
    EXPECT_EQ(browser.Busy(), c.survives);
    EXPECT_EQ(browser.CompletePending(), c.survives);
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
  EXPECT_EQ(browser.CallsOf("Navigate"), (Strings{browser.Calls()[1], browser.Calls()[2]}));
  ASSERT_EQ(browser.Requests().size(), 1u);
  EXPECT_EQ(browser.Requests()[0].post_data, request.post_data);
  EXPECT_EQ(browser.Requests()[0].flags, 4);
  EXPECT_EQ(browser.Requests()[0].target_frame, "_self");
  EXPECT_TRUE(browser.AutomationVisible());
  EXPECT_TRUE(browser.OpensNewWindows());
  browser.ClearCalls();
  EXPECT_TRUE(browser.Calls().empty());
}

TEST_F(FakeBrowserTest, ScriptsRunOnlyWithADocument) {
  browser.RunScript("early();");
  browser.Complete("about:blank");
  browser.RunScript("late();");
  EXPECT_EQ(browser.CallsOf("RunScript"), (Strings{"RunScript(early();)", "RunScript(late();)"}));
  EXPECT_EQ(browser.Scripts(), (Strings{"late();"}));
}

TEST_F(FakeBrowserTest, TitleIsEmptyWithoutADocument) {
  browser.SetDocumentTitle("Kept");
  EXPECT_EQ(browser.DocumentTitle(), "");
  browser.SetHasDocument(true);
  EXPECT_EQ(browser.DocumentTitle(), "Kept");
}

TEST_F(FakeBrowserTest, ThrowingHandlerIsShownAndTheBrowserGoesOn) {
  browser.OnBeforeNavigate2 = [](EmbeddedBrowser&, NavigationRequest&, bool& cancel) {
    cancel = true;
    throw fw::Exception("handler broke");
  };
  browser.OnDocumentComplete = [](EmbeddedBrowser&, const std::string&) {
    throw std::runtime_error("document broke");
  };

  // The cancel set before the throw still counts.
  EXPECT_TRUE(browser.PageNavigates("http://x/"));
  browser.Complete("http://y/");

  EXPECT_EQ(backend.ErrorBoxes(), (Strings{"handler broke", ""}));
  EXPECT_EQ(browser.LocationURL(), "http://y/");
}

TEST_F(FakeBrowserTest, BrowserIsAWindowedChildOfItsForm) {
  EXPECT_NE(browser.Handle(), 0u);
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
  factory.OnCreate = [&](FakeBrowser& b) { created.push_back(b.FormName() + "." + b.Name()); };

  auto first = factory.Create(form1, "WebBrowser1");
  auto second = factory.Create(form2, "WebBrowser1");
  auto other = factory.Create(form2, "Other");

  EXPECT_EQ(created, (Strings{"Form1.WebBrowser1", "Form2.WebBrowser1", "Form2.Other"}));
  EXPECT_EQ(factory.Browsers().size(), 3u);
  EXPECT_EQ(factory.Find("Form1.WebBrowser1"), first.get());
  EXPECT_EQ(factory.Find("Form2.WebBrowser1"), second.get());
  EXPECT_EQ(factory.Find("Other"), other.get());
  EXPECT_EQ(factory.Find("WebBrowser1"), nullptr);  // two of them
  EXPECT_EQ(factory.Find("Form3.WebBrowser1"), nullptr);
  EXPECT_THROW(factory.Get("WebBrowser1"), std::out_of_range);

  first.reset();
  EXPECT_EQ(factory.Browsers().size(), 2u);
  EXPECT_EQ(factory.Find("WebBrowser1"), second.get());
  EXPECT_EQ(&factory.Get("WebBrowser1"), second.get());
}

TEST(FakeBrowserFactoryTest, BrowserMayOutliveItsFactory) {
  fw::HeadlessBackend backend;
  fw::Application app(backend);
  fw::Form form(app, "Form1");
  std::unique_ptr<EmbeddedBrowser> browser;
  {
    FakeBrowserFactory factory;
    browser = factory.Create(form, "WebBrowser1");
  }
  auto& fake = static_cast<FakeBrowser&>(*browser);
  fake.Navigate("about:blank");
  EXPECT_EQ(fake.PendingURL(), "about:blank");
  browser.reset();  // must not touch the gone factory's registry (ASan checks)
}

}  // namespace
