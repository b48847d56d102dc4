#pragma once
// CardStore keeps an account's cards and its card state: the store size, the open equip slots
// and what they hold, the next free draw and how many cards were ever made. Card indexes rise
// from 1 per account and are never reused (the client keys its views by them, so they stay
// below 1000).
// Use: CardStore cards(db); CardState s = cards.State(id); int index = cards.Add(id, card, now);

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

struct CardRow {
    int index = 0;
    int type = 0;
    int grade = 1;
    int cardClass = 0;
    int level = 1;
    std::string ability = "NONE";
    int ax = 0, ay = 0, az = 0;
    int regenTurn = 0;  // turns still to recharge: 0 is ready
    int regenMax = 0;
    double scoreBonus = 0;
};

struct CardState {
    int nextIndex = 1;
    int maxCard = 0;
    int maxEquip = 1;
    std::array<int, 3> slots{0, 0, 0};
    std::int64_t freePickMs = 0;
    int totalMade = 0;
};

class CardStore {
  public:
    explicit CardStore(Database& db) : db_(db) {}

    void CreateState(std::int64_t account, int maxCard, int maxEquip);
    [[nodiscard]] CardState State(std::int64_t account);
    void PutState(std::int64_t account, const CardState& state);

    // Cards by rising index.
    [[nodiscard]] std::vector<CardRow> All(std::int64_t account);
    [[nodiscard]] std::optional<CardRow> Find(std::int64_t account, int index);
    [[nodiscard]] int Count(std::int64_t account);
    // Gives the card the next index and stores it; returns that index.
    int Add(std::int64_t account, CardRow card, std::int64_t nowMs);
    void Put(std::int64_t account, const CardRow& card);
    void Remove(std::int64_t account, int index);

  private:
    Database& db_;
};

}  // namespace server
