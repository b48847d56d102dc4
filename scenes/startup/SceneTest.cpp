/*
 * Walks the loaded object tree to hide menu objects by name prefix, and quits the app when a
 * button carrying the quit tag is clicked. The click arrives through the handler the constructor
 * registers by name.
 */
#include "scenes/startup/SceneTest.h"

#include <functional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIButtonMessage.h"

namespace game {

void SceneTest::DisableAllMenu() {
    const engine::World& world = engine::World::Main();
    std::vector<engine::GameObject*> found;
    const std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
        const std::string& name = object->Name();
        // "Menu_A" (6 characters) passes, while an object named just "Menu_" (5) is left alone.
        if (name.size() > 5 && name.starts_with("Menu_")) found.push_back(object);
        for (int i = 0; i < object->ChildCount(); ++i) visit(object->Child(i));
    };
    for (int i = 0; i < world.RootCount(); ++i) visit(world.Root(i));
    // Hiding starts once the walk is over, so no object changes state during it.
    for (engine::GameObject* object : found) object->SetActive(false);
}

SceneWorldMap::SceneWorldMap() {
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
}

engine::Routine SceneWorldMap::OnClickFunc(engine::GameObject* goCaller) {
    const auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tagInt == QUIT_TAG) engine::Application::Main().Quit();
    co_return;
}

}  // namespace game
