#pragma once
// A database file as an older server left it: the first `steps` schema steps applied, the file
// marked at that version, then the rows given, so a test can open it with today's server.
// Use: ASSERT_NO_FATAL_FAILURE(WriteOldLayoutFile(path, 4, "INSERT INTO account ...;"));

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <string>

#include "server/db/Migrations.h"

namespace server::test {

inline void WriteOldLayoutFile(const std::string& path, int steps, const std::string& rows) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    for (int step = 0; step < steps; ++step)
        ASSERT_EQ(sqlite3_exec(raw, Migrations::Steps()[static_cast<std::size_t>(step)].c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    const std::string marked = "PRAGMA user_version = " + std::to_string(steps) + ";" + rows;
    ASSERT_EQ(sqlite3_exec(raw, marked.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

}  // namespace server::test
