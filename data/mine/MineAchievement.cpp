// Mine: achievement definitions, server progress, the local progress cache in the preference
// store, the display order and the count of claimable rewards.
#include <algorithm>
#include <limits>
#include <span>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/json/TableKeys.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/text/TextSplit.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

// Builds the key shared by the local cache and the server's progress record: the type's member
// name, a bar and the target. ParseAchievementElement splits at the bar and accepts exactly two
// parts, so a target must not contain one.
std::string Key(endAchievementType type, std::string_view target) {
    return std::string(MemberName(type)) + "|" + std::string(target);
}

}  // namespace

// ---- records ----

bool MineTypes::srdAchievementElementCondition::ParseCondition(std::string_view stCondition) {
    // The fields are reset first, so every early return below leaves a clean "no condition" and
    // nothing from an earlier text survives.
    Type = endAchievementType::ACHIEVEMENT_TYPE_NONE;
    Target.clear();
    Star = 0;
    if (stCondition.empty()) return true;
    // IsActiveAchievement treats this like any other condition and searches for an entry of this
    // type with an empty target. The achievement stays inactive as long as the table holds none.
    if (stCondition == "#DISABLE#") {
        Type = endAchievementType::ACHIEVEMENT_TYPE_DISABLE;
        return true;
    }
    const std::vector<std::string> parts = SplitText(stCondition, ' ');
    // Text that is not three parts counts as no condition and the row is kept. Only three parts
    // with an unknown type name fail, which makes ParseAchievementList drop the row. For example,
    // a type name followed by "12 3" gives Target "12" and Star 3.
    if (parts.size() != 3) return true;
    const auto kind = ParseMember<endAchievementType>(parts[0]);
    if (!kind) return false;
    Type = *kind;
    Target = std::string(parts[1]);
    Star = API::StrToInt(parts[2]);
    return true;
}

// Star counts the finished levels and is therefore also the index of the level in progress. With
// MaxStar 3, stars 0 to 2 select levels 0 to 2, and 3 or more stays on level 2. With MaxStar 0 the
// index is -1 and the result is null, so callers must check. The pointer is valid only while the
// entry stays in place.
const MineTypes::srdAchievementElementLevel* MineTypes::srdAchievementElement::CurrentLevel() const {
    const int index = Star >= MaxStar ? MaxStar - 1 : Star;
    if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(index)];
}

std::string MineTypes::srdAchievementElement::CacheKey() const {
    return Key(Type, Target);
}

// ---- definitions and progress from the server ----

void Mine::ParseTodayAchievementList(const JsonNode& jsData) {
    // A reply without the member keeps the previous list. Nothing is sorted here, so a new list
    // shows in the display order only after the next SortAchievementOrder.
    if (!jsData.Has("TodayAchievement")) return;
    Array_Today_Achievement = jsData["TodayAchievement"].AsIntList();
}

// Rebuilds the table from nothing, which resets all stars and server points and invalidates
// pointers into the old table. Progress must therefore be parsed after the definitions;
// ParseAchievementElement can only fill entries that exist.
void Mine::ParseAchievementList(const JsonNode& jsData) {
    AchievementTable.clear();
    AchievementOrder.clear();
    for (const JsonNode::Member& member : jsData.Members()) {
        if (IsTableKey(member.Key)) continue;
        const JsonNode& row = member.Value;
        const std::string typeName = row.GetString("Type", "");
        if (typeName.empty()) continue;

        srdAchievementElement entry;
        const auto kind = ParseMember<endAchievementType>(typeName);
        const std::string condition = row.GetString("ConditionAchievement", "");
        // A row that cannot be read is logged and left out, while the remaining rows still load.
        if (!kind) {
            Debug::LogError("[경고] Mine.ParseAchievementList : unknown achievement type \"" + typeName +
                            "\" in " + member.Key);
            continue;
        }
        if (!entry.ConditionAchievement.ParseCondition(condition)) {
            Debug::LogError("[경고] Mine.ParseAchievementList : unknown achievement type in condition \"" +
                            condition + "\" of " + member.Key);
            continue;
        }
        entry.Type = *kind;
        entry.Target = row.GetString("Target", "");
        entry.OrderIndex = row.GetInt("Order");
        entry.Star = 0;
        entry.MaxStar = row.GetInt("MaxStar");
        // MaxStar sizes Levels below, and a negative number would turn into a huge size there. So
        // -1 becomes 0 levels and 250 becomes 100.
        if (entry.MaxStar < 0 || entry.MaxStar > MAX_ACHIEVEMENT_LEVELS) {
            Debug::LogWarning(TextFormat::Format(
                "[경고] 업적 단계 수 오류 (Key : {0}, MaxStar : {1}) {2}단계로 읽음",
                {member.Key, entry.MaxStar, std::clamp(entry.MaxStar, 0, MAX_ACHIEVEMENT_LEVELS)}));
            entry.MaxStar = std::clamp(entry.MaxStar, 0, MAX_ACHIEVEMENT_LEVELS);
        }
        entry.ConditionStage = row.GetInt("ConditionStage", 0);
        entry.IsInstance = row.GetBool("Instance", false);
        const JsonNode points = row["Point"];
        const JsonNode rewards = row["Reward"];
        entry.Levels.resize(static_cast<std::size_t>(entry.MaxStar));
        for (int i = 0; i < entry.MaxStar; ++i) {
            entry.Levels[static_cast<std::size_t>(i)].MaxPoint = points[i].AsInt(0);
            entry.Levels[static_cast<std::size_t>(i)].Reward = rewards[i].AsInt(0);
        }
        AchievementTable.push_back(std::move(entry));
    }
    SortAchievementOrder();
}

