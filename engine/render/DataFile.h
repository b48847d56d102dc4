#pragma once
// DataFile reads the JSON data files of the drawing and animation layers (atlases, clips,
// skeletons, animators) from the resource folder by logical path ("Atlas/Common" is
// <root>/Atlas/Common.json). A missing, unsafe or malformed file is logged as
// "<kind> <file>: <fault>" and gives nothing; the caller then draws a placeholder.
// Use: auto json = DataFile::Load("atlas", "Atlas/Common");

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFile {
    // The folder logical paths are resolved in: the packaged resources' root, unless a test sets
    // another (an empty path goes back to following it).
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    // The file's JSON object, or nothing (logged with `kind`, the file and the fault).
    [[nodiscard]] static std::optional<nlohmann::ordered_json> Load(std::string_view kind,
                                                                    std::string_view logicalPath);
    // The same for text already read (from a file the caller loaded, or a test).
    [[nodiscard]] static std::optional<nlohmann::ordered_json> Parse(std::string_view kind,
                                                                     std::string_view text,
                                                                     std::string_view source);
    [[nodiscard]] static bool IsSafeLogicalPath(std::string_view path);
};

}  // namespace engine
