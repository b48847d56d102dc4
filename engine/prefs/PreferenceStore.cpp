/*
 * Keeps typed key/value pairs in one SQLite table through four statements prepared once per store.
 * Opening runs OpenDatabase, PrepareSchema and Prepare, and falls back to a database in memory
 * when the file can't be used. Reads and writes alike go through Begin, which rewinds the shared
 * statement and binds the key; writers then bind the value and call Run, while readers step it
 * themselves and reset it. As the statements are shared and the connection is opened without
 * SQLite's mutex, a store must not be used from two threads at once.
 */
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// The value column declares no type, so SQLite keeps each value in the type it was bound with; the
// typed getters depend on that to tell an integer from a text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Indexed by the Statement enum, so the order here must match it: Get, Set, Delete, DeleteAll.
constexpr const char* kStatementText[] = {
    "SELECT value FROM preferences WHERE key = ?1",
    ("INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
     "excluded.value"),
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
};

std::unique_ptr<PreferenceStore>& MainSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// "20261227-163005" in UTC, from the engine's wall clock so tests can fix it.
std::string TimestampText() {
    // The clock gives milliseconds and time_t counts seconds, so 1500 ms becomes second 1.
    std::time_t seconds = static_cast<std::time_t>(Clock::Main().WallClockMs() / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves the file and its journal files aside; true when the main file is gone from `file`.
bool MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::string stamp = TimestampText();
    std::filesystem::path target = file.string() + ".corrupt-" + stamp;
    // The stamp is only good to the second, so a second move within it needs a new name: after
    // "x.corrupt-20261227-163005" comes "x.corrupt-20261227-163005-2".
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("Preference store " + file.string() + " could not be moved aside (" + ec.message() + ")");
        return false;
    }
    // SQLite finds the journal files by the database's name, so any left behind would be paired
    // with the new file created in its place. One that can't be renamed is deleted for that
    // reason.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, target.string() + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    Log::Warning("Preference store " + file.string() + " moved aside to " + target.string());
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
    // Statements go before the connection: sqlite3_close refuses to close while any is
    // unfinalized. Finalizing a null entry, left by a Prepare that stopped early, does nothing.
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(db_);
}

