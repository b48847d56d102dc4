#pragma once
// WalletStore holds an account's coins, diamonds and red stars. Balances are the server's own:
// a debit that would go below zero changes nothing and says so. Every coin and diamond gained
// is also counted (the counters "GET_COIN", "GET_DIAMOND").
// Use: if (!WalletStore(db).Debit(id, Currency::Coin, 100)) -> NO_COIN.

#include <cstdint>

namespace server {

class Database;

enum class Currency { Coin, Diamond, RedStar };

struct Wallet {
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    std::int64_t redStar = 0;
    std::int64_t usedStar = 0;
};

class WalletStore {
  public:
    explicit WalletStore(Database& db) : db_(db) {}
    void Create(std::int64_t account, const Wallet& start);
    [[nodiscard]] Wallet Get(std::int64_t account);
    void Add(std::int64_t account, Currency currency, std::int64_t amount);
    // False, and nothing changed, when the balance is short.
    [[nodiscard]] bool Debit(std::int64_t account, Currency currency, std::int64_t amount);

  private:
    Database& db_;
};

}  // namespace server
