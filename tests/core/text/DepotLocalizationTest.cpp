/*
 * Checks how texts are looked up by key and carried onto labels, in English and Korean. The
 * fixture writes small tables into a scratch resource folder; DepotLocalization loads them on
 * demand and hands out rows, and UILabelLocalization puts a row's text and style on a label. A
 * language switch updates the rows in place and then runs the hooks given to SetServices, the last
 * of which lets bound labels format themselves again. Hooks must therefore be set before the
 * switch they are meant to see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "tests/core/text/TextTestSupport.h"

namespace game::text_tests {
namespace {

// Ten rows that leave eight keys: one row has no type attribute and Text_Twice occurs twice. The
// keyless row stands before the second Text_Twice, so reading "second" also proves that loading
// goes on past a bad row.
const char* const kEnglishRows = R"(
  <Localization type="Text_Turn"><Message>moves</Message></Localization>
  <Localization type="Text_Only_English"><Message>only here</Message></Localization>
  <Localization type="Text_Big"><Message>big</Message><Font_Size>300</Font_Size><Font>Font_GodoM</Font></Localization>
  <Localization type="Text_Negative"><Message>tiny</Message><Font_Size>-5</Font_Size></Localization>
  <Localization type="Text_Styled"><Message>styled</Message><OutLineColor>FF8000</OutLineColor>
    <WidgetColor>00FF00</WidgetColor><WidgetWidth>321</WidgetWidth><Spacing_X>3</Spacing_X>
    <EffectDistance_Y>2</EffectDistance_Y><Anchor_Offset_X>-40</Anchor_Offset_X></Localization>
  <Localization type="Text_Guide"><Message>{0}: {1}, {2} and {3}</Message></Localization>
  <Localization type="Text_Both"><Message>the key wins</Message></Localization>
  <Localization type="Text_Twice"><Message>first</Message><Font_Size>20</Font_Size></Localization>
  <Localization><Message>no key</Message></Localization>
  <Localization type="Text_Twice"><Message>second</Message></Localization>
)";

// Holds just two of the English keys, so a switch to Korean shows what becomes of the rest.
// Text_Turn gains a Font_Size here that its English row lacks, which makes an update of the style
// visible too.
const char* const kKoreanRows = R"(
  <Localization type="Text_Turn"><Message>턴</Message><Font_Size>30</Font_Size></Localization>
  <Localization type="Text_Guide"><Message>{0} / {1} / {2} / {3}</Message></Localization>
)";

class DepotLocalizationTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        WriteTable("XML_Localization_ENG", LocalizationTable(kEnglishRows));
        WriteTable("XML_Localization_KOR", LocalizationTable(kKoreanRows));
        // The one dialog reads differently in each language, so a hook can tell from its text
        // which layouts are loaded at that moment.
        WriteTable("XML_Confirm_ENG",
                   ConfirmTable(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Quit?</Msg1></Confirm>)"));
        WriteTable("XML_Confirm_KOR",
                   ConfirmTable(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>종료?</Msg1></Confirm>)"));
        UseScratchResources();
    }

    // Nothing here deletes the object; a test that needs it again, to add an anchor for instance,
    // reaches it through the label's Owner().
    engine::UILabel* MakeLabel(const std::string& name = "_lbValue") {
        auto* object = engine::GameObject::Create(name);
        return object->AddComponent<engine::UILabel>();
    }
};

// An empty key yields no value at all, while an unknown key yields an engaged but empty string. A
// caller that uses value_or("") sees both as the same.
TEST_F(DepotLocalizationTest, GetLanguageStringTellsAnEmptyKeyFromAMissingRow) {
    EXPECT_EQ(DepotLocalization::GetLanguageString(""), std::nullopt);
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Nowhere"), std::optional<std::string>(""));
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Turn"), std::optional<std::string>("moves"));
}

TEST_F(DepotLocalizationTest, RowsWithoutAKeyAreSkippedAndALaterDuplicateWins) {
    engine::LogCapture logs;
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Twice"), std::optional<std::string>("second"));
    DepotLocalization* depot = DepotLocalization::Instance();
    // The later row replaces the earlier one whole: the 20 from the first Text_Twice is not merged
    // in, so the size reads -1.
    EXPECT_EQ(depot->GetLanguageElement("Text_Twice")->FontSize, -1)
        << "the later row's missing size is the default";
    // The row without a type is reported as an error but does not stop the load.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[안내] XML 로드 실패 "));
    // Ten rows, less the keyless one and one duplicate, give 8.
    EXPECT_EQ(depot->RowCount(), 8u);
}

TEST_F(DepotLocalizationTest, AMissingTableGivesEmptyTextsAndIsTriedAgainOnEveryLookup) {
    // The file has to go before the first lookup, because that lookup is what loads the table.
    std::filesystem::remove(root_ / "XML" / "XML_Localization_ENG.xml");
    engine::LogCapture logs;
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Turn"), std::optional<std::string>(""));
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Turn"), std::optional<std::string>(""));
    int failures = 0;
    // Each of the two lookups has to log its own failure; a depot that remembered the failed load
    // would log one.
    for (const auto& record : logs.Records())
        if (record.text.find("[안내] XML 다국어 로드 실패") != std::string::npos) ++failures;
    EXPECT_EQ(failures, 2);

    // Putting the file back is enough for the next lookup to succeed, with no reset in between.
    WriteTable("XML_Localization_ENG", LocalizationTable(kEnglishRows));
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Turn"), std::optional<std::string>("moves"));
}

TEST_F(DepotLocalizationTest, AHeldRowSeesTheNewLanguageAndKeysTheTableLacksKeepTheirRows) {
    DepotLocalization* depot = DepotLocalization::Instance();
    // The row pointer is kept across the switch below, as code that holds on to a row would do.
    const cldLocalizationElement* turn = depot->GetLanguageElement("Text_Turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->FontSize, -1);

    DepotLocalization::SetLanguageType(endLanguageType::KOR);

    // The same address must come back. If the switch built new rows, the held pointer would show
    // the old text or dangle.
    EXPECT_EQ(depot->GetLanguageElement("Text_Turn"), turn) << "rows are updated in place";
    EXPECT_EQ(turn->Message, "턴");
    EXPECT_EQ(turn->FontSize, 30);
    // The Korean table has no such key, so the row loaded from the English table stays as it was
    // instead of being emptied.
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Only_English"),
              std::optional<std::string>("only here"));
}

TEST_F(DepotLocalizationTest, ALanguageSwitchReloadsItsDependantsInOrderAndIsRemembered) {
    std::vector<std::string> calls;
    DepotLocalization::srdServices services;
    services.TipInitialize = [&] { calls.push_back("Tip"); };
    services.ItemInitialize = [&] { calls.push_back("Item"); };
    services.TutorialInitialize = [&] { calls.push_back("Tutorial"); };
    services.HurdleInitialize = [&] {
        // The dialog layouts were reloaded just before, in the new language.
        Confirm::LayoutPtr quit = Confirm::GetConfirmProperty(endConfirmType::DIALOG_GENERAL_QUIT);
        calls.push_back("Hurdle after Confirm:" + (quit ? quit->Message[0]->String : std::string("none")));
    };
    services.MenuOnChangeLocalizationType = [&] {
        calls.push_back("Menus");
        // Were this inner call carried out, the hooks would run again from within themselves and
        // the list would hold more than its five entries.
        DepotLocalization::RefreshLanguageElement();  // a refresh inside a refresh is ignored
    };
    DepotLocalization::SetServices(services);
    DepotLocalization::Instance()->Initialize();
    EXPECT_TRUE(calls.empty()) << "English is already the present language at start-up";

    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Tip", "Item", "Tutorial", "Hurdle after Confirm:종료?", "Menus"}));
    // The member's name is what gets stored, and Initialize turns it back into a language at the
    // next start.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("SelectLanguage"), "KOR");
    EXPECT_FALSE(DepotLocalization::Instance()->IsLanguageProcess());

    calls.clear();
    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    EXPECT_TRUE(calls.empty()) << "the same language again does nothing";
}

TEST_F(DepotLocalizationTest, TheChosenLanguageSurvivesARestart) {
    DepotLocalization::Instance()->Initialize();
    DepotLocalization::SetLanguageType(endLanguageType::KOR);

    // A new run: every manager starts afresh, the preference store keeps its values.
    engine::ResetEngineState();
    DepotLocalization::ResetForTests();
    Confirm::ResetForTests();
    // Confirms that the reset really put English back, so the Korean found after Initialize can
    // only come from the stored preference.
    ASSERT_EQ(DepotLocalization::GetLanguageType(), endLanguageType::ENG);

    DepotLocalization::Instance()->Initialize();
    EXPECT_EQ(DepotLocalization::GetLanguageType(), endLanguageType::KOR);
    EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Turn"), std::optional<std::string>("턴"));
}

TEST_F(DepotLocalizationTest, AStoredLanguageThatIsNoMemberFallsBackToEnglish) {
    // The name has to be stored before Initialize, which is the call that reads it. A name outside
    // the enum leaves English in place and is logged with its value.
    engine::PreferenceStore::Main().SetString("SelectLanguage", "FRA");
    engine::LogCapture logs;
    DepotLocalization::Instance()->Initialize();
    EXPECT_EQ(DepotLocalization::GetLanguageType(), endLanguageType::ENG);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SelectLanguage : FRA"));
}

TEST_F(DepotLocalizationTest, LabelFontSizeIsClampedAndKeptWithoutARowSize) {
    engine::UILabel* label = MakeLabel();
    // A size of 22 makes a change noticeable: the Text_Turn row has none, reads as -1, and must
    // leave the label's own size alone.
    label->SetFontSize(22);
    UILabelLocalization* addition = UILabelLocalization::For(label);

    EXPECT_TRUE(addition->SetLocalizationData("Text_Turn"));
    EXPECT_EQ(label->FontSize(), 22);
    EXPECT_EQ(label->Text(), "moves");
    // The row asks for 300, and 256 is the upper limit.
    EXPECT_TRUE(addition->SetLocalizationData("Text_Big"));
    EXPECT_EQ(label->FontSize(), 256);
    EXPECT_EQ(label->Font(), "Font_GodoM");
    // A given size of -5 is clamped to 0, unlike a missing size, which changes nothing.
    EXPECT_TRUE(addition->SetLocalizationData("Text_Negative"));
    EXPECT_EQ(label->FontSize(), 0);
}

TEST_F(DepotLocalizationTest, LabelTakesTheRowStyleAndAnchorOffset) {
    engine::UILabel* label = MakeLabel();
    // The anchor sits on the label's own object, which is where the row's pixel offset is applied.
    auto* anchor = label->Owner()->AddComponent<engine::UIAnchor>();
    label->SetWidth(100);
    // The row gives a width but no height, so 321 must replace the 100 while this 40 survives.
    label->SetHeight(40);

    ASSERT_TRUE(UILabelLocalization::For(label)->SetLocalizationData("Text_Styled"));
    EXPECT_EQ(label->Text(), "styled");
    // FF8000 splits into FF, 80 and 00, that is 255, 128 and 0 out of 255; alpha is 1 because the
    // row gives six digits only.
    EXPECT_EQ(label->EffectColor(), (engine::Color{1, 128.0f / 255.0f, 0, 1}));
    EXPECT_EQ(label->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(label->Width(), 321);
    EXPECT_EQ(label->Height(), 40);
    EXPECT_EQ(label->SpacingX(), 3);
    // Only the Y distance is in the row, and the missing X counts as 0. The anchor offset below
    // works the same way with its missing Y.
    EXPECT_EQ(label->EffectDistance(), (engine::Vec2{0, 2}));
    EXPECT_EQ(anchor->PixelOffset(), (engine::Vec2{-40, 0}));

    // A row's style alone, without its text.
    label->SetText("kept");
    UILabelLocalization::For(label)->CoordinateLocalizationElement(
        *DepotLocalization::Instance()->GetLanguageElement("Text_Big"));
    EXPECT_EQ(label->Text(), "kept");
    EXPECT_EQ(label->FontSize(), 256);
}

TEST_F(DepotLocalizationTest, LabelArgumentsAreResolvedAndWrittenBack) {
    DepotLocalization::srdServices services;
    // Text_Both is a product here and a key in the table as well, which sets up the precedence
    // check at the end of the test.
    services.ShopHasProduct = [](std::string_view id) { return id == "item.300.1" || id == "Text_Both"; };
    services.ShopGetProductName = [](std::string_view id) {
        return id == "item.300.1" ? "Hammer" : "product";
    };
    DepotLocalization::SetServices(services);
    engine::UILabel* label = MakeLabel();
    UILabelLocalization* addition = UILabelLocalization::For(label);

    // Four kinds of argument: a text key becomes its message, a product id becomes the product's
    // name, a number passes through, and a string that is neither is printed as given.
    ASSERT_TRUE(addition->SetLocalizationData("Text_Guide",
                                              FormatArgs{"Text_Turn", "item.300.1", 7, "item.300.1:5"}));
    EXPECT_EQ(label->Text(), "moves: Hammer, 7 and item.300.1:5");
    // The resolved values replace the given ones in the stored list, so "Text_Turn" is no longer
    // there to be looked up again.
    EXPECT_EQ(*addition->mArrayArgs, (FormatArgs{"moves", "Hammer", 7, "item.300.1:5"}));

    // When a string is both a key and a product id, the table is asked first and "product" is
    // never shown.
    ASSERT_TRUE(addition->SetLocalizationData("Text_Guide", FormatArgs{"Text_Both", 1, 2, 3}));
    EXPECT_EQ((*addition->mArrayArgs)[0], FormatValue("the key wins"));
}

TEST_F(DepotLocalizationTest, ALanguageChangeFormatsWithTheReplacedTexts) {
    engine::GameObject* menu = engine::GameObject::Create("Menu_Test");
    auto* labelObject = engine::GameObject::Create("_lbGuide", menu);
    auto* label = labelObject->AddComponent<engine::UILabel>();
    labelObject->SetActive(false);
    // Binding turns the argument "Text_Turn" into "moves" for good. After the switch the Korean
    // pattern is therefore filled with the English word, not with 턴.
    UILabelLocalization::For(label)->SetLocalizationData("Text_Guide", FormatArgs{"Text_Turn", 1, 2, 3});
    ASSERT_EQ(label->Text(), "moves: 1, 2 and 3");

    DepotLocalization::srdServices services;
    services.MenuOnChangeLocalizationType = [menu] { UILabelLocalization::CoordinateAllUnder(menu); };
    DepotLocalization::SetServices(services);
    DepotLocalization::SetLanguageType(endLanguageType::KOR);

    EXPECT_EQ(label->Text(), "moves / 1 / 2 / 3")
        << "inactive labels follow too; the key was replaced for good";
}

TEST_F(DepotLocalizationTest, APlainTextOverABoundKeyStaysThroughALanguageChange) {
    engine::GameObject* menu = engine::GameObject::Create("Menu_Test");
    auto* label = engine::GameObject::Create("_lbValue", menu)->AddComponent<engine::UILabel>();
    ASSERT_TRUE(UILabelLocalization::For(label)->SetLocalizationData("Text_Turn"));
    // The plain text has to release the key bound just before; otherwise CoordinateAllUnder would
    // write the Korean Text_Turn over it during the switch.
    UILabelLocalization::SetPlainText(label, "[ff0000]Nick[-]");
    UILabelLocalization::SetPlainText(nullptr, "no label, no crash");

    DepotLocalization::srdServices services;
    services.MenuOnChangeLocalizationType = [menu] { UILabelLocalization::CoordinateAllUnder(menu); };
    DepotLocalization::SetServices(services);
    DepotLocalization::SetLanguageType(endLanguageType::KOR);

    EXPECT_EQ(label->Text(), "[ff0000]Nick[-]") << "the key bound before must not come back";
}

// Both calls return false, but only the empty key touches the label. Code that wants a label blank
// must pass an empty key, not an unknown one.
TEST_F(DepotLocalizationTest, AnEmptyKeyClearsTheLabelAndAKeyWithoutARowLeavesIt) {
    engine::UILabel* label = MakeLabel();
    label->SetText("before");
    UILabelLocalization* addition = UILabelLocalization::For(label);

    EXPECT_FALSE(addition->SetLocalizationData("Text_Nowhere"));
    EXPECT_EQ(label->Text(), "before");
    EXPECT_FALSE(addition->SetLocalizationData(""));
    EXPECT_EQ(label->Text(), "");
}

TEST_F(DepotLocalizationTest, AMessageWithMorePlaceholdersThanArgumentsKeepsTheExtraOnes) {
    engine::UILabel* label = MakeLabel();
    // One argument meets four placeholders: {0} becomes x, and {1} to {3} stay in the text as
    // written, without the call failing.
    ASSERT_TRUE(UILabelLocalization::For(label)->SetLocalizationData("Text_Guide", FormatArgs{"x"}));
    EXPECT_EQ(label->Text(), "x: {1}, {2} and {3}");
}

}  // namespace
}  // namespace game::text_tests
