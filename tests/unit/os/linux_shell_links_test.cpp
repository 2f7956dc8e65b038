// The desktop side of the shortcut on a real file system: the XDG folders, the link file's
// safety rules, its mode and an Exec line that starts exactly the program it names.
#include "os/linux/linux_shell_links.h"

// GLib's desktop-entry reader; its header sits outside the include path of the gio package.
#include <gio-unix-2.0/gio/gdesktopappinfo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "glib/owned.h"
#include "os/linux/desktop_entry.h"
#include "tests/unit/fixtures/desktop_entry_reader.h"
#include "tests/unit/fixtures/log_capture.h"
#include "tests/unit/os/temp_home.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", the same as an empty one, so compare the result with
// text that is not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own desktop folder, named in the XDG user-dirs file; GLib rereads it.
class LinuxShellLinksTest : public testing::Test {
 protected:
  // The folder is named after the running test, so tests do not share files. The desktop folder is
  // created before it is announced, since a missing one is reported as "". The space in its name
  // puts an awkward path under every test.
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(test_support::TempHome()) / "cases" / info->name();
    fs::create_directories(root_);
    desktop_ = root_ / "Desk top";
    fs::create_directories(desktop_);
    UseDesktop(desktop_.string());
  }

  // The umask belongs to the whole process, so a test that changes it must not leave it changed
  // for the next one. The error_code overload keeps a failed clean-up from throwing.
  void TearDown() override {
    umask(old_umask_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static void UseDesktop(const std::string& path) {
    // The file is rewritten on each call, so only the latest path counts. The temporary stream
    // closes at the end of this statement, which puts the text on disk before GLib is told to
    // reread it.
    std::ofstream(fs::path(test_support::TempHome()) / ".config/user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"" << path << "\"\n";
    g_reload_user_special_dirs_cache();
  }

  // The program started by the entry at path, as GLib's desktop-entry reader takes its Exec
  // line apart.
  static std::vector<std::string> ExecArgv(const fs::path& path) {
    const auto exec = testing_support::DesktopEntryValue(path.string(), "Exec");
    // A failure comes back as a marker text, so the caller's comparison fails and prints the
    // reason instead of dereferencing an empty optional.
    if (!exec) return {"<unreadable>"};
    return testing_support::ExecArguments(*exec).value_or(std::vector<std::string>{"<unparsable>"});
  }

  static std::string Key(const fs::path& path, const char* key) {
    return testing_support::DesktopEntryValue(path.string(), key).value_or("<missing>");
  }

  fs::path root_;
  fs::path desktop_;
  // umask sets the new mask and returns the old one, so this initializer both gives each test the
  // known mask 022 and saves what TearDown restores.
  mode_t old_umask_ = umask(022);
};

TEST_F(LinuxShellLinksTest, FoldersAreTheXdgFoldersAndEmptyWhenMissing) {
  LinuxShellLinks links;
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::DesktopDirectory), desktop_.string());
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Desktop), desktop_.string());

  // A trailing slash in the configured path is dropped from the answer.
  UseDesktop(desktop_.string() + "/");
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Desktop), desktop_.string());

  UseDesktop((root_ / "no such desktop").string());
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::DesktopDirectory), "");
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Desktop), "");
  EXPECT_FALSE(fs::exists(root_ / "no such desktop")) << "never creates a folder";

  // A desktop entry that points at the home folder itself counts as having no desktop, although
  // that folder exists.
  UseDesktop(test_support::TempHome());
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::DesktopDirectory), "");
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Desktop), "");

  const fs::path home = test_support::TempHome();
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Programs),
            (home / ".local/share/applications").string());
  const fs::path autostart = home / ".config/autostart";
  std::error_code ignored;
  // This folder lies outside root_, so TearDown does not remove it. It is deleted here to make
  // sure the first Startup answer is for a missing folder.
  fs::remove_all(autostart, ignored);
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Startup), "");
  fs::create_directories(autostart);
  EXPECT_EQ(links.SpecialFolderPath(SpecialFolder::Startup), autostart.string());
}

