/*
 * Pins the text forms of the command enums: client commands to path names and back, and the keys
 * of server replies to members. Both parsers return an optional that is empty for text they don't
 * know. Reply keys follow a stricter rule on letter case than command names do, and the second
 * test sets that rule out row by row.
 */
#include <gtest/gtest.h>

#include "proto/Commands.h"

namespace {

using proto::endCTOSCommand;
using proto::endSTOCCommand;

TEST(CommandsTest, ClientCommandsHaveTheirPathNames) {
    EXPECT_EQ(proto::CommandPathName(endCTOSCommand::SERVER_LOGIN), "server_login");
    EXPECT_EQ(proto::CommandPathName(endCTOSCommand::ACHIEVEMENT_REWARD), "achievement_reward");
    EXPECT_EQ(static_cast<int>(endCTOSCommand::FUNC_ATTENDANCE_CLAIM), 29);
    EXPECT_EQ(proto::ParseCTOSName("server_login"), endCTOSCommand::SERVER_LOGIN);
    // Upper case is read as well as the lower-case path form, whereas the reply key "game_stage"
    // below is refused.
    EXPECT_EQ(proto::ParseCTOSName("ROOM_REQUEST"), endCTOSCommand::ROOM_REQUEST);
    EXPECT_FALSE(proto::ParseCTOSName("room_requests").has_value());
    EXPECT_FALSE(proto::ParseCTOSName("").has_value());
}

TEST(CommandsTest, ReplyKeysAreExactNamesOrDecimalNumbers) {
    struct Case {
        const char* key;
        std::optional<endSTOCCommand> expected;
    };
    // The row of twenty nines is beyond even an unsigned 64-bit number, so overflow has to give
    // nullopt and not a wrapped value.
    const Case cases[] = {
        {"GAME_STAGE", endSTOCCommand::GAME_STAGE},
        {"32", endSTOCCommand::GAME_STAGE},
        {"0", endSTOCCommand::SERVER_OK},
        {"66", endSTOCCommand::MISC_MESSAGE},
        {"11", std::nullopt},  // no member has the number 11
        {"game_stage", std::nullopt},
        {"-1", std::nullopt},
        {" 32", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proto::ParseSTOCKey(c.key), c.expected) << c.key;
    }
    EXPECT_EQ(proto::MemberName(endSTOCCommand::ITEM_REFRESH), "ITEM_REFRESH");
    EXPECT_EQ(proto::MemberName(static_cast<endSTOCCommand>(11)), "");
}

}  // namespace
