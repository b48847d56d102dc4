#include "server/db/Migrations.h"

namespace server {

namespace {

// The play-loop state: accounts and their sessions, currencies, stamina, progress, records,
// world locks, the room, items, counters, ad claims, the replay store and the audit trail.
// Every per-account table cascades from account, so removing an account removes all of it.
const char* const kSchema1 = R"SQL(
CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE account (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    login_tag BLOB UNIQUE,
    public_id TEXT NOT NULL UNIQUE,
    group_id TEXT NOT NULL,
    is_bot INTEGER NOT NULL DEFAULT 0,
    nick TEXT NOT NULL DEFAULT '',
    created_ms INTEGER NOT NULL,
    last_login_ms INTEGER NOT NULL DEFAULT 0,
    tz_offset_min INTEGER NOT NULL DEFAULT 0,
    flag INTEGER NOT NULL DEFAULT 0,
    purchase_flag INTEGER NOT NULL DEFAULT 0,
    is_purchased INTEGER NOT NULL DEFAULT 0,
    ads_removed INTEGER NOT NULL DEFAULT 0,
    rebate_public_id TEXT NOT NULL DEFAULT '',
    rebate_count INTEGER NOT NULL DEFAULT 0,
    invite_count INTEGER NOT NULL DEFAULT 0,
    games INTEGER NOT NULL DEFAULT 0,
    debug_log INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE session (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    key_hash BLOB NOT NULL,
    prev_key_hash BLOB,
    issued_ms INTEGER NOT NULL,
    last_seen_ms INTEGER NOT NULL,
    client_version TEXT NOT NULL DEFAULT ''
);
CREATE TABLE wallet (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    coin INTEGER NOT NULL DEFAULT 0 CHECK (coin >= 0),
    diamond INTEGER NOT NULL DEFAULT 0 CHECK (diamond >= 0),
    red_star INTEGER NOT NULL DEFAULT 0 CHECK (red_star >= 0),
    used_star INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE stamina (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    cloud INTEGER NOT NULL CHECK (cloud >= 0),
    cloud_max INTEGER NOT NULL,
    cloud_time_ms INTEGER NOT NULL,
    refill_ms INTEGER NOT NULL,
    unlimited_until_ms INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE progress (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    world INTEGER NOT NULL,
    stage INTEGER NOT NULL
);
CREATE TABLE stage_record (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    stage INTEGER NOT NULL,
    best_star INTEGER NOT NULL DEFAULT 0 CHECK (best_star BETWEEN 0 AND 3),
    best_turn_left INTEGER NOT NULL DEFAULT 0,
    tries INTEGER NOT NULL DEFAULT 0,
    clears INTEGER NOT NULL DEFAULT 0,
    fails INTEGER NOT NULL DEFAULT 0,
    first_clear_ms INTEGER NOT NULL DEFAULT 0,
    last_result_ms INTEGER NOT NULL DEFAULT 0,
    board_hidden INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, stage)
);
CREATE TABLE world_lock (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    world INTEGER NOT NULL,
    wait_started_ms INTEGER NOT NULL,
    ad_override INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, world)
);
CREATE TABLE room (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    room_id INTEGER NOT NULL,
    stage INTEGER NOT NULL,
    stage_version INTEGER NOT NULL,
    state TEXT NOT NULL CHECK (state IN ('PLAYING', 'ENDED', 'CLOSED')),
    last_reason INTEGER NOT NULL DEFAULT -1,
    try_no INTEGER NOT NULL,
    used_cloud INTEGER NOT NULL,
    pre_items TEXT NOT NULL DEFAULT '',
    easier_star_param INTEGER NOT NULL DEFAULT 0,
    card_slots TEXT NOT NULL DEFAULT '0|0|0',
    random_key INTEGER NOT NULL,
    clear_type INTEGER NOT NULL,
    clear_limit INTEGER NOT NULL,
    granted_extra INTEGER NOT NULL DEFAULT 0,
    results INTEGER NOT NULL DEFAULT 0,
    revert_count INTEGER NOT NULL DEFAULT 0,
    turn_ad_used INTEGER NOT NULL DEFAULT 0,
    touched INTEGER NOT NULL DEFAULT 0,
    opened_ms INTEGER NOT NULL,
    stage_sent_ms INTEGER NOT NULL,
    last_result_ms INTEGER NOT NULL DEFAULT 0,
    last_result_reply TEXT NOT NULL DEFAULT ''
);
CREATE TABLE item (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    item_index INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count >= 0),
    PRIMARY KEY (account_id, item_index)
);
CREATE TABLE counter (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (account_id, name)
);
CREATE TABLE ad_claim (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    slot TEXT NOT NULL,
    day INTEGER NOT NULL,
    count INTEGER NOT NULL,
    last_ms INTEGER NOT NULL,
    PRIMARY KEY (account_id, slot, day)
);
CREATE TABLE replay (
    scope TEXT NOT NULL,
    command INTEGER NOT NULL,
    hash TEXT NOT NULL,
    fields_sha256 BLOB NOT NULL,
    reply_json TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    PRIMARY KEY (scope, command, hash)
);
CREATE INDEX replay_by_time ON replay (created_ms);
CREATE INDEX replay_by_scope ON replay (scope, created_ms);
CREATE TABLE audit (
    id INTEGER PRIMARY KEY,
    account_id INTEGER REFERENCES account(id) ON DELETE CASCADE,
    ms INTEGER NOT NULL,
    command TEXT NOT NULL,
    rule TEXT NOT NULL,
    detail TEXT NOT NULL
);
)SQL";

// The account features: cards and their store, magic balls, the mailbox, achievement
// progress, attendance and coupon uses. The mailbox remembers the newest post already listed.
const char* const kSchema2 = R"SQL(
ALTER TABLE account ADD COLUMN mail_listed_id INTEGER NOT NULL DEFAULT 0;
CREATE TABLE card (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    card_index INTEGER NOT NULL CHECK (card_index BETWEEN 1 AND 999),
    type INTEGER NOT NULL,
    grade INTEGER NOT NULL CHECK (grade BETWEEN 1 AND 5),
    class INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 5),
    ability TEXT NOT NULL DEFAULT 'NONE',
    ax INTEGER NOT NULL DEFAULT 0,
    ay INTEGER NOT NULL DEFAULT 0,
    az INTEGER NOT NULL DEFAULT 0,
    regen_turn INTEGER NOT NULL DEFAULT 0 CHECK (regen_turn >= 0),
    regen_max INTEGER NOT NULL,
    score_bonus REAL NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL,
    PRIMARY KEY (account_id, card_index)
);
CREATE TABLE card_state (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    next_index INTEGER NOT NULL DEFAULT 1,
    max_card INTEGER NOT NULL,
    max_equip INTEGER NOT NULL CHECK (max_equip BETWEEN 1 AND 3),
    slot1 INTEGER NOT NULL DEFAULT 0,
    slot2 INTEGER NOT NULL DEFAULT 0,
    slot3 INTEGER NOT NULL DEFAULT 0,
    free_pick_ms INTEGER NOT NULL DEFAULT 0,
    total_made INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ball (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    ball_type INTEGER NOT NULL CHECK (ball_type BETWEEN 0 AND 6),
    level INTEGER NOT NULL DEFAULT 0 CHECK (level BETWEEN 0 AND 10),
    upgrade_end_ms INTEGER NOT NULL DEFAULT 0,
    upgrade_duration_ms INTEGER NOT NULL DEFAULT 0,
    used_star INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, ball_type)
);
CREATE TABLE post (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    product_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    type INTEGER NOT NULL,
    sender_account_id INTEGER REFERENCES account(id) ON DELETE SET NULL,
    sender_public_id TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '',
    created_ms INTEGER NOT NULL,
    expires_ms INTEGER NOT NULL DEFAULT 0,
    state TEXT NOT NULL DEFAULT 'OPEN' CHECK (state IN ('OPEN', 'ACCEPTED'))
);
CREATE INDEX post_by_account ON post (account_id);
CREATE TABLE achievement (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    target TEXT NOT NULL,
    point INTEGER NOT NULL DEFAULT 0,
    star INTEGER NOT NULL DEFAULT 0,
    last_claimed_point INTEGER NOT NULL DEFAULT 0,
    mark INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, kind, target)
);
CREATE TABLE attendance (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    count INTEGER NOT NULL DEFAULT 0,
    last_day INTEGER,
    claimed_day INTEGER
);
CREATE TABLE coupon_use (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    used_ms INTEGER NOT NULL,
    PRIMARY KEY (account_id, code)
);
CREATE TABLE coupon_global (code TEXT PRIMARY KEY, uses INTEGER NOT NULL DEFAULT 0);
)SQL";

