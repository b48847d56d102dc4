// The server's own lists of board codes and wire names hold only what the client's board and
// dialog table know, so what the validator lets through the client can read.
#include <gtest/gtest.h>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"
#include "board/model/GameBoardTurnTypes.h"
#include "board/model/GameMonsterTypes.h"
#include "core/text/ConfirmEnums.h"
#include "core/values/EnumText.h"
#include "server/content/BoardVocabulary.h"
#include "server/wire/MiscMessage.h"
#include "server/wire/WireNames.h"

namespace server::test {
namespace {

// Compares the server's constants and lists with the client's enumerations, so a value changed on
// one side alone fails here. The lists are walked from server to client, which means a client
// member the server does not list still passes. The wire names are compared one by one, and the
// dialogs are also run through the message factory that has to accept or refuse them. No server is
// started and the tests share no state.
TEST(VocabularyTest, EveryValueADesignMayHoldIsAMemberOfTheBoardsLayer) {
    // EXPECT lets the loop go on after a failure, and the streamed value names the culprit, so one
    // run shows all stray values of a layer.
    for (const int v : BoardVocabulary::AllLayerValues(Layer::Land))
        EXPECT_TRUE(game::IsMemberValue<game::endBoardLandType>(v)) << v;
    for (const int v : BoardVocabulary::AllLayerValues(Layer::Obstacle))
        EXPECT_TRUE(game::IsMemberValue<game::endBoardObstacleType>(v)) << v;
    for (const int v : BoardVocabulary::AllLayerValues(Layer::Unit))
        EXPECT_TRUE(game::IsMemberValue<game::endBoardUnitType>(v)) << v;
    for (const int v : BoardVocabulary::AllLayerValues(Layer::Cover))
        EXPECT_TRUE(game::IsMemberValue<game::endBoardCoverType>(v)) << v;
    for (const int v : BoardVocabulary::AllGoalKinds())
        EXPECT_TRUE(game::IsMemberValue<game::endRoomStageHurdle>(v)) << v;
    for (const int v : BoardVocabulary::AllDisturbKinds())
        EXPECT_TRUE(game::IsMemberValue<game::endRoomStageDisturb>(v)) << v;
    // The board's own markers are never placed by a design.
    for (const int marker : {601, 1001, 2001, 2002, 9001})
        EXPECT_FALSE(BoardVocabulary::IsLayerValue(Layer::Unit, marker)) << marker;
}

TEST(VocabularyTest, WireNamesAreTheClientsMemberNames) {
    using game::end_COMMAND_STOC_GAME_ACTION;
    EXPECT_EQ(kGameActionExtendTurn,
              game::MemberName(end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_EXTEND_TURN));
    EXPECT_EQ(kGameActionRevertTurn,
              game::MemberName(end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_REVERT_TURN));
    EXPECT_EQ(kGameActionContinue,
              game::MemberName(end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_CONTINUE));
    // From here on the comparison is with what Code gives for the enumerator, not with its member
    // name as above.
    EXPECT_EQ(reason::kSuccess, game::Code(game::endGameOverReason::GAME_OVER_SUCCESS));
    EXPECT_EQ(reason::kTurn, game::Code(game::endGameOverReason::GAME_OVER_TURN));
    EXPECT_EQ(reason::kTime, game::Code(game::endGameOverReason::GAME_OVER_TIME));
    EXPECT_EQ(reason::kBomb, game::Code(game::endGameOverReason::GAME_OVER_BOMB));
    EXPECT_EQ(reason::kPass, game::Code(game::endGameOverReason::GAME_OVER_PASS));
    EXPECT_EQ(item::kEasierStar, game::Code(game::BoardPreItem::ITEM_INDEX_EASIER_STAR));
}

TEST(VocabularyTest, EveryDialogTheServerNamesIsInTheClientsDialogTable) {
    // An empty list would let the loop below pass without checking a thing.
    ASSERT_FALSE(MiscMessage::AllowedDialogs().empty());
    for (const std::string_view dialog : MiscMessage::AllowedDialogs()) {
        EXPECT_TRUE(game::EnumText::Parse<game::endConfirmType>(dialog).has_value()) << dialog;
        // Make has its own check of the name, so a dialog has to pass both the client's table and
        // the factory.
        EXPECT_NO_THROW((void)MiscMessage::Make(MiscKind::ERROR_MESSAGE, dialog)) << dialog;
    }
    // A refused name raises std::logic_error at the call, so no message is built from it.
    EXPECT_THROW((void)MiscMessage::Make(MiscKind::SYSTEM, "DIALOG_THAT_IS_NOT"), std::logic_error);
    EXPECT_THROW((void)MiscMessage::Make(MiscKind::SYSTEM, "DIALOG_GENERAL_QUIT"), std::logic_error);
    // With the kind ERROR the argument is free text and is not held to the dialog list.
    EXPECT_NO_THROW((void)MiscMessage::Make(MiscKind::ERROR, "any argument text"));
    // The shared list and the client's enumeration are one list.
    EXPECT_EQ(game::EnumText::Count<game::endConfirmType>(), 156u);
    EXPECT_EQ(game::EnumText::Name(game::endConfirmType::CANNOT_RESTART_STAGE), "CANNOT_RESTART_STAGE");
    // Pins the number itself, since the name and count checks would not notice a shifted value.
    EXPECT_EQ(static_cast<int>(game::endConfirmType::INPUT_CHANGE_NICK), 10002);
}

}  // namespace
}  // namespace server::test
