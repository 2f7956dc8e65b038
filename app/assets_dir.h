// Where the windows' pictures are: $VORNHAL_ASSETS_DIR, the installed share folder beside the
// program, or the source tree the program was built from.
#pragma once

#include <string>

std::string FindAssetsDir();
