// The page sent with an error status (unknown address, refused request).
#pragma once

#include <string>

namespace demo {

// A themed page naming the status and what it means; no request value is shown in it.
std::string ErrorPage(unsigned status);

}  // namespace demo
