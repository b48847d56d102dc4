// Sprite-clip files as packaged: any text registers as a clip library or is refused with a
// logged fault, and every clip of a library that registers plays on a sheet sprite through
// frames of several lengths, jumps to frames in and out of range, and stops.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SheetSprite.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/anim/SpriteClipLibrary.h"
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
    if (!cache.AddClips("Clips/Fuzz", text)) return 0;
    const auto library = cache.Clips("Clips/Fuzz");
    fuzz::Check(library != nullptr, "a registered library is found");

    engine::GameObject* object = engine::GameObject::Create("Sheet");
    object->AddComponent<engine::SheetSprite>();
    auto* animator = object->AddComponent<engine::SpriteAnimator>();
    animator->SetLibrary(library);
    for (const std::string& name : fuzz::MemberNames(text, "clips")) {
        const engine::SpriteClip* clip = library->Find(name);
        fuzz::Check(clip != nullptr, "every clip of the file is found");
        (void)clip->Length();
        if (!animator->Play(name)) continue;
        for (const float step : {0.0f, 0.016f, 0.25f, 7.0f}) animator->Advance(step);
        for (const int frame : {0, 1, -1, 1 << 30}) animator->SetFrame(frame);
        animator->Stop();
    }
    engine::ResetEngineState();
    return 0;
}
