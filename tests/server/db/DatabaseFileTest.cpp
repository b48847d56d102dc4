// The server's database file: a commit is in the journal, whole, by the time COMMIT returns
// (a copy of the files taken then holds it, whatever the transaction's shape), the file is the
// server's alone while open, a journal write that fails fails the commit and leaves the file
// whole, and the schema steps keep the rows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "server/db/Database.h"
#include "server/db/Migrations.h"
#include "tests/engine/services/ScratchFolder.h"
#include "tests/server/OldLayoutFile.h"

namespace server::test {
namespace {

// A connection through SQLite's own file layer, as a tool reading the file would be.
class Reader {
  public:
    explicit Reader(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Reader() { sqlite3_close(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // The first column of the first row as text, or the error.
    std::string One(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        std::string out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                              : sqlite3_errmsg(db_);
        sqlite3_finalize(s);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

void Put(Database& db, int first, int count, int bytes) {
    for (int k = first; k < first + count; ++k)
        db.Prepare("INSERT OR REPLACE INTO blob (k, v) VALUES (?, zeroblob(?))")
            .Bind(1, k)
            .Bind(2, bytes)
            .Run();
}

// The file and its journal as they stand, copied aside: what a process killed now leaves.
std::string Snapshot(const std::string& path, const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder / "snapshot.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + suffix);
    const auto options = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(path, copy, options);
    if (std::filesystem::exists(path + "-wal"))
        std::filesystem::copy_file(path + "-wal", copy.string() + "-wal", options);
    return copy.string();
}

TEST(DatabaseFileTest, EveryCommitIsWholeInTheJournalWhenItReturns) {
    const engine::service_tests::ScratchFolder folder;
    const std::string path = (folder.Path() / "state.sqlite").string();
    Database db(path, Database::Access::Held);
    db.Exec("CREATE TABLE blob (k INTEGER PRIMARY KEY, v BLOB NOT NULL)");
    // A small cache makes a large transaction spill pages into the journal before its commit,
    // and write some of them there again.
    db.Exec("PRAGMA cache_size = 8");
    struct Shape {
        const char* what;
        int rows;
        int bytes;
        bool rewrite;
    };
    const Shape shapes[] = {{"one small row", 1, 10, false},
                            {"rows over several pages", 30, 1000, false},
                            {"a row with overflow pages", 1, 20'000, false},
                            {"a transaction that spills", 400, 900, false},
                            {"spilled pages written again", 400, 900, true}};
    int next = 0;
    long long expected = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Shape& shape : shapes) {
            db.Begin();
            Put(db, next, shape.rows, shape.bytes);
            if (shape.rewrite) Put(db, next, shape.rows, shape.bytes + 1);
            db.Commit();
            next += shape.rows;
            expected += static_cast<long long>(shape.rows) * (shape.bytes + (shape.rewrite ? 1 : 0));
            Reader reader(Snapshot(path, folder.Path()));
            EXPECT_EQ(reader.One("SELECT sum(length(v)) FROM blob"), std::to_string(expected))
                << shape.what << " in round " << round;
            EXPECT_EQ(reader.One("PRAGMA integrity_check"), "ok") << shape.what << " in round " << round;
        }
        // The journal starts over after a full checkpoint: its header is written again.
        db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
}

// The server holds its file for as long as it has it open; once closed, it is free again, and
// the tools that read it then share it.
TEST(DatabaseFileTest, AnOpenFileIsTheServersAloneAndFreeOnceClosed) {
    const engine::service_tests::ScratchFolder folder;
    const std::string path = (folder.Path() / "state.sqlite").string();
    {
        Database db(path, Database::Access::Held);
        db.Exec("CREATE TABLE blob (k INTEGER PRIMARY KEY, v BLOB NOT NULL)");
        Put(db, 0, 3, 10);
        Reader other(path);
        EXPECT_EQ(other.One("SELECT count(*) FROM blob"), "database is locked");
    }
    Database tool(path);
    Reader after(path);
    EXPECT_EQ(after.One("SELECT count(*) FROM blob"), "3");
}

TEST(DatabaseFileTest, AJournalWriteThatFailsFailsTheCommitAndTheFileStaysWhole) {
    const engine::service_tests::ScratchFolder folder;
    const std::string path = (folder.Path() / "state.sqlite").string();
    {
        Database db(path);
        db.Exec("CREATE TABLE blob (k INTEGER PRIMARY KEY, v BLOB NOT NULL)");
        db.Begin();
        Put(db, 0, 10, 100);
        db.Commit();
    }
    // In a child, so the file size limit that makes the write fail holds for it alone.
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        try {
            Database db(path);
            signal(SIGXFSZ, SIG_IGN);
            const auto journal = std::filesystem::file_size(path + "-wal");
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit tight{static_cast<rlim_t>(journal + 10'000), limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &tight);
            db.Begin();
            Put(db, 100, 20, 2'000);
            try {
                db.Commit();
                code = 1;  // the commit claimed success
            } catch (const DbError&) {
                db.Rollback();
            }
            setrlimit(RLIMIT_FSIZE, &limit);
            db.Begin();
            Put(db, 200, 3, 100);
            db.Commit();
        } catch (const std::exception&) {
            code = code == 0 ? 2 : code;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the failed commit reported success, 2: the next one failed";
    Database db(path);
    Statement count = db.Prepare(
        "SELECT count(*) FILTER (WHERE k < 100), count(*) FILTER (WHERE k BETWEEN 100 AND 199), "
        "count(*) FILTER (WHERE k >= 200) FROM blob");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 10);
    EXPECT_EQ(count.Int(1), 0) << "rows of the failed commit";
    EXPECT_EQ(count.Int(2), 3);
    Statement check = db.Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
}

TEST(DatabaseFileTest, TheSchemaStepsKeepAPlayersRoom) {
    const engine::service_tests::ScratchFolder folder;
    const std::string path = (folder.Path() / "state.sqlite").string();
    // A file as the server before the room's check was rewritten left it.
    ASSERT_NO_FATAL_FAILURE(WriteOldLayoutFile(
        path, 4,
        "INSERT INTO account (id, public_id, group_id, created_ms) VALUES (7, 'P7', 'LIVE', 1);"
        "INSERT INTO room (account_id, room_id, stage, stage_version, state, try_no, used_cloud, "
        "random_key, clear_type, clear_limit, opened_ms, stage_sent_ms, last_result_reply) "
        "VALUES (7, 3, 12, 5, 'ENDED', 2, 1, 99, 0, 20, 1000, 1000, '{\"GAME_RESULT\":{}}');"));
    Database db(path);
    EXPECT_EQ(db.SchemaVersion(), static_cast<int>(Migrations::Steps().size()));
    Statement room =
        db.Prepare("SELECT room_id, stage, state, last_result_reply FROM room WHERE account_id = 7");
    ASSERT_TRUE(room.Step());
    EXPECT_EQ(room.Int(0), 3);
    EXPECT_EQ(room.Int(1), 12);
    EXPECT_EQ(room.Text(2), "ENDED");
    EXPECT_EQ(room.Text(3), "{\"GAME_RESULT\":{}}");
    EXPECT_THROW(db.Exec("UPDATE room SET state = 'OPEN'"), DbError);
    db.Exec("DELETE FROM account WHERE id = 7");
    Statement left = db.Prepare("SELECT count(*) FROM room");
    ASSERT_TRUE(left.Step());
    EXPECT_EQ(left.Int(0), 0) << "the room goes with its account";
}

}  // namespace
}  // namespace server::test
