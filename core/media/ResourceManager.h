#pragma once
// ResourceManager turns the logical names of templates, images and fonts into packaged
// resources: three name lists ("Definition/PrefabList", "Definition/ImageList",
// "Definition/FontList") map names to resource paths; loaded templates and images may be kept
// in class-wide caches, and a template is always handed out as a fresh clone under the
// caller's parent. A manager singleton that lives for the run; the caches never hold clones.
// Use: GameObject* menu = ResourceManager::Instance()->ClonePrefab("Menu_Pause", uiRoot, true, true);

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/Singleton.h"
#include "core/media/PackagedResource.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

class ResourceManager : public Singleton<ResourceManager> {
  public:
    using Prefab = std::shared_ptr<const engine::Template>;
    using Resource = std::shared_ptr<const PackagedResource>;
    using NameList = std::map<std::string, std::string, std::less<>>;

    static inline const std::string DefinitionPath = "Definition";

    void Awake() override;
    void MakeSingleton() {}

    // A new clone of the named template (under the parent, on the parent's layer), or nothing.
    engine::GameObject* ClonePrefab(std::string_view stPrefabName, engine::GameObject* goParent,
                                    bool blDefaultPosition, bool blCachable);
    // The named template itself, never a clone; or nothing.
    [[nodiscard]] Prefab LoadPrefab(std::string_view stPrefabName, bool blCachable);
    [[nodiscard]] Resource GetImage(std::string_view stImageName, bool blCachable);
    [[nodiscard]] Resource LoadFont(std::string_view stFontName);
    // Any packaged resource by its full logical path (no name list).
    [[nodiscard]] Resource GetResource(std::string_view stResourceFullPath, bool blCachable);

    [[nodiscard]] std::string GetPrefabPath(std::string_view name) const {
        return Lookup(PrefabPathList, name);
    }
    [[nodiscard]] std::string GetImagePath(std::string_view name) const {
        return Lookup(ImagePathList, name);
    }
    [[nodiscard]] std::string GetFontPath(std::string_view name) const { return Lookup(FontPathList, name); }
    [[nodiscard]] const std::string& Platform() const { return Platform_; }

    // Empties the template and image caches (not the object cache).
    static void ClearCache();

    // One name list: a line with exactly one colon maps its name (untrimmed) to its path
    // (line-feed and carriage-return ends removed); backslashes count as slashes.
    [[nodiscard]] static NameList ParseNameList(std::string_view stText);

    // How many times a resource was read from the package (for tests of the caches).
    [[nodiscard]] static int PackageLoadCount();
    // Empties the class-wide caches and the load count.
    static void ResetForTests();

  private:
    [[nodiscard]] static std::string Lookup(const NameList& list, std::string_view name);
    [[nodiscard]] static NameList ReadNameList(std::string_view listName);
    [[nodiscard]] Prefab LoadPrefabTemplate(std::string_view stPrefabName, bool blCachable);

    NameList PrefabPathList;
    NameList ImagePathList;
    NameList FontPathList;
    std::string Platform_;
};

}  // namespace game
