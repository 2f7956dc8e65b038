// The name the save dialog proposes for a download.
#include "browser/rules/download_name.h"

#include <gtest/gtest.h>

#include <string>

namespace browser {
namespace {

TEST(DownloadName, APlainNameInTheChosenFolder) {
  struct Case {
    std::string suggested;
    std::string proposed;
  } cases[] = {
      {"report 2024.pdf", "report 2024.pdf"},
      {"游戏补丁.zip", "游戏补丁.zip"},
      // No way out of the folder, no hidden or start-up file.
      {"../../.bashrc", "_.._.bashrc"},
      {"/etc/passwd", "_etc_passwd"},
      {"a\\b.txt", "a_b.txt"},
      {".bashrc", "bashrc"},
      {" ..profile ", "profile"},
      {"..", kFallbackDownloadName},
      {"", kFallbackDownloadName},
      // Control characters, and the direction marks that would show "photo.exe" as "photoexe.jpg".
      {"a\nb\tc\x7f.txt", "a_b_c_.txt"},
      {"photo\u202Egpj.exe", "photo_gpj.exe"},
      {"bad\xff\xfe.txt", "bad__.txt"},
      {"over\xc0\xaflong.txt", "over__long.txt"},
      // Not a launcher however it is written.
      {"game.desktop", "game.desktop.download"},
      {"GAME.Desktop", "GAME.Desktop.download"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeDownloadName(c.suggested), c.proposed) << c.suggested;
  }
}

TEST(DownloadName, ALongNameIsCutKeepingItsExtensionAndWholeCharacters) {
  const std::string name = SafeDownloadName(std::string(300, 'a') + ".zip");
  EXPECT_EQ(name, std::string(kMaxDownloadNameBytes - 4, 'a') + ".zip");

  // Three bytes a character: the cut falls inside one and must not split it.
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "补";
  const std::string cut = SafeDownloadName(chinese + ".txt");
  EXPECT_LE(cut.size(), kMaxDownloadNameBytes);
  EXPECT_TRUE(cut.ends_with(".txt"));
  EXPECT_EQ((cut.size() - 4) % 3, 0u);
  EXPECT_TRUE(chinese.starts_with(cut.substr(0, cut.size() - 4)));
}

}  // namespace
}  // namespace browser
