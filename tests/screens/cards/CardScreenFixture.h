#pragma once
// The fixture of the card, shop and reward screen suites: the packaged menu framework (real
// templates, atlases, language and dialog tables; every other screen a TestMenu) with this
// area's screens connected for real, the product catalogue of the player's content pack, a
// lobby-like backdrop, an offscreen renderer for screenshots, and recording purchase and
// dialog hooks. Screenshots go to $GAME_TEST_SHOTS when set, else to a scratch file.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ads/AdMob.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/text/Item.h"
#include "engine/ads/AdService.h"
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/hooks/ScreenHooks.h"
#include "screens/cards/CardScreens.h"
#include "tests/menus/PackagedMenuTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::card_tests {

// The catalogue of the content pack a player gets, as the ITEM_PRODUCT_LIST entry carries it.
inline engine::OrderedJson PackCatalogue() {
    std::ifstream in(std::string(GAME_RESOURCE_DIR) + "/server/mini/products.json");
    const engine::OrderedJson pack = engine::OrderedJson::parse(in);
    engine::OrderedJson list = engine::OrderedJson::object();
    list["Version"] = 1;
    for (const auto& product : pack["products"]) {
        engine::OrderedJson entry = product;
        entry.erase("id");
        list[product["id"].get<std::string>()] = entry;
    }
    return list;
}

class CardScreenTest : public menu_tests::PackagedMenuTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        Mine::ResetForTests();
        Shop::ResetForTests();
        DataHooks::ResetForTests();
        ScreenHooks::ResetForTests();
        Item::ResetForTests();
        Item::Instance()->Initialize();
        ConnectCardScreens();
        engine::RegisterAnimComponents();  // the screens' state machines and effects
        Shop::Instance()->ParseProductList(JsonNode(PackCatalogue()));
        OpenOffscreen();
        MakeBackdrop();
    }
    void TearDown() override {
        CloseOffscreen();
        ScreenHooks::ResetForTests();
        DataHooks::ResetForTests();
        Shop::ResetForTests();
        Item::ResetForTests();
        Mine::ResetForTests();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        PackagedMenuTest::TearDown();
    }

    // A lobby-like screen below the popups, so that the dimming shows.
    void MakeBackdrop() {
        backdrop = MakeMenu("MenuLobbyWorld");
        engine::GameObject* root = backdrop->Owner();
        root->GetComponent<engine::UIPanel>()->SetDepth(0);
        const auto add = [root](const char* atlas, const char* sprite, engine::Vec3 at, int w, int h,
                                int depth) {
            engine::GameObject* o = engine::GameObject::Create("_spBackdrop", root);
            o->SetLocalPosition(at);
            auto* s = o->AddComponent<engine::UISprite>();
            s->SetAtlas(atlas);
            s->SetSpriteName(sprite);
            s->SetDimensions(w, h);
            s->SetDepth(depth);
            s->SetType(engine::UISprite::Type::Sliced);
        };
        add("Atlas_Loading", "Image_Loading_BG", {0, 0, 0}, 800, 1400, 0);
        add("Atlas_Common", "Image_Panel_Center_00", {0, 610, 0}, 740, 110, 1);
        for (int i = 0; i < 5; ++i)
            add("Atlas_Common", i % 2 ? "Button_Yellow" : "Button_Green",
                {-260.0f + 130 * i, -420.0f - 60 * (i % 2), 0}, 100, 100, 2);
        Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
    }

    // Purchases go out through the catalogue's request; tests that only look at the screen
    // record them instead of sending.
    void RecordPurchases() {
        DataHooks::Main().Func_COMMAND_CTOS_ITEM_PURCHASE = [this](const srd_COMMAND_CTOS_ITEM_PURCHASE& p,
                                                                   DataHooks::FailureCallBack) {
            purchases.push_back(p.ProductID + "|" + std::to_string(p.ParamInt) + "|" + p.ParamStr);
        };
    }

    static Mine& Player() { return *Mine::Instance(); }

    // The one dialog, and whether it shows a type.
    static MenuConfirm* Dialog() { return dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu("MenuConfirm")); }
    static bool DialogShows(endConfirmType type) { return Dialog() && Dialog()->IsCurrentConfirmType(type); }
    // Clicks the dialog's shown button of the first of these answers; false when it shows none.
    static bool Answer(std::initializer_list<std::string_view> tags) {
        if (!Dialog()) return false;
        for (std::string_view tag : tags)
            for (auto* message : Dialog()->Owner()->GetComponentsInChildren<engine::UIButtonMessage>(false))
                if (message->tag == tag && message->Owner()->ActiveInHierarchy()) {
                    message->Send();
                    RunFrames(1);
                    return true;
                }
        return false;
    }
    // A positive answer: a priced dialog answers with OK_WITH_PRICE.
    static bool AnswerYes() { return Answer({"OK_WITH_PRICE", "YES", "OK"}); }

    // The ads manager over the simulated service with the heart advertisement loaded.
    static void StartHeartAds(double rewardAfterSeconds = 2) {
        engine::AdSettings settings;
        settings.initDelaySeconds = 0.1;
        settings.loadDelaySeconds = 0.2;
        settings.rewardAfterSeconds = rewardAfterSeconds;
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        services.DisplayRoll = [] { return 0; };
        AdMob::SetServices(services);
        AdMob::Instance()->Initialize(false);
        Advance(0.2);
        AdMob::Instance()->PrepareAd(endAds::REWARDED_HEART);
        Advance(0.3);
    }
    // Korean, with the item texts read again as the language change does in the game.
    static void UseKoreanTexts() {
        UseKorean();
        Item::Instance()->Initialize();
    }

    // Draws the screen and writes the picture.
    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    // A shown label is printed whole, at a size a player reads, inside its box.
    static void ExpectReadable(const engine::GameObject* root, int minimumSize = 20) {
        ExpectShownLabelsFit(*root, "", {.minimumSize = minimumSize, .height = false});
    }

    Menu* backdrop = nullptr;
    std::vector<std::string> purchases;
};

}  // namespace game::card_tests
