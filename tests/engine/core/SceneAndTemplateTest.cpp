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
        folder = std::filesystem::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Prefabs");
        TemplateLibrary::Main().SetRoot(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        TemplateLibrary::Main().SetRoot({});
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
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
    keeper->DontDestroyOnLoad();
    Handle<GameObject> logoArt(World::Main().Find("logo art"));

    const uint64_t load = scenes.LoadSceneAsync("Title");
    Frame();
    EXPECT_FALSE(scenes.IsLoadDone(load));
    EXPECT_EQ(scenes.ActiveSceneName(), "Logo");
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
    uiRoot->SetLayer(9);
    GameObject* menu = TemplateLibrary::Main().Instantiate("Prefabs/Menu_Test", uiRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Parent(), uiRoot);
    auto* title = menu->Find("02. Main/_lbTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Layer(), 9);
    EXPECT_EQ(menu->Find("02. Main")->LocalPosition(), (Vec3{10, 20, -5}));
    EXPECT_FALSE(title->ActiveInHierarchy());
    auto* label = title->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->size, 32);
    menu->Find("02. Main")->SetActive(true);
    EXPECT_EQ(label->awokeWithText, "안녕");

    // Without a parent the template's own layer stands; the parsed template is cached.
    GameObject* second = TemplateLibrary::Main().Instantiate("Prefabs/Menu_Test");
    EXPECT_EQ(second->Layer(), 3);
    EXPECT_EQ(TemplateLibrary::Main().Load("Prefabs/Menu_Test"),
              TemplateLibrary::Main().Load("Prefabs/Menu_Test"));
}

TEST_F(SceneAndTemplateTest, BadTemplatesAreLoggedWithFileAndFaultAndCloneNothing) {
    Write("Prefabs/Broken", R"({ "name": "Broken", "children": [ )");
    Write("Prefabs/Unknown", R"({ "name": "Unknown", "components": [ { "type": "NoSuchWidget" } ] })");
    Write("Prefabs/Nameless", R"({ "children": [] })");
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"Prefabs/Missing", "template Prefabs/Missing: file"},
        {"Prefabs/Broken", "template Prefabs/Broken: not valid JSON"},
        {"Prefabs/Unknown",
         "template Prefabs/Unknown: root 'Unknown': unknown component type 'NoSuchWidget'"},
        {"Prefabs/Nameless", "template Prefabs/Nameless: root has no name"},
        {"../outside", "template ../outside: path leaves the resource folder"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(TemplateLibrary::Main().Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << c.path;
    }
    EXPECT_EQ(World::Main().RootCount(), 0);
}

}  // namespace
}  // namespace engine::testing
