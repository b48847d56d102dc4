#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/DataFolder.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/SoftRaster.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

class PictureFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("picture-files-" + std::to_string(::getpid()));
        DataFolder::Set(folder_);
        std::ifstream in(GAME_TEST_DATA_DIR "/render/reference_scene.png", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes_.empty());
    }
    void TearDown() override {
        DataFolder::Set({});
        std::filesystem::remove_all(folder_);
    }
    std::string_view Bytes() const { return {bytes_.data(), bytes_.size()}; }

    std::filesystem::path folder_;
    std::vector<char> bytes_;
};

// The first draw of a kept picture takes the pixels decoded as it arrived, once: they are the
// pixels the file itself decodes to, and a later draw reads the file.
TEST_F(PictureFilesTest, AKeptPicturesPixelsAreHandedOverOnceAsTheFileDecodes) {
    const auto picture = PictureFiles::Keep(Bytes());
    ASSERT_TRUE(picture);
    SDL_Surface* held = PictureFiles::TakePixels(picture->file);
    ASSERT_NE(held, nullptr);
    SDL_Surface* loaded = SoftRaster::LoadImage(picture->file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(held->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(held->w, picture->width);
    EXPECT_EQ(held->h, picture->height);
    EXPECT_TRUE(test::SamePixels(held, loaded));
    SDL_FreeSurface(held);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(PictureFiles::TakePixels(picture->file), nullptr);
    EXPECT_EQ(PictureFiles::TakePixels("no-such-picture.img"), nullptr);
}

// Pictures fetched and never drawn don't pile up: only the newest few are held.
TEST_F(PictureFilesTest, OnlyTheNewestPicturesUndrawnAreHeld) {
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        const auto picture = PictureFiles::Keep(Bytes());
        ASSERT_TRUE(picture);
        files.push_back(picture->file);
    }
    EXPECT_EQ(PictureFiles::TakePixels(files.front()), nullptr);
    SDL_Surface* newest = PictureFiles::TakePixels(files.back());
    EXPECT_NE(newest, nullptr);
    SDL_FreeSurface(newest);
    EXPECT_FALSE(PictureFiles::Keep("not a picture"));
}

}  // namespace
}  // namespace engine
