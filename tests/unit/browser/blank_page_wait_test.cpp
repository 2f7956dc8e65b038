// The wait behind the empty page, event by event, as a browser feeds it: when a navigation
// starts at once, when it waits, and what ends the wait.
#include "browser/blank_page_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/rules/address_scheme.h"

namespace {

using browser::BlankPageWait;
using browser::NavigationRequest;
using State = BlankPageWait::State;
using Strings = std::vector<std::string>;

constexpr const char* kBlank = "about:blank";
constexpr const char* kLogin = "http://login/";

// What the view can report or be asked. Released stands for an empty page that was cancelled or
// failed, Ended for the end of the page's process.
enum class Event { Navigate, Stop, Commit, Finish, Drawn, Released, Ended };

struct Step {
  Event event;
  std::string url = "";  // Navigate: the address; Commit, Finish: the address the view reports
  // Commit, Finish: what a navigate-complete or document-complete handler navigates to.
  std::string handler_navigates = "";
};

// Plays the steps as a browser would and writes down what it did.
class Browser {
 public:
  // The drawing mode is set before the first step, since it decides whether a held page starts at
  // the empty page's commit or only after its first frame.
  explicit Browser(bool hardware) { wait.SetDrawnByHardware(hardware); }

  void Play(const Step& step) {
    switch (step.event) {
      case Event::Navigate:
        Navigate(step.url);
        break;
      case Event::Stop:
        // Stop answers false while the empty page is requested but not yet committed, so that its
        // load is left to go on; the held navigation is dropped in either case.
        log.push_back(wait.Stop() ? "stop loading" : "keep the empty page");
        break;
      case Event::Commit: {
        const bool blank = browser::IsBlankPage(step.url);
        wait.Committed(blank);
        // The handler runs between Committed and AfterCommit, so its own navigation can replace
        // the held one. If it asks for about:blank again, the held login page is dropped and
        // AfterCommit has nothing to start.
        Handler(step);
        Start(wait.AfterCommit(blank));
        break;
      }
      case Event::Finish:
        if (!wait.Finished(browser::IsBlankPage(step.url))) break;
        log.push_back("empty page complete");
        Handler(step);
        // This comes after the handler so that a page it asked for is already held. Drawn by the
        // processor, that page starts here; drawn by the hardware, it stays held and AwaitingDraw
        // turns true. With nothing held there is no frame to watch for.
        Start(wait.AfterBlankComplete());
        if (wait.AwaitingDraw()) log.push_back("watch for the frame");
        break;
      case Event::Drawn:
        // Gives back the held request only once the empty page has completed; a frame reported
        // earlier starts nothing and leaves the state as it was.
        Start(wait.Drawn());
        break;
      case Event::Released:
        // After the processor path has already started the next page, this starts nothing and
        // leaves the empty page's claim to its finish in place.
        Start(wait.Released());
        break;
      case Event::Ended:
        Start(wait.Ended());
        break;
    }
  }

  BlankPageWait wait;
  Strings log;

