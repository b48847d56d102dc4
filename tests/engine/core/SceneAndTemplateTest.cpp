/*
 * Covers switching scenes and cloning object trees from JSON templates. Scenes are builder
 * functions registered by name; templates are files that each case writes into a temporary folder
 * set as the library's root. Instantiate reads and caches a file, builds the objects, and fills
 * component fields through ApplyFields before Awake runs. Bad input is checked by its logged
 * message together with what was, or was not, created.
 */
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/objects/Handle.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLibrary.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

// A test component that shows when its fields arrive. Awake copies the text, so the copy holds the
// template's text just when ApplyFields ran first. A size of 0 would mean ApplyFields never ran,
// since a missing field gives 20.
class Label : public Component {
  public:
    void ApplyFields(const TemplateFields& f) override {
        text = f.String("text");
        size = f.Int("size", 20);
    }
    void Awake() override { awokeWithText = text; }
    std::string text, awokeWithText;
    int size = 0;
};

class SceneAndTemplateTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Main().Register<Label>("TestLabel");
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Prefabs");
        TemplateLibrary::Main().SetRoot(folder);
    }
    // The files go first, then the library's root is cleared, and the engine reset of the base
    // class comes last, mirroring the order in SetUp.
    void TearDown() override {
        std::filesystem::remove_all(folder);
        TemplateLibrary::Main().SetRoot({});
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be loaded right after. The folder part of the name must exist already, and SetUp
        // makes just Prefabs.
        std::ofstream(folder / (name + ".json")) << text;
    }
    std::filesystem::path folder;
};

TEST_F(SceneAndTemplateTest, AsyncLoadCompletesOverFramesAndKeepsPersistentObjects) {
    auto& scenes = SceneManager::Main();
    scenes.Register("Logo", [] { GameObject::Create("logo art"); });
    scenes.Register("Title", [] { GameObject::Create("title art"); });
    scenes.LoadScene("Logo");
    auto* keeper = GameObject::Create("(singleton) Main");
    // The mark is what carries this object over the scene change; the art of the old scene has
    // none and is destroyed.
    keeper->DontDestroyOnLoad();
    Handle<GameObject> logoArt(World::Main().Find("logo art"));

    const uint64_t load = scenes.LoadSceneAsync("Title");
    Frame();
    EXPECT_FALSE(scenes.IsLoadDone(load));
    EXPECT_EQ(scenes.ActiveSceneName(), "Logo");
    // The frame already run was not enough. With these added, the load has to be finished, and
    // until then the old scene stays active.
    Frames(SceneManager::kAsyncLoadFrames);
    EXPECT_TRUE(scenes.IsLoadDone(load));
    EXPECT_EQ(scenes.ActiveSceneName(), "Title");
    EXPECT_FALSE(logoArt.IsAlive());
    EXPECT_NE(World::Main().Find("title art"), nullptr);
    EXPECT_EQ(World::Main().Find("(singleton) Main"), keeper);
}

TEST_F(SceneAndTemplateTest, UnknownSceneIsLoggedAndTheActiveSceneStays) {
    LogCapture log;
    SceneManager::Main().Register("Logo", [] {});
    SceneManager::Main().LoadScene("Logo");
    // Zero stands for a load that was never begun, and the scene that was active is left in place.
    EXPECT_EQ(SceneManager::Main().LoadSceneAsync("Nowhere"), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 'Nowhere' is not registered"));
    EXPECT_EQ(SceneManager::Main().ActiveSceneName(), "Logo");
}

TEST_F(SceneAndTemplateTest, CloneTakesTheParentsLayerAndFieldsArriveBeforeAwake) {
    Write("Prefabs/Menu_Test", R"({
        "name": "Menu_Test", "layer": 3,
        "children": [
          { "name": "02. Main", "active": false, "position": [10, 20, -5],
            "children": [ { "name": "_lbTitle", "components": [ { "type": "TestLabel", "text": "안녕", "size": 32 } ] } ] }
        ] })");
    auto* uiRoot = GameObject::Create("UI Root");
    // The parent's layer differs from the 3 in the template, so the check on the title shows which
    // of them wins and that it reaches grandchildren.
    uiRoot->SetLayer(9);
    GameObject* menu = TemplateLibrary::Main().Instantiate("Prefabs/Menu_Test", uiRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Parent(), uiRoot);
    auto* title = menu->Find("02. Main/_lbTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Layer(), 9);
    EXPECT_EQ(menu->Find("02. Main")->LocalPosition(), (Vec3{10, 20, -5}));
    // The branch is inactive in the template, so its label has its fields but has not woken yet.
    // Switching the branch on below runs Awake, which by then sees the text.
    EXPECT_FALSE(title->ActiveInHierarchy());
    auto* label = title->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->size, 32);
    menu->Find("02. Main")->SetActive(true);
    EXPECT_EQ(label->awokeWithText, "안녕");

    // Without a parent the template's own layer stands; the parsed template is cached.
    GameObject* second = TemplateLibrary::Main().Instantiate("Prefabs/Menu_Test");
    EXPECT_EQ(second->Layer(), 3);
    // Equal results from two loads mean the same parsed template is handed out, not a second copy.
    EXPECT_EQ(TemplateLibrary::Main().Load("Prefabs/Menu_Test"),
              TemplateLibrary::Main().Load("Prefabs/Menu_Test"));
}

