// Templates as packaged: any text parses into a template or is refused with a logged fault;
// a template that parses clones under the UI root with every registered component reading its
// fields, then lives a few frames (start, update, layout, a touch, drawing) and is destroyed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/CoreStartup.h"
#include "core/media/SoundPlayer.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/Template.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiKit.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    game::ConnectCoreServices();
    game::SoundPlayer::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::NullRenderer renderer;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::Template::Parse(text, "Prefabs/Fuzz");
    if (!parsed) return 0;

    engine::ResetEngineState();
    engine::UiKit::Reset();
    engine::UiKit::Install();
    engine::RenderSystem::Main().SetRenderer(&renderer);
    engine::RenderSystem::Main().Attach();

    fuzz::Check(parsed->Instantiate() != nullptr, "a parsed template clones");
    fuzz::Check(engine::World::Main().RootCount() == 1, "a clone is one root");
    auto& loop = engine::Application::Main();
    loop.RunFrame(1.0 / 60);
    loop.PushEvent(engine::TouchBegan{0, {384, 683}});
    loop.RunFrame(1.0 / 60);
    loop.PushEvent(engine::TouchEnded{0, {384, 683}});
    loop.RunFrame(0.5);
    engine::ResetEngineState();
    return 0;
}
