#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/SoftRaster.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// The shelf opens every size of a font from the file's bytes, mapped once: each size must be the
// font the file itself opens at that size, and the bytes must outlive every size opened.
TEST(FontShelfTest, EverySizeOpensAsFromTheFileItself) {
    const std::string file = FontCatalog().FileFor("any", false);
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no font at " << file;
    const std::string text = "Stage 12 클리어!";
    {
        SoftRaster::FontShelf shelf;
        for (const int px : {14, 27, 40, 14}) {
            TTF_Font* mine = shelf.Font(file, px);
            ASSERT_NE(mine, nullptr) << px;
            TTF_Font* direct = TTF_OpenFont(file.c_str(), px);
            ASSERT_NE(direct, nullptr);
            int mw = 0, mh = 0, dw = 0, dh = 0;
            ASSERT_EQ(TTF_SizeUTF8(mine, text.c_str(), &mw, &mh), 0);
            ASSERT_EQ(TTF_SizeUTF8(direct, text.c_str(), &dw, &dh), 0);
            EXPECT_EQ(mw, dw) << px;
            EXPECT_EQ(mh, dh) << px;
            SDL_Surface* a = TTF_RenderUTF8_Blended(mine, text.c_str(), {255, 255, 255, 255});
            SDL_Surface* b = TTF_RenderUTF8_Blended(direct, text.c_str(), {255, 255, 255, 255});
            EXPECT_TRUE(test::SamePixels(a, b)) << px;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            TTF_CloseFont(direct);
        }
        EXPECT_EQ(shelf.Font(file, 27), shelf.Font(file, 27)) << "a size opens once";
    }
}

// A font file that isn't there, or isn't a font, opens nothing: named once in the log, and
// labels fall back to boxes rather than the game stopping.
TEST(FontShelfTest, AFileThatIsNoFontOpensNothingAndIsNamedOnce) {
    const std::string own = std::to_string(::getpid());
    const std::string missing =
        (std::filesystem::temp_directory_path() / ("no-such-font-" + own + ".ttf")).string();
    const std::string junk =
        (std::filesystem::temp_directory_path() / ("font-shelf-junk-" + own + ".ttf")).string();
    std::ofstream(junk) << "not a font at all";
    LogCapture log;
    SoftRaster::FontShelf shelf;
    for (const std::string& file : {missing, junk}) {
        EXPECT_EQ(shelf.Font(file, 20), nullptr) << file;
        EXPECT_EQ(shelf.Font(file, 24), nullptr) << file;
        int named = 0;
        for (const LogRecord& r : log.Records())
            if (r.text.find("font " + file + " can't be opened") != std::string::npos) ++named;
        EXPECT_EQ(named, 1) << file;
    }
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace engine
