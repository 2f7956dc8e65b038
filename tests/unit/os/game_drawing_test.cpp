// How the game window's page is drawn, from what the GL probe found and the player's switches;
// and the probe itself over DRM node folders made in a temporary folder.
#include "os/game_drawing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

#include "os/linux/gl_probe.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// Without a render node the answer is software whatever the renderer says. With one, the renderer
// name decides, and an empty name means that nothing overrides the GPU.
TEST(GameDrawingTest, SoftwareGlFromTheProbe) {
  const struct {
    GlStackProbe probe;
    bool software;
  } cases[] = {
      {{false, ""}, true},         // no render node: Mesa draws with llvmpipe
      {{true, ""}, false},         // a GPU
      {{true, "llvmpipe"}, true},  // a GPU, Mesa told to draw in software
      {{true, "softpipe"}, true},  {{true, "swrast"}, true},
      {{true, "zink"}, false},  // a GL driver on a GPU
      {{false, "llvmpipe"}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoftwareGl(c.probe), c.software)
        << "render node " << c.probe.render_node << " renderer '" << c.probe.renderer << "'";
  }
  // These are full GL renderer strings. Both contain "LLVM", so matching on that word would take
  // the Radeon driver for a software one.
  EXPECT_TRUE(SoftwareRenderer("llvmpipe (LLVM 19.1.7, 256 bits)"));
  EXPECT_FALSE(SoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 19.1.7)"));
}

// The rows fix an order of precedence: a compositing switch set by the player wins over
// --safe-graphics, which wins over what the probe found. The row with all of software, safe and
// disable="0" therefore gives PlayersChoice.
TEST(GameDrawingTest, PlayersSwitchesThenSafeGraphicsThenTheStack) {
  // Unset differs from set but empty: "" still counts as the player's switch and leads to
  // PlayersChoice.
  const std::optional<std::string> unset;
  const struct {
    bool software_gl;
    bool safe_graphics;
    std::optional<std::string> disable_compositing;
    std::optional<std::string> force_compositing;
    GameDrawing drawing;
    bool hardware;
    bool compositing_off;  // the choice turns the engine's compositing off itself
  } cases[] = {
      {false, false, unset, unset, GameDrawing::Accelerated, true, false},
      {true, false, unset, unset, GameDrawing::ByProcessor, false, true},
      // --safe-graphics turns compositing off through the graphics stack's settings.
      {false, true, unset, unset, GameDrawing::SafeGraphics, false, false},
      {true, true, unset, unset, GameDrawing::SafeGraphics, false, false},
      // The player's compositing switch, any value, is the engine's to follow.
      {true, false, "0", unset, GameDrawing::PlayersChoice, true, false},
      {true, false, "1", unset, GameDrawing::PlayersChoice, true, false},
      {true, false, "", unset, GameDrawing::PlayersChoice, true, false},
      {true, false, unset, "1", GameDrawing::PlayersChoice, true, false},
      {false, false, unset, "1", GameDrawing::PlayersChoice, true, false},
      {true, true, "0", unset, GameDrawing::PlayersChoice, true, false},
      {false, true, unset, "1", GameDrawing::PlayersChoice, true, false},
  };
  for (const auto& c : cases) {
    GameDrawingInput input;
    input.software_gl = c.software_gl;
    input.safe_graphics = c.safe_graphics;
    input.disable_compositing_mode = c.disable_compositing;
    input.force_compositing_mode = c.force_compositing;
    const GameDrawing drawing = ChooseGameDrawing(input);
    SCOPED_TRACE(testing::Message() << "software " << c.software_gl << " safe " << c.safe_graphics
                                    << " disable=" << c.disable_compositing.value_or("(unset)")
                                    << " force=" << c.force_compositing.value_or("(unset)"));
    EXPECT_EQ(drawing, c.drawing);
    EXPECT_EQ(GameHardwareAcceleration(drawing), c.hardware);
    // Only ByProcessor yields a setting. For the other choices nullopt is required, so that the
    // program does not write over a switch the player set or one handled elsewhere.
    const std::optional<EnvironmentSetting> setting = DrawingSetting(drawing);
    if (c.compositing_off) {
      EXPECT_EQ(setting, (EnvironmentSetting{kDisableCompositingMode, "1"}));
    } else {
      EXPECT_EQ(setting, std::nullopt);
    }
  }
}

class GlProbeTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "vornhal-dri-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Nodes("gpu", {"card0", "renderD128"});
    Nodes("display_only", {"card0"});  // a display controller without a GPU render node
    fs::create_directories(root_ / "empty");
    for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"}) {
      // The value is copied before unsetenv, which may invalidate the pointer from getenv.
      // Settings in the tester's own environment would otherwise steer the probe.
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  void TearDown() override {
    fs::remove_all(root_);
    // Both names are cleared first and then only the saved ones put back, so a variable that was
    // absent before the test is absent again.
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    unsetenv("GALLIUM_DRIVER");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  void Nodes(const std::string& machine, std::initializer_list<const char*> nodes) {
    fs::create_directories(root_ / machine);
    // The nodes are ordinary one-byte files, so the cases rest on their names: renderD128 counts
    // as a render node, card0 does not.
    for (const char* node : nodes) std::ofstream(root_ / machine / node).put('\0');
  }
  fs::path root_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// "1" and "true" switch software drawing on, "0" and "false" leave it off. Once on, GALLIUM_DRIVER
// names the renderer, with llvmpipe when it is unset; while off, its value is ignored. The folder
// "missing" is not created in SetUp and must read like an empty one.
TEST_F(GlProbeTest, RenderNodesAndMesasSoftwareSwitch) {
  const struct {
    const char* machine;
    const char* always_software;  // nullptr: unset
    const char* gallium_driver;
    GlStackProbe probe;
  } cases[] = {
      {"gpu", nullptr, nullptr, {true, ""}},     {"display_only", nullptr, nullptr, {false, ""}},
      {"empty", nullptr, nullptr, {false, ""}},  {"missing", nullptr, nullptr, {false, ""}},
      {"gpu", "1", nullptr, {true, "llvmpipe"}}, {"gpu", "true", "softpipe", {true, "softpipe"}},
      {"gpu", "0", nullptr, {true, ""}},         {"gpu", "false", "llvmpipe", {true, ""}},
      {"gpu", nullptr, "llvmpipe", {true, ""}},  // GALLIUM_DRIVER alone picks no software
  };
  for (const auto& c : cases) {
    // Every row sets or clears both variables, so none inherits from the row before: the
    // "softpipe" row is followed by one that needs GALLIUM_DRIVER unset.
    for (const auto& [name, value] : {std::pair{"LIBGL_ALWAYS_SOFTWARE", c.always_software},
                                      std::pair{"GALLIUM_DRIVER", c.gallium_driver}}) {
      if (value != nullptr) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    const GlStackProbe probe = ProbeGlStack(root_ / c.machine);
    EXPECT_EQ(probe.render_node, c.probe.render_node) << c.machine;
    EXPECT_EQ(probe.renderer, c.probe.renderer)
        << c.machine << " LIBGL_ALWAYS_SOFTWARE=" << (c.always_software ? c.always_software : "")
        << " GALLIUM_DRIVER=" << (c.gallium_driver ? c.gallium_driver : "");
  }
}

}  // namespace
}  // namespace os
