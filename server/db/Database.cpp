#include "server/db/Database.h"

#include <sqlite3.h>

#include "server/db/Migrations.h"
#include "server/db/WalBatchVfs.h"

namespace server {

Statement::Statement(Database& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}

Statement::~Statement() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::Bind(int position, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, position, value) != SQLITE_OK) db_->Fail("bind");
    return *this;
}

Statement& Statement::Bind(int position, double value) {
    if (sqlite3_bind_double(stmt_, position, value) != SQLITE_OK) db_->Fail("bind");
    return *this;
}

Statement& Statement::Bind(int position, std::string_view text) {
    if (sqlite3_bind_text(stmt_, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        db_->Fail("bind");
    return *this;
}

Statement& Statement::BindBlob(int position, std::string_view bytes) {
    if (sqlite3_bind_blob(stmt_, position, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        db_->Fail("bind");
    return *this;
}

Statement& Statement::BindNull(int position) {
    if (sqlite3_bind_null(stmt_, position) != SQLITE_OK) db_->Fail("bind");
    return *this;
}

bool Statement::Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    db_->Fail("step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

std::string Statement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::Database(const std::string& path, Access access) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // A file's commits reach its journal in one write each.
    const char* vfs = path == ":memory:" ? nullptr : WalBatchVfs::Name();
    if (sqlite3_open_v2(path.c_str(), &db_, flags, vfs) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        Exec("PRAGMA foreign_keys = ON");
        // Deleted rows are zeroed only in pages written anyway: zeroing the freed pages of old
        // replay rows as well (the system library's default) was a page written more for each.
        Exec("PRAGMA secure_delete = FAST");
        if (path != ":memory:") {
            // The server is its file's one user while it runs: the lock is held until the file
            // is closed instead of taken and dropped around every transaction (six calls into
            // the kernel each), and the journal's index lives in memory. Another connection
            // finds the file locked until the server stops; the tools and tests that read it
            // while the game is down share it among themselves.
            if (access == Access::Held) Exec("PRAGMA locking_mode = EXCLUSIVE");
            Exec("PRAGMA journal_mode = WAL");
            Exec("PRAGMA synchronous = NORMAL");
            // A checkpoint syncs the file and copies each page once, however often the journal
            // holds it; the journal may reach 16 MiB before one, instead of 4 MiB, so the
            // pages every command rewrites are copied a quarter as often.
            Exec("PRAGMA wal_autocheckpoint = 4000");
        }
        Migrate();
    } catch (...) {
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

Statement Database::Prepare(std::string_view sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
            Fail("prepare \"" + std::string(sql) + "\"");
        found = cache_.emplace(std::string(sql), stmt).first;
    }
    return Statement(*this, found->second);
}

void Database::Exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("SQL failed: " + message);
    }
}

void Database::Begin() {
    Prepare("BEGIN IMMEDIATE").Run();
}

void Database::Commit() {
    Prepare("COMMIT").Run();
}

void Database::Rollback() {
    if (InTransaction()) Prepare("ROLLBACK").Run();
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

int Database::SchemaVersion() {
    Statement s = Prepare("PRAGMA user_version");
    return s.Step() ? s.Int(0) : 0;
}

std::optional<std::string> Database::Meta(std::string_view key) {
    Statement s = Prepare("SELECT value FROM meta WHERE key = ?");
    s.Bind(1, key);
    if (!s.Step()) return std::nullopt;
    return s.Blob(0);
}

void Database::SetMeta(std::string_view key, std::string_view value) {
    Statement s = Prepare(
        "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.Bind(1, key).BindBlob(2, value).Run();
}

void Database::Fail(std::string_view what) const {
    throw DbError("SQLite " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::Migrate() {
    const auto& steps = Migrations::Steps();
    int version = SchemaVersion();
    if (version > static_cast<int>(steps.size()))
        throw DbError("the database has schema version " + std::to_string(version) +
                      ", newer than this server knows (" + std::to_string(steps.size()) + ")");
    while (version < static_cast<int>(steps.size())) {
        Begin();
        try {
            Exec(steps[static_cast<std::size_t>(version)]);
            ++version;
            Exec("PRAGMA user_version = " + std::to_string(version));
            Commit();
        } catch (...) {
            Rollback();
            throw;
        }
    }
}

}  // namespace server
