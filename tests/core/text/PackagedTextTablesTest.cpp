/*
 * Checks the text tables that ship with the game, once in English and once in Korean. Every dialog
 * type and every listed key must have a text, and no text may ask for an argument that the two
 * maps below do not grant it. The fixture loads the tables for the language under test, and the
 * tests then read them through Confirm and DepotLocalization. A new dialog that takes arguments,
 * or a changed argument count, has to be entered in these maps too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/text/TextFormat.h"
#include "engine/render/FontCatalog.h"
#include "tests/core/text/TextTestSupport.h"

namespace game::text_tests {
namespace {

// How many arguments the game passes where it formats a dialog; every other dialog gets none.
const std::map<endConfirmType, int> kDialogArguments = {
    {endConfirmType::DIALOG_GENERAL_SERVER_ERROR, 1},
    {endConfirmType::DIALOG_SHOP_PURCHASE_HEART, 1},
    {endConfirmType::DIALOG_SHOP_UPGRADE_MAX_HEART, 1},
    {endConfirmType::BUY_DIAMOND, 1},
    {endConfirmType::BUY_COIN, 1},
    {endConfirmType::BUY_ITEM, 1},
    {endConfirmType::BUY_ERROR, 1},
    {endConfirmType::BUY_CARD_PACKAGE_MAX_COUNT, 1},
    {endConfirmType::SEND_CLOUD, 1},
    {endConfirmType::SEND_CLOUD_GAME_FRIEND, 1},
    {endConfirmType::CANNOT_INVITE, 1},
    {endConfirmType::ALREADY_SENT_INVITE, 1},
    {endConfirmType::CANNOT_REQUEST, 1},
    {endConfirmType::SET_REBATE_ID, 1},
    {endConfirmType::GACHA_START_SELECT, 1},
    {endConfirmType::GACHA_CANNOT_START_LEVEL, 1},
    {endConfirmType::GACHA_START_BALL_COMPLETE, 1},
    {endConfirmType::BALL_LEVEL_UP, 1},
    {endConfirmType::WORLD_RANK_REWARD_DESC, 1},
    {endConfirmType::FRIEND_INVITE_RECEIVE, 1},
    {endConfirmType::FRIEND_INVITE_REQUEST, 1},
    {endConfirmType::RESET_RANKING_STAGE_RECORD, 1},
    {endConfirmType::CARD_PURCHASE_AGAIN, 3},
};

// The keys the core services and the board resolve, with the arguments they format them with.
const std::map<std::string, int> kKeys = [] {
    // The number is how many arguments the text is formatted with; 0 means that it may not contain
    // a placeholder.
    std::map<std::string, int> keys = {
        {"TEXT_SHOP_PRODUCT_NAME_AND_COUNT", 2},
        {"TEXT_TURN_GUIDE_SECONDS", 1},
        {"TEXT_TURN_GUIDE_TURNS", 1},
        {"Text_Complete_00", 0},
        {"Text_Failed_00", 0},
        {"Text_Word_Complete", 0},
        {"Text_Word_Failed", 0},
        {"Text_Day", 0},
        {"Text_Hour", 0},
        {"Text_Min", 0},
        {"Text_Sec", 0},
        {"Text_Second", 0},
        {"Text_Turn", 0},
        {"Text_Percent", 0},
        {"Text_Count_02", 0},
        {"Text_Input_Coupon_Number_00", 0},
        {"Text_Error_Code_0000000", 1},
        {"Text_Error_Code_0000001", 0},
        {"Text_Error_Code_0000002", 0},
        {"Text_Error_Code_0000003", 0},
        {"Text_Error_Code_0000004", 0},
        // the dialog's buttons and price
        {"TEXT_DIALOG_OK", 0},
        {"TEXT_DIALOG_NO", 0},
        {"TEXT_DIALOG_YES", 0},
        {"TEXT_DIALOG_BUY", 0},
        {"TEXT_DIALOG_SHOP", 0},
        {"TEXT_DIALOG_PLUS_1", 0},
        {"TEXT_DIALOG_NO_THANKS", 0},
        {"TEXT_DIALOG_LEAVE_A_REVIEW", 0},
        {"TEXT_SHOP_FREE", 0},
    };
    // Seven colours with three keys each add 21 entries, for example
    // Text_Gem_Name_01_PLAYER_BALL_TYPE_RED.
    for (const char* colour : {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "INDIGO", "VIOLET"}) {
        const std::string ball = std::string("PLAYER_BALL_TYPE_") + colour;
        keys["Text_Gem_Name_01_" + ball] = 0;
        keys["Text_Gem_Pick_Desc_" + ball] = 0;
        keys["Text_Gem_Detail_Desc_" + ball] = 2;  // value and unit
    }
    return keys;
}();

// Runs each test once for every language, on the packaged tables, as it does not switch to the
// scratch folder.
class PackagedTextTablesTest : public TextTest, public ::testing::WithParamInterface<endLanguageType> {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        DepotLocalization::Instance()->Initialize();
        // The switch to Korean reloads the dialog layouts by itself. Choosing English, already the
        // present language, would do nothing, so its layouts are loaded by a direct call instead.
        if (GetParam() == endLanguageType::KOR)
            DepotLocalization::SetLanguageType(endLanguageType::KOR);
        else
            Confirm::InitializeProperty();
        // Stops here if the switch failed; the tests would otherwise check one language under the
        // name of the other.
        ASSERT_EQ(DepotLocalization::GetLanguageType(), GetParam());
    }
};

TEST_P(PackagedTextTablesTest, EveryDialogTypeHasALayoutWhosePlaceholdersGetArguments) {
    for (const auto& [type, name] : EnumMembers<endConfirmType>::kList) {
        Confirm::LayoutPtr layout;
        // Has to be an assertion that ends the test, since the layout is dereferenced right after
        // it.
        ASSERT_TRUE(Confirm::TryGetConfirmProperty(type, layout)) << name;
        ASSERT_TRUE(layout->Message[0]) << name;
        EXPECT_FALSE(layout->Message[0]->String.empty()) << name;
        EXPECT_NE(layout->ButtonType, endConfirmButtonType::NONE) << name;
        const auto known = kDialogArguments.find(type);
        // A dialog that is not in the map gets no arguments. MaxPlaceholderIndex returns -1 for a
        // text without placeholders, and -1 is the only result below 0.
        const int arguments = known == kDialogArguments.end() ? 0 : known->second;
        for (const auto& slot : layout->Message) {
            // Indices start at 0, so the three arguments of CARD_PURCHASE_AGAIN allow {0} to {2},
            // and a {3} would fail.
            EXPECT_LT(TextFormat::MaxPlaceholderIndex(slot->String), arguments)
                << name << ": " << slot->String;
            // A slot with a text needs four anchor values; an empty slot may go without.
            if (!slot->String.empty()) {
                EXPECT_EQ(slot->Anchor.size(), 4u) << name;
            }
        }
    }
    // The loop has found a layout for every enum member, so an equal count means that the map
    // holds nothing besides them.
    EXPECT_EQ(Confirm::MapProperty().size(), EnumText::Count<endConfirmType>())
        << "no row without a usable id";
}

TEST_P(PackagedTextTablesTest, EveryKeyOfTheCoreAndTheBoardHasATextWhosePlaceholdersGetArguments) {
    DepotLocalization* depot = DepotLocalization::Instance();
    for (const auto& [key, arguments] : kKeys) {
        const cldLocalizationElement* row = depot->GetLanguageElement(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_FALSE(row->Message.empty()) << key;
        EXPECT_LT(TextFormat::MaxPlaceholderIndex(row->Message), arguments) << key << ": " << row->Message;
        // Here the highest index must match exactly. A text with two arguments has to use {1}, so
        // a translation that drops the last value fails although the check above would let it
        // pass.
        if (arguments > 0) {
            EXPECT_EQ(TextFormat::MaxPlaceholderIndex(row->Message), arguments - 1) << key;
        }
    }
}

TEST_P(PackagedTextTablesTest, TheTablesFormatAsThePlayerReadsThem) {
    // A key that yields no value is treated as an empty text, which then fails the comparison
    // instead of throwing.
    const auto text = [](const char* key, const FormatArgs& args) {
        return TextFormat::Format(DepotLocalization::GetLanguageString(key).value_or(""), args);
    };
    if (GetParam() == endLanguageType::ENG) {
        EXPECT_EQ(text("TEXT_TURN_GUIDE_TURNS", {5}), "Only 5 moves left!");
        EXPECT_EQ(text("Text_Error_Code_0000000", {-99}), "An error occurred. (Code -99)");
    } else {
        EXPECT_EQ(text("TEXT_TURN_GUIDE_TURNS", {5}), "5턴 남았어요!");
        // The product's name is argument 0 and the count argument 1; both maps and callers depend
        // on that order.
        EXPECT_EQ(text("TEXT_SHOP_PRODUCT_NAME_AND_COUNT", {"망치", 3}), "망치 3개");
    }
}

// The stamina currency has one name: the shop's heart tab gives it, and no dialog may call it
// by the island's clouds.
TEST_P(PackagedTextTablesTest, DialogsNameTheStaminaCurrencyAsTheShopDoes) {
    const bool english = GetParam() == endLanguageType::ENG;
    const std::string shopWord = DepotLocalization::GetLanguageString("TEXT_SHOP_TAB_CLOUD").value_or("");
    ASSERT_FALSE(shopWord.empty());
    const std::string cloudWord = english ? "cloud" : "구름";
    const auto lower = [](std::string text) {
        // The cast matters: UTF-8 bytes of Hangul can be negative as char, and std::tolower is
        // undefined for negative values other than EOF.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return text;
    };
    int naming = 0;
    for (const auto& [type, name] : EnumMembers<endConfirmType>::kList) {
        Confirm::LayoutPtr layout;
        ASSERT_TRUE(Confirm::TryGetConfirmProperty(type, layout)) << name;
        for (const auto& slot : layout->Message) {
            // Slots may be null, and those have no text to check.
            if (!slot) continue;
            const std::string text = lower(slot->String);
            EXPECT_EQ(text.find(cloudWord), std::string::npos) << name << ": " << slot->String;
            // The length counts bytes, not characters. Six bytes are two Hangul syllables at three
            // bytes each in UTF-8; in English the first five letters are compared, so a different
            // ending does not matter. Slots are counted, so one dialog can add more than one.
            if (text.find(lower(shopWord).substr(0, english ? 5 : 6)) != std::string::npos) ++naming;
        }
    }
    // Guards the search itself: if the shop's word matched nothing, the ban on the other word
    // alone could pass without proving that the dialogs name the currency.
    EXPECT_GE(naming, 10) << "the heart dialogs say \"" << shopWord << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, PackagedTextTablesTest,
                         ::testing::Values(endLanguageType::ENG, endLanguageType::KOR),
                         [](const auto& info) { return EnumText::Name(info.param); });

// A font passes through two steps: TrueTypeFont turns the enum member into a logical name, and
// FontCatalog turns that name into a file. Arial gives an empty name, while Font_GodoM keeps its
// own and resolves to a file under a nanum folder.
TEST(PackagedFontTest, TheHangulFontIsKeptByItsLogicalName) {
    EXPECT_EQ(DepotLocalization::TrueTypeFont(endFontType::Font_GodoM), "Font_GodoM");
    EXPECT_EQ(DepotLocalization::TrueTypeFont(endFontType::Arial), "") << "the engine's default font";
    EXPECT_NE(engine::FontCatalog().FileFor("Font_GodoM").find("/nanum/"), std::string::npos);
}

}  // namespace
}  // namespace game::text_tests
