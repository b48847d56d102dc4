#pragma once
// DataFolder is where the program keeps what it writes for the user: the preference store and
// the device id. It is $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, unless the command line
// (--data-dir) or a test chose another folder.
// Use: engine::DataFolder::Set(options.dataDir); auto file = engine::DataFolder::Get() / "x";

#include <filesystem>

namespace engine {

class DataFolder {
  public:
    // The folder in use (created on demand by its writers, not here).
    [[nodiscard]] static std::filesystem::path Get();
    // Chooses the folder; an empty path returns to the default.
    static void Set(const std::filesystem::path& folder);
    // The default from the environment, ignoring any Set.
    [[nodiscard]] static std::filesystem::path Default();
};

}  // namespace engine
