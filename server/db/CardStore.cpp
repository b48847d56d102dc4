/*
 * Stores cards one row each, plus one state row per account that holds the numbering, limits and
 * equip slots. CreateState has to come first, because PutState only updates and Add draws its
 * index from that row. Add ties the two tables together: it reads the state, inserts the card and
 * writes the state back advanced. The remaining card methods leave the state alone, so removing a
 * card neither empties a slot holding its index nor lowers totalMade.
 */
#include "server/db/CardStore.h"

#include "server/db/Database.h"

namespace server {

namespace {

// ReadCard fetches these by position, so both must change together.
constexpr const char* kColumns =
    "card_index, type, grade, class, level, ability, ax, ay, az, regen_turn, regen_max, score_bonus";

CardRow ReadCard(const Statement& s) {
    CardRow c;
    c.index = s.Int(0);
    c.type = s.Int(1);
    c.grade = s.Int(2);
    c.cardClass = s.Int(3);
    c.level = s.Int(4);
    c.ability = s.Text(5);
    c.ax = s.Int(6);
    c.ay = s.Int(7);
    c.az = s.Int(8);
    c.regenTurn = s.Int(9);
    c.regenMax = s.Int(10);
    c.scoreBonus = s.Double(11);
    return c;
}

}  // namespace

// OR IGNORE skips a row that clashes with an existing one, so repeating the call does not reset an
// account's limits or numbering.
void CardStore::CreateState(std::int64_t account, int maxCard, int maxEquip) {
    Statement s =
        db_.Prepare("INSERT OR IGNORE INTO card_state (account_id, max_card, max_equip) VALUES (?, ?, ?)");
    s.Bind(1, account).Bind(2, maxCard).Bind(3, maxEquip).Run();
}

CardState CardStore::State(std::int64_t account) {
    Statement s = db_.Prepare(
        "SELECT next_index, max_card, max_equip, slot1, slot2, slot3, free_pick_ms, total_made FROM "
        "card_state "
        "WHERE account_id = ?");
    s.Bind(1, account);
    CardState state;
    // Filled by position: the SELECT follows CardState's field order, with the three slots nested
    // as its array. Without a row the defaults remain, so the next index is 1.
    if (s.Step())
        state = {s.Int(0), s.Int(1), s.Int(2), {s.Int(3), s.Int(4), s.Int(5)}, s.Int64(6), s.Int(7)};
    return state;
}

// Writes back every field, the next index included. A CardState read before an Add and put after
// it would turn the numbering back, so read it afresh after adding. An account without a state row
// is left without one.
void CardStore::PutState(std::int64_t account, const CardState& st) {
    Statement s = db_.Prepare(
        "UPDATE card_state SET next_index = ?, max_card = ?, max_equip = ?, slot1 = ?, slot2 = ?, slot3 = ?, "
        "free_pick_ms = ?, total_made = ? WHERE account_id = ?");
    s.Bind(1, st.nextIndex)
        .Bind(2, st.maxCard)
        .Bind(3, st.maxEquip)
        .Bind(4, st.slots[0])
        .Bind(5, st.slots[1])
        .Bind(6, st.slots[2])
        .Bind(7, st.freePickMs)
        .Bind(8, st.totalMade)
        .Bind(9, account)
        .Run();
}

std::vector<CardRow> CardStore::All(std::int64_t account) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns +
                              " FROM card WHERE account_id = ? ORDER BY card_index");
    s.Bind(1, account);
    std::vector<CardRow> cards;
    while (s.Step()) cards.push_back(ReadCard(s));
    return cards;
}

std::optional<CardRow> CardStore::Find(std::int64_t account, int index) {
    Statement s =
        db_.Prepare(std::string("SELECT ") + kColumns + " FROM card WHERE account_id = ? AND card_index = ?");
    s.Bind(1, account).Bind(2, index);
    if (!s.Step()) return std::nullopt;
    return ReadCard(s);
}

// Counts the cards held now, unlike totalMade, which Remove does not lower.
int CardStore::Count(std::int64_t account) {
    Statement s = db_.Prepare("SELECT COUNT(*) FROM card WHERE account_id = ?");
    s.Bind(1, account);
    return s.Step() ? s.Int(0) : 0;
}

// Whatever index the caller's card carries is replaced. With nextIndex 5 and totalMade 4, the card
// is stored as 5, the state becomes 6 and 5, and 5 is returned. The insert and the state update
// succeed or fail as one only inside a transaction the caller has begun.
int CardStore::Add(std::int64_t account, CardRow card, std::int64_t nowMs) {
    CardState state = State(account);
    card.index = state.nextIndex;
    Statement s = db_.Prepare(
        "INSERT INTO card (account_id, card_index, type, grade, class, level, ability, ax, ay, az, "
        "regen_turn, "
        "regen_max, score_bonus, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, account)
        .Bind(2, card.index)
        .Bind(3, card.type)
        .Bind(4, card.grade)
        .Bind(5, card.cardClass)
        .Bind(6, card.level)
        .Bind(7, card.ability)
        .Bind(8, card.ax)
        .Bind(9, card.ay)
        .Bind(10, card.az)
        .Bind(11, card.regenTurn)
        .Bind(12, card.regenMax)
        .Bind(13, card.scoreBonus)
        .Bind(14, nowMs)
        .Run();
    // Reached only after the insert succeeded, since Run throws on failure; a failed card
    // therefore uses up no index.
    ++state.nextIndex;
    ++state.totalMade;
    PutState(account, state);
    return card.index;
}

// Updates an existing card, found by account and index; the creation time stays as it was, and an
// unknown index changes nothing.
void CardStore::Put(std::int64_t account, const CardRow& c) {
    Statement s = db_.Prepare(
        "UPDATE card SET type = ?, grade = ?, class = ?, level = ?, ability = ?, ax = ?, ay = ?, az = ?, "
        "regen_turn = ?, regen_max = ?, score_bonus = ? WHERE account_id = ? AND card_index = ?");
    s.Bind(1, c.type)
        .Bind(2, c.grade)
        .Bind(3, c.cardClass)
        .Bind(4, c.level)
        .Bind(5, c.ability)
        .Bind(6, c.ax)
        .Bind(7, c.ay)
        .Bind(8, c.az)
        .Bind(9, c.regenTurn)
        .Bind(10, c.regenMax)
        .Bind(11, c.scoreBonus)
        .Bind(12, account)
        .Bind(13, c.index)
        .Run();
}

// The freed index is not handed out again, as nextIndex stays where it is.
void CardStore::Remove(std::int64_t account, int index) {
    Statement s = db_.Prepare("DELETE FROM card WHERE account_id = ? AND card_index = ?");
    s.Bind(1, account).Bind(2, index).Run();
}

}  // namespace server
