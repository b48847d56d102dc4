/*
 * Checks how the table of confirm dialogs is read from XML into layouts, and what happens to rows
 * that are incomplete, damaged, doubled or missing. Each test writes a small table into a scratch
 * folder, has Confirm load it and then looks layouts up by their type. Layouts are shared and
 * replaced as whole objects on a reload, so a dialog holding one is not changed under its feet.
 * Input properties are the exception: they are built in and need no table.
 */
#include <gtest/gtest.h>

#include "tests/core/text/TextTestSupport.h"

namespace game::text_tests {
namespace {

// Load can be called again within a test, which then acts as a reload of a changed table.
class ConfirmTableTest : public TextTest {
  protected:
    // The file must be written and the resources pointed at the scratch folder before Confirm
    // reads the table. The name ends in ENG, the language the lookup uses here.
    void Load(const std::string& rows) {
        WriteTable("XML_Confirm_ENG", ConfirmTable(rows));
        UseScratchResources();
        Confirm::InitializeProperty();
    }
    // The reference lives only as long as the loaded table holds the layout, since the pointer
    // taken here is gone on return. A test that reloads must hold a LayoutPtr of its own. The
    // static empty layout lets a failed lookup go on to the comparisons.
    static const cldConfirmProperty& Layout(endConfirmType type) {
        static const cldConfirmProperty none;
        Confirm::LayoutPtr layout = Confirm::GetConfirmProperty(type);
        EXPECT_NE(layout, nullptr) << EnumText::Name(type);
        return layout ? *layout : none;
    }
};

TEST_F(ConfirmTableTest, ARowWithOnlyItsFirstMessageTakesTheDefaults) {
    Load(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Quit?</Msg1></Confirm>)");
    const cldConfirmProperty& quit = Layout(endConfirmType::DIALOG_GENERAL_QUIT);
    EXPECT_EQ(quit.Type, endConfirmType::DIALOG_GENERAL_QUIT);
    EXPECT_EQ(quit.ButtonType, endConfirmButtonType::NONE);
    EXPECT_EQ(quit.HorizontalAlignment, endAlignmentType::CENTER);
    EXPECT_EQ(quit.VerticalAlignment, endAlignmentType::CENTER);
    EXPECT_EQ(quit.ImageType, endConfirmImageType::POINT);
    EXPECT_EQ(quit.Icon.IconType, endIconType::NONE);
    EXPECT_EQ(quit.Icon.Left, 70);
    // All three slots exist after a load, even when the row has just one message. They are
    // asserted because the lines below go through them.
    ASSERT_TRUE(quit.Message[0] && quit.Message[1] && quit.Message[2]);
    EXPECT_EQ(quit.Message[0]->String, "Quit?");
    // An anchor is kept as four texts, not numbers.
    EXPECT_EQ(quit.Message[0]->Anchor, (std::vector<std::string>{"15", "-15", "30", "-80"}));
    EXPECT_EQ(quit.Message[0]->FontSize, 35);
    EXPECT_EQ(quit.Message[1]->String, "");
    EXPECT_EQ(quit.Message[2]->String, "");
}

TEST_F(ConfirmTableTest, EveryChildElementIsRead) {
    // The second slot has a size but no message, and the third has a message with a doubled blank
    // in its anchor, to show what is skipped and what is kept literally.
    Load(R"(<Confirm id="BUY_COIN"><Image>EXCITE</Image><IconType>COIN</IconType><IconX>90</IconX>
              <ButtonType>ONLY_BUY</ButtonType><AlignHorizontal>LEFT</AlignHorizontal><AlignVertical>TOP</AlignVertical>
              <Msg1>Buy {0}?</Msg1><Msg1_Anchor>10 -10 20 -70</Msg1_Anchor><Msg1_FontSize>40</Msg1_FontSize>
              <Msg2_FontSize>22</Msg2_FontSize>
              <Msg3>  small print  </Msg3><Msg3_Anchor>1  2 3</Msg3_Anchor></Confirm>)");
    const cldConfirmProperty& buy = Layout(endConfirmType::BUY_COIN);
    EXPECT_EQ(buy.ImageType, endConfirmImageType::EXCITE);
    EXPECT_EQ(buy.Icon.IconType, endIconType::COIN);
    EXPECT_EQ(buy.Icon.Left, 90);
    EXPECT_EQ(buy.ButtonType, endConfirmButtonType::ONLY_BUY);
    EXPECT_EQ(buy.HorizontalAlignment, endAlignmentType::LEFT);
    EXPECT_EQ(buy.VerticalAlignment, endAlignmentType::TOP);
    EXPECT_EQ(buy.Message[0]->Anchor, (std::vector<std::string>{"10", "-10", "20", "-70"}));
    EXPECT_EQ(buy.Message[0]->FontSize, 40);
    EXPECT_EQ(buy.Message[1]->FontSize, 35) << "a slot's size is read only with its message";
    // Blanks around a message are part of it and are not trimmed.
    EXPECT_EQ(buy.Message[2]->String, "  small print  ");
    EXPECT_EQ(buy.Message[2]->Anchor, (std::vector<std::string>{"1", "", "2", "3"}))
        << "two blanks give an empty text";
}

TEST_F(ConfirmTableTest, NumbersStandForMembersAndBrokenValuesKeepTheirDefaults) {
    engine::LogCapture logs;
    // An id or a value may be given as the member's number: 0 is DIALOG_GENERAL_QUIT and 2 is
    // YES_OR_NO. Names must match in case as well, so "left" is not LEFT and the alignment stays
    // at CENTER.
    Load(R"(<Confirm id="0"><ButtonType>2</ButtonType><Msg1>Quit?</Msg1></Confirm>
            <Confirm id="BUY_ITEM"><Image>GRIN</Image><AlignHorizontal>left</AlignHorizontal><Msg1>x</Msg1>
              <Msg1_Anchor>5 6</Msg1_Anchor></Confirm>)");
    EXPECT_EQ(Layout(endConfirmType::DIALOG_GENERAL_QUIT).ButtonType, endConfirmButtonType::YES_OR_NO);
    const cldConfirmProperty& item = Layout(endConfirmType::BUY_ITEM);
    EXPECT_EQ(item.ImageType, endConfirmImageType::POINT);
    EXPECT_EQ(item.HorizontalAlignment, endAlignmentType::CENTER);
    // A short anchor keeps the values it has and is filled up with "0" to four, with a warning
    // that names the element.
    EXPECT_EQ(item.Message[0]->Anchor, (std::vector<std::string>{"5", "6", "0", "0"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[경고] 존재하지 않는 Enum Type : GRIN"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Msg1_Anchor"));
}

TEST_F(ConfirmTableTest, BadRowsAreLoggedAndDuplicatesReplaceEachOtherWithoutStoppingTheLoad) {
    engine::LogCapture logs;
    // The last row comes after every kind of bad one, so finding it shows that none of them ended
    // the load.
    Load(R"(<Confirm></Confirm>
            <Confirm id="DIALOG_GENERAL_QUIT"><Msg1>first</Msg1></Confirm>
            <Confirm><Msg1>no id</Msg1></Confirm>
            <Confirm id="NO_SUCH_DIALOG"><Msg1>unknown</Msg1></Confirm>
            <Confirm id="DIALOG_GENERAL_QUIT"><Msg1>second</Msg1></Confirm>
            <Confirm id="BUY_COIN"><Msg1>after the duplicates</Msg1></Confirm>)");

    EXPECT_EQ(Layout(endConfirmType::DIALOG_GENERAL_QUIT).Message[0]->String, "second");
    EXPECT_EQ(Layout(endConfirmType::BUY_COIN).Message[0]->String, "after the duplicates");
    // Rows without a usable id are read no further and share NONE.
    EXPECT_EQ(Layout(endConfirmType::NONE).Message[0]->String, "");
    // The three are DIALOG_GENERAL_QUIT, BUY_COIN and NONE. The two rows without a usable id fall
    // together on NONE, and the doubled id counts once.
    EXPECT_EQ(Confirm::MapProperty().size(), 3u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[경고] srdConfirmProperty : 노드가 NULL 임"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[경고] 존재하지 않는 Enum Type : NO_SUCH_DIALOG"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "DIALOG_GENERAL_QUIT; 나중 정의 사용"));
    int nullNodes = 0;
    // Counted rather than just looked for, because two rows could cause this message: the empty
    // one and the one without an id. Only the latter may.
    for (const auto& record : logs.Records())
        if (record.text.find("노드가 NULL") != std::string::npos) ++nullNodes;
    EXPECT_EQ(nullNodes, 1) << "the empty row is skipped without a message";
}

// Nested far deeper than any table: the walk over a row's text must not recurse per level.
TEST_F(ConfirmTableTest, ADeeplyNestedRowLoadsWithoutExhaustingTheStack) {
    constexpr int kDepth = 200000;
    std::string deep;
    // One row has its text at the very bottom, the other has none at any depth, so in both the
    // search has to go all the way down.
    for (int i = 0; i < kDepth; ++i) deep += "<d>";
    deep += "text";
    for (int i = 0; i < kDepth; ++i) deep += "</d>";
    std::string empty;
    for (int i = 0; i < kDepth; ++i) empty += "<e>";
    for (int i = 0; i < kDepth; ++i) empty += "</e>";
    Load(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Quit?</Msg1>)" + deep + R"(</Confirm>
            <Confirm id="BUY_COIN">)" +
         empty + "</Confirm>");
    EXPECT_EQ(Layout(endConfirmType::DIALOG_GENERAL_QUIT).Message[0]->String, "Quit?");
    EXPECT_FALSE(Confirm::GetConfirmProperty(endConfirmType::BUY_COIN))
        << "a row without any text is skipped";
}

TEST_F(ConfirmTableTest, AReloadMakesNewLayoutsAndAHeldOneKeepsWhatItShows) {
    Load(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Quit?</Msg1></Confirm>)");
    // Taken as a shared pointer before the reload, so the old layout outlives its place in the
    // table.
    Confirm::LayoutPtr held;
    ASSERT_TRUE(Confirm::TryGetConfirmProperty(endConfirmType::DIALOG_GENERAL_QUIT, held));

    Load(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Leave now?</Msg1></Confirm>)");
    Confirm::LayoutPtr fresh = Confirm::GetConfirmProperty(endConfirmType::DIALOG_GENERAL_QUIT);
    // A reload builds new objects instead of writing into the old ones. Were they reused, an open
    // dialog would change its text while shown.
    EXPECT_NE(fresh, held);
    EXPECT_EQ(held->Message[0]->String, "Quit?");
    EXPECT_EQ(fresh->Message[0]->String, "Leave now?");
}

TEST_F(ConfirmTableTest, AMissingTableKeepsTheLayoutsAlreadyLoaded) {
    Load(R"(<Confirm id="DIALOG_GENERAL_QUIT"><Msg1>Quit?</Msg1></Confirm>)");
    // With the file gone the second load finds nothing. The old layouts must stay, or every dialog
    // would lose its text after one failed read.
    std::filesystem::remove(root_ / "XML" / "XML_Confirm_ENG.xml");
    Confirm::InitializeProperty();
    EXPECT_EQ(Layout(endConfirmType::DIALOG_GENERAL_QUIT).Message[0]->String, "Quit?");
    Confirm::LayoutPtr none;
    EXPECT_FALSE(Confirm::TryGetConfirmProperty(endConfirmType::BUY_COIN, none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(ConfirmTableTest, InputPropertiesAreBuiltIn) {
    // No Load comes first: these values do not depend on a table.
    std::optional<Confirm::srdInputProperty> coupon = Confirm::GetInputProperty(endConfirmType::INPUT_COUPON);
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->StringInputStarting, "Text_Input_Coupon_Number_00");
    EXPECT_EQ(coupon->TypeKeyboard, Confirm::endKeyboardType::Default);
    EXPECT_EQ(coupon->LimitCharacter, 10);
    EXPECT_TRUE(coupon->IsToUpper && coupon->IsSeletedResetValue && !coupon->CheckEastern);

    Confirm::srdInputProperty nick;
    ASSERT_TRUE(Confirm::TryGetInputProperty(endConfirmType::INPUT_CHANGE_NICK, nick));
    EXPECT_EQ(nick.LimitCharacter, 14);
    EXPECT_TRUE(nick.CheckEastern && !nick.IsToUpper);

    EXPECT_FALSE(Confirm::GetInputProperty(endConfirmType::DIALOG_GENERAL_QUIT));
    // Filled with values that differ from the defaults, so the zero afterwards proves that a
    // failed lookup clears the output instead of leaving it as it was.
    Confirm::srdInputProperty empty{"x", Confirm::endKeyboardType::URL, 3, true, true, true};
    EXPECT_FALSE(Confirm::TryGetInputProperty(endConfirmType::DIALOG_GENERAL_QUIT, empty));
    EXPECT_EQ(empty.LimitCharacter, 0);
}

TEST_F(ConfirmTableTest, TheEmptyLayoutHasNoSlotsAndResetDropsThem) {
    // Unlike a loaded row, which has three slots even when they are empty, a newly made layout has
    // none. Code that receives one has to test a slot before using it.
    const cldConfirmProperty blank;
    EXPECT_EQ(blank.Type, endConfirmType::NONE);
    EXPECT_FALSE(blank.Message[0] || blank.Message[1] || blank.Message[2]);

    Load(R"(<Confirm id="BUY_COIN"><ButtonType>ONLY_BUY</ButtonType><IconType>COIN</IconType>
              <AlignVertical>TOP</AlignVertical><Msg1>x</Msg1></Confirm>)");
    // Reset runs on a copy because the table hands out its layouts as const. The row sets several
    // fields away from their defaults, so each check below sees a real change.
    cldConfirmProperty copy = Layout(endConfirmType::BUY_COIN);
    copy.Reset();
    EXPECT_EQ(copy.Type, endConfirmType::NONE);
    EXPECT_EQ(copy.ButtonType, endConfirmButtonType::NONE);
    EXPECT_EQ(copy.Icon.IconType, endIconType::NONE);
    EXPECT_EQ(copy.VerticalAlignment, endAlignmentType::CENTER);
    EXPECT_FALSE(copy.Message[0]);
}

}  // namespace
}  // namespace game::text_tests