// The social features: friendships in both directions (with the sender's gift day), bots keyed
// by their content name, the friend list last sent to each player (so a later list can carry the
// friends that went away), and the address a login came from (a profile read needs a live one).
const char* const kSchema3 = R"SQL(
ALTER TABLE account ADD COLUMN bot_key TEXT;
ALTER TABLE account ADD COLUMN bots_given INTEGER NOT NULL DEFAULT 0;
ALTER TABLE account ADD COLUMN friends_sent TEXT NOT NULL DEFAULT '';
CREATE UNIQUE INDEX account_by_bot ON account (bot_key) WHERE bot_key IS NOT NULL;
ALTER TABLE session ADD COLUMN peer TEXT NOT NULL DEFAULT '';
CREATE TABLE friend (
    account_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    friend_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE,
    type INTEGER NOT NULL DEFAULT 2,
    since_ms INTEGER NOT NULL,
    last_gift_day INTEGER,
    last_gift_ms INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, friend_id),
    CHECK (account_id <> friend_id)
);
CREATE INDEX friend_by_friend ON friend (friend_id);
)SQL";

// A replay row per command, Hash and fingerprint: two different commands that happen to share
// a Hash each keep their own reply, so neither applies twice when re-sent. The key is the one
// index: rows are inserted in time order, so the row id orders them by age, and every index
// more is a page more that each command writes. The time stands before the reply, so reading
// it never walks the reply's overflow pages. Rows come over in time order.
const char* const kSchema4 = R"SQL(
CREATE TABLE replay_by_fields (
    scope TEXT NOT NULL,
    command INTEGER NOT NULL,
    hash TEXT NOT NULL,
    fields_sha256 BLOB NOT NULL,
    created_ms INTEGER NOT NULL,
    reply_json TEXT NOT NULL,
    PRIMARY KEY (scope, command, hash, fields_sha256)
);
INSERT INTO replay_by_fields (scope, command, hash, fields_sha256, created_ms, reply_json)
    SELECT scope, command, hash, fields_sha256, created_ms, reply_json FROM replay ORDER BY created_ms;
