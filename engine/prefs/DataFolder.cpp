/*
 * Resolves the data folder afresh on each Get: the folder passed to Set, else one built from the
 * environment.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kAppFolderName = "puzzle-game";

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Get() {
    // An empty path stands for "nothing chosen", which is how Set with an empty path restores the
    // default.
    if (!Chosen().empty()) return Chosen();
    return Default();
}

void DataFolder::Set(const std::filesystem::path& folder) {
    Chosen() = folder;
}

std::filesystem::path DataFolder::Default() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kAppFolderName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
    // With neither variable usable, the folder is hidden under the working directory:
    // ./.puzzle-game.
    return std::filesystem::current_path() / ("." + std::string(kAppFolderName));
}

}  // namespace engine
