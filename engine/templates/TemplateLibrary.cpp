/*
 * Maps logical paths to parsed templates, reading each file at most once until the cache is
 * cleared. Instantiate goes through Load, which takes a cached entry or reads and parses the file;
 * Add fills the same cache from text. The cache owns the templates, so returned pointers last only
 * until their entry is replaced or cleared.
 */
#include "engine/templates/TemplateLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

TemplateLibrary& TemplateLibrary::Main() {
    static TemplateLibrary library;
    return library;
}

TemplateLibrary::TemplateLibrary() = default;

const std::filesystem::path& TemplateLibrary::RootFolder() const {
    return root_.empty() ? Resources::Instance().Root() : root_;
}

void TemplateLibrary::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Keys do not include the folder, so old entries would hide the new root's files. Templates
    // registered with Add go too.
    cache_.clear();
}

const Template* TemplateLibrary::Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    std::unique_ptr<Template> loaded;
    if (!Resources::IsSafeLogicalPath(path)) {
        Log::Error("template " + std::string(path) + ": path leaves the resource folder; refused");
    } else {
        const std::filesystem::path file = RootFolder() / (std::string(path) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error("template " + std::string(path) + ": file " + file.string() +
                       " is missing; nothing cloned");
        } else {
            std::stringstream text;
            text << in.rdbuf();
            if (auto parsed = Template::Parse(text.str(), std::string(path)))
                loaded = std::make_unique<Template>(std::move(*parsed));
        }
    }
    // A failed path is remembered too, so it is logged once and not read again.
    const Template* result = loaded.get();
    // Moving the unique_ptr does not move the Template, so `result` stays valid.
    cache_.emplace(std::string(path), std::move(loaded));
    return result;
}

const Template* TemplateLibrary::Add(std::string_view path, std::string_view text) {
    auto parsed = Template::Parse(text, std::string(path));
    if (!parsed) return nullptr;
    // Reached only after a good parse, so bad text leaves the old entry in place. Success also
    // replaces a remembered failure.
    auto& slot = cache_[std::string(path)];
    slot = std::make_unique<Template>(std::move(*parsed));
    return slot.get();
}

GameObject* TemplateLibrary::Instantiate(std::string_view path, GameObject* parent) {
    const Template* t = Load(path);
    return t ? t->Instantiate(parent) : nullptr;
}

void TemplateLibrary::ClearCache() {
    // Remembered failures go as well, so a repaired file can load.
    cache_.clear();
}

}  // namespace engine
