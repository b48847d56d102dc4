#pragma once
// Migrations lists the schema steps in order; step i takes a database from version i to i + 1
// (PRAGMA user_version). Steps only ever move forward and are never edited once shipped: a
// change to the schema is a new step at the end.
// Use: for (const std::string& sql : Migrations::Steps()) ...

#include <string>
#include <vector>

namespace server {

class Migrations {
  public:
    [[nodiscard]] static const std::vector<std::string>& Steps();
};

}  // namespace server
