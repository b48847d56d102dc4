#pragma once
// The fixture of the card, magic-ball and shop tests: the player-data fixture plus the words
// they show (tests/fixtures/data/cards: monster, gem and shop texts and a few item names), the
// product catalogue and the card manager fresh around each case, and recording hooks for the
// reward popup and the card-use and purchase commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "data/card/Card.h"
#include "data/shop/Shop.h"
#include "data/text/Item.h"
#include "engine/resources/Resources.h"
#include "tests/data/DataFixture.h"

namespace game::test {

class CardDataTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        ResetTables();
        API::SetPlatform(&platform);
        engine::Resources::Instance().SetRoot(std::filesystem::path(GAME_TEST_DATA_DIR) / "data" / "cards");
        Item::Instance()->Initialize();
        RecordCardHooks();
    }
    void TearDown() override {
        DataTest::TearDown();
        ResetTables();
        API::SetPlatform(nullptr);
    }

    static void ResetTables() {
        DepotLocalization::ResetForTests();
        Item::ResetForTests();
        Shop::ResetForTests();
        Card::ResetForTests();
        engine::Resources::ResetForTests();
    }

    void RecordCardHooks() {
        DataHooks& hooks = DataHooks::Main();
        hooks.RewardShowGem = [this](endPlayerBallType ball, int level) {
            calls.push_back("RewardShowGem " + EnumText::Name(ball) + " " + std::to_string(level));
        };
        hooks.Func_COMMAND_CTOS_CARD_USE = [this](int slot, const cldCardElement& card, int x, int y) {
            calls.push_back("CARD_USE slot " + std::to_string(slot) + " card " + std::to_string(card.Index) +
                            " " + std::to_string(x) + "," + std::to_string(y));
        };
        hooks.Func_COMMAND_CTOS_ITEM_PURCHASE = [this](const srd_COMMAND_CTOS_ITEM_PURCHASE& record,
                                                       DataHooks::FailureCallBack failure) {
            purchases.push_back(record);
            purchaseFailure = std::move(failure);
        };
    }

    std::vector<srd_COMMAND_CTOS_ITEM_PURCHASE> purchases;
    DataHooks::FailureCallBack purchaseFailure;
    LocalizationPlatform platform;
};

}  // namespace game::test
