#include "engine/render/FontCatalog.h"

#include <filesystem>

namespace engine {
namespace {

constexpr const char* kNanumFolder = "/usr/share/fonts/truetype/nanum/";

}  // namespace

FontCatalog::FontCatalog() {
    // One Hangul face serves every label: the game's own font names ("Font_GodoM") have no free
    // counterpart, so they and any unknown name fall back to it.
    defaultRegular_ = std::string(kNanumFolder) + "NanumGothic.ttf";
    defaultBold_ = std::string(kNanumFolder) + "NanumGothicBold.ttf";
    if (!std::filesystem::exists(defaultBold_)) defaultBold_ = defaultRegular_;
}

void FontCatalog::Add(std::string name, std::string regularFile, std::string boldFile) {
    if (boldFile.empty()) boldFile = regularFile;
    fonts_[std::move(name)] = {std::move(regularFile), std::move(boldFile)};
}

std::string FontCatalog::FileFor(const std::string& name, bool bold) const {
    if (auto it = fonts_.find(name); it != fonts_.end()) return bold ? it->second.bold : it->second.regular;
    return bold ? defaultBold_ : defaultRegular_;
}

}  // namespace engine
