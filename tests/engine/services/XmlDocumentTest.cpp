/*
 * Parses XML text and queries it by path, checking both the nodes found and the defaults returned
 * for what is absent. A node read from a failed parse or an empty selection is still usable and
 * yields defaults. Log capture confirms that malformed documents and paths leave a warning naming
 * them.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/xml/XmlDocument.h"

namespace engine {
namespace {

// The rows differ on purpose: the second has an empty Name and no Count, the third lacks an id and
// holds an escaped ampersand.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Table>
  <Rows lang="ENG">
    <Row id="1"><Type>ITEM_INDEX_COIN</Type><Name>Coin</Name><Count>3</Count></Row>
    <Row id="2"><Type>ITEM_INDEX_CLOUD</Type><Name></Name></Row>
    <Row><Type>ITEM_INDEX_DIAMOND</Type><Name>다이아 &amp; "gem"</Name></Row>
  </Rows>
  <Rows lang="KOR"><Row id="9"><Type>X</Type></Row></Rows>
</Table>)";

TEST(XmlDocumentTest, SelectsRowsByPathAndReadsChildrenWithDefaults) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTable, "test table"));
    auto rows = doc.SelectNodes("/Table/Rows[@lang='ENG']/Row");
    ASSERT_EQ(rows.size(), 3u);

    struct Expect {
        const char* id;
        const char* type;
        const char* name;
        const char* count;
    };
    const Expect expected[] = {
        {"1", "ITEM_INDEX_COIN", "Coin", "3"},
        {"2", "ITEM_INDEX_CLOUD", "", "0"},  // empty element is "", missing one is the default
        {"-", "ITEM_INDEX_DIAMOND", "다이아 & \"gem\"", "0"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Attribute("id", "-"), expected[i].id) << i;
        EXPECT_EQ(rows[i].ChildText("Type"), expected[i].type) << i;
        EXPECT_EQ(rows[i].ChildText("Name", "none"), expected[i].name) << i;
        EXPECT_EQ(rows[i].ChildText("Count", "0"), expected[i].count) << i;
    }
    EXPECT_TRUE(rows[1].HasChild("Name"));
    EXPECT_FALSE(rows[1].HasChild("Count"));
    // Three ENG rows plus the KOR one, since this path ignores the language.
    EXPECT_EQ(doc.SelectNodes("//Row").size(), 4u);
    // Two steps up: from Row to Rows, then to Table.
    EXPECT_EQ(rows[0].SelectNode("../..").Name(), "Table");
    EXPECT_EQ(rows[0].Children().size(), 3u);
}

TEST(XmlDocumentTest, BadDocumentsAndPathsSelectNothingAndLog) {
    LogCapture log;
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse("<Table><Row></Table>", "XML/Broken_ENG"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "XML/Broken_ENG"));
    EXPECT_TRUE(doc.SelectNodes("/Table/Row").empty());
    EXPECT_FALSE(doc.Root().IsValid());
    // An invalid root answers with the caller's default, so readers need no check first.
    EXPECT_EQ(doc.Root().ChildText("Row", "d"), "d");

    ASSERT_TRUE(doc.Parse(kTable, "test table"));
    // Drops the parse warning so that the next check can be met by the path error alone.
    log.Clear();
    EXPECT_TRUE(doc.SelectNodes("/Table/[").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/Table/["));
    // A well-formed path that matches nothing is simply an empty result.
    EXPECT_TRUE(doc.SelectNodes("/Nothing/Here").empty());
}

}  // namespace
}  // namespace engine
