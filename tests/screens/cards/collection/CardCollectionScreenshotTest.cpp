// The card tiles, the collection and the two choosers drawn offscreen in English and in Korean,
// with every shown label readable; then the detail that a tap on a collection tile opens over
// it and the slot chooser that the detail's Equip opens over that.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/objects/World.h"
#include "engine/ui/UIPanel.h"
#include "scenes/base/Scene.h"
#include "screens/cards/collection/MenuCardManagement.h"
#include "screens/cards/collection/MenuCardSelection_Equip.h"
#include "screens/cards/detail/CardDetailScreens.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"
#include "tests/screens/cards/CardCollectionFixture.h"

namespace game::card_tests {
namespace {

using Type = PrefabSlotCard::endSlotType;
using State = PrefabSlotCard::endSlotState;

// Gives the player fourteen owned cards in the lobby and photographs the card screens built from
// them, checking the labels before each picture. The first test calls the screens' own Show
// methods one after another; the second reaches the detail and the slot chooser by taps alone.
// Order matters, because a screen that is not put away stays behind the next one. The parameter
// picks the language in SetUp and ends the picture names, so the two runs do not overwrite each
// other.
class CardCollectionScreenshotTest : public CardCollectionTest,
                                     public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        CardCollectionTest::SetUp();
        EnterScene("SceneLobby");
        // Done before any tile or screen is made; with ENG nothing is switched and the base
        // fixture's texts stay.
        if (std::string(GetParam()) == "KOR") UseKoreanTexts();
        std::vector<CardSpec> cards;
        const int types[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 2001, 2002, 2003, 2004};
        // Since 5 and 12 share no factor, cards 1 to 12 take twelve different types and cards 13
        // and 14 repeat those of 1 and 2. Card 1 gets types[5], which is 1006, followed by 4, 2, 1
        // and 6.
        for (int i = 1; i <= 14; ++i)
            cards.push_back({i, types[(i * 5) % 12], 1 + (i * 3) % 5, 1 + i % 5, i % 6, 6});
        engine::PreferenceStore::Main().SetInt(Mine::CARD_LAST_OUTPUT_INDEX_KEY, 12);
        SetCards(cards, 40, 2, {3, 8, 0});
    }
};

