// Parsing of channel and server numbers and the user-name rules.
#include "demo/field_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One row for both number parsers: std::nullopt as the expected value means the text must be
// refused, which keeps a refusal distinct from a parsed 0 or -1.
struct NumberCase {
  std::string text;
  std::optional<int> expected;
};

TEST(ParseChannel, AcceptsSigned32BitDecimalsOnly) {
  // The bounds are tested from both sides: 2147483647 parses and 2147483648 does not. The lowest
  // value is written as -2147483647 - 1 because 2147483648 does not fit an int literal before the
  // minus sign applies.
  const NumberCase cases[] = {
      {"135", 135},
      {"0", 0},
      {"-1", -1},
      {"8110", 8110},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {"5a", std::nullopt},
      {" 5", std::nullopt},
      {"--5", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(demo::ParseChannel(c.text), c.expected) << c.text;
}

// A leading zero is refused, so "01" is not another spelling of server 1.
TEST(ParseServerNumber, AcceptsOneToTheLargestServer) {
  const NumberCase cases[] = {
      {"1", 1},
      {"4", 4},
      {"9999", 9999},
      {"0", std::nullopt},
      {"10000", std::nullopt},
      {"01", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"3x", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(demo::ParseServerNumber(c.text), c.expected) << c.text;
  }
}

// "<script>" counts as a valid name: markup characters are left to escaping, while control
// characters and broken UTF-8 are refused here.
TEST(CheckUserName, NamesTheProblem) {
  using demo::UserNameProblem;
  struct Case {
    std::string name;
    UserNameProblem expected;
  };
  const Case cases[] = {
      {"勇者", UserNameProblem::kNone},
      {"<script>", UserNameProblem::kNone},
      {std::string(demo::kMaxUserNameBytes, 'a'), UserNameProblem::kNone},
      {"", UserNameProblem::kEmpty},
      {std::string(demo::kMaxUserNameBytes + 1, 'a'), UserNameProblem::kTooLong},
      {"\xff\xfe", UserNameProblem::kBadCharacters},
      {"a\nb", UserNameProblem::kBadCharacters},
      {std::string("a\0b", 3), UserNameProblem::kBadCharacters},
  };
  for (const Case& c : cases) EXPECT_EQ(demo::CheckUserName(c.name), c.expected) << c.name;
}

}  // namespace
