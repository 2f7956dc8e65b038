// The renderer switches chosen for a graphics stack, over module folders made in a temporary
// folder: one like a Mesa machine's, two with NVIDIA's driver, and none at all (a container
// without /sys/module).
#include "os/graphics_stack.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace os {

// Checks ChooseGraphicsSettings against module folders built on disk, so the result does not
// depend on the driver of the machine running it. SetUp makes the machines under one temporary
// root; each table row names a machine, the player's two variables and the safe-graphics wish, and
// the loop turns it into one GraphicsStackInput and compares the whole choice. GoogleTest finds
// PrintTo through the namespace of its argument, so it has to stay in os, outside the unnamed
// namespace, for a failed comparison to print readably.
void PrintTo(const GraphicsStackChoice& choice, std::ostream* out) {
  *out << (choice.nvidia_driver ? "NVIDIA's driver;" : "no NVIDIA driver;");
  for (const EnvironmentSetting& setting : choice.settings) {
    *out << " " << setting.name << "=" << setting.value;
  }
}

namespace {

namespace fs = std::filesystem;

class GraphicsStackTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string, which
    // afterwards holds the real folder.
    std::string pattern = (fs::temp_directory_path() / "vornhal-modules-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // nouveau and nvproxy are near misses here: neither may count as NVIDIA's driver. The
    // nvidia_drm machine below has no nvidia folder, so nvidia_drm alone has to be enough.
    Modules("mesa", {"drm", "i915", "amdgpu", "nouveau", "nvproxy"});
    Modules("nvidia", {"drm", "nvidia", "nvidia_modeset", "nvidia_uvm"});
    Modules("nvidia_drm", {"drm", "nvidia_drm"});
  }
  void TearDown() override { fs::remove_all(root_); }

  void Modules(const std::string& machine, std::initializer_list<const char*> modules) {
    for (const char* module : modules) fs::create_directories(root_ / machine / module);
  }

  fs::path root_;
};

TEST_F(GraphicsStackTest, DmabufOffOnNvidiaCompositingOffOnRequestPlayerValuesKept) {
  const std::optional<std::string> unset;
  const EnvironmentSetting dmabuf_off{kDisableDmabufRenderer, "1"};
  const EnvironmentSetting compositing_off{kDisableCompositingMode, "1"};
  struct Case {
    const char* machine;
    std::optional<std::string> dmabuf;
    std::optional<std::string> compositing;
    bool safe_graphics;
    bool nvidia;
    std::vector<EnvironmentSetting> settings;
  };
  // Safe graphics asks for both switches, NVIDIA's driver for the first alone, and a switch the
  // player has set is left out. So mesa with dmabuf "0" and safe graphics expects only
  // compositing_off.
  const std::vector<Case> cases = {
      {"mesa", unset, unset, false, false, {}},
      {"mesa", "0", unset, false, false, {}},
      {"mesa", "1", unset, false, false, {}},
      {"mesa", unset, unset, true, false, {dmabuf_off, compositing_off}},
      {"mesa", "0", unset, true, false, {compositing_off}},
      {"mesa", "1", unset, true, false, {compositing_off}},
      {"nvidia", unset, unset, false, true, {dmabuf_off}},
      {"nvidia", "0", unset, false, true, {}},
      {"nvidia", "1", unset, false, true, {}},
      {"nvidia", unset, unset, true, true, {dmabuf_off, compositing_off}},
      {"nvidia", "0", unset, true, true, {compositing_off}},
      {"nvidia", "1", unset, true, true, {compositing_off}},
      {"nvidia_drm", unset, unset, false, true, {dmabuf_off}},
      {"nvidia_drm", "0", unset, false, true, {}},
      {"nvidia_drm", "1", unset, false, true, {}},
      {"nvidia_drm", unset, unset, true, true, {dmabuf_off, compositing_off}},
      {"nvidia_drm", "0", unset, true, true, {compositing_off}},
      {"nvidia_drm", "1", unset, true, true, {compositing_off}},
      // No modules folder: nothing known, nothing set.
      {"none", unset, unset, false, false, {}},
      // Set is set, whatever the value: the engine reads an empty value as on.
      {"nvidia", "", unset, false, true, {}},
      // The player's compositing switch is kept too, and never stands for the other one.
      {"mesa", unset, "0", true, false, {dmabuf_off}},
      {"nvidia", unset, "1", false, true, {dmabuf_off}},
  };
  for (const Case& c : cases) {
    GraphicsStackInput input;
    // SetUp makes no folder called none, so that row gets a path that does not exist.
    input.modules_folder = root_ / c.machine;
    input.dmabuf_renderer = c.dmabuf;
    input.compositing_mode = c.compositing;
    input.safe_graphics = c.safe_graphics;
    const GraphicsStackChoice choice = ChooseGraphicsSettings(input);
    EXPECT_EQ(choice, (GraphicsStackChoice{c.nvidia, c.settings}))
        << c.machine << " dmabuf=" << c.dmabuf.value_or("(unset)")
        << " compositing=" << c.compositing.value_or("(unset)") << " safe=" << c.safe_graphics;
  }
}

}  // namespace
}  // namespace os
