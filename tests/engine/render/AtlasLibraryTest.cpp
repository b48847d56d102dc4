/*
 * Reads sprite forms from the test atlases through AtlasLibrary and checks what comes back for
 * good names, missing names and files that can't be used. A failed lookup yields a placeholder
 * form rather than an error, so drawing goes on and the log carries the fault. The library
 * remembers what it has already reported, and several cases repeat a request to prove that the log
 * doesn't grow. LogCapture has to exist before the first request, or the one message would be
 * missed.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using AtlasLibraryTest = test::RenderTest;

TEST_F(AtlasLibraryTest, ReadsTheDrawnFormOfEachSprite) {
    AtlasLibrary& atlases = AtlasLibrary::Main();
    const SpriteForm& button = atlases.Find("Test", "Button_Green");
    EXPECT_FALSE(button.placeholder);
    EXPECT_EQ(button.shape.kind, ShapeKind::RoundedRect);
    // The green channel is a byte scaled to 0..1: 0xA3 is 163, and 163 / 255 is about 0.639. The
    // tolerance absorbs float rounding.
    EXPECT_NEAR(button.shape.fill.g, 0xA3 / 255.0f, 1e-3);
    EXPECT_EQ(button.shape.borderWidth, 3);
    EXPECT_EQ(button.size, (Vec2{220, 84}));
    EXPECT_EQ(button.glyph, "OK");
    // The atlas keeps top second and bottom last, here 20 and 28; the sprite source further down
    // swaps these two.
    EXPECT_EQ(atlases.Find("Test", "Panel_Sliced").slice, (std::array<float, 4>{24, 20, 24, 28}));
    EXPECT_TRUE(atlases.Has("Test", "Icon_Star"));
}

TEST_F(AtlasLibraryTest, AMissingNameDrawsAPlaceholderAndIsLoggedOnce) {
    LogCapture log;
    NullRenderer r;
    r.BeginFrame({});
    // The same missing sprite is drawn three times so that the single warning counted below proves
    // the repeat is silent.
    for (int i = 0; i < 3; ++i) AtlasLibrary::Main().Draw(r, "Test", "Nope", {0, 0, 50, 50}, {1, 1, 1, 1});
    EXPECT_TRUE(AtlasLibrary::Main().Find("Test", "Nope").placeholder);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("atlas Atlas/Test.json: no sprite 'Nope'"));
    ASSERT_FALSE(r.Commands().empty());
    EXPECT_EQ(r.Commands().front().color, (Color{1, 0, 1, 0.55f}));  // the loud magenta box
}

// Loading the folder's atlases ahead loads the good ones and names each bad one once, then and
// on later use alike.
TEST_F(AtlasLibraryTest, LoadingEveryAtlasAheadLoadsTheGoodOnesAndNamesEachBadOneOnce) {
    LogCapture log;
    EXPECT_EQ(AtlasLibrary::Main().LoadAll(), 1u);
    EXPECT_TRUE(log.Contains("atlas Atlas/Broken.json: malformed"));
    EXPECT_TRUE(log.Contains("atlas Atlas/NoSprites.json: malformed"));
    // One record for each bad atlas. The second LoadAll and the Find on Broken must leave this
    // count as it is, so a failed load is remembered along with its report.
    const size_t named = log.Records().size();
    EXPECT_EQ(named, 2u);
    EXPECT_EQ(AtlasLibrary::Main().LoadAll(), 1u);
    EXPECT_FALSE(AtlasLibrary::Main().Find("Test", "Button_Green").placeholder);
    EXPECT_TRUE(AtlasLibrary::Main().Find("Broken", "Any").placeholder);
    EXPECT_EQ(log.Records().size(), named) << log.Records().back().text;
}

// One unusable atlas: the name to ask for, and the text expected in the log right after the file
// name and its colon.
struct BadAtlas {
    const char* atlas;
    const char* fault;
};

class AtlasLibraryBadFile : public test::RenderTest, public ::testing::WithParamInterface<BadAtlas> {};

TEST_P(AtlasLibraryBadFile, IsLoggedWithTheFileAndTheFaultAndDrawsPlaceholders) {
    LogCapture log;
    NullRenderer r;
    r.BeginFrame({});
    AtlasLibrary::Main().Draw(r, GetParam().atlas, "Any", {0, 0, 10, 10}, {1, 1, 1, 1});
    AtlasLibrary::Main().Draw(r, GetParam().atlas, "Other", {0, 0, 10, 10}, {1, 1, 1, 1});
    // Asking for the atlas itself gives null, whereas asking for a sprite in it gives a
    // placeholder. This is also a third request after two draws with different sprite names, and
    // still adds no record.
    EXPECT_EQ(AtlasLibrary::Main().Load(GetParam().atlas), nullptr);
    // For Broken the expected text is "atlas Atlas/Broken.json: malformed JSON". The failure
    // message checks for an empty log first because front() on an empty vector is undefined.
    EXPECT_TRUE(log.Contains(std::string("atlas Atlas/") + GetParam().atlas + ".json: " + GetParam().fault))
        << (log.Records().empty() ? "" : log.Records().front().text);
    EXPECT_EQ(log.Records().size(), 1u);  // once for the file, not once per sprite
    EXPECT_TRUE(AtlasLibrary::Main().Find(GetParam().atlas, "Any").placeholder);
}

INSTANTIATE_TEST_SUITE_P(Files, AtlasLibraryBadFile,
                         ::testing::Values(BadAtlas{"Missing", "missing"},
                                           BadAtlas{"Broken", "malformed JSON"},
                                           BadAtlas{"NoSprites", "malformed: no \"sprites\" object"},
                                           BadAtlas{"../Escape", "not a path inside the resource folder"}));

TEST_F(AtlasLibraryTest, AnAtlasNestedPastTheLimitIsRefusedWithItsFault) {
    constexpr int kDepth = 300000;
    // The brackets balance, so the text is well-formed JSON and depth is the only reason to refuse
    // it. At 300000 levels, a parser recursing once per level without a limit could exhaust the
    // stack.
    const std::string deep =
        R"({"sprites": {"Deep": {"glyph": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}}}";
    LogCapture log;
    EXPECT_FALSE(AtlasLibrary::Main().Add("Deep", deep));
    EXPECT_TRUE(log.Contains("atlas Atlas/Deep: malformed: nested deeper than 512 levels"));
    EXPECT_TRUE(AtlasLibrary::Main().Find("Deep", "Deep").placeholder);
}

TEST_F(AtlasLibraryTest, TheUiKitSourceGetsFormsAndVisiblePlaceholders) {
    AtlasSpriteSource source(AtlasLibrary::Main());
    const SpriteInfo* panel = source.Find("Test", "Panel_Sliced");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nativeSize, (Vec2{120, 120}));
    // Slices are handed over as left, bottom, right, top.
    EXPECT_EQ(panel->border[0], 24);
    EXPECT_EQ(panel->border[1], 28);
    EXPECT_EQ(panel->border[3], 20);
    // The source returns a usable entry even for an unknown name, so a missing sprite shows up as
    // a question mark on the magenta fill.
    const SpriteInfo* missing = source.Find("Test", "Nope");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->glyph, "?");
    EXPECT_EQ(missing->shape.fill, (Color{1, 0, 1, 0.55f}));
}

}  // namespace
}  // namespace engine
