#include "tests/unit/os/temp_home.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace test_support {
namespace {

class TempHomeEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornhal-os-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    home_ = pattern;
    for (const char* sub : {".config", ".local/share", ".cache", "data-dirs", "config-dirs"}) {
      std::filesystem::create_directories(home_ / sub);
    }
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    // No handler or folder setting of the machine reaches the tests.
    setenv("XDG_DATA_DIRS", (home_ / "data-dirs").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home_ / "config-dirs").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
    // A bus that does not exist: GIO's launch notices fail at once instead of starting one.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home_ / "no-bus").string()).c_str(), 1);
    setenv("GIO_USE_VFS", "local", 1);
    RegisterSchemeHandler();
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

 private:
  // Written before any GIO call, so GIO's first look at the folders finds it.
  void RegisterSchemeHandler() const {
    const std::filesystem::path script = home_ / "handler.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << HandlerFifo() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(home_ / ".local/share/applications");
    std::ofstream(home_ / ".local/share/applications/vornhal-test-handler.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test handler\nNoDisplay=true\n"
        << "Exec=" << script.string() << " %u\n"
        << "MimeType=x-scheme-handler/" << kTestScheme << ";\n";
    std::ofstream(home_ / ".config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/" << kTestScheme
        << "=vornhal-test-handler.desktop\n";
  }

  std::filesystem::path home_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TempHomeEnvironment);

}  // namespace

std::string TempHome() {
  const char* home = getenv("HOME");
  return home == nullptr ? std::string() : std::string(home);
}

std::string HandlerFifo() {
  return TempHome() + "/handler.fifo";
}

}  // namespace test_support
