#include "tests/display/browser_webkit/helper_lifetime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/webkit/web_context.h"
#include "browser/webkit/webkit_browser_factory.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "tests/display/browser_webkit/gui_support.h"
#include "tests/display/browser_webkit/test_host.h"

namespace browser_test {

namespace {

struct ProcessInfo {
  int parent = 0;
  char state = '?';
  std::string name;
};

// Reads /proc/<pid>/stat; false when the process is gone.
bool ReadProcess(int pid, ProcessInfo& info) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto open = line.find('(');
  const auto close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  info.name = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 2));
  rest >> info.state >> info.parent;
  return true;
}

std::vector<int> ChildrenOf(int parent) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    ProcessInfo info;
    if (ReadProcess(std::stoi(name), info) && info.parent == parent) {
      children.push_back(std::stoi(name));
    }
  }
  return children;
}

bool Alive(int pid) {
  ProcessInfo info;
  return ReadProcess(pid, info) && info.state != 'Z';
}

}  // namespace

int RunLifetimeChild(const char* way_out) {
  TempFolder folder;
  TestHost host;
  fw::Application app(host);
  fw::Form form(app, "Form1");
  form.SetBounds(0, 0, 400, 300);
  form.Show();
  browser::WebKitBrowserFactory factory(std::make_shared<browser::WebContext>(
      (folder.Path() / "data").string(), (folder.Path() / "cache").string()));
  auto browser = factory.Create(form, "WebBrowser1");
  bool complete = false;
  browser->OnDocumentComplete = [&](browser::EmbeddedBrowser&, const std::string&) {
    complete = true;
  };
  browser->Navigate("about:blank");
  if (!RunUntil([&] { return complete; })) return 2;
  for (int pid : ChildrenOf(getpid())) {
    ProcessInfo info;
    if (ReadProcess(pid, info)) std::cout << pid << " " << info.name << "\n";
  }
  std::cout.flush();
  if (std::string(way_out) == kExitAtOnce) std::exit(0);
  browser.reset();
  host.ProcessPending();
  return 0;
}

class HelperLifetimeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HelperLifetimeTest, NoEngineProcessOutlivesTheProgram) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(kLifetimeChildFlag),
                          const_cast<char*>(GetParam()), nullptr};
  gchar* out = nullptr;
  gint status = 0;
  ASSERT_TRUE(g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out,
                           nullptr, &status, nullptr));
  const std::string listing = out ? out : "";
  g_free(out);
  ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << listing;

  std::vector<int> helpers;
  bool web_process = false;
  std::istringstream lines(listing);
  int pid = 0;
  std::string name;
  while (lines >> pid >> name) {
    helpers.push_back(pid);
    if (name.starts_with("WebKitWebProces")) web_process = true;  // comm is cut at 15 chars
  }
  ASSERT_TRUE(web_process) << "the child listed no web process:\n" << listing;

  for (int helper : helpers) {
    EXPECT_TRUE(RunUntil([&] { return !Alive(helper); })) << "still running: " << helper;
  }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, HelperLifetimeTest,
                         ::testing::Values(kDestroyThenReturn, kExitAtOnce));

}  // namespace browser_test
