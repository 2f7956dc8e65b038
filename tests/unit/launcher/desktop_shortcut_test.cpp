// The desktop shortcut over in-memory folders: the link's name and place, when nothing is
// written, and that only the desktop ever gets a link.
#include "launcher/desktop_shortcut.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "os/fakes/fake_shell_links.h"

namespace {

using os::FakeShellLinks;
using os::SpecialFolder;

constexpr char kDesktop[] = "/home/player/Desktop";
constexpr char kPrograms[] = "/home/player/.local/share/applications";
constexpr char kStartup[] = "/home/player/.config/autostart";
constexpr char kIcon[] = "/opt/vornhal/assets/program_icon.png";

// Builds the in-memory shell the tests start from. Both desktop lookups give the same folder; a
// test that needs another desktop overrides them afterwards.
FakeShellLinks Folders(const std::string& program) {
  FakeShellLinks links;
  links.SetModuleFileName(program);
  links.SetFolder(SpecialFolder::DesktopDirectory, kDesktop);
  links.SetFolder(SpecialFolder::Desktop, kDesktop);
  links.SetFolder(SpecialFolder::Programs, kPrograms);
  links.SetFolder(SpecialFolder::Startup, kStartup);
  return links;
}

std::string DesktopLink(const std::string& name) {
  return std::string(kDesktop) + "/" + name + ".desktop";
}

// Counts recorded calls by the start of their text. Callers keep the space after the call's name
// in the prefix, so that it matches the whole name.
int CountCalls(const FakeShellLinks& links, const std::string& prefix) {
  int count = 0;
  for (const std::string& call : links.Calls()) count += call.starts_with(prefix) ? 1 : 0;
  return count;
}

TEST(CreateDesktopShortcut, NamesTheLinkAfterTheProgramLessAProgramExtension) {
  struct Case {
    std::string program;
    std::string name;
  };
  // Only program extensions go, such as .EXE and .x86_64; .tar and the last .1 of a version stay.
  // A name that is nothing but an extension, .bin, stays whole, and a dot in a folder name plays
  // no part.
  const std::vector<Case> cases = {
      {"/opt/vornhal/vornhal", "vornhal"},
      {"/opt/games/launcher.bin", "launcher"},
      {"/opt/games/vornhal.1.1.1", "vornhal.1.1.1"},
      {"/opt/games/vornhal-1.1.1", "vornhal-1.1.1"},
      {"/opt/games/vornhal-1.1.1.AppImage", "vornhal-1.1.1"},
      {"/opt/games/Vornhal.EXE", "Vornhal"},
      {"/opt/games/start.sh", "start"},
      {"/opt/games/vornhal.run", "vornhal"},
      {"/opt/games/vornhal.x86_64", "vornhal"},
      {"/opt/games/vornhal.tar", "vornhal.tar"},
      {"/opt/games/.bin", ".bin"},
      {"/opt/games.d/vornhal", "vornhal"},
      {"/opt/games/.vornhal", ".vornhal"},
      {"/opt/games/vornhal.", "vornhal."},
      {"/opt/\xE6\xB8\xB8\xE6\x88\x8F/\xE5\x90\xAF\xE5\x8A\xA8.bin", "\xE5\x90\xAF\xE5\x8A\xA8"},
      {"/opt/my games/Vornhal Launcher", "Vornhal Launcher"},
  };
  for (const Case& c : cases) {
    FakeShellLinks links = Folders(c.program);
    CreateDesktopShortcut(links, 1, kIcon);
    // The middle field is the description, which holds the folder used by the first of three
    // attempts. Comparing the whole map also proves that no second link was made.
    const FakeShellLinks::Link expected{c.program, kDesktop, kIcon};
    EXPECT_EQ(links.Links(),
              (std::map<std::string, FakeShellLinks::Link>{{DesktopLink(c.name), expected}}))
        << c.program;
  }
}

TEST(CreateDesktopShortcut, Channel116NamesItVornhalWhateverTheProgramIsCalled) {
  // 115 and 117 stand next to the special channel to show that they still take the program's name.
  for (const int channel : {116, 115, 117}) {
    FakeShellLinks links = Folders("/opt/games/launcher.bin");
    CreateDesktopShortcut(links, channel, kIcon);
    ASSERT_EQ(links.Links().size(), 1u);
    EXPECT_EQ(links.Links().begin()->first, DesktopLink(channel == 116 ? "Vornhal" : "launcher"));
  }
}

TEST(CreateDesktopShortcut, WritesOnceAndAsksAboutTheSameDesktopFileThreeTimes) {
  FakeShellLinks links = Folders("/opt/vornhal/vornhal");
  CreateDesktopShortcut(links, 135, kIcon);
  const std::string link = DesktopLink("vornhal");
  // Three folders lead to three attempts, all aimed at the same desktop path: the first finds no
  // file and saves, the other two find it and stop. Equal counts with and without the path prove
  // that no other path was asked about or written.
  EXPECT_EQ(CountCalls(links, "FileExists " + link), 3);
  EXPECT_EQ(CountCalls(links, "FileExists "), 3);
  EXPECT_EQ(CountCalls(links, "SaveLink " + link), 1);
  EXPECT_EQ(CountCalls(links, "SaveLink "), 1);
  // The three folders are asked for, in order, before any link is made.
  const std::vector<std::string> first(links.Calls().begin(), links.Calls().begin() + 4);
  EXPECT_EQ(first,
            (std::vector<std::string>{"ModuleFileName", "SpecialFolderPath DesktopDirectory",
                                      "SpecialFolderPath Programs", "SpecialFolderPath Startup"}));
}

TEST(CreateDesktopShortcut, AFailedFirstWriteLeavesTheNextCallsFolderAsDescription) {
  struct Case {
    int failing_saves;
    std::string description;
  };
  // A failed save leaves no file, so the next attempt finds the path free and saves with its own
  // folder as description. After one failure the link carries the Programs folder, after two the
  // Startup folder.
  for (const Case& c : std::vector<Case>{{0, kDesktop}, {1, kPrograms}, {2, kStartup}}) {
    FakeShellLinks links = Folders("/opt/vornhal/vornhal");
    links.FailSaves(c.failing_saves);
    CreateDesktopShortcut(links, 1, kIcon);
    ASSERT_EQ(links.Links().size(), 1u) << c.failing_saves;
    EXPECT_EQ(links.Links().begin()->first, DesktopLink("vornhal"));
    EXPECT_EQ(links.Links().begin()->second.description, c.description);
  }
  FakeShellLinks links = Folders("/opt/vornhal/vornhal");
  links.FailSaves(3);
  CreateDesktopShortcut(links, 1, kIcon);
  EXPECT_TRUE(links.Links().empty());
}

TEST(CreateDesktopShortcut, WritesNothingInTheseCases) {
  struct Case {
    const char* what;
    std::string program;
    bool desktop_known;
    std::string existing;
  };
  const std::vector<Case> cases = {
      {"program on the desktop", std::string(kDesktop) + "/vornhal", true, ""},
      {"a file of the link's name exists", "/opt/vornhal/vornhal", true, DesktopLink("vornhal")},
      {"no desktop folder", "/opt/vornhal/vornhal", false, ""},
      {"program path unknown", "", true, ""},
  };
  for (const Case& c : cases) {
    FakeShellLinks links = Folders(c.program);
    if (!c.desktop_known) {
      links.SetFolder(SpecialFolder::DesktopDirectory, "");
      links.SetFolder(SpecialFolder::Desktop, "");
    }
    if (!c.existing.empty()) links.AddExistingFile(c.existing);
    CreateDesktopShortcut(links, 1, kIcon);
    EXPECT_TRUE(links.Links().empty()) << c.what;
    // Counting the calls also catches a save that was tried and failed, which the empty link map
    // alone would not show.
    EXPECT_EQ(CountCalls(links, "SaveLink "), 0) << c.what;
  }
}

TEST(CreateDesktopShortcut, ComparesTheProgramsFolderWithTheDesktopLetterCaseAndAll) {
  // A different letter case, a folder inside the desktop and its parent each still get a link, so
  // neither a prefix test nor a case-blind comparison would pass here.
  for (const std::string folder :
       {"/home/player/desktop", "/home/player/Desktop/games", "/home/player"}) {
    FakeShellLinks links = Folders(folder + "/vornhal");
    CreateDesktopShortcut(links, 1, kIcon);
    EXPECT_EQ(links.Links().size(), 1u) << folder;
  }
}

TEST(CreateDesktopShortcut, CutsTheNameAt200BytesBeforeDroppingTheExtension) {
  struct Case {
    const char* what;
    std::string file_name;
    std::string name;
  };
  const std::string chinese = "\xE6\xB8\xB8";  // three bytes
  std::string sixty_seven;
  for (int i = 0; i < 67; ++i) sixty_seven += chinese;  // 201 bytes
  // 198 letters and .bin make 202 bytes; a bare cut at 200 would leave .b, but the expected name
  // is the letters alone. In a.b plus 250 letters the dot starts no program extension, so 3 + 197
  // bytes stay. The 67 characters take 201 bytes and a cut at 200 would split the last, so 66 of
  // them, 198 bytes, are kept.
  const std::vector<Case> cases = {
      {"long name", std::string(250, 'a'), std::string(200, 'a')},
      {"extension beyond the cut", std::string(198, 'a') + ".bin", std::string(198, 'a')},
      {"extension cut off", std::string(199, 'a') + ".bin", std::string(199, 'a')},
      {"dot inside the kept part", "a.b" + std::string(250, 'c'), "a.b" + std::string(197, 'c')},
      {"never half a character", sixty_seven, sixty_seven.substr(0, 66 * 3)},
  };
  for (const Case& c : cases) {
    FakeShellLinks links = Folders("/o/" + c.file_name);
    // A two-byte folder keeps the longest link path at 2 + 1 + 200 + 8 = 211 bytes, so that these
    // cases meet the limit on the name and not the one on the path.
    links.SetFolder(SpecialFolder::DesktopDirectory, "/d");
    links.SetFolder(SpecialFolder::Desktop, "/d");
    CreateDesktopShortcut(links, 1, kIcon);
    ASSERT_EQ(links.Links().size(), 1u) << c.what;
    EXPECT_EQ(links.Links().begin()->first, "/d/" + c.name + ".desktop") << c.what;
  }
}

TEST(CreateDesktopShortcut, ALinkPathThatDoesNotFitIsNotWritten) {
  const std::string name = "vornhal";
  // The part of the path after the folder: slash, name and extension, 1 + 7 + 8 = 16 bytes. The
  // folder fills the rest, one byte of it being its own leading slash, so each link path gets
  // exactly the wanted length.
  const std::size_t fixed = 1 + name.size() + std::string(".desktop").size();
  for (const std::size_t length :
       {kMaxLinkPathBytes - 1, kMaxLinkPathBytes, kMaxLinkPathBytes + 1, kMaxLinkPathBytes + 40}) {
    const std::string desktop = "/" + std::string(length - fixed - 1, 'd');
    FakeShellLinks links = Folders("/opt/" + name);
    links.SetFolder(SpecialFolder::DesktopDirectory, desktop);
    links.SetFolder(SpecialFolder::Desktop, desktop);
    CreateDesktopShortcut(links, 1, kIcon);
    const std::string link = desktop + "/" + name + ".desktop";
    ASSERT_EQ(link.size(), length);
    // A path of exactly the limit still fits. Above it nothing at all is written, not even under a
    // shortened path.
    EXPECT_EQ(links.Links().contains(link), length <= kMaxLinkPathBytes) << length;
    EXPECT_EQ(links.Links().size(), length <= kMaxLinkPathBytes ? 1u : 0u) << length;
  }
}

TEST(CreateShellLink, AlwaysWritesIntoTheDesktopAndReportsOnlyAnUnknownDesktop) {
  FakeShellLinks links = Folders("/opt/vornhal/vornhal");
  // The folder argument ends up only in the description: Startup is passed, yet the link lands on
  // the desktop.
  EXPECT_TRUE(CreateShellLink(links, "/opt/vornhal/vornhal", kStartup, "vornhal", kIcon));
  const FakeShellLinks::Link expected{"/opt/vornhal/vornhal", kStartup, kIcon};
  EXPECT_EQ(links.Links(),
            (std::map<std::string, FakeShellLinks::Link>{{DesktopLink("vornhal"), expected}}));
  // Present now: asked again, it writes nothing and still succeeds.
  EXPECT_TRUE(CreateShellLink(links, "/opt/other", kPrograms, "vornhal", kIcon));
  EXPECT_EQ(links.Links().at(DesktopLink("vornhal")), expected);

  FakeShellLinks no_desktop = Folders("/opt/vornhal/vornhal");
  // Only the DesktopDirectory lookup is cleared while Desktop still answers, so the failure shows
  // which of the two decides.
  no_desktop.SetFolder(SpecialFolder::DesktopDirectory, "");
  EXPECT_FALSE(CreateShellLink(no_desktop, "/opt/vornhal/vornhal", kDesktop, "vornhal", kIcon));
  EXPECT_TRUE(no_desktop.Links().empty());
}

TEST(CreateShellLink, AnEmptyNameGivesAFileCalledDotDesktop) {
  FakeShellLinks links = Folders("/opt/a");
  // An empty name is not refused; the path is then just folder, slash and extension.
  EXPECT_TRUE(CreateShellLink(links, "/opt/a", kDesktop, "", kIcon));
  EXPECT_TRUE(links.Links().contains(std::string(kDesktop) + "/.desktop"));
}

}  // namespace
