// The packaged name lists ("Definition/PrefabList", "ImageList", "FontList"), which map the
// names the game asks for to resource paths: any text reads as a list without harm, and no
// entry, however written, leads out of the resource folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/media/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMostLookups = 16;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::ResourceManager::NameList list = game::ResourceManager::ParseNameList(text);
    const auto& resources = engine::Resources::Instance();
    const std::filesystem::path root = std::filesystem::weakly_canonical(resources.Root());
    std::size_t looked = 0;
    for (const auto& [name, path] : list) {
        if (++looked > kMostLookups) break;
        fuzz::Check(name.find(':') == std::string::npos, "a name holds no colon");
        const auto file = resources.Resolve(engine::ResourceKind::Template, path);
        if (!file) continue;
        const std::filesystem::path found = std::filesystem::weakly_canonical(*file);
        const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), found.begin(), found.end());
        fuzz::Check(rootEnd == root.end(), "an entry never leads out of the resource folder");
    }
    return 0;
}