TEST_F(LinuxShellLinksTest, FileExistsCountsDanglingLinksAndFolders) {
  LinuxShellLinks links;
  std::ofstream(root_ / "file") << "x";
  // A check that follows links would call this name free. FileExists has to look at the link
  // itself, because the name is taken.
  fs::create_symlink(root_ / "nowhere", root_ / "dangling");
  EXPECT_TRUE(links.FileExists((root_ / "file").string()));
  EXPECT_TRUE(links.FileExists((root_ / "dangling").string()));
  EXPECT_TRUE(links.FileExists(root_.string()));
  EXPECT_FALSE(links.FileExists((root_ / "missing").string()));
}

TEST_F(LinuxShellLinksTest, ModuleFileNameIsThisTestProgram) {
  LinuxShellLinks links;
  const std::string path = links.ModuleFileName();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // Compares the files themselves, not the path text, so a build folder reached through a symbolic
  // link still matches.
  EXPECT_TRUE(fs::equivalent(path, "/proc/self/exe"));
  // The test executable's name is fixed here and has to follow if the build target is renamed.
  EXPECT_EQ(fs::path(path).filename(), "unit_os");
}

TEST_F(LinuxShellLinksTest, ProgramPathDropsTheDeletedMarkOrIsEmptyWhenTheFileIsGone) {
  std::ofstream(root_ / "vornhal") << "x";          // replaced while running
  std::ofstream(root_ / "named (deleted)") << "x";  // really named so
  fs::create_directories(root_ / "folder");
  const std::string dir = root_.string() + "/";
  // Linux appends " (deleted)" to the program link once the file is unlinked. The text is tried as
  // it stands first, which keeps "named (deleted)" whole. Otherwise the mark is dropped: "vornhal
  // (deleted)" gives "vornhal", since that file exists again. A folder does not count as a
  // program, so "folder (deleted)" gives "".
  struct Case {
    std::string link_text;
    std::string path;
  } cases[] = {
      {dir + "vornhal", dir + "vornhal"},
      {dir + "vornhal (deleted)", dir + "vornhal"},
      {dir + "gone (deleted)", ""},
      {dir + "gone", ""},
      {dir + "named (deleted)", dir + "named (deleted)"},
      {dir + "folder (deleted)", ""},
      {" (deleted)", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramPathOf(c.link_text), c.path) << c.link_text;
}

TEST_F(LinuxShellLinksTest, SavesAnExecutableEntryWhateverTheUmask) {
  // GLib accepts an entry only when its program exists.
  const fs::path program = root_ / "vornhal";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  // This mask would cut a mode of 0755 asked for at creation down to 0700, so the 0755 expected
  // below shows that the final mode does not depend on it.
  umask(077);
  LinuxShellLinks links;
  const fs::path link = desktop_ / "vornhal.desktop";
  ASSERT_TRUE(links.SaveLink(link.string(), program.string(), desktop_.string(),
                             "/opt/vornhal/assets/program_icon.png"));
  struct stat info {};
  // lstat does not follow links, so the next check proves that a regular file was written at this
  // very name.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_EQ(Key(link, "Type"), "Application");
  EXPECT_EQ(Key(link, "Name"), "vornhal");
  EXPECT_EQ(Key(link, "Comment"), desktop_.string());
  EXPECT_EQ(Key(link, "Icon"), "/opt/vornhal/assets/program_icon.png");
  EXPECT_EQ(Key(link, "Terminal"), "false");
  EXPECT_EQ(ExecArgv(link), std::vector<std::string>{program.string()});
  // GLib itself takes it for a valid application entry.
  const glib::GObjectPtr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(link.c_str()));
  EXPECT_NE(app, nullptr);
}

