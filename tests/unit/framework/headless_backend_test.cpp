// The headless backend's questions: queued answers in order, and a question nobody queued an
// answer for is never taken as a Yes.
#include "framework/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Queuing No before Yes makes a reversed order visible. Each question is recorded as "title|text",
// both in Questions() and in the log.
TEST(HeadlessBackendQuestions, QueuedAnswersAreGivenInOrder) {
  fw::HeadlessBackend backend;
  backend.QueueAnswer(fw::BoxResult::No);
  backend.QueueAnswer(fw::BoxResult::Yes);
  EXPECT_EQ(backend.AskYesNo("t1", "q1"), fw::BoxResult::No);
  EXPECT_EQ(backend.AskYesNo("t2", "q2"), fw::BoxResult::Yes);
  EXPECT_EQ(backend.Questions(), (std::vector<std::string>{"t1|q1", "t2|q2"}));
  EXPECT_EQ(backend.LogOf("Ask"), (std::vector<std::string>{"Ask(t1|q1)", "Ask(t2|q2)"}));
}

// The queued answer serves the first question without a report. The second finds the queue empty,
// so the handler gets "t2|stray" and the result is No.
TEST(HeadlessBackendQuestions, AnUnexpectedQuestionIsReportedAndAnsweredNo) {
  fw::HeadlessBackend backend;
  std::vector<std::string> reported;
  backend.OnUnexpectedQuestion = [&](const std::string& question) { reported.push_back(question); };
  backend.QueueAnswer(fw::BoxResult::Yes);
  EXPECT_EQ(backend.AskYesNo("t1", "expected"), fw::BoxResult::Yes);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(backend.AskYesNo("t2", "stray"), fw::BoxResult::No);
  EXPECT_EQ(reported, std::vector<std::string>{"t2|stray"});
}

TEST(HeadlessBackendQuestionsDeathTest, WithoutAHandlerAnUnexpectedQuestionEndsTheTestProgram) {
  // The threadsafe style re-runs the test program for the child process instead of continuing from
  // a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The backend is created inside the statement, with no handler set. The expected message is a
  // regular expression, so its "|" is escaped to be taken literally.
  EXPECT_DEATH(
      {
        fw::HeadlessBackend backend;
        backend.AskYesNo("提示", "stray question");
      },
      "a question no test expected: 提示\\|stray question");
}

}  // namespace
