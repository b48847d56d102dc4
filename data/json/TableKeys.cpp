/*
 * Matches the key exactly, letter case included, against three fixed names.
 */
#include "data/json/TableKeys.h"

namespace game {

bool IsTableKey(std::string_view key) {
    return key == "UseLocalCache" || key == "UseDatabaseCache" || key == "Version";
}

}  // namespace game
