// Makes a question the test queued no answer for a failure of the running test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/headless/headless_backend.h"

namespace testing_support {

inline void FailOnUnexpectedQuestion(fw::HeadlessBackend& backend) {
  backend.OnUnexpectedQuestion = [](const std::string& question) {
    ADD_FAILURE() << "a question no test expected: " << question;
  };
}

}  // namespace testing_support
