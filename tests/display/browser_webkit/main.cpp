// The browser's GUI test program: GoogleTest on a real display, or the helper-lifetime child.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>

#include "tests/display/browser_webkit/helper_lifetime.h"

int main(int argc, char** argv) {
  // The engine's sandbox cannot run as root in the test machines.
  g_setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", TRUE);
  gtk_init(&argc, &argv);
  if (argc > 2 && std::strcmp(argv[1], browser_test::kLifetimeChildFlag) == 0) {
    return browser_test::RunLifetimeChild(argv[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
