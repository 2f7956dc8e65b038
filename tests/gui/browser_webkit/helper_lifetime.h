// The helper-process check: a child run of the test binary opens a page, lists the engine's
// helper processes it started, destroys its view and exits; the test then sees them all gone.
#pragma once

namespace browser_test {

// The argument that makes the test binary act as that child.
constexpr const char* kLifetimeChildFlag = "--browser-lifetime-child";

// The child's work; returns the process exit status.
int RunLifetimeChild();

}  // namespace browser_test
