/*
 * Finds packaged resources by logical name and hands them out as shared, read-only objects or as
 * cloned templates. Awake reads the three name lists, and until then every lookup by name comes
 * back empty. A load turns the name into a path, reads it through LoadFromPackage and, if both the
 * caller and the DEFINE switch allow it, keeps the result in the static caches. GetResource skips
 * the lists and takes the path directly.
 */
#include "core/media/ResourceManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/define/DEFINE.h"
#include "core/platform/Debug.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

namespace game {
namespace {

// Prefabs and images are keyed by logical name, objects by full path. A null value is a remembered
// failure, not an absent entry.
struct Caches {
    std::map<std::string, ResourceManager::Prefab, std::less<>> prefab;
    std::map<std::string, ResourceManager::Resource, std::less<>> image;
    std::map<std::string, ResourceManager::Resource, std::less<>> object;
    int loads = 0;
};

// Built on first call, so it is ready even for code that runs during static initialisation.
Caches& Shared() {
    static Caches caches;
    return caches;
}

// Reads one resource of a kind from the package; nothing when it is missing (silent: the
// manager answers nothing without a message, the engine logs what it refused).
ResourceManager::Resource LoadFromPackage(engine::ResourceKind kind, std::string_view path) {
    const engine::Resources& resources = engine::Resources::Instance();
    if (!resources.Exists(kind, path)) return nullptr;
    // Counted before resolving and parsing, so a load that fails later still counts, while a
    // resource that does not exist does not.
    ++Shared().loads;
    auto file = resources.Resolve(kind, path);
    if (!file) return nullptr;
    auto resource = std::make_shared<PackagedResource>(kind, std::string(path), *file);
    if (kind == engine::ResourceKind::Text) resource->Text = resources.LoadText(path);
    if (kind == engine::ResourceKind::Template) {
        // A template that does not parse fails the whole load, so a returned Template resource
        // always has its Prefab set.
        auto parsed = engine::Template::Parse(resources.LoadTemplate(path), std::string(path));
        if (!parsed) return nullptr;
        resource->Prefab = std::make_shared<const engine::Template>(std::move(*parsed));
    }
    return resource;
}

}  // namespace

void ResourceManager::Awake() {
    Singleton<ResourceManager>::Awake();
    Platform_ = engine::Device::Instance().OperatingSystem();
    PrefabPathList = ReadNameList("PrefabList");
    ImagePathList = ReadNameList("ImageList");
    FontPathList = ReadNameList("FontList");
}

// A missing list is not fatal: it warns and gives an empty list, after which each name of that
// kind resolves to nothing.
ResourceManager::NameList ResourceManager::ReadNameList(std::string_view listName) {
    const std::string path = DefinitionPath + "/" + std::string(listName);
    if (!engine::Resources::Instance().Exists(engine::ResourceKind::Text, path)) {
        Debug::LogWarning("[경고] 리소스 이름 목록이 없음 : " + path + " (빈 목록으로 시작함)");
        return {};
    }
    return ParseNameList(engine::Resources::Instance().LoadText(path));
}

// For example, the line "Menu_Pause:UI\Pause" maps "Menu_Pause" to "UI/Pause". When a name occurs
// twice, the later line wins.
ResourceManager::NameList ResourceManager::ParseNameList(std::string_view stText) {
    NameList list;
    size_t lineStart = 0;
    // The last line needs no line feed: lineEnd becomes the text size, and lineStart then passes
    // it and ends the loop. The empty line after a final line feed has no colon and is skipped.
    while (lineStart <= stText.size()) {
        size_t lineEnd = stText.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = stText.size();
        std::string line(stText.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        std::replace(line.begin(), line.end(), '\\', '/');
        const size_t colon = line.find(':');
        // Skips lines with no colon, such as blank ones, and lines with two or more, such as
        // "a:b:c", where the split would be ambiguous.
        if (colon == std::string::npos || line.find(':', colon + 1) != std::string::npos) continue;
        std::string name = line.substr(0, colon);
        std::string path = line.substr(colon + 1);
        auto trim = [&path](char c) {
            while (!path.empty() && path.front() == c) path.erase(path.begin());
            while (!path.empty() && path.back() == c) path.pop_back();
        };
        trim('\n');
        trim('\r');
        list.insert_or_assign(std::move(name), std::move(path));
    }
    return list;
}

// An empty string stands for an unknown name. Callers test only for that, so a name listed with an
// empty path also loads nothing.
std::string ResourceManager::Lookup(const NameList& list, std::string_view name) {
    auto it = list.find(name);
    return it != list.end() ? it->second : std::string();
}

ResourceManager::Prefab ResourceManager::LoadPrefabTemplate(std::string_view stPrefabName, bool blCachable) {
    const bool cache = blCachable && DEFINE::USE_PREFAB_CACHE;
    auto& prefabs = Shared().prefab;
    if (cache)
        if (auto it = prefabs.find(stPrefabName); it != prefabs.end()) return it->second;
    const std::string path = GetPrefabPath(stPrefabName);
    // An unknown name returns before the cache is written, so only names with a path are
    // remembered.
    if (path.empty()) return nullptr;
    Resource loaded = LoadFromPackage(engine::ResourceKind::Template, path);
    Prefab prefab = loaded ? loaded->Prefab : nullptr;
    // A broken template is cached as nothing, so it is not read again on every call.
    if (cache) prefabs.insert_or_assign(std::string(stPrefabName), prefab);
    return prefab;
}

engine::GameObject* ResourceManager::ClonePrefab(std::string_view stPrefabName, engine::GameObject* goParent,
                                                 bool blDefaultPosition, bool blCachable) {
    Prefab prefab = LoadPrefabTemplate(stPrefabName, blCachable);
    if (!prefab) return nullptr;
    engine::GameObject* clone = prefab->Instantiate(nullptr);
    if (!clone) return nullptr;
    // Without a live parent the clone is returned as a root with the template's own placement and
    // layer, and blDefaultPosition has no effect.
    if (!goParent || goParent->IsDestroyed()) return clone;
    clone->SetParent(goParent, /*keepWorld=*/true);
    // Must follow SetParent, since keepWorld recomputes the local values to hold the world
    // placement. Scale and position are reset here; rotation is not.
    if (blDefaultPosition) {
        clone->SetLocalScale(engine::Vec3::One());
        clone->SetLocalPosition({});
    }
    clone->SetLayerRecursively(goParent->Layer());
    return clone;
}

ResourceManager::Prefab ResourceManager::LoadPrefab(std::string_view stPrefabName, bool blCachable) {
    return LoadPrefabTemplate(stPrefabName, blCachable);
}

ResourceManager::Resource ResourceManager::GetImage(std::string_view stImageName, bool blCachable) {
    const bool cache = blCachable && DEFINE::USE_IMAGE_CACHE;
    auto& images = Shared().image;
    if (cache)
        if (auto it = images.find(stImageName); it != images.end()) return it->second;
    const std::string path = GetImagePath(stImageName);
    if (path.empty()) return nullptr;
    Resource image = LoadFromPackage(engine::ResourceKind::Image, path);
    // A failed load is cached as null too, so later cached calls do not try the package again
    // until ClearCache.
    if (cache) images.insert_or_assign(std::string(stImageName), image);
    return image;
}

// Fonts are not cached: each call reads the package and makes a new resource.
ResourceManager::Resource ResourceManager::LoadFont(std::string_view stFontName) {
    const std::string path = GetFontPath(stFontName);
    if (path.empty()) return nullptr;
    return LoadFromPackage(engine::ResourceKind::Font, path);
}

ResourceManager::Resource ResourceManager::GetResource(std::string_view stResourceFullPath, bool blCachable) {
    const bool cache = blCachable && DEFINE::USE_OBJECT_CACHE;
    auto& objects = Shared().object;
    if (cache)
        if (auto it = objects.find(stResourceFullPath); it != objects.end()) return it->second;
    static constexpr std::array kKinds = {engine::ResourceKind::Template, engine::ResourceKind::Image,
                                          engine::ResourceKind::Audio,    engine::ResourceKind::Font,
                                          engine::ResourceKind::Video,    engine::ResourceKind::Text};
    Resource resource;
    // The first kind that has the path wins, so a path that exists both as a template and as text
    // gives the template.
    for (engine::ResourceKind kind : kKinds)
        if (engine::Resources::Instance().Exists(kind, stResourceFullPath)) {
            resource = LoadFromPackage(kind, stResourceFullPath);
            break;
        }
    if (cache) objects.insert_or_assign(std::string(stResourceFullPath), resource);
    return resource;
}

// Drops only the caches' own references; resources that callers still hold stay alive through
// their shared pointers.
void ResourceManager::ClearCache() {
    Shared().prefab.clear();
    Shared().image.clear();
}

int ResourceManager::PackageLoadCount() {
    return Shared().loads;
}

// Replacing the whole struct also empties the object cache and zeroes the load count, which
// ClearCache leaves alone.
void ResourceManager::ResetForTests() {
    Shared() = Caches{};
    Singleton<ResourceManager>::ResetForTests();
}

}  // namespace game