 private:
  void Navigate(const std::string& url) {
    NavigationRequest request;
    request.url = url;
    // True means load now; false means the wait keeps the request and hands it back later through
    // one of the calls passed to Start.
    log.push_back((wait.Navigate(request) ? "load " : "hold ") + url);
  }
  // A request handed back goes through Navigate again, so a page that waited is logged twice:
  // first as "hold", then as "load". An empty optional means nothing is to start yet.
  void Start(const std::optional<NavigationRequest>& request) {
    if (request) Navigate(request->url);
  }
  void Handler(const Step& step) {
    if (!step.handler_navigates.empty()) Navigate(step.handler_navigates);
  }
};

struct Case {
  const char* name;
  bool hardware;
  std::vector<Step> steps;
  Strings log;
  // The state after the last step, which tells apart cases whose logs are the same.
  State end;
};

const Step kNavigateBlank{Event::Navigate, kBlank};
const Step kNavigateLogin{Event::Navigate, kLogin};
const Step kCommitBlank{Event::Commit, kBlank};
const Step kFinishBlank{Event::Finish, kBlank};

// With hardware drawing, the login page asked for after about:blank is held through commit and
// finish and loads at Drawn, ending Idle. With the processor, it loads at the commit and the state
// is FinishPending, because the empty page's own finish is still to come.
TEST(BlankPageWaitTest, StartsNowOrWaitsByTheEmptyPagesProgress) {
  const Case cases[] = {
      {"drawn by the hardware, the next page waits for the empty page's first frame",
       true,
       {kNavigateBlank, kNavigateLogin, kCommitBlank, kFinishBlank, {Event::Drawn}},
       {"load about:blank", "hold http://login/", "empty page complete", "watch for the frame",
        "load http://login/"},
       State::Idle},
      {"no frame to wait for when nothing waits",
       true,
       {kNavigateBlank, kCommitBlank, kFinishBlank, kNavigateLogin},
       {"load about:blank", "empty page complete", "load http://login/"},
       State::Idle},
      {"a navigation from the empty page's document-complete waits for its frame too",
       true,
       {kNavigateBlank, kCommitBlank, {Event::Finish, kBlank, kLogin}, {Event::Drawn}},
       {"load about:blank", "empty page complete", "hold http://login/", "watch for the frame",
        "load http://login/"},
       State::Idle},
      {"a frame reported before the empty page finished starts nothing",
       true,
       {kNavigateBlank, kNavigateLogin, {Event::Drawn}, kCommitBlank},
       {"load about:blank", "hold http://login/"},
       State::Committed},
      {"the latest navigation is the one that waits",
       true,
       {kNavigateBlank,
        kNavigateLogin,
        {Event::Navigate, "http://other/"},
        kCommitBlank,
        kFinishBlank,
        {Event::Drawn}},
       {"load about:blank", "hold http://login/", "hold http://other/", "empty page complete",
        "watch for the frame", "load http://other/"},
       State::Idle},
      {"a new empty page drops the navigation that waited for the one before",
       true,
       {kNavigateBlank, kNavigateLogin, kNavigateBlank, kCommitBlank, kFinishBlank},
       {"load about:blank", "hold http://login/", "load about:blank", "empty page complete"},
       State::Idle},
      {"drawn by the processor, the next page starts when the empty page commits",
       false,
       {kNavigateBlank, kNavigateLogin, kCommitBlank},
       {"load about:blank", "hold http://login/", "load http://login/"},
       State::FinishPending},
      {"the empty page's finish stays its own after the next page started",
       false,
       {kNavigateBlank, kNavigateLogin, kCommitBlank, {Event::Released}, {Event::Finish, kLogin}},
       {"load about:blank", "hold http://login/", "load http://login/", "empty page complete"},
       State::Idle},
      {"the next page's commit ends the empty page's claim to the finish",
       false,
       {kNavigateBlank,
        kNavigateLogin,
        kCommitBlank,
        {Event::Commit, kLogin},
        {Event::Finish, kLogin}},
       {"load about:blank", "hold http://login/", "load http://login/"},
       State::Idle},
      {"a handler that asks for another empty page keeps the next page waiting",
       false,
       {kNavigateBlank, kNavigateLogin, {Event::Commit, kBlank, kBlank}, kNavigateLogin},
       {"load about:blank", "hold http://login/", "load about:blank", "hold http://login/"},
       State::Requested},
      {"drawn by the processor, a navigation from document-complete starts after it",
       false,
       {kNavigateBlank, kCommitBlank, {Event::Finish, kBlank, kLogin}},
       {"load about:blank", "empty page complete", "hold http://login/", "load http://login/"},
       State::Idle},
      {"Stop spares the empty page until it commits, and drops what waits",
       true,
       {kNavigateBlank, kNavigateLogin, {Event::Stop}, kCommitBlank, {Event::Stop}, kFinishBlank},
       {"load about:blank", "hold http://login/", "keep the empty page", "stop loading",
        "empty page complete"},
       State::Idle},
      {"a cancelled or failed empty page lets the waiting page start",
       true,
       {kNavigateBlank, kNavigateLogin, {Event::Released}},
       {"load about:blank", "hold http://login/", "load http://login/"},
       State::Idle},
      {"an ended process lets the waiting page start",
       true,
       {kNavigateBlank, kNavigateLogin, kCommitBlank, {Event::Ended}},
       {"load about:blank", "hold http://login/", "load http://login/"},
       State::Idle},
      {"an ended process takes the empty page's finish with it",
       false,
       {kNavigateBlank, kNavigateLogin, kCommitBlank, {Event::Ended}, {Event::Finish, kLogin}},
       {"load about:blank", "hold http://login/", "load http://login/"},
       State::Idle},
      {"an empty page the page went to itself holds nothing back",
       true,
       {kCommitBlank, kFinishBlank, kNavigateLogin, {Event::Stop}},
       {"empty page complete", "load http://login/", "stop loading"},
       State::Idle},
      {"an empty page with a fragment is another page",
       true,
       {{Event::Navigate, "about:blank#x"}, kNavigateLogin},
       {"load about:blank#x", "load http://login/"},
       State::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Browser for each case, so no held request or log line carries over.
    Browser browser(c.hardware);
    for (const Step& step : c.steps) browser.Play(step);
    EXPECT_EQ(browser.log, c.log);
    EXPECT_EQ(browser.wait.StateForTests(), c.end);
  }
}

}  // namespace
