// The shared vector file holds the same values the golden tests pin; the server's tests read it
// too, so both sides are checked against one file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "proto/IDAuthCode.h"
#include "proto/MWCRandom.h"
#include "proto/MaskedBytes.h"
#include "proto/TwistBase64.h"

namespace {

nlohmann::json Vectors() {
    std::ifstream file(std::string(GAME_TEST_DATA_DIR) + "/vectors/protocol_vectors.json");
    return nlohmann::json::parse(file);
}

TEST(VectorFile, EveryVectorHoldsForTheSharedLibrary) {
    const nlohmann::json vectors = Vectors();
    ASSERT_FALSE(vectors["twist"].empty());
    for (const auto& v : vectors["twist"]) {
        EXPECT_EQ(proto::TwistBase64::Encode(v["text"].get<std::string>(), true), v["wire"]);
        EXPECT_EQ(proto::TwistBase64::Decode(v["wire"].get<std::string>(), true), v["text"]);
    }
    for (const auto& v : vectors["authCode"])
        EXPECT_EQ(proto::IDAuthCode::Of(v["id"].get<std::string>()), v["code"]);
    for (const auto& v : vectors["mwcMix"])
        EXPECT_EQ(proto::MWCRandom::Mix(v["key"].get<int>(), v["seed"].get<int>()),
                  v["mixed"].get<std::uint32_t>());
    for (const auto& v : vectors["maskedInt32Hex"])
        EXPECT_EQ(proto::MaskedBytes::ToHex(proto::MaskedBytes::StoreInt32(v["value"].get<int>())), v["hex"]);
}

}  // namespace
