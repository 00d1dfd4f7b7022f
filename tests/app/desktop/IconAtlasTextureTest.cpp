/*
 * Decodes the shipped icon atlas into RGBA bytes and looks for visible pixels in a sample of its
 * cells, then feeds the decoder a missing file, a truncated one and one whose size disagrees with
 * the atlas. Each refusal must return false and put the telling detail into the error text.
 */
#include "app/desktop/IconAtlasTexture.h"
#include "engine/scene/DataAsset.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/IconsContent.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using App::Desktop::IconAtlasTexture;

TEST(IconAtlasTexture, TheShippedPictureDecodesWithEveryIconDrawn) {
    Engine::AssetRegistry assets;
    Engine::UI::SpriteAtlas& atlas = Content::LoadIcons(TIMBERCREW_CONTENT_DIR, assets);
    std::vector<uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(IconAtlasTexture::Decode(atlas, pixels, error)) << error;
    ASSERT_EQ(pixels.size(), size_t(atlas.Width) * size_t(atlas.Height) * 4);
    // The middle of each cell is opaque: no icon came out empty.
    for (const char* id : {"coin", "gem", "lock", "chest_closed", "flag", "booster_rabbit", "tab_shop"}) {
        const auto* r = atlas.Find(id);
        ASSERT_NE(r, nullptr) << id;
        // Counts over the whole cell, reading alpha as the last of the four bytes of a pixel. A 64
        // by 64 cell needs more than 512 of its 4096 pixels above half opacity.
        size_t covered = 0;
        for (int y = r->Y; y < r->Y + r->H; ++y)
            for (int x = r->X; x < r->X + r->W; ++x) covered += pixels[(size_t(y) * size_t(atlas.Width) + size_t(x)) * 4 + 3] > 128;
        EXPECT_GT(covered, size_t(r->W * r->H) / 8) << id;
    }
}

TEST(IconAtlasTexture, ABrokenPictureIsRefusedNamingTheFile) {
    Testing::TempDir tmp;
    Engine::UI::SpriteAtlas atlas;
    atlas.Width = 1024;
    atlas.Height = 640;
    std::string error;
    std::vector<uint8_t> pixels;

    atlas.ImagePath = tmp / "missing.png";
    EXPECT_FALSE(IconAtlasTexture::Decode(atlas, pixels, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

    // A header that promises a picture, then nothing.
    std::string png = Testing::ReadFile(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "icons" / "atlas.png");
    atlas.ImagePath = tmp / "cut.png";
    // A PNG signature and header chunk fill the first 33 bytes, so 100 bytes keep the size
    // readable but cut off the picture data.
    Testing::WriteFile(atlas.ImagePath, png.substr(0, 100));
    EXPECT_FALSE(IconAtlasTexture::Decode(atlas, pixels, error));
    EXPECT_NE(error.find("cut.png"), std::string::npos) << error;

    atlas.ImagePath = tmp / "whole.png";
    Testing::WriteFile(atlas.ImagePath, png);
    // The file is whole this time, so the declared width is what makes the decoder refuse it.
    atlas.Width = 512;
    EXPECT_FALSE(IconAtlasTexture::Decode(atlas, pixels, error));
    EXPECT_NE(error.find("not the 512x640"), std::string::npos) << error;
}
