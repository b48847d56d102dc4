/*
 * Reads atlas JSON into name-to-form maps and answers sprite lookups from two caches, one of
 * atlases and one of placeholder forms. A lookup goes from Draw to Find to Load, which reads the
 * file through DataFile only when the atlas has no cache entry yet. Text given to Add goes through
 * the same Read step as files do, so both follow one format. Pointers and references handed out
 * point into the caches and last only as long as their entries.
 */
#include "engine/render/AtlasLibrary.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/DataFile.h"

namespace engine {

const SpriteForm* Atlas::Find(std::string_view sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

AtlasLibrary& AtlasLibrary::Main() {
    static AtlasLibrary library;
    return library;
}

std::unique_ptr<Atlas> AtlasLibrary::Parse(std::string_view atlas, std::string_view text,
                                           std::string_view source) {
    auto json = DataFile::Parse("atlas", text, source);
    return json ? Read(atlas, *json, source) : nullptr;
}

std::unique_ptr<Atlas> AtlasLibrary::Read(std::string_view atlas, const nlohmann::ordered_json& json,
                                          std::string_view source) {
    auto it = json.find("sprites");
    if (it == json.end() || !it->is_object()) {
        Log::Error("atlas " + std::string(source) + ": malformed: no \"sprites\" object");
        return nullptr;
    }
    std::map<std::string, SpriteForm, std::less<>> sprites;
    // A skipped entry is simply absent from the map, so one bad sprite doesn't cost the atlas its
    // others.
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (!entry->is_object()) {
            Log::Warning("atlas " + std::string(source) + ": sprite '" + entry.key() +
                         "' is not an object; it draws as a placeholder");
            continue;
        }
        sprites.emplace(entry.key(), SpriteForm::FromJson(*entry));
    }
    return std::make_unique<Atlas>(std::string(atlas), std::move(sprites));
}

const Atlas* AtlasLibrary::Load(std::string_view atlas) {
    if (auto it = atlases_.find(atlas); it != atlases_.end()) return it->second.get();
    std::unique_ptr<Atlas> loaded;
    const std::string path = "Atlas/" + std::string(atlas);
    if (auto json = DataFile::Load("atlas", path)) loaded = Read(atlas, *json, path + ".json");
    // Taken before the move below, which leaves `loaded` null.
    const Atlas* result = loaded.get();
    // A failure is stored as null too, so later calls stop at the lookup above instead of reading
    // the file again.
    atlases_.emplace(std::string(atlas), std::move(loaded));
    return result;
}

size_t AtlasLibrary::LoadAll() {
    const std::filesystem::path folder = DataFile::Root() / "Atlas";
    size_t loaded = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        // "Common.json" gives the stem "Common", which Load turns back into "Atlas/Common".
        // Atlases already cached count as well.
        if (file.extension() == ".json" && Load(file.stem().string())) ++loaded;
    }
    if (error) Log::Warning("atlas folder " + folder.string() + " can't be read (" + error.message() + ")");
    return loaded;
}

// Replaces any entry of that name, even with null when the text is malformed, and destroys the old
// Atlas along with the forms found in it.
bool AtlasLibrary::Add(std::string_view atlas, std::string_view text) {
    auto parsed = Parse(atlas, text, "Atlas/" + std::string(atlas));
    const bool ok = parsed != nullptr;
    atlases_.insert_or_assign(std::string(atlas), std::move(parsed));
    return ok;
}

bool AtlasLibrary::Has(std::string_view atlas, std::string_view sprite) {
    const Atlas* a = Load(atlas);
    return a && a->Find(sprite);
}

const SpriteForm& AtlasLibrary::Find(std::string_view atlas, std::string_view sprite) {
    if (const Atlas* a = Load(atlas))
        if (const SpriteForm* form = a->Find(sprite)) return *form;
    std::string key = std::string(atlas) + "/" + std::string(sprite);
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second;
    // A missing atlas was already logged when it failed to load; a missing name is logged here.
    if (atlases_[std::string(atlas)])
        Log::Warning("atlas Atlas/" + std::string(atlas) + ".json: no sprite '" + std::string(sprite) +
                     "'; drawing a placeholder");
    // Map nodes don't move on later inserts, so the returned reference holds until ClearCache.
    return placeholders_.emplace(std::move(key), SpriteForm::Placeholder(sprite)).first->second;
}

void AtlasLibrary::Draw(Renderer& renderer, std::string_view atlas, std::string_view sprite, const Rect& rect,
                        Color tint) {
    SpriteForm::Draw(renderer, Find(atlas, sprite), rect, tint);
}

// Ends every Atlas pointer and form reference given out; the next lookup reads the files again,
// and atlases registered through Add must be added anew.
void AtlasLibrary::ClearCache() {
    atlases_.clear();
    placeholders_.clear();
}

}  // namespace engine
