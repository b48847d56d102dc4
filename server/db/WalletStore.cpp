/*
 * Keeps an account's balances in one wallet row and changes them by arithmetic inside the UPDATE
 * itself, so no balance is read out and written back. Create must have inserted the row before Add
 * or Debit can reach it. Add also feeds the gain counters, while Debit leaves them alone.
 */
#include "server/db/WalletStore.h"

#include "server/db/CounterStore.h"
#include "server/db/Database.h"

namespace server {

namespace {

// Column names cannot be bound as SQL parameters, so they are joined into the statement text; they
// come only from these literals.
const char* Column(Currency currency) {
    switch (currency) {
        case Currency::Coin:
            return "coin";
        case Currency::Diamond:
            return "diamond";
        case Currency::RedStar:
            return "red_star";
    }
    return "coin";
}

}  // namespace

void WalletStore::Create(std::int64_t account, const Wallet& start) {
    Statement s = db_.Prepare(
        "INSERT INTO wallet (account_id, coin, diamond, red_star, used_star) VALUES (?, ?, ?, ?, ?)");
    s.Bind(1, account)
        .Bind(2, start.coin)
        .Bind(3, start.diamond)
        .Bind(4, start.redStar)
        .Bind(5, start.usedStar)
        .Run();
}

Wallet WalletStore::Get(std::int64_t account) {
    Statement s = db_.Prepare("SELECT coin, diamond, red_star, used_star FROM wallet WHERE account_id = ?");
    s.Bind(1, account);
    Wallet w;
    if (s.Step()) w = {s.Int64(0), s.Int64(1), s.Int64(2), s.Int64(3)};
    return w;
}

void WalletStore::Add(std::int64_t account, Currency currency, std::int64_t amount) {
    const std::string column = Column(currency);
    Statement s = db_.Prepare("UPDATE wallet SET " + column + " = " + column + " + ? WHERE account_id = ?");
    s.Bind(1, amount).Bind(2, account).Run();
    // What was ever gained caps the gain achievements the client claims.
    if (amount > 0 && currency != Currency::RedStar)
        CounterStore(db_).Add(account, currency == Currency::Coin ? "GET_COIN" : "GET_DIAMOND", amount);
}

bool WalletStore::Debit(std::int64_t account, Currency currency, std::int64_t amount) {
    // Subtracting a negative amount would raise the balance.
    if (amount < 0) return false;
    const std::string column = Column(currency);
    // The balance test sits in the WHERE clause, so check and change are one statement. Debiting
    // 100 from 100 leaves 0; from 99 no row matches and nothing changes.
    Statement s = db_.Prepare("UPDATE wallet SET " + column + " = " + column +
                              " - ? WHERE account_id = ? AND " + column + " >= ?");
    s.Bind(1, amount).Bind(2, account).Bind(3, amount).Run();
    // Must directly follow Run, before another statement alters the count. A missing wallet also
    // gives false.
    return db_.Changes() == 1;
}

}  // namespace server
