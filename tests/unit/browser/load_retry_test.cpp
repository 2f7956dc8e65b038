// When the program loads a failed page again by itself: once the network is back for a page
// that could not reach its server, once after a pause for any other failure, and never in a
// loop however the failures and the network go on.
#include "browser/rules/load_retry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using browser::LoadFault;
using browser::LoadRetry;

// One step of a road and what the rule answers to it: for Failed the Next it names, for the
// others whether the page loads again now.
enum class Step { NoConnection, Other, NetworkBack, PauseEnds, Commits };

struct Expect {
  Step step;
  int answer;  // a LoadRetry::Next for failures, 0 or 1 for the rest
};

constexpr int kNothing = static_cast<int>(LoadRetry::Next::Nothing);
constexpr int kAfterPause = static_cast<int>(LoadRetry::Next::AfterPause);
constexpr int kWhenNetworkBack = static_cast<int>(LoadRetry::Next::WhenNetworkBack);

int Apply(LoadRetry& rule, Step step) {
  switch (step) {
    case Step::NoConnection:
      return static_cast<int>(rule.Failed(LoadFault::NoConnection));
    case Step::Other:
      return static_cast<int>(rule.Failed(LoadFault::Other));
    case Step::NetworkBack:
      return rule.NetworkAvailable() ? 1 : 0;
    case Step::PauseEnds:
      return rule.PauseEnded() ? 1 : 0;
    case Step::Commits:
      rule.Committed();
      return 0;
  }
  return -1;
}

TEST(LoadRetryTest, RetriesOnceForEachCauseAndNeverLoops) {
  const struct Road {
    const char* name;
    std::vector<Expect> steps;
  } roads[] = {
      {"no network: loads again once the network is back, not on a later change",
       {{Step::NoConnection, kWhenNetworkBack},
        {Step::PauseEnds, 0},
        {Step::NetworkBack, 1},
        {Step::NetworkBack, 0},
        {Step::Commits, 0},
        {Step::NetworkBack, 0}}},
      {"no network again after the retry: waits for the network once more",
       {{Step::NoConnection, kWhenNetworkBack},
        {Step::NetworkBack, 1},
        {Step::NoConnection, kWhenNetworkBack},
        {Step::NetworkBack, 1}}},
      {"another failure: one retry after the pause, then the notice stays",
       {{Step::Other, kAfterPause},
        {Step::NetworkBack, 0},
        {Step::PauseEnds, 1},
        {Step::PauseEnds, 0},
        {Step::Other, kNothing},
        {Step::PauseEnds, 0},
        {Step::Other, kNothing}}},
      {"a page that commits gives the next failure its pause again",
       {{Step::Other, kAfterPause},
        {Step::PauseEnds, 1},
        {Step::Commits, 0},
        {Step::Other, kAfterPause},
        {Step::PauseEnds, 1}}},
      {"a commit during the pause ends it",
       {{Step::Other, kAfterPause}, {Step::Commits, 0}, {Step::PauseEnds, 0}}},
      {"the paused retry fails for the network: it waits for the network, then stops",
       {{Step::Other, kAfterPause},
        {Step::PauseEnds, 1},
        {Step::NoConnection, kWhenNetworkBack},
        {Step::PauseEnds, 0},
        {Step::NetworkBack, 1},
        {Step::Other, kNothing},
        {Step::NetworkBack, 0}}},
      {"the network back before any failure changes nothing",
       {{Step::NetworkBack, 0}, {Step::PauseEnds, 0}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    LoadRetry rule;
    for (std::size_t i = 0; i < road.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(Apply(rule, road.steps[i].step), road.steps[i].answer);
    }
  }
}

}  // namespace