TEST_P(CardCollectionScreenshotTest, TheTilesCollectionAndChoosersReadInBothLanguages) {
    const std::string language = GetParam();

    // Every tile state side by side.
    struct Tile {
        Type type;
        State state;
        // Index of an owned card. 0 means no card, which is free for this use because SetUp
        // numbers its cards from 1.
        int card;
    };
    // The order counts: rows 8 and 9, the material tile and the filled room tile, are picked out
    // by position further down.
    const Tile tiles[] = {{Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 0},
                          {Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 5},
                          {Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 3},
                          {Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 14},
                          {Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_EMPTY, 0},
                          {Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_FILL, 8},
                          {Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_LOCK, 0},
                          {Type::TYPE_EQUIP_OF_SELECTION, State::STATE_LOCK, 0},
                          {Type::TYPE_DEPOT_OF_SELECTION_MATERIAL, State::STATE_EMPTY, 7},
                          {Type::TYPE_ROOM_PRIVATE, State::STATE_FILL, 9},
                          {Type::TYPE_ROOM_PRIVATE, State::STATE_LOCK, 0},
                          {Type::TYPE_REWARD, State::STATE_EMPTY, 11}};
    // On a panel of their own above the backdrop.
    engine::GameObject* board = engine::GameObject::Create("_tiles", menuCamera);
    board->SetLayer(menuCamera->Layer());
    board->AddComponent<engine::UIPanel>()->SetDepth(40);
    std::vector<PrefabSlotCard*> made;
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        // Four columns 180 apart and rows 400 apart. Tile 6 is in column 2 of row 1, so x is 90
        // and y is 30; i / 4 must stay an integer division, or the rows would slant.
        const float x = -270.0f + 180.0f * static_cast<float>(i % 4);
        const float y = 430.0f - 400.0f * static_cast<float>(i / 4);
        PrefabSlotCard* tile = MakeTile(tiles[i].type, {x, y, 0}, board);
        tile->SetSlotState(tiles[i].state);
        tile->Coordinate(tiles[i].card ? std::optional<cldCardElement>(Owned(tiles[i].card)) : std::nullopt);
        made.push_back(tile);
    }
    made[8]->SetIsChoice(true);
    made[9]->SetIsActive(true);
    RunFrames(2);
    for (PrefabSlotCard* tile : made) ExpectReadable(tile->Owner());
    Shoot("card_tiles_" + language + ".png");
    // The tiles hang under the board, so removing it clears them before the collection is
    // photographed. The pointers in made must not be used from here on.
    engine::World::Main().Destroy(board);
    RunFrames(1);

    MenuCardManagement* collection =
        MenuCardManagement::Show(backdrop, Scene::GetMenuCameraLayer(),
                                 MenuCardManagement::endMenuCardManagementType::NORMAL, std::nullopt);
    ASSERT_NE(collection, nullptr);
    RunFrames(2);
    ExpectReadable(collection->Owner());
    Shoot("card_collection_" + language + ".png");

    MenuCardSelection* chooser =
        MenuCardSelection::Show(MenuCardSelection::endSeletionType::EQUIP_CARD, std::nullopt, {2});
    ASSERT_NE(chooser, nullptr);
    RunFrames(2);
    ExpectReadable(chooser->Owner());
    Shoot("card_chooser_" + language + ".png");
    // Put away so that the slot chooser is photographed without it; the collection stays open.
    chooser->SetActive(false, true);

    MenuCardSelection_Equip* slots =
        MenuCardSelection_Equip::Show(MenuCardSelection_Equip::endSeletionType::EQUIP_SLOT, {5});
    ASSERT_NE(slots, nullptr);
    RunFrames(2);
    ExpectReadable(slots->Owner());
    Shoot("card_slot_chooser_" + language + ".png");
}

TEST_P(CardCollectionScreenshotTest, TheDetailOverTheCollectionAndTheSlotChooserOverTheDetail) {
    const std::string language = GetParam();
    engine::RegisterAnimComponents();  // the detail's effects
    // Has to come before the tap: with the recorder still connected, no MenuCardInfo would come up
    // and the cast below would give null.
    ConnectCardDetailScreens();        // the real detail in place of the recorder
    MenuCardManagement* collection =
        MenuCardManagement::Show(backdrop, Scene::GetMenuCameraLayer(),
                                 MenuCardManagement::endMenuCardManagementType::NORMAL, std::nullopt);
    ASSERT_NE(collection, nullptr);
    RunFrames(2);
    TapOn(*collection->Depot().Row(0)->Card(1)->Owner());
    // The cast gives null both when no menu is open and when another kind is on top, so one
    // assertion covers both failures.
    auto* detail = dynamic_cast<MenuCardInfo*>(Menu::HighestMenu());
    ASSERT_NE(detail, nullptr) << "the tap opens the detail on top";
    ExpectReadable(detail->Owner());
    Shoot("card_detail_over_collection_" + language + ".png");

    // EQUIP is offered for a card that is in no slot, so the tile tapped above must hold such a
    // card.
    TapOn(*detail->Button(MenuCardInfo::endButtonType::EQUIP));
    auto* slots = dynamic_cast<MenuCardSelection_Equip*>(Menu::HighestMenu());
    ASSERT_NE(slots, nullptr) << "Equip opens the slot chooser over the detail";
    ExpectReadable(slots->Owner());
    Shoot("card_equip_chooser_over_detail_" + language + ".png");
}

// Two values for two tests make four runs. SetUp compares with "KOR" exactly, so any other string
// would run with the default texts.
INSTANTIATE_TEST_SUITE_P(Languages, CardCollectionScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
