// Atlases as packaged: any text registers as an atlas or is refused with a logged fault, and
// every sprite it names draws, at a fixed size and at its own, in software on a small surface
// (shapes, slices, glyphs, rotation), as the UI kit draws it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/SpriteForm.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A tenth of the design space: every shape is rasterised, cheaply.
    static const std::unique_ptr<engine::PixelRenderer> renderer = engine::PixelRenderer::Create(77, 137);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& library = engine::AtlasLibrary::Main();
    library.ClearCache();
    if (!library.Add("Fuzz", text)) return 0;

    if (renderer) renderer->BeginFrame({});
    for (const std::string& name : fuzz::MemberNames(text, "sprites")) {
        fuzz::Check(library.Has("Fuzz", name), "every sprite of a registered atlas is found");
        const engine::SpriteForm& form = library.Find("Fuzz", name);
        (void)engine::AtlasSpriteSource::ToInfo(form);
        if (!renderer) continue;
        library.Draw(*renderer, "Fuzz", name, {300, 600, 160, 120}, {1, 1, 1, 1});
        library.Draw(*renderer, "Fuzz", name, {384, 683, form.size.x, form.size.y}, {1, 1, 1, 0.5f});
    }
    if (renderer) renderer->EndFrame();
    return 0;
}