// Applies the server's progress to the entries already in the table. Without a "Record" member
// nothing changes, and neither the sort nor the change hook runs.
void Mine::ParseAchievementElement(const JsonNode& jsData) {
    if (!jsData.Has("Record")) return;
    // The progress travels as JSON text inside the reply; an object is taken as it is.
    const JsonNode field = jsData["Record"];
    const JsonNode record = field.IsString() ? JsonNode::Parse(field.AsString(), field.Path()) : field;
    for (const JsonNode::Member& member : record.Members()) {
        const std::vector<std::string> parts = SplitText(member.Key, '|');
        if (parts.size() != 2) continue;
        const auto kind = ParseMember<endAchievementType>(parts[0]);
        if (!kind) {
            Debug::LogWarning("[경고] 업적 진행 종류 오류 (Key : " + member.Key + ") 건너뜀");
            continue;
        }
        const int star = member.Value.GetInt("s");
        const EncryptInt point = member.Value.GetInt("p");
        // The loop does not stop at the first match, so all entries with the same type and target
        // receive the progress. GetAchievementElement, in contrast, returns just the first of
        // them.
        for (srdAchievementElement& entry : AchievementTable) {
            if (entry.Type != *kind || entry.Target != parts[1]) continue;
            entry.Star = star;
            entry.SetServerPoint(point);
            // Raises a local count that has fallen behind the server. A higher local count stays,
            // because it holds progress the server has not confirmed yet.
            UpdateCachedAchievementPoint(entry.Type, entry.Target, point);
        }
    }
    // Sorting and counting read the new stars and points, so they follow the loop. The hook comes
    // last so that its listener finds the order and the count up to date.
    SortAchievementOrder();
    UpdateEnableRequestAchievementCount();
    if (DataHooks::Main().OnChangeAchievement) DataHooks::Main().OnChangeAchievement();
}

// ---- lookups ----

Mine::srdAchievementElement* Mine::GetAchievementElement(endAchievementType enType,
                                                         std::string_view stTarget) {
    // The first match in table order wins. The pointer leads into AchievementTable and must not be
    // kept across a new ParseAchievementList.
    for (srdAchievementElement& entry : AchievementTable)
        if (entry.Type == enType && entry.Target == stTarget) return &entry;
    return nullptr;
}

const Mine::srdAchievementElement* Mine::GetAchievementElement(endAchievementType enType,
                                                               std::string_view stTarget) const {
    for (const srdAchievementElement& entry : AchievementTable)
        if (entry.Type == enType && entry.Target == stTarget) return &entry;
    return nullptr;
}

