// The start-up write check: a folder that takes a write answers nothing and keeps exactly what
// it held; one that cannot be written answers the system's words.
#include "os/linux/folder_write_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/unit/os/temp_home.h"

namespace os {
namespace {

std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(FolderWriteCheck, AWritableFolderKeepsWhatItHeldAndOthersSayWhy) {
  const std::filesystem::path folder = test_support::TempHome() + "/write-check";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cookies.sqlite") << "kept";
  const std::set<std::string> before = Listing(folder);
  EXPECT_EQ(FolderWriteProblem(folder.string()), "");
  EXPECT_EQ(Listing(folder), before);

  const struct {
    std::string folder;
    std::string problem;
  } cases[] = {
      {(folder / "missing").string(), std::strerror(ENOENT)},
      {(folder / "cookies.sqlite").string(), std::strerror(ENOTDIR)},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderWriteProblem(c.folder), c.problem) << c.folder;
  EXPECT_EQ(Listing(folder), before);
}

}  // namespace
}  // namespace os
