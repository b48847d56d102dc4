/*
 * Checks how a tip record is built from an XML row, where an index that is missing or -1 leaves
 * the message empty, and that the tip holder has nothing to give even after both of its
 * initialising calls.
 */
#include <gtest/gtest.h>

#include "engine/xml/XmlDocument.h"
#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

// The row is wrapped in a TipSet root to match the path selected below; each call parses into the
// caller's document again.
engine::XmlNode FirstTip(engine::XmlDocument& document, const std::string& row) {
    document.Parse("<TipSet>" + row + "</TipSet>", "test");
    return document.SelectNode("TipSet/Tip");
}

TEST_F(DataTest, ATipRowReadsItsIndexAndMessage) {
    engine::XmlDocument document;
    const srdTipElement tip(FirstTip(document, R"(<Tip index="3"><Message>Stars multiply.</Message></Tip>)"));
    EXPECT_EQ(tip.Index, 3);
    EXPECT_EQ(tip.Message, "Stars multiply.");

    const srdTipElement invalid(
        FirstTip(document, R"(<Tip index="-1"><Message>Never shown.</Message></Tip>)"));
    EXPECT_EQ(invalid.Index, -1);
    EXPECT_EQ(invalid.Message, "");
}

TEST_F(DataTest, ATipRowWithoutAReadableIndexIsInvalidAndLogged) {
    engine::XmlDocument document;
    const srdTipElement tip(FirstTip(document, R"(<Tip><Message>No index.</Message></Tip>)"));
    EXPECT_EQ(tip.Index, -1);
    EXPECT_EQ(tip.Message, "");
    EXPECT_TRUE(logs_.Contains("[안내] XML 로드 실패 "));
}

TEST_F(DataTest, TheTipHolderStaysEmptyAndGivesNoTip) {
    Tip* tips = Tip::Instance();
    tips->Initialize();
    tips->InitializeProperty();
    EXPECT_EQ(tips->TipCount(), 0);
    EXPECT_EQ(tips->GetTip(), "");
}

}  // namespace
}  // namespace game::data_tests