TEST_F(LinuxShellLinksTest, ValuesWithAwkwardCharactersReadBackExactly) {
  const std::vector<std::string> programs = {
      "/opt/my games/vornhal",
      "/opt/\"quoted\"/vornhal",
      "/opt/it's/vornhal",
      "/opt/$HOME/vornhal",
      "/opt/back\\slash/vornhal",
      "/opt/`id`/vornhal",
      "/opt/100%/%f %u/vornhal",
      "/opt/line\nbreak/\ttab/vornhal",
      "/opt/ lead and trail /vornhal ",
      "/opt/\xE6\xB8\xB8\xE6\x88\x8F/vornhal",
      "/opt/a;b|c&d<e>f*g?h#i(j)k~/vornhal",
  };
  LinuxShellLinks links;
  int n = 0;
  for (const std::string& program : programs) {
    // The link's name starts with a space too, as in " link 0.desktop", so Name must keep it.
    // Key-file readers drop plain leading blanks, which is why the comment passed below begins
    // with one as well.
    const fs::path link = desktop_ / (" link " + std::to_string(n++) + ".desktop");
    ASSERT_TRUE(links.SaveLink(link.string(), program, " " + program, program)) << program;
    EXPECT_EQ(ExecArgv(link), std::vector<std::string>{program});
    EXPECT_EQ(Key(link, "Comment"), " " + program);
    EXPECT_EQ(Key(link, "Icon"), program);
    EXPECT_EQ(Key(link, "Name"), link.stem().string());
  }
}

TEST_F(LinuxShellLinksTest, LaunchingTheEntryStartsTheNamedFile) {
  // A program whose folder and file name hold the characters the Exec rules care about. ('%'
  // is left out: GLib looks for the program before it undoes the "%%" escape, so it refuses an
  // entry whose program path holds '%'; the parse test above covers the escape.)
  const fs::path folder = root_ / "we ird \"q\" 'a' $HOME `x` \\ ;&|\t(*)";
  fs::create_directories(folder);
  const fs::path program = folder / "run me$1.sh";
  const fs::path marker = root_ / "started";
  // The script writes the path it was started by into the marker file, so the test learns which
  // file ran, not just that something did.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$0\" > '" << marker.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);

  LinuxShellLinks links;
  const fs::path link = desktop_ / "run.desktop";
  ASSERT_TRUE(links.SaveLink(link.string(), program.string(), "", ""));
  const glib::GObjectPtr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(link.c_str()));
  ASSERT_NE(app, nullptr);

  GPid pid = 0;
  // The lambda captures nothing so that it converts to GLib's C callback; the pid travels through
  // the data pointer instead.
  const auto remember_pid = [](GDesktopAppInfo*, GPid started, gpointer data) {
    *static_cast<GPid*>(data) = started;
  };
  // G_SPAWN_DO_NOT_REAP_CHILD leaves the child to this test. Without it waitpid below would have
  // no child to wait for, and the marker could be read before the script had written it.
  ASSERT_TRUE(g_desktop_app_info_launch_uris_as_manager(app.get(), nullptr, nullptr,
                                                        G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                                                        remember_pid, &pid, nullptr));
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(marker), program.string());
}

TEST_F(LinuxShellLinksTest, NeverWritesOverOrThroughWhatIsThere) {
  LinuxShellLinks links;
  const fs::path existing = desktop_ / "existing.desktop";
  std::ofstream(existing) << "kept";
  const fs::path dangling = desktop_ / "dangling.desktop";
  const fs::path dangling_target = root_ / "would be created";
  // An ordinary creating open follows such a link and makes its target, so the missing target is
  // as much a part of the check as the false answer.
  fs::create_symlink(dangling_target, dangling);
  const fs::path pointing = desktop_ / "pointing.desktop";
  const fs::path pointed_at = root_ / "victim";
  std::ofstream(pointed_at) << "victim";
  fs::create_symlink(pointed_at, pointing);

  for (const fs::path& path : {existing, dangling, pointing}) {
    EXPECT_FALSE(links.SaveLink(path.string(), "/opt/vornhal/vornhal", "", "")) << path;
  }
  EXPECT_EQ(ReadFile(existing), "kept");
  // symlink_status does not follow links, so anything at all created under that name would be
  // found.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dangling_target)));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadFile(pointed_at), "victim");
  EXPECT_TRUE(fs::is_symlink(pointing));
}