DROP TABLE replay;
ALTER TABLE replay_by_fields RENAME TO replay;
)SQL";

// The room's state is checked by comparisons: a list after IN is built as a temporary table at
// every write of the row, which cost a start or a result more than the rest of its writes.
const char* const kSchema5 = R"SQL(
CREATE TABLE room_checked (
    account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
    room_id INTEGER NOT NULL,
    stage INTEGER NOT NULL,
    stage_version INTEGER NOT NULL,
    state TEXT NOT NULL CHECK (state = 'PLAYING' OR state = 'ENDED' OR state = 'CLOSED'),
    last_reason INTEGER NOT NULL DEFAULT -1,
    try_no INTEGER NOT NULL,
    used_cloud INTEGER NOT NULL,
    pre_items TEXT NOT NULL DEFAULT '',
    easier_star_param INTEGER NOT NULL DEFAULT 0,
    card_slots TEXT NOT NULL DEFAULT '0|0|0',
    random_key INTEGER NOT NULL,
    clear_type INTEGER NOT NULL,
    clear_limit INTEGER NOT NULL,
    granted_extra INTEGER NOT NULL DEFAULT 0,
    results INTEGER NOT NULL DEFAULT 0,
    revert_count INTEGER NOT NULL DEFAULT 0,
    turn_ad_used INTEGER NOT NULL DEFAULT 0,
    touched INTEGER NOT NULL DEFAULT 0,
    opened_ms INTEGER NOT NULL,
    stage_sent_ms INTEGER NOT NULL,
    last_result_ms INTEGER NOT NULL DEFAULT 0,
    last_result_reply TEXT NOT NULL DEFAULT ''
);
INSERT INTO room_checked SELECT * FROM room;
DROP TABLE room;
ALTER TABLE room_checked RENAME TO room;
)SQL";

// The replay rows lose their key index: the server keeps every row's key in memory, read from
// the table when it starts, so each command writes the row's page and no index page besides.
// The row id stays the order of age; rows come over in it.
const char* const kSchema6 = R"SQL(
CREATE TABLE replay_by_age (
    id INTEGER PRIMARY KEY,
    scope TEXT NOT NULL,
    command INTEGER NOT NULL,
    hash TEXT NOT NULL,
    fields_sha256 BLOB NOT NULL,
    created_ms INTEGER NOT NULL,
    reply_json TEXT NOT NULL
);
INSERT INTO replay_by_age (scope, command, hash, fields_sha256, created_ms, reply_json)
    SELECT scope, command, hash, fields_sha256, created_ms, reply_json FROM replay ORDER BY rowid;
DROP TABLE replay;
ALTER TABLE replay_by_age RENAME TO replay;
)SQL";

}  // namespace

const std::vector<std::string>& Migrations::Steps() {
    static const std::vector<std::string> steps = {kSchema1, kSchema2, kSchema3,
                                                   kSchema4, kSchema5, kSchema6};
    return steps;
}

}  // namespace server
