/*
 * Flushes every open C output stream before std::exit runs clean-up.
 */
#include "app/orderly_exit.h"

#include <cstdio>
#include <cstdlib>

void OrderlyExit::Exit(int status) {
  std::fflush(nullptr);
  std::exit(status);
}