sqlite3* PreferenceStore::OpenDatabase(const std::filesystem::path& file, std::string& error, bool& busy) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it must still be closed;
        // with no handle the message has to come from the result code.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 200 ms for another connection's lock before a call reports busy.
    sqlite3_busy_timeout(db, 200);
    if (!PrepareSchema(db, error)) {
        // Extended codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff is 5, SQLITE_BUSY. The code is read before the close, which ends the handle.
        // OpenFile uses busy to tell a locked file from a damaged one.
        int code = sqlite3_errcode(db) & 0xff;
        busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool PreferenceStore::PrepareSchema(sqlite3* db, std::string& error) {
    // WAL with NORMAL sync: a commit is in the OS's hands before Set returns, so a crash of
    // the process loses nothing; Save's checkpoint syncs the file for power loss.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    // A damaged page that the header check lets through shows up here.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(check);
    // A sound database gives a single row reading "ok"; otherwise the first row describes a
    // problem. The text belongs to the statement, so it is copied before the finalize below.
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : std::string(sqlite3_errmsg(db));
    sqlite3_finalize(check);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return false;
    }
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool PreferenceStore::Prepare(std::string& error) {
    for (int i = 0; i < static_cast<int>(Statement::Count); ++i) {
        // Compiling a statement needs its table to exist, so this runs after the schema is in
        // place. The persistent flag tells SQLite that the statements will be kept for long.
        if (sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A failure here is not reported on its own; it shows up as a failed open below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Two tries at most: the first may find a bad file and move it aside, the second then creates
    // a new one under the same name. When Prepare fails, the store is destroyed at the end of the
    // inner block, so the connection is closed before the file is renamed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        bool busy = false;
        if (sqlite3* db = OpenDatabase(file, error, busy)) {
            std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
            if (store->Prepare(error)) return store;
        }
        Log::Error("Preference store " + file.string() + " is unreadable (" + error + ")");
        // A file another process holds locked is healthy: never move it aside.
        if (busy || attempt > 0 || !std::filesystem::exists(file, ec) || !MoveAside(file)) break;
    }
    Log::Error("Preference store " + file.string() +
               " cannot be used; keeping preferences in memory for this run");
    return OpenInMemory();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    // The empty path marks the store as not persistent, which turns Save into a no-op.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}));
    std::string error;
    // The store is returned even then: Begin gives null for a statement that was not prepared, so
    // reads of it yield the fallback and writes do nothing.
    if (!store->Prepare(error)) Log::Error("In-memory preference store failed: " + error);
    return store;
}

PreferenceStore& PreferenceStore::Main() {
    std::unique_ptr<PreferenceStore>& slot = MainSlot();
    // The folder is read when the slot is empty, so DataFolder::Set has to come before the first
    // call; a store already open stays with its file.
    if (!slot) slot = OpenFile(DataFolder::Get() / kFileName);
    return *slot;
}

void PreferenceStore::SetMain(std::unique_ptr<PreferenceStore> store) {
    // Destroys the previous store and closes its database, so references obtained earlier from
    // Main become invalid.
    MainSlot() = std::move(store);
}

void PreferenceStore::ResetForTests() {
    MainSlot() = OpenInMemory();
}

void PreferenceStore::LogFailure(std::string_view what, std::string_view key) const {
    Log::Error("Preference store " + (path_.empty() ? std::string("(memory)") : path_.string()) + ": " +
               std::string(what) + " of key " + Quoted(key) + " failed (" + sqlite3_errmsg(db_) + ")");
}

// Makes a shared statement ready for reuse; the caller must step and reset it before the same
// statement is begun again. Returns null if it was never prepared.
sqlite3_stmt* PreferenceStore::Begin(Statement which, std::string_view key) const {
    sqlite3_stmt* statement = statements_[static_cast<int>(which)];
    if (!statement) return nullptr;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (which != Statement::DeleteAll) {
        // The length is passed because a string_view need not end in a zero, and SQLITE_TRANSIENT
        // makes SQLite copy the bytes, so the key need not outlive this call.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    return statement;
}

// Expects Begin and the value's bind to have been done already. No transaction is opened, so a
// write commits as its step completes.
void PreferenceStore::Run(Statement which, std::string_view key, std::string_view what) {
    sqlite3_stmt* statement = statements_[static_cast<int>(which)];
    if (!statement) return;
    // These statements return no rows, so anything but SQLITE_DONE is a failure. It is logged
    // before the reset, while the connection still holds the error.
    if (sqlite3_step(statement) != SQLITE_DONE) LogFailure(what, key);
    sqlite3_reset(statement);
}

namespace {

// Steps the Get statement; the value's SQLite type, or 0 when the key is missing.
int StepValue(sqlite3_stmt* statement) {
    // SQLite numbers its types from 1, which leaves 0 free to mean "no row"; the getters take it
    // as a missing key and don't warn.
    if (!statement || sqlite3_step(statement) != SQLITE_ROW) return 0;
    return sqlite3_column_type(statement, 0);
}

void WrongType(std::string_view key, const char* wanted) {
    Log::Warning("Preference " + Quoted(key) + " is not " + wanted + "; using the default");
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    // The fallback is an int and passes the range check, so only a stored value can fail it:
    // 3000000000 written by SetInt64 exceeds 2147483647, and the fallback is returned with a
    // warning.
    int64_t value = GetInt64(key, fallback);
    if (value < INT32_MIN || value > INT32_MAX) {
        WrongType(key, "a 32-bit integer");
        return fallback;
    }
    return static_cast<int>(value);
}

int64_t PreferenceStore::GetInt64(std::string_view key, int64_t fallback) const {
    sqlite3_stmt* statement = Begin(Statement::Get, key);
    int type = StepValue(statement);
    int64_t value = fallback;
    if (type == SQLITE_INTEGER) {
        value = sqlite3_column_int64(statement, 0);
    } else if (type != 0) {
        WrongType(key, "an integer");
    }
    // Ends the read. A statement left on its row would keep a read transaction open and could stop
    // Save's checkpoint from finishing.
    if (statement) sqlite3_reset(statement);
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    sqlite3_stmt* statement = Begin(Statement::Get, key);
    int type = StepValue(statement);
    float value = fallback;
    // Integers are accepted too, so a 1 written by SetInt reads as 1.0. The reverse fails: 1.0
    // written by SetFloat is stored as a float, and GetInt64 gives its fallback.
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        value = static_cast<float>(sqlite3_column_double(statement, 0));
    } else if (type != 0) {
        WrongType(key, "a number");
    }
    if (statement) sqlite3_reset(statement);
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* statement = Begin(Statement::Get, key);
    int type = StepValue(statement);
    std::string value(fallback);
    if (type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // Copied by byte count, so zeros inside the text survive, and before the reset, which
        // invalidates the pointer.
        value.assign(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (type != 0) {
        WrongType(key, "a text");
    }
    if (statement) sqlite3_reset(statement);
    return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = Begin(Statement::Get, key);
    bool found = StepValue(statement) != 0;
    if (statement) sqlite3_reset(statement);
    return found;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    SetInt64(key, value);
}

void PreferenceStore::SetInt64(std::string_view key, int64_t value) {
    if (sqlite3_stmt* statement = Begin(Statement::Set, key)) {
        sqlite3_bind_int64(statement, 2, value);
        Run(Statement::Set, key, "write");
    }
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (sqlite3_stmt* statement = Begin(Statement::Set, key)) {
        // Widening to double is exact, so GetFloat gets the same number back. SQLite turns NaN
        // into NULL, which the NOT NULL column rejects: the write is logged and the old value
        // stays.
        sqlite3_bind_double(statement, 2, static_cast<double>(value));
        Run(Statement::Set, key, "write");
    }
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (sqlite3_stmt* statement = Begin(Statement::Set, key)) {
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        Run(Statement::Set, key, "write");
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (Begin(Statement::Delete, key)) Run(Statement::Delete, key, "delete");
}

void PreferenceStore::DeleteAll() {
    // The statement takes no key; "*" is there just for the failure message.
    if (Begin(Statement::DeleteAll, {})) Run(Statement::DeleteAll, "*", "delete-all");
}

void PreferenceStore::Save() {
    if (!IsPersistent()) return;
    int logFrames = 0, checkpointed = 0;
    // A full checkpoint waits for writers, within the busy timeout, then copies the whole journal
    // into the main file and syncs it.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
    if (rc != SQLITE_OK) {
        Log::Warning("Preference store " + path_.string() + ": save checkpoint failed (" +
                     sqlite3_errmsg(db_) + "); the values stay in the journal");
    }
}

}  // namespace engine
