/*
 * Keeps one row per account and item, where a missing row and a count of 0 read the same to Count
 * and All.
 */
#include "server/db/ItemStore.h"

#include "server/db/Database.h"

namespace server {

int ItemStore::Count(std::int64_t account, int item) {
    Statement s = db_.Prepare("SELECT count FROM item WHERE account_id = ? AND item_index = ?");
    s.Bind(1, account).Bind(2, item);
    return s.Step() ? s.Int(0) : 0;
}

// The first grant inserts the row; a later one adds to it, so 3 owned and 2 more give 5.
void ItemStore::Add(std::int64_t account, int item, int count) {
    Statement s = db_.Prepare(
        "INSERT INTO item (account_id, item_index, count) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id, item_index) DO UPDATE SET count = count + excluded.count");
    s.Bind(1, account).Bind(2, item).Bind(3, count).Run();
}

// The check and the subtraction are one statement: with 3 owned, taking 5 matches no row,
// Changes() is 0 and the result is false.
bool ItemStore::Take(std::int64_t account, int item, int count) {
    Statement s = db_.Prepare(
        "UPDATE item SET count = count - ? WHERE account_id = ? AND item_index = ? AND count >= ?");
    s.Bind(1, count).Bind(2, account).Bind(3, item).Bind(4, count).Run();
    return db_.Changes() == 1;
}

std::vector<std::pair<int, int>> ItemStore::All(std::int64_t account) {
    Statement s = db_.Prepare(
        "SELECT item_index, count FROM item WHERE account_id = ? AND count > 0 ORDER BY item_index");
    s.Bind(1, account);
    std::vector<std::pair<int, int>> items;
    while (s.Step()) items.emplace_back(s.Int(0), s.Int(1));
    return items;
}

}  // namespace server
