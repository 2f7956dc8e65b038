// The desktop link writer: random link names, program paths, comments and icons are escaped
// into a desktop entry and written into a temporary folder, then read back with GLib's own
// key-file reader.
//
// Checked on every input: a link is written only at the path asked for and never over an
// existing file; what a reader gets back is what was written: the comment and icon texts
// exactly, and Exec unquoted (field codes, then the argument's quoting) the program path.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "os/linux/desktop_entry.h"
#include "os/linux/linux_shell_links.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/unit/fixtures/desktop_entry_reader.h"

namespace {

using fuzz_checks::Require;

// A temporary folder for the whole run, removed at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/vornhal-fuzz-link-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    const std::string path = made;
    std::atexit([] { rmdir(Folder().c_str()); });
    return path;
  }();
  return folder;
}

// A text the format can carry: UTF-8 without control characters other than tab, line feed and
// carriage return (which are written as escapes). The format has no way to write the others;
// readers drop them at the ends of a value.
bool Readable(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) return false;
  }
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

// The writer traces every refused link to the log domain; millions of them would only slow
// the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The local file system alone: no desktop services over D-Bus for the trusted mark.
  setenv("GIO_USE_VFS", "local", 1);
  g_log_set_handler("vornhal", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), Quiet, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string name = input.ConsumeRandomLengthString(100);
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  const bool occupied = input.ConsumeIntegralInRange<int>(0, 9) == 0;
  const std::string program = input.ConsumeRandomLengthString(200);
  const std::string comment = input.ConsumeRandomLengthString(200);
  const std::string icon = input.ConsumeRemainingBytesAsString();

  // The escaping alone, on any text.
  os::EscapeDesktopEntryValue(comment);
  os::QuoteExecArgument(program);

  const std::string path = Folder() + "/" + name + ".desktop";
  if (occupied) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) close(fd);
  }
  os::LinuxShellLinks links;
  const bool saved = links.SaveLink(path, program, comment, icon);
  if (occupied) {
    Require(!saved, "an existing file is never written over");
    struct stat info {};
    Require(stat(path.c_str(), &info) == 0 && info.st_size == 0,
            "the existing file stays as it was");
    unlink(path.c_str());
    return 0;
  }
  if (!saved) {
    Require(!links.FileExists(path), "a link not written leaves no file");
    return 0;
  }
  struct stat info {};
  Require(stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0755,
          "the link is executable");

  const auto type = testing_support::DesktopEntryValue(path, "Type");
  Require(type || !Readable(name) || !Readable(comment) || !Readable(icon) || !Readable(program),
          "an entry of readable texts parses");
  if (type) {
    Require(*type == "Application", "Type=Application");
    const auto read = [&](const char* key) {
      return testing_support::DesktopEntryValue(path, key).value_or("");
    };
    if (Readable(comment)) Require(read("Comment") == comment, "Comment read back");
    if (Readable(icon)) Require(read("Icon") == icon, "Icon read back");
    if (Readable(program) && !program.empty()) {
      const auto argv = testing_support::ExecArguments(read("Exec"));
      Require(argv && argv->size() == 1 && argv->front() == program, "Exec starts the program");
    }
  }
  unlink(path.c_str());
  return 0;
}
