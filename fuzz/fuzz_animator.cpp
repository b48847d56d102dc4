// Animator state machines as packaged: any text registers as a controller or is refused with
// a logged fault, and a controller that registers runs on an animator: every parameter is set,
// every state of the first layers is played, and time runs on through its transitions and
// timed events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimDataCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ResetEngineState();
    auto& cache = engine::AnimDataCache::Main();
    if (!cache.AddController("Animators/Fuzz", text)) return 0;
    const auto controller = cache.Controller("Animators/Fuzz");
    fuzz::Check(controller != nullptr, "a registered controller is found");

    auto* animator = engine::GameObject::Create("Animated")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    const auto steps = {0.0f, 0.016f, 0.3f, 5.0f};
    for (const auto& [parameter, kind] : controller->Parameters()) {
        animator->SetTrigger(parameter);
        animator->SetBool(parameter, true);
        for (const float step : steps) animator->Advance(step);
        animator->SetBool(parameter, false);
        animator->ResetTrigger(parameter);
    }
    for (int layer = 0; layer < animator->LayerCount() && layer < 4; ++layer) {
        const auto& states = controller->Layers()[static_cast<std::size_t>(layer)].states;
        for (std::size_t i = 0; i < states.size() && i < 16; ++i) {
            const auto& state = states[i];
            animator->Play(state.name, layer, 0.5f);
            for (const float step : steps) animator->Advance(step);
            (void)animator->GetCurrentAnimatorStateInfo(layer);
        }
    }
    engine::ResetEngineState();
    return 0;
}
