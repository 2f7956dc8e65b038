/*
 * Reads the arguments in one pass from left to right and words the help text. Reading ends at the
 * first argument that cannot be understood: error then holds the reason, while options before it
 * keep their effect, so a caller must test error first, as main does. Nothing is printed here,
 * which leaves the stream and the exit status to the caller.
 */
#include "app/command_line.h"

#include <charconv>

#include "os/profile_name.h"

namespace {

std::optional<std::int32_t> ParseChannel(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so the ptr test is what refuses
  // "12abc". It skips no blanks and takes no plus sign: " 12" and "+12" fail, "-3" passes, and
  // 2147483648 is out of range.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // False for the last argument, so "--channel" at the end falls past its own branch to the one
    // that reports a missing value. Whatever follows counts as the value, dashes or not:
    // "--login-page --demo" makes "--demo" the address.
    const bool has_value = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--demo") {
      line.demo = true;
    } else if (arg == "--safe-graphics") {
      line.safe_graphics = true;
    } else if (arg == "--login-page" && has_value) {
      line.login_page = args[++i];
    } else if (arg == "--channel" && has_value) {
      line.channel = ParseChannel(args[++i]);
      // The increment above has already run, so args[i] is the refused value, while arg still
      // refers to the option.
      if (!line.channel) line.error = "--channel needs a whole number, not '" + args[i] + "'";
    } else if (arg == "--profile" && has_value) {
      line.profile = args[++i];
      if (!os::IsProfileName(line.profile)) {
        line.error = "--profile needs a name of letters, digits, '-' and '_' (at most " +
                     std::to_string(os::kMaxProfileNameLength) + "), not '" + line.profile + "'";
      }
    } else if (arg == "--login-page" || arg == "--channel" || arg == "--profile") {
      line.error = arg + " needs a value";
    } else {
      line.error = "unknown option '" + arg + "'";
    }
    if (!line.error.empty()) break;
  }
  return line;
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Starts the Vornhal game launcher: log in on the partner's page, pick a server, play.\n"
         "\n"
         "  --demo              serve the built-in demo partner on 127.0.0.1 and use it\n"
         "  --login-page URL    open this partner login page instead of the channel's\n"
         "  --channel N         behave as channel N instead of the build's channel (testing)\n"
         "  --profile NAME      run on the profile NAME (letters, digits, '-', '_'): its own\n"
         "                      logins, saves and cache; started again while it runs, it\n"
         "                      brings that launcher's window to the front\n"
         "  --safe-graphics     draw pages without the engine's DMA-BUF renderer and without\n"
         "                      accelerated compositing, for a page that stays blank\n"
         "  --version           print the version and the build's channel\n"
         "  --help              print this text\n"
         "\n"
         "Every launcher running at once has web data of its own: without --profile a start\n"
         "takes the first profile no running launcher holds (the first is the one used so far,\n"
         "then 2, 3, ...). To keep two accounts apart for good, give each its own name, for\n"
         "example one menu entry or desktop link with 'vornhal --profile alice' and another\n"
         "with 'vornhal --profile bob'.\n";
}
