#pragma once
// Draws headless into a window of the test's size, with an asset root of its own.
#include <engine/assets.h>
#include <engine/render.h>
#include <engine/window.h>
#include <gtest/gtest.h>
#include <support/capture.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other checkouts run these tests at the same time: the folder is this process's own.
    dir_ = std::filesystem::temp_directory_path() /
           ("hovix_render_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine::setAssetRoot(dir_.string());
  }
  void TearDown() override {
    engine::closeWindow();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void open(int w = 480, int h = 320) { ASSERT_TRUE(engine::openWindow({true, w, h, "test"})); }
  // Draws the group and returns its capture.
  Capture draw(engine::Group& root) {
    engine::renderFrame(root);
    const std::string png = (dir_ / "capture.png").string();
    EXPECT_TRUE(engine::captureScreen(png));
    return Capture(png);
  }
  std::filesystem::path dir_;
};

}  // namespace testsupport
