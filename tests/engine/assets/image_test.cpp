/*
 * Writes a small picture to PNG and loads it back with either row origin, then checks that
 * unreadable and absent files raise AssetError.
 */
#include <gtest/gtest.h>

#include "engine/assets/image.h"
#include "engine/core/errors.h"
#include "support/temp_dir.h"

using namespace engine;

TEST(ImageTest, WritesAndReadsBackWithEitherOrigin) {
    test_support::TempDir dir;
    Image img;
    img.width = 3;
    img.height = 2;
    img.origin = ImageOrigin::BottomLeft;
    img.rgba.assign(3 * 2 * 4, 0);
    img.SetPixel(0, 0, {255, 0, 0, 255});  // lower-left: red
    img.SetPixel(2, 1, {0, 0, 255, 255});  // upper-right: blue
    const std::string path = (dir.path() / "p.png").string();
    ASSERT_TRUE(WritePng(path, img));

    Image bottomUp = LoadImageFile(path, ImageOrigin::BottomLeft);
    EXPECT_EQ(bottomUp.Pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(bottomUp.Pixel(2, 1), (Rgba8{0, 0, 255, 255}));
    Image topDown = LoadImageFile(path);
    // Without an origin argument rows count from the top, so the red lower-left pixel of this
    // two-row picture turns up at y = 1.
    EXPECT_EQ(topDown.Pixel(0, 1), (Rgba8{255, 0, 0, 255}));
    // Columns run from 0 to 2 here, so x = 3 is the first one outside.
    EXPECT_THROW(topDown.Pixel(3, 0), OutOfRangeError);
}

TEST(ImageTest, BrokenPicturesAreErrorsNamingTheFile) {
    test_support::TempDir dir;
    // It opens like a PNG signature, but no picture data follows.
    auto path = dir.Write("broken.png", "\x89PNG this is not a picture").string();
    try {
        LoadImageFile(path);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_NE(std::string(e.what()).find("not a readable picture"), std::string::npos);
    }
    EXPECT_THROW(LoadImageFile((dir.path() / "missing.png").string()), AssetError);
}
