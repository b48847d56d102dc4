// The table snapshot the app is packaged with: the server's GET reply, saved by the client's own
// snapshot writer, gives the very files the offline export writes, and each holds its full table.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "core/platform/API.h"
#include "net/reception/DatabaseCache.h"
#include "proto/Base64.h"
#include "server/content/ContentPack.h"
#include "server/replies/ListReplies.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string and no error, so callers must check for empty text themselves.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DatabaseCacheTest : public LocalServerFixture {
  protected:
    void TearDown() override {
        LocalServerFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // The process id and the test name keep test processes running at the same time out of each
    // other's folder.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("snapshot-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(DatabaseCacheTest, TheGetReplyAndTheExportGiveTheSameFiles) {
    StartServer({.listen = true, .content = MiniPack()});
    httplib::Client http("127.0.0.1", Server().Port());
    const auto answer = http.Get("/cmd_live_1004/ctos/database_cache.kxd");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const auto reply = engine::Json::Parse(game::API::DecodeBase64(answer->body, true));
    ASSERT_TRUE(reply && reply->is_object());
    // The client's writer and the server's export go to separate subfolders, so neither can
    // overwrite what the other wrote.
    ASSERT_TRUE(game::DatabaseCache::SaveAllDatabaseCache(*reply, folder_ / "client"));

    std::string error;
    ASSERT_TRUE(ListReplies(Server().Content()).ExportSnapshot(folder_ / "server", error)) << error;
    const ListReplies lists(Server().Content());
    // The table holds pointers into lists, which must therefore outlive the loop.
    const std::pair<const char*, const Json*> tables[] = {{"item_product_list", &lists.Products()},
                                                          {"item_property_list", &lists.ItemProperties()},
                                                          {"room_world_list", &lists.Worlds()},
                                                          {"room_stage_list", &lists.Stages()}};
    for (const auto& [name, table] : tables) {
        const std::string file = std::string(name) + ".txt";
        const std::string exported = FileText(folder_ / "server" / file);
        EXPECT_EQ(exported, FileText(folder_ / "client" / file)) << file;
        // Two missing files would compare equal as empty strings, so this check gives the one
        // above its meaning. It also protects back() and the size() - 1 below.
        ASSERT_FALSE(exported.empty()) << file;
        EXPECT_EQ(exported.back(), '\n') << "one line";
        // The closing newline is not part of the Base64 text and is cut off before decoding.
        const auto json = proto::Base64::Decode(exported.substr(0, exported.size() - 1));
        ASSERT_TRUE(json) << file;
        // Equal files could still both be cut short, so the content is also held against the table
        // in memory. Comparing parsed JSON ignores differences in spacing.
        EXPECT_EQ(Json::parse(*json), *table) << file << ": the full table";
    }
    EXPECT_EQ(http.Get("/cmd_dev/ctos/database_cache.kxd")->status, 404) << "only the served version";
}

}  // namespace
}  // namespace server::test
