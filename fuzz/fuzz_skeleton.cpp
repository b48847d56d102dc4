// Skeleton files as packaged: any text registers as a skeleton or is refused with a logged
// fault, and a skeleton that registers is played: every animation it names runs on a figure,
// looped and once, under every skin, through frames of several lengths, and is drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/render/PixelRenderer.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::PixelRenderer> renderer = engine::PixelRenderer::Create(77, 137);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ResetEngineState();
    auto& cache = engine::AnimDataCache::Main();
    if (!cache.AddSkeleton("6. Animations/Fuzz/Fuzz", text)) return 0;
    const auto skeleton = cache.Skeleton("6. Animations/Fuzz/Fuzz");
    fuzz::Check(skeleton != nullptr, "a registered skeleton is found");

    auto* figure = engine::GameObject::Create("Figure")->AddComponent<engine::SkeletonAnimation>();
    figure->SetSkeletonData(skeleton);
    if (renderer) renderer->BeginFrame({});
    std::vector<std::string> skins = fuzz::MemberNames(text, "skins", 4);
    skins.insert(skins.begin(), engine::SkeletonData::kDefaultSkin);
    for (const std::string& skin : skins) {
        figure->SetSkin(skin);
        for (const std::string& animation : fuzz::MemberNames(text, "animations", 8)) {
            for (const bool loop : {true, false}) {
                figure->State().SetAnimation(0, animation, loop);
                for (const float step : {0.0f, 0.016f, 0.5f, 3.0f}) {
                    figure->Update(step);
                    if (renderer) figure->Draw(*renderer);
                }
            }
        }
    }
    if (renderer) renderer->EndFrame();
    engine::ResetEngineState();
    return 0;
}