bool Mine::IsActiveAchievement(const srdAchievementElement& rsrAchivement) const {
    // While Information.Stage is still -1, even an entry with ConditionStage 0 is inactive.
    if (Information.Stage < rsrAchivement.ConditionStage) return false;
    const srdAchievementElementCondition& condition = rsrAchivement.ConditionAchievement;
    if (condition.Type == endAchievementType::ACHIEVEMENT_TYPE_NONE) return true;
    const srdAchievementElement* required = GetAchievementElement(condition.Type, condition.Target);
    // A required achievement that is not in the table keeps this one locked. With a condition of 3
    // stars, 2 stars are not enough and 3 are.
    return required != nullptr && required->Star >= condition.Star;
}

// The index is compared with an entry's OrderIndex by SortAchievementOrder; it is not a position
// in the table. Before a list has arrived the answer is false.
bool Mine::IsTodayAchievement(int itIndex) const {
    return Array_Today_Achievement &&
           std::find(Array_Today_Achievement->begin(), Array_Today_Achievement->end(), itIndex) !=
               Array_Today_Achievement->end();
}

bool Mine::IsClaimableAchievement(const srdAchievementElement& rsrAchivement) const {
    // Loads a copy of the whole cache for one entry. Loops over the table call IsClaimableWith
    // with a single copy instead.
    return IsClaimableWith(rsrAchivement, LoadAchievementRecord());
}

bool Mine::IsClaimableWith(const srdAchievementElement& entry, const engine::OrderedJson& cache) const {
    // Finished entries must be turned away here, because CurrentLevel keeps returning the last
    // level for them and its points would look claimable again.
    if (!IsActiveAchievement(entry) || entry.Star >= entry.MaxStar) return false;
    const srdAchievementElementLevel* level = entry.CurrentLevel();
    // The test uses the higher of server and local progress. With MaxPoint 10, a server value of 8
    // and a cached 10, the reward already counts as claimable.
    return level != nullptr && static_cast<int>(CachedPointWith(entry, cache)) >= level->MaxPoint;
}

// Inactive achievements get no display position, so there can be fewer positions than
// CountAchievement reports. A position beyond the last one returns null.
const Mine::srdAchievementElement* Mine::GetAchievementByOrderIndex(int itOrderIndex) const {
    const auto found = AchievementOrder.find(itOrderIndex);
    if (found == AchievementOrder.end() || found->second < 0 ||
        found->second >= static_cast<int>(AchievementTable.size()))
        return nullptr;
    return &AchievementTable[static_cast<std::size_t>(found->second)];
}

// ---- the local progress cache ----

std::string Mine::AchievementPreferenceKey() const {
    return "Achievement:" + GetID(true);
}

// Values are kept as the hex text that GetHexCode produces. An empty result means nothing usable
// is cached, which callers treat differently from a cached 0.
std::optional<EncryptInt> Mine::ReadCachedPoint(const engine::OrderedJson& cache, std::string_view key) {
    if (!cache.is_object()) return std::nullopt;
    const auto found = cache.find(key);
    if (found == cache.end() || !found->is_string()) return std::nullopt;
    const std::string& hex = found->get_ref<const std::string&>();
    if (hex.empty()) return std::nullopt;
    const std::vector<std::uint8_t> bytes = API::HexStringToByteArray(hex);
    return EncryptInt(std::span<const std::uint8_t>(bytes));
}

// Takes the copy in memory first, then the stored text, then an empty object. The caller receives
// its own copy, so changes count only after SaveAchievementRecord. Nothing is remembered here, so
// the stored text is decoded on each call until the first save.
engine::OrderedJson Mine::LoadAchievementRecord() const {
    if (AchievementJson) return *AchievementJson;
    const std::string stored = engine::PreferenceStore::Main().GetString(AchievementPreferenceKey());
    if (!stored.empty()) {
        // Text that parses but is not an object is refused too, since callers index the result by
        // key.
        if (auto parsed = engine::Json::Parse(API::DecodeBase64(stored, true)); parsed && parsed->is_object())
            return std::move(*parsed);
        Debug::LogWarning(
            "[경고] 업적 캐시를 읽을 수 없어 빈 캐시로 시작함 (Key : " + AchievementPreferenceKey() + ")");
    }
    return engine::OrderedJson::object();
}

void Mine::SaveAchievementRecord(engine::OrderedJson jsData) {
    // The text must be written before the move on the last line, which empties jsData.
    engine::PreferenceStore::Main().SetString(AchievementPreferenceKey(),
                                              API::EncodeBase64(engine::Json::Dump(jsData), true));
    AchievementJson = std::move(jsData);
}

