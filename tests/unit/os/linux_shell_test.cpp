// Opening addresses with the desktop's default handler: the handler gets the address as one
// argument, exactly as given, and a missing handler is a false whose reason goes to the
// program's log domain only.
#include "os/linux/linux_shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "tests/unit/fixtures/log_capture.h"
#include "tests/unit/os/temp_home.h"

namespace os {
namespace {

// Blocks until the handler has written its argument and closed the FIFO.
std::string ReadHandlerArgument() {
  const int fd = open(test_support::HandlerFifo().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<no fifo>";
  std::string text;
  std::array<char, 4096> chunk;
  ssize_t got = 0;
  while ((got = read(fd, chunk.data(), chunk.size())) > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

TEST(LinuxShell, HandsTheAddressToTheSchemesHandlerAsOneUnchangedArgument) {
  const std::string scheme = test_support::kTestScheme;
  // Shell syntax in the address must reach the handler as plain text.
  const std::string pwned = test_support::TempHome() + "/pwned";
  const std::string addresses[] = {
      scheme + "://contact/?uin=800012345",
      scheme + "://x/?a=$(touch " + pwned + ")&b=`touch " + pwned + "`;c='q'|d\"e\"",
  };
  LinuxShell shell;
  for (const std::string& address : addresses) {
    unlink(test_support::HandlerFifo().c_str());
    ASSERT_EQ(mkfifo(test_support::HandlerFifo().c_str(), 0600), 0);
    ASSERT_TRUE(shell.OpenDefault(address)) << address;
    EXPECT_EQ(ReadHandlerArgument(), address);
  }
  struct stat info {};
  EXPECT_NE(lstat(pwned.c_str(), &info), 0);
}

TEST(LinuxShell, AnAddressNoHandlerTakesGivesFalseAndTracesWhyInTheLogDomain) {
  LinuxShell shell;
  for (const std::string address :
       {"vornhal-no-handler://x/", "", "not an address", "file:///no/such/file.vornhal"}) {
    testing_support::LogCapture log;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool opened = shell.OpenDefault(address);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened) << address;
    EXPECT_EQ(out + err, "") << address;
    EXPECT_TRUE(log.Has(G_LOG_LEVEL_WARNING, {"opening", address, "failed"})) << address;
  }
}

TEST(LinuxShell, NamesTheProgramTheDesktopWouldOpenAnAddressWith) {
  LinuxShell shell;
  const std::string scheme = test_support::kTestScheme;
  EXPECT_EQ(shell.DefaultProgramName(scheme + "://contact/?uin=1"), "Test handler");
  for (const std::string address : {"vornhal-no-handler://x/", "", "not an address"}) {
    EXPECT_EQ(shell.DefaultProgramName(address), "") << address;
  }
}

}  // namespace
}  // namespace os
