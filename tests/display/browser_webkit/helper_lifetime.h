// The helper-process check: a child run of the test binary opens a page, lists the engine's
// helper processes it started, destroys its view and exits; the test then sees them all gone.
#pragma once

namespace browser_test {

// The argument that makes the test binary act as that child, and the child's two ways out:
// destroy the view and return from main, or exit(0) at once with the view still there.
constexpr const char* kLifetimeChildFlag = "--browser-lifetime-child";
constexpr const char* kDestroyThenReturn = "destroy";
constexpr const char* kExitAtOnce = "exit";

// The child's work; returns the process exit status.
int RunLifetimeChild(const char* way_out);

}  // namespace browser_test
