// The launcher's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool demo = false;
  bool safe_graphics = false;           // --safe-graphics: compositing off too (last resort)
  std::string login_page;               // --login-page URL: a partner page of one's own
  std::optional<std::int32_t> channel;  // --channel N: another channel than the build's (testing)
  std::string profile;                  // --profile NAME: the named profile's folders
  std::string error;                    // not empty: the arguments could not be read
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string UsageText(const std::string& program);
