#pragma once
// PreferenceStore is the persistent key/value store of the player's options, identity and
// caches: one SQLite table in the data folder. Every Set is committed at once (a killed
// process keeps it); Save also checkpoints the journal into the file so it survives a power
// loss. A store whose file is corrupt or unreadable is moved aside under a timestamped name
// and started afresh; if even that fails the store lives in memory for the run.
// Main() is the store the game uses; tests swap in an in-memory one with ResetForTests().
// Use: auto& prefs = engine::PreferenceStore::Main(); prefs.SetInt("UseBGM", 1); prefs.Save();

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.sqlite";

    // Opens (or creates) the store file; never fails, see the overview above.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file);
    [[nodiscard]] static std::unique_ptr<PreferenceStore> OpenInMemory();

    // The game's store: DataFolder::Get() / kFileName, opened on first use.
    static PreferenceStore& Main();
    // Replaces the game's store (nullptr: reopen from the data folder on next use).
    static void SetMain(std::unique_ptr<PreferenceStore> store);
    // Gives Main() a fresh, empty in-memory store.
    static void ResetForTests();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Typed reads give `fallback` for a missing key or a value of another type (logged).
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] int64_t GetInt64(std::string_view key, int64_t fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Makes everything written so far durable in the file itself.
    void Save();

    [[nodiscard]] bool IsPersistent() const { return !path_.empty(); }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  private:
    enum class Statement { Get, Set, Delete, DeleteAll, Count };

    PreferenceStore(sqlite3* db, std::filesystem::path path);
    static sqlite3* OpenDatabase(const std::filesystem::path& file, std::string& error, bool& busy);
    static bool PrepareSchema(sqlite3* db, std::string& error);

    bool Prepare(std::string& error);
    sqlite3_stmt* Begin(Statement which, std::string_view key) const;
    void Run(Statement which, std::string_view key, std::string_view what);
    void LogFailure(std::string_view what, std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[static_cast<int>(Statement::Count)] = {};
    std::filesystem::path path_;
};

}  // namespace engine
