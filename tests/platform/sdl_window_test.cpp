/*
 * Opens a small window on SDL's offscreen driver, clears it to a known colour and checks the
 * pixels read back.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "engine/core/errors.h"
#include "platform/desktop/sdl_window.h"

using namespace engine;

// Renders with no display through SDL's offscreen driver and reads the framebuffer back.
TEST(SdlWindowTest, OffscreenWindowClearsAndReadsBack) {
    // Set before the window is created, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<platform::desktop::SdlWindow> window;
    try {
        window = std::make_unique<platform::desktop::SdlWindow>(
            platform::desktop::WindowOptions{.width = 64, .height = 96, .vsync = false});
    } catch (const Error& e) {
        GTEST_SKIP() << "no offscreen GL here: " << e.what();
    }
    EXPECT_EQ(window->DrawableSize(), Vec2Int(64, 96));
    glClearColor(1.f, 0.5f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    Image shot = window->ReadPixels();
    ASSERT_EQ(shot.width, 64);
    Rgba8 p = shot.Pixel(10, 10);
    EXPECT_EQ(p.r, 255);
    // Half of 255 is 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 0);
}