std::optional<engine::OrderedJson> Mine::GetAchievementCache() const {
    engine::OrderedJson cache = LoadAchievementRecord();
    // An empty cache is reported as none, which keeps SendAchievementUpdate from sending an empty
    // update.
    if (!cache.is_object() || cache.empty()) return std::nullopt;
    return cache;
}

EncryptInt Mine::GetCachedAchievementPoint(const srdAchievementElement& srAchievement) const {
    return CachedPointWith(srAchievement, LoadAchievementRecord());
}

// Returns the higher of the two counts: server 5 with cached 8 gives 8, server 5 with cached 3
// gives 5. A missing server point counts as 0.
EncryptInt Mine::CachedPointWith(const srdAchievementElement& entry, const engine::OrderedJson& cache) {
    const EncryptInt server = entry.ServerPoint.value_or(EncryptInt(0));
    const std::optional<EncryptInt> cached = ReadCachedPoint(cache, entry.CacheKey());
    if (!cached) return server;
    return static_cast<int>(*cached) > static_cast<int>(server) ? *cached : server;
}

void Mine::StorePoint(const srdAchievementElement& entry, std::optional<EncryptInt> eitPoint, bool blSet,
                      bool blRegisterNow) {
    engine::OrderedJson cache = LoadAchievementRecord();
    const std::string key = entry.CacheKey();
    const std::optional<EncryptInt> cached = ReadCachedPoint(cache, key);
    // Local counting starts from the server's value when nothing is cached yet. With server 5, an
    // empty cache and no point given, adding stores 6.
    const int base = cached ? static_cast<int>(*cached) : static_cast<int>(entry.ServerPoint.value_or(0));
    const int point = eitPoint ? static_cast<int>(*eitPoint) : 1;
    int value = 0;
    if (blSet) {
        // A lower value ends the call before the save and also before the optional send. An equal
        // value is stored again.
        if (point < base) return;
        value = point;
    } else {
        // Progress counts up; it stops at the top instead of wrapping to a negative count.
        const long long sum = static_cast<long long>(base) + point;
        // For example, 2147483640 plus 10 is stored as 2147483647.
        value = static_cast<int>(
            std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    cache[key] = EncryptInt(value).GetHexCode();
    SaveAchievementRecord(std::move(cache));
    // The send reloads the cache itself, so the save has to come first.
    if (blRegisterNow) SendAchievementUpdate();
}

void Mine::AddAchievementPoint(endAchievementType enType, std::string_view stTarget,
                               std::optional<EncryptInt> eitPoint, bool blRegisterNow) {
    const srdAchievementElement* entry = GetAchievementElement(enType, stTarget);
    // Points for an achievement that is still locked are discarded, not saved up for when it
    // opens.
    if (entry == nullptr || !IsActiveAchievement(*entry)) return;
    StorePoint(*entry, eitPoint, false, blRegisterNow);
}

void Mine::SetAchievementPoint(endAchievementType enType, std::string_view stTarget,
                               std::optional<EncryptInt> eitPoint, bool blRegisterNow) {
    const srdAchievementElement* entry = GetAchievementElement(enType, stTarget);
    if (entry == nullptr || !IsActiveAchievement(*entry)) return;
    StorePoint(*entry, eitPoint, true, blRegisterNow);
}

void Mine::UpdateCachedAchievementPoint(endAchievementType enType, std::string_view stTarget,
                                        EncryptInt eitPoint) {
    engine::OrderedJson cache = LoadAchievementRecord();
    const std::string key = Key(enType, stTarget);
    const std::optional<EncryptInt> cached = ReadCachedPoint(cache, key);
    // An entry without a cached value needs no update, because CachedPointWith and StorePoint fall
    // back to the server point for it. With 4 cached, an incoming 6 replaces it and an incoming 3
    // does not.
    if (!cached || static_cast<int>(eitPoint) <= static_cast<int>(*cached)) return;
    cache[key] = eitPoint.GetHexCode();
    SaveAchievementRecord(std::move(cache));
}

void Mine::DeleteCachedAchievementPoint(std::string_view stKey, int itPoint) {
    engine::OrderedJson cache = LoadAchievementRecord();
    if (!cache.is_object() || !cache.contains(stKey)) return;
    const std::optional<EncryptInt> cached = ReadCachedPoint(cache, stKey);
    // Progress beyond itPoint is kept. For itPoint 10, a cached 12 stays while 10 or 9 is removed.
    // A value that cannot be read is removed as well.
    if (cached && static_cast<int>(*cached) > itPoint) return;
    cache.erase(cache.find(stKey));
    SaveAchievementRecord(std::move(cache));
}

void Mine::SendAchievementUpdate() {
    // The whole cache is sent, not just the entry that changed, and it stays in place afterwards.
    // With an empty cache or no hook set, nothing happens.
    const std::optional<engine::OrderedJson> cache = GetAchievementCache();
    if (cache && DataHooks::Main().Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE)
        DataHooks::Main().Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(*cache);
}

void Mine::RegisterAchievementPoint() {
    SendAchievementUpdate();
}

// ---- display order and claimable count ----

void Mine::SortAchievementOrder() {
    // Returning here leaves AchievementOrder untouched. After ParseAchievementList it is empty, so
    // the list shows nothing until a later sort runs with a known stage.
    if (Information.Stage == -1) return;
    const engine::OrderedJson cache = LoadAchievementRecord();
    std::vector<int> today;
    std::vector<int> claimable;
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(AchievementTable.size()); ++i) {
        const srdAchievementElement& entry = AchievementTable[static_cast<std::size_t>(i)];
        if (!IsActiveAchievement(entry)) continue;
        // Being on today's list outranks being claimable, and each active entry lands in exactly
        // one group. The first two groups keep the table order.
        if (IsTodayAchievement(entry.OrderIndex))
            today.push_back(i);
        else if (IsClaimableWith(entry, cache))
            claimable.push_back(i);
        else
            others.push_back(i);
    }
    // Only the remaining entries are sorted by OrderIndex; the stable sort keeps equal ones in
    // table order.
    std::stable_sort(others.begin(), others.end(), [this](int a, int b) {
        return AchievementTable[static_cast<std::size_t>(a)].OrderIndex <
               AchievementTable[static_cast<std::size_t>(b)].OrderIndex;
    });
    AchievementOrder.clear();
    // Positions run on across the groups. Two for today, one claimable and three others take
    // positions 0 to 1, 2, and 3 to 5.
    int position = 0;
    for (const std::vector<int>* group : {&today, &claimable, &others})
        for (const int index : *group) AchievementOrder[position++] = index;
}

// Counts over the whole table, so today's entries are included and the display order does not
// matter. StorePoint does not call this, so the number is refreshed only when a caller asks for
// it.
void Mine::UpdateEnableRequestAchievementCount() {
    const engine::OrderedJson cache = LoadAchievementRecord();
    DataEnableRequestRewardCount = static_cast<int>(
        std::count_if(AchievementTable.begin(), AchievementTable.end(),
                      [&](const srdAchievementElement& entry) { return IsClaimableWith(entry, cache); }));
}

// ---- test fill ----

void Mine::MakeVirtualAchievementList() {
    AchievementTable.clear();
    AchievementOrder.clear();
    constexpr endAchievementType kinds[] = {endAchievementType::CLEAR_STAGE, endAchievementType::FAIL_STAGE,
                                            endAchievementType::GET_COIN, endAchievementType::PLAY_TIME,
                                            endAchievementType::INVITE_FRIEND};
    for (int i = 0; i < 20; ++i) {
        srdAchievementElement entry;
        entry.OrderIndex = i;
        entry.Type = kinds[API::Random(0, 4)];
        entry.Target = "target";
        // The ranges keep Star below MaxStar, so no generated entry is already finished.
        entry.Star = API::Random(2, 4);
        entry.MaxStar = API::Random(5, 8);
        entry.ConditionStage = API::Random(0, 8);
        entry.ConditionAchievement.ParseCondition("");
        entry.IsInstance = false;
        entry.Levels.resize(static_cast<std::size_t>(entry.MaxStar));
        for (srdAchievementElementLevel& level : entry.Levels) {
            level.MaxPoint = API::Random(0, 4);
            level.Reward = API::Random(0, 4);
        }
        AchievementTable.push_back(std::move(entry));
    }
    // The entries get display positions only if Information.Stage has been set; otherwise the
    // order stays empty.
    SortAchievementOrder();
}

}  // namespace game
