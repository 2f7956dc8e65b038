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

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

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

std::string KeyValue(GKeyFile* file, const char* key) {
  gchar* value = g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
  std::string text = value != nullptr ? value : "";
  g_free(value);
  return text;
}

// Exec's program as a desktop reads it: "%%" is a literal '%', then the quoting of one argument.
std::string ExecProgram(const std::string& exec) {
  std::string expanded;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    expanded += exec[i];
    if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
  }
  gchar** argv = nullptr;
  std::string program;
  if (g_shell_parse_argv(expanded.c_str(), nullptr, &argv, nullptr)) {
    if (argv[0] != nullptr && argv[1] == nullptr) program = argv[0];
    g_strfreev(argv);
  }
  return program;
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

  GKeyFile* file = g_key_file_new();
  const bool parsed = g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr);
  Require(parsed || !Readable(name) || !Readable(comment) || !Readable(icon) || !Readable(program),
          "an entry of readable texts parses");
  if (parsed) {
    Require(KeyValue(file, "Type") == "Application", "Type=Application");
    if (Readable(comment)) Require(KeyValue(file, "Comment") == comment, "Comment read back");
    if (Readable(icon)) Require(KeyValue(file, "Icon") == icon, "Icon read back");
    if (Readable(program) && !program.empty()) {
      Require(ExecProgram(KeyValue(file, "Exec")) == program, "Exec starts the program");
    }
  }
  g_key_file_free(file);
  unlink(path.c_str());
  return 0;
}
