#pragma once
// Resources loads what is packaged under the resource folder by logical path, without the
// file extension ("XML/Localization_ENG", "Sound/Effect/Click"): each kind probes its own short
// list of extensions. A path with "..", an absolute path, a backslash or a NUL is refused and
// logged; a missing resource is a logged warning and an empty result. Decoding images, fonts
// and clips is the business of their users (renderer, audio); this class finds and reads files.
// Use: std::string table = engine::Resources::Instance().LoadText("XML/Localization_ENG");

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ResourceKind { Text, Template, Image, Font, Audio, Video };

class Resources {
  public:
    static Resources& Instance();
    // Back to the build's resource folder.
    static void ResetForTests();

    Resources();

    // Root folder of the package; GAME_RESOURCE_DIR unless changed at run time.
    void SetRoot(const std::filesystem::path& root);
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

    // The extensions probed for a kind, in order ("" means the path as given).
    [[nodiscard]] static std::span<const char* const> Extensions(ResourceKind kind);

    // The file of a logical path, or nothing (refusals and misses logged).
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(ResourceKind kind,
                                                               std::string_view logicalPath) const;
    // Like Resolve, but a miss is silent (for callers that probe).
    [[nodiscard]] bool Exists(ResourceKind kind, std::string_view logicalPath) const;

    [[nodiscard]] std::string LoadText(std::string_view logicalPath) const;
    [[nodiscard]] std::string LoadTemplate(std::string_view logicalPath) const;
    // Raw bytes of a resource of any kind; empty when missing.
    [[nodiscard]] std::vector<uint8_t> LoadBytes(ResourceKind kind, std::string_view logicalPath) const;

    // True when the logical path is acceptable at all (no "..", not absolute, no NUL...).
    [[nodiscard]] static bool IsSafeLogicalPath(std::string_view logicalPath);

  private:
    std::optional<std::filesystem::path> Find(ResourceKind kind, std::string_view logicalPath,
                                              bool logMiss) const;
    std::optional<std::string> ReadFile(const std::filesystem::path& file) const;

    std::filesystem::path root_;
};

[[nodiscard]] const char* ResourceKindName(ResourceKind kind);

}  // namespace engine