TEST_F(SceneAndTemplateTest, BadTemplatesAreLoggedWithFileAndFaultAndCloneNothing) {
    Write("Prefabs/Broken", R"({ "name": "Broken", "children": [ )");
    Write("Prefabs/Unknown", R"({ "name": "Unknown", "components": [ { "type": "NoSuchWidget" } ] })");
    Write("Prefabs/Nameless", R"({ "children": [] })");
    Write("Prefabs/NumberName", R"({"name":1})");
    Write("Prefabs/NumberChildName", R"({ "name": "Menu", "children": [ { "name": 7 } ] })");
    Write("Prefabs/ListTag", R"({ "name": "Menu", "tag": ["BUTTON"] })");
    // This is 2 to the power of 32. Cut down to 32 bits it would become 0, a plausible layer, so
    // the range has to be checked before the value is narrowed.
    Write("Prefabs/HugeLayer", R"({ "name": "Menu", "layer": 4294967296 })");
    // Each level of children nests two levels of JSON; reading and cloning recurse per level.
    constexpr int kLevels = 100000;
    std::string deep;
    // All the opening halves come first and then all the closing ones, which gives valid JSON that
    // is refused for its depth alone, far beyond the limit of 512.
    for (int i = 0; i < kLevels; ++i) deep += R"({"name":"n","children":[)";
    for (int i = 0; i < kLevels; ++i) deep += "]}";
    Write("Prefabs/Deep", deep);
    struct Case {
        const char* path;
        const char* fault;
    };
    // Each fault is the part of the message that names the file and, where the JSON could be read,
    // the object and field. Prefabs/Missing has no file written for it, and the last path climbs
    // out of the root folder.
    const Case cases[] = {
        {"Prefabs/Missing", "template Prefabs/Missing: file"},
        {"Prefabs/Broken", "template Prefabs/Broken: not valid JSON"},
        {"Prefabs/Unknown",
         "template Prefabs/Unknown: root 'Unknown': unknown component type 'NoSuchWidget'"},
        {"Prefabs/Nameless", "template Prefabs/Nameless: root has no name"},
        {"Prefabs/NumberName", "template Prefabs/NumberName: root: 'name' must be a text"},
        {"Prefabs/NumberChildName",
         "template Prefabs/NumberChildName: root 'Menu' child: 'name' must be a text"},
        {"Prefabs/ListTag", "template Prefabs/ListTag: root 'Menu': 'tag' must be a text"},
        {"Prefabs/HugeLayer", "template Prefabs/HugeLayer: root 'Menu': 'layer' must be an integer"},
        {"Prefabs/Deep", "template Prefabs/Deep: nested deeper than 512 levels"},
        {"../outside", "template ../outside: path leaves the resource folder"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(TemplateLibrary::Main().Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << c.path;
    }
    // The count is taken after all the cases, so a half-built tree left behind by one of them
    // would show here. Prefabs/Unknown matters most, as its fault lies in a component of an
    // otherwise good root.
    EXPECT_EQ(World::Main().RootCount(), 0);
}

// Integer fields take whole numbers, numeric texts and truth values; what does not fit an int
// (too large, or a text that reads as infinite or NaN) is logged with the file and gives the
// field's default.
TEST_F(SceneAndTemplateTest, IntegerFieldsOutOfRangeAreLoggedAndGiveTheDefault) {
    // The value is pasted into the JSON as it stands, so the escaped quotes in some rows make it a
    // JSON text instead of a number.
    struct Case {
        const char* value;
        int size;
        bool logged;
    };
    // The two int limits pass and their neighbours one step further out do not. Fractions are cut
    // toward zero: 3.9 gives 3 and -2.5 gives -2. A text that is no number, or a null, gives the
    // default of 20 without a warning.
    const Case cases[] = {
        {"1e10", 20, true},
        {"\"inf\"", 20, true},
        {"\"-1e400\"", 20, true},
        {"\"nan\"", 20, true},
        {"\"1e99\"", 20, true},
        {"2147483648", 20, true},
        {"-2147483649", 20, true},
        {"18446744073709551615", 20, true},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483648, false},
        {"3.9", 3, false},
        {"-2.5", -2, false},
        {"\"12\"", 12, false},
        {"true", 1, false},
        {"\"big\"", 20, false},
        {"null", 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Write("Prefabs/Sized",
              std::string(R"({ "name": "Sized", "components": [ { "type": "TestLabel", "size": )") + c.value +
                  " } ] }");
        // The same path is rewritten in each round, so without this the library would hand back
        // the template parsed in the first one.
        TemplateLibrary::Main().ClearCache();
        LogCapture log;
        GameObject* clone = TemplateLibrary::Main().Instantiate("Prefabs/Sized");
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetComponent<Label>()->size, c.size);
        // The comparison works both ways: a row that should pass quietly fails if it logs a
        // warning for the file.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "template Prefabs/Sized"), c.logged);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "'size'"));
        }
    }
}

}  // namespace
}  // namespace engine::testing