TEST_F(LinuxShellLinksTest, AnUnwritableFolderGetsNothingAndTheReasonIsTraced) {
  LinuxShellLinks links;
  // Nobody, root included, creates files in /proc; a missing folder is the other case.
  for (const std::string& path : {std::string("/proc/self/vornhal.desktop"),
                                  (root_ / "missing" / "vornhal.desktop").string()}) {
    // A new capture for each path, so the warning for the first one cannot satisfy the check for
    // the second.
    testing_support::LogCapture log;
    EXPECT_FALSE(links.SaveLink(path, "/opt/vornhal/vornhal", "", "")) << path;
    EXPECT_FALSE(links.FileExists(path)) << path;
    EXPECT_TRUE(log.Has(G_LOG_LEVEL_WARNING, {"desktop link", path})) << path;
  }
}

TEST(DesktopEntryText, NamesTheApplicationAndLeavesOutEmptyKeys) {
  const std::string text = DesktopEntryText("vornhal", "/opt/vornhal", "", "");
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
  // Each line is searched with a line end on both sides, so it must match as a whole line and not
  // as part of a longer value.
  for (const char* line : {"\nType=Application\n", "\nName=vornhal\n", "\nExec=\"/opt/vornhal\"\n",
                           "\nTerminal=false\n", "\nStartupWMClass=org.vornhal.Launcher\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  }
  EXPECT_EQ(text.find("Comment="), std::string::npos) << text;
  EXPECT_EQ(text.find("Icon="), std::string::npos) << text;
}

// The Exec line written for a program path, character by character: inside the quotes '"',
// '`', '$' and '\' get a backslash and '%' is doubled; the key file's own escaping then doubles
// every backslash. (GLib's reader takes '$' inside quotes literally either way, so only the
// written text shows whether '$' is escaped as the desktop-entry rules ask.)
TEST(DesktopEntryText, ExecLineEscapesEachReservedCharacter) {
  // Traced for "/opt/b\s": the quoting rule turns the one backslash into two and the key file's
  // escaping into four. For '$' the first step adds one backslash and the second makes it two. '%'
  // becomes "%%" and gains none. Tab and line break are touched by the key file's step only, so
  // they end up as \t and \n with a single backslash.
  struct Case {
    const char* program;
    const char* exec_line;
  } cases[] = {
      {"/opt/vornhal", "Exec=\"/opt/vornhal\""},         {"/opt/a$b", "Exec=\"/opt/a\\\\$b\""},
      {"/opt/q\"x", "Exec=\"/opt/q\\\\\"x\""},           {"/opt/`x`", "Exec=\"/opt/\\\\`x\\\\`\""},
      {"/opt/b\\s", "Exec=\"/opt/b\\\\\\\\s\""},         {"/opt/100%", "Exec=\"/opt/100%%\""},
      {"/opt/t\tn\n", "Exec=\"/opt/t\\tn\\n\""},         {" /opt/sp ", "Exec=\" /opt/sp \""},
      {"/opt/semi;&|'()*", "Exec=\"/opt/semi;&|'()*\""},
  };
  for (const Case& c : cases) {
    const std::string text = DesktopEntryText("vornhal", c.program, "", "");
    // The line ends around the expected text pin the whole Exec line, so anything added after the
    // closing quote would fail.
    EXPECT_NE(text.find(std::string("\n") + c.exec_line + "\n"), std::string::npos)
        << c.program << " gave " << text;
  }
}

}  // namespace
}  // namespace os
