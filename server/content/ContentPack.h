#pragma once
// ContentPack is the read-only content the server serves: worlds, stages, the product
// catalogue, item properties, economy settings, notices, card tables, magic-ball levels,
// achievements, attendance rewards and coupons, loaded from a folder of JSON files
// (a manifest, content.json, names the others) and validated before use. It is immutable once
// loaded and shared by everything that reads it; a pack that fails to load or validate is never
// served, and the errors say which file and record is wrong.
// Use: auto loaded = ContentPack::Load("resources/server"); if (!loaded.pack) print(loaded.errors);

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "server/content/ContentTypes.h"

namespace server {

class ContentPack {
  public:
    struct LoadResult {
        std::shared_ptr<const ContentPack> pack;  // none when anything failed
        std::vector<std::string> errors;
    };

    [[nodiscard]] static LoadResult Load(const std::filesystem::path& folder);
    // The same from documents already in memory, keyed by the file names the manifest uses.
    [[nodiscard]] static LoadResult FromDocuments(const nlohmann::json& manifest,
                                                  const std::map<std::string, nlohmann::json>& files);
    // One stage record of a stage file, read as the pack reads it; faults of its fields in `errors`.
    [[nodiscard]] static StageDef ReadStage(const nlohmann::json& node, std::vector<std::string>& errors);

    [[nodiscard]] std::int64_t Version() const { return version_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    // Login group to the server version in the command path ("LIVE" -> "live_1004").
    [[nodiscard]] const std::map<std::string, std::string>& Groups() const { return groups_; }

    [[nodiscard]] const std::vector<WorldDef>& Worlds() const { return worlds_; }
    [[nodiscard]] const WorldDef* World(int index) const;
    [[nodiscard]] const std::map<int, StageDef>& Stages() const { return stages_; }
    [[nodiscard]] const StageDef* Stage(int index) const;
    [[nodiscard]] std::vector<const StageDef*> StagesOfWorld(int world) const;
    [[nodiscard]] int FirstStage() const;
    // The stage after this one in play order, or 0 after the last.
    [[nodiscard]] int NextStage(int index) const;

    [[nodiscard]] const std::vector<ProductDef>& ProductList() const { return products_; }
    [[nodiscard]] const std::map<std::string, std::size_t>& Products() const { return productIndex_; }
    [[nodiscard]] const ProductDef* Product(const std::string& id) const;
    [[nodiscard]] const std::vector<ItemPropertyDef>& ItemProperties() const { return itemProperties_; }
    [[nodiscard]] const ItemPropertyDef* ItemProperty(int item) const;
    [[nodiscard]] const EconomyConfig& Config() const { return config_; }
    [[nodiscard]] const std::vector<std::string>& Notices() const { return notices_; }
    // The text of a notice served at "/notice/<index>.txt", or nothing.
    [[nodiscard]] const std::string* NoticeText(int index) const;
    // The PNG of a picture notice served at "/notice/<index>.png", or nothing; with a language,
    // that language's own picture when the pack holds one.
    [[nodiscard]] const std::string* NoticePicture(int index, std::string_view language = {}) const;

    [[nodiscard]] const CardContent& Cards() const { return cards_; }
    // The level reached by an upgrade from `level`, 1 to 10; nothing past the last.
    [[nodiscard]] const BallLevelDef* BallLevel(int level) const;
    [[nodiscard]] const std::vector<BallLevelDef>& BallLevels() const { return ballLevels_; }
    [[nodiscard]] const std::vector<AchievementDef>& Achievements() const { return achievements_; }
    [[nodiscard]] const AchievementDef* Achievement(std::string_view type, std::string_view target) const;
    [[nodiscard]] const std::vector<int>& TodayAchievements() const { return todayAchievements_; }
    // Day count 1 to 20 -> the "id:count|..." it grants.
    [[nodiscard]] const std::vector<std::string>& Attendance() const { return attendance_; }
    [[nodiscard]] const CouponDef* Coupon(std::string_view code) const;
    [[nodiscard]] const std::vector<CouponDef>& Coupons() const { return coupons_; }
    [[nodiscard]] const std::vector<BotDef>& Bots() const { return bots_; }
    [[nodiscard]] std::uint64_t BotSeed() const { return botSeed_; }

  private:
    std::int64_t version_ = 0;
    std::string name_;
    std::map<std::string, std::string> groups_;
    std::vector<WorldDef> worlds_;
    std::map<int, StageDef> stages_;
    std::vector<ProductDef> products_;
    std::map<std::string, std::size_t> productIndex_;
    std::vector<ItemPropertyDef> itemProperties_;
    EconomyConfig config_;
    std::vector<std::string> notices_;
    std::map<int, std::string> noticeTexts_;
    std::map<int, std::string> noticePictures_;
    std::map<std::pair<int, std::string>, std::string> languageNoticePictures_;
    CardContent cards_;
    std::vector<BallLevelDef> ballLevels_;
    std::vector<AchievementDef> achievements_;
    std::vector<int> todayAchievements_;
    std::vector<std::string> attendance_;
    std::vector<CouponDef> coupons_;
    std::vector<BotDef> bots_;
    std::uint64_t botSeed_ = 0;

    friend class FeatureContent;
};

}  // namespace server
