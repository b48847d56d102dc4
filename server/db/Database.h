#pragma once
// Database is the server's one SQLite connection: a file in WAL mode with foreign keys on (or
// ":memory:" in tests), prepared statements cached by their text, transactions, and the schema
// migrations. It is not thread-safe; the Dispatcher uses it only under its lock. Faults throw
// DbError, which the Dispatcher turns into a rolled-back command and a logged refusal.
// Use: Database db(":memory:"); auto s = db.Prepare("SELECT coin FROM wallet WHERE account_id=?");

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/util/Text.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class DbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Database;

// A cached prepared statement, reset and unbound when the handle goes. Binding positions count
// from 1. Column indexes count from 0. A handle must not outlive its Database.
class Statement {
  public:
    Statement(Database& db, sqlite3_stmt* stmt);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int position, std::int64_t value);
    Statement& Bind(int position, int value) { return Bind(position, static_cast<std::int64_t>(value)); }
    Statement& Bind(int position, double value);
    Statement& Bind(int position, std::string_view text);
    Statement& Bind(int position, const char* text) { return Bind(position, std::string_view(text)); }
    Statement& Bind(int position, const std::string& text) { return Bind(position, std::string_view(text)); }
    Statement& BindBlob(int position, std::string_view bytes);
    Statement& BindNull(int position);

    // Next row: true while there is one.
    bool Step();
    // Runs a statement that returns no row.
    void Run();

    [[nodiscard]] std::int64_t Int64(int column) const;
    [[nodiscard]] int Int(int column) const { return static_cast<int>(Int64(column)); }
    [[nodiscard]] double Double(int column) const;
    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] std::string Blob(int column) const;
    [[nodiscard]] bool IsNull(int column) const;
    [[nodiscard]] int ColumnCount() const;

  private:
    Database* db_;
    sqlite3_stmt* stmt_;
};

class Database {
  public:
    // Shared: locked per transaction, so other connections may read and write between them.
    // Held: the server's own file, locked from the first transaction until it is closed.
    enum class Access { Shared, Held };
    // Opens (creating when needed) and migrates to the newest schema; throws DbError.
    explicit Database(const std::string& path, Access access = Access::Shared);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    [[nodiscard]] Statement Prepare(std::string_view sql);
    void Exec(std::string_view sql);

    // BEGIN IMMEDIATE: the write lock is taken at once, so a command never fails half way on it.
    void Begin();
    void Commit();
    void Rollback();
    [[nodiscard]] bool InTransaction() const;

    [[nodiscard]] std::int64_t LastInsertId() const;
    [[nodiscard]] int Changes() const;
    [[nodiscard]] int SchemaVersion();

    [[nodiscard]] std::optional<std::string> Meta(std::string_view key);
    void SetMeta(std::string_view key, std::string_view value);

    [[noreturn]] void Fail(std::string_view what) const;

  private:
    void Migrate();

    sqlite3* db_ = nullptr;
    // Hashed: the texts are long and share their beginnings, so an ordered lookup spent its
    // time comparing them.
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
};

}  // namespace server
