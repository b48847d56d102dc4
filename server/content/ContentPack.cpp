/*
 * Turns a folder of JSON files into one content pack and then answers lookups in it. Load reads
 * the manifest and the files it names, FromDocuments builds and validates the pack from the parsed
 * documents, and Load finally adds the pages and pictures of the notices. Problems are gathered in
 * a list of error texts, so one run can report many, and a result carries a pack only when that
 * list is empty. The lookups give pointers into the pack's own containers, so these hold only
 * while the pack is alive, and null or 0 stands for not found.
 */
#include "server/content/ContentPack.h"

#include <fstream>
#include <iterator>
#include <set>

#include "proto/Utf8.h"
#include "server/content/ContentFields.h"
#include "server/content/ContentValidator.h"
#include "server/content/FeatureContent.h"
#include "server/content/NoticePictures.h"
#include "server/util/Text.h"

namespace server {

namespace {

using nlohmann::json;
using Fields = ContentFields;

// Fields is taken by value, but the copy still refers to the same node and the same error list, so
// faults noted here reach the caller.
WorldDef ReadWorld(Fields f) {
    WorldDef w;
    w.index = f.Int("Index", 0);
    w.openCondition = f.Int("OpenCondition", 0);
    w.openParam = f.Text("OpenParam");
    // Index must be read first, since it is the fallback for both images: world 3 without an
    // ImageIndex gets image 3.
    w.imageIndex = f.Int("ImageIndex", w.index);
    w.imageFlip = f.Int("ImageFlip", 0);
    w.imageCloud = f.Text("ImageCloud");
    w.imageRoom = f.Int("ImageRoom", w.index);
    w.imageRoomOffset = f.Int("ImageRoomOffset", 0);
    w.imageRoomAlpha = f.Int("ImageRoomAlpha", 0);
    w.passStar = f.Int("PassStar", 0);
    return w;
}

// Takes the error list beside the Fields because goals, disturbs and the reward are records of
// their own, each needing a reader with its own place name. A faulty field gets its fallback and
// reading goes on; the error noted for it is what later stops the pack.
StageDef ReadStageFields(Fields f, std::vector<std::string>& errors) {
    StageDef s;
    s.index = f.Int("index", 0);
    s.world = f.Int("world", 0);
    s.boss = f.Bool("boss", false);
    s.clearType = f.Int("clearType", 0);
    s.limit = f.Int("limit", 0);
    s.position = f.Text("position");
    s.levelDesign = f.Text("levelDesign");
    s.starScore = f.Text("starScore", s.starScore);
    // A missing or empty list keeps the defaults of StageDef. A value that is no list was already
    // reported by Array, which then gives an empty one, so the fault is not reported twice.
    const json& difficulty = f.Array("difficulty");
    if (difficulty.size() == 2 && difficulty[0].is_number() && difficulty[1].is_number()) {
        s.difficultyMin = difficulty[0].get<double>();
        s.difficultyMax = difficulty[1].get<double>();
    } else if (!difficulty.empty()) {
        errors.push_back(f.Where() + ": \"difficulty\" must be two numbers");
    }
    s.figure = f.Int("figure", 1001);
    // Counts from 1 for the place names in errors, such as "goal 2", and starts again for the
    // disturbs.
    int n = 0;
    for (const json& node : f.Array("goals")) {
        Fields g(node, f.Where() + " goal " + std::to_string(++n), errors);
        s.goals.push_back({g.Int("priority", 0), g.Int("type", 0), g.Int("value1", 0), g.Int("value2", 0),
                           g.Int("count", 0)});
    }
    n = 0;
    for (const json& node : f.Array("disturbs")) {
        Fields d(node, f.Where() + " disturb " + std::to_string(++n), errors);
        s.disturbs.push_back(
            {d.Int("type", 0), d.Int("frequency", 0), d.Int("paramX", 0), d.Int("paramY", 0)});
    }
    // Without a reward entry this reads a shared empty object, so the fields below take their
    // fallbacks without an error.
    Fields reward(f.Object("reward"), f.Where() + " reward", errors);
    s.rewardCoins = reward.Int("coins", 0);
    s.firstClearProduct = reward.Text("firstClearProduct");
    s.firstClearRedStar = reward.Bool("firstClearRedStar", false);
    return s;
}

// Only a missing or mistyped Name falls back to the id, and a product counts as sold unless the
// file says otherwise. An empty id is not refused here but by FromDocuments.
ProductDef ReadProduct(Fields f) {
    ProductDef p;
    p.id = f.Text("id");
    p.name = f.Text("Name", p.id);
    p.popup = f.Text("Popup");
    p.itemParam1 = f.Int("ItemParam1", 0);
    p.itemParam2 = f.Int("ItemParam2", 0);
    p.itemParam3 = f.Int("ItemParam3", 0);
    p.paymentType = f.Int("PaymentType", 0);
    p.paymentPrice = f.Number("PaymentPrice", 0);
    p.paymentParam = f.Text("PaymentParam");
    p.descCount = f.Int("DescCount", 0);
    p.descPercent = f.Int("DescPercent", 0);
    p.itemList = f.Text("ItemList");
    p.sold = f.Bool("sold", true);
    return p;
}

// Starts from the defaults of EconomyConfig and passes each one as its own fallback, so a config
// file needs to name only what it changes.
EconomyConfig ReadConfig(Fields f, std::vector<std::string>& errors) {
    EconomyConfig c;
    Fields stamina(f.Object("stamina"), f.Where() + " stamina", errors);
    c.staminaMax = stamina.Int("max", c.staminaMax);
    // The file gives minutes and the config holds milliseconds: 30 becomes 1,800,000. The default
    // is turned into minutes first so that it passes through the same multiplication, which means
    // a default that is not a whole number of minutes would be cut down.
    c.staminaRefillMs = stamina.Int64("refillMinutes", c.staminaRefillMs / 60000) * 60000;
    Fields fresh(f.Object("newAccount"), f.Where() + " newAccount", errors);
    c.newCoin = fresh.Int("coin", c.newCoin);
    c.newDiamond = fresh.Int("diamond", c.newDiamond);
    c.newRedStar = fresh.Int("redStar", c.newRedStar);
    // Item indexes are the keys of a JSON object and therefore texts, so they are converted by
    // hand.
    for (const auto& [item, count] : fresh.Object("items").items()) {
        if (!count.is_number_integer()) {
            errors.push_back(f.Where() + " newAccount items: \"" + item + "\" needs a whole count");
            continue;
        }
        try {
            // std::stoi throws both for a text without a leading number and for one beyond int;
            // either way the item is reported and left out.
            c.newItems.emplace_back(std::stoi(item), count.get<int>());
        } catch (...) {
            errors.push_back(f.Where() + " newAccount items: \"" + item + "\" is no item index");
        }
    }
    c.clearRefundCloud = f.Int("clearRefundCloud", c.clearRefundCloud);
    c.turnBonusAllowance = f.Int("turnBonusAllowance", c.turnBonusAllowance);
    c.minClientVersion = f.Text("minClientVersion", c.minClientVersion);
    c.debugLog = f.Bool("debugLog", c.debugLog);
    // Hours in the file, milliseconds in the config: 24 becomes 86,400,000. The free pick time of
    // the cards is converted the same way.
    c.worldWaitMs = f.Int64("worldWaitHours", c.worldWaitMs / 3'600'000) * 3'600'000;
    Fields terms(f.Object("terms"), f.Where() + " terms", errors);
    c.termsService = terms.Text("service", c.termsService);
    c.termsPrivacy = terms.Text("privacy", c.termsPrivacy);
    Fields cards(f.Object("cards"), f.Where() + " cards", errors);
    c.cardStartMax = cards.Int("startMax", c.cardStartMax);
    c.cardCapMax = cards.Int("capMax", c.cardCapMax);
    c.cardStartEquip = cards.Int("startEquip", c.cardStartEquip);
    c.cardFreePickMs = cards.Int64("freePickHours", c.cardFreePickMs / 3'600'000) * 3'600'000;
    c.ballUsableStage = f.Int("ballUsableStage", c.ballUsableStage);
    c.mailboxMax = f.Int("mailboxMax", c.mailboxMax);
    c.reviewReward = f.Text("reviewReward", c.reviewReward);
    c.couponAttemptsPerHour = f.Int("couponAttemptsPerHour", c.couponAttemptsPerHour);
    int n = 0;
    for (const json& node : f.Array("chest")) {
        Fields e(node, f.Where() + " chest " + std::to_string(++n), errors);
        // An entry without a weight gets 1, so a chest that names no weights gives its entries
        // equal ones.
        c.chest.push_back({e.Text("reward"), e.Int("weight", 1)});
    }
    Fields friends(f.Object("friends"), f.Where() + " friends", errors);
    c.friendMax = friends.Int("max", c.friendMax);
    c.newAccountBots = friends.Int("newAccountBots", c.newAccountBots);
    c.giftsPerDay = friends.Int("giftsPerDay", c.giftsPerDay);
    c.invitesPerDay = friends.Int("invitesPerDay", c.invitesPerDay);
    c.giftReward = friends.Text("giftReward", c.giftReward);
    c.botGifts = friends.Bool("botGifts", c.botGifts);
    c.rebateReward = friends.Text("rebateReward", c.rebateReward);
    c.rebateRewardsPerDay = friends.Int("rebateRewardsPerDay", c.rebateRewardsPerDay);
    c.boastCoin = friends.Int("boastCoin", c.boastCoin);
    return c;
}

// Notice lines "index|KIND|SHOWTYPE|url|param": text and picture notices, index 1 or more.
void CheckNotice(const std::string& line, std::vector<std::string>& errors) {
    const std::vector<std::string_view> parts = Text::Split(line, '|');
    static const std::set<std::string, std::less<>> kShow = {"NORMAL", "INSPECTION", "IMMEDIATE",
                                                             "DEVELOPMENT"};
    // Load depends on these checks: it takes the second part without looking at the count,
    // converts the index with std::stoi and builds file names from it. Digits alone also keep a
    // path out of the index.
    const bool ok =
        parts.size() == 5 && !parts[0].empty() &&
        parts[0].find_first_not_of("0123456789") == std::string::npos && parts[0] != "0" &&
        (parts[1] == "TEXT" || parts[1] == "TEXT_NOHIDE" || NoticePictures::IsPictureKind(parts[1])) &&
        kShow.contains(parts[2]) && line.find('\n') == std::string::npos;
    if (!ok)
        errors.push_back(
            "notices: \"" + line +
            "\" is not \"index|KIND|SHOWTYPE|url|param\" with a text or picture KIND and index 1 "
            "or more");
}

}  // namespace

// Reads the count of the first entry only: "7:30|8:5" gives 30. A list without a colon in its
// first entry, or with no number after it, gives 0 rather than an error.
int ProductDef::ItemCount() const {
    const std::string first = itemList.substr(0, itemList.find('|'));
    const std::size_t colon = first.find(':');
    if (colon == std::string::npos) return 0;
    try {
        return std::stoi(first.substr(colon + 1));
    } catch (...) {
        return 0;
    }
}

// Goes by the place in the worlds file, counted from 1, and not by the world's own Index field.
const WorldDef* ContentPack::World(int index) const {
    if (index < 1 || index > static_cast<int>(worlds_.size())) return nullptr;
    return &worlds_[static_cast<std::size_t>(index - 1)];
}

const StageDef* ContentPack::Stage(int index) const {
    const auto found = stages_.find(index);
    return found == stages_.end() ? nullptr : &found->second;
}

// Walks every stage, and since stages_ is ordered by index the result is in rising order too.
std::vector<const StageDef*> ContentPack::StagesOfWorld(int world) const {
    std::vector<const StageDef*> list;
    for (const auto& [index, stage] : stages_)
        if (stage.world == world) list.push_back(&stage);
    return list;
}

// The lowest index in the ordered map, which need not be 1; 0 means there are no stages.
int ContentPack::FirstStage() const {
    return stages_.empty() ? 0 : stages_.begin()->first;
}

// Skips gaps, and index itself need not exist: with stages 1, 2 and 5, both 2 and 3 lead to 5, and
// 5 leads to 0.
int ContentPack::NextStage(int index) const {
    const auto next = stages_.upper_bound(index);
    return next == stages_.end() ? 0 : next->first;
}

// productIndex_ holds positions in products_, not pointers, so the map stays right when Load
// copies the pack.
const ProductDef* ContentPack::Product(const std::string& id) const {
    const auto found = productIndex_.find(id);
    return found == productIndex_.end() ? nullptr : &products_[found->second];
}

// Levels count from 1, so level 1 is the first entry; 0 and anything past the last level give
// null.
const BallLevelDef* ContentPack::BallLevel(int level) const {
    if (level < 1 || level > static_cast<int>(ballLevels_.size())) return nullptr;
    return &ballLevels_[static_cast<std::size_t>(level - 1)];
}

// Both texts must match exactly, and the first match wins.
const AchievementDef* ContentPack::Achievement(std::string_view type, std::string_view target) const {
    for (const AchievementDef& a : achievements_)
        if (a.type == type && a.target == target) return &a;
    return nullptr;
}

const CouponDef* ContentPack::Coupon(std::string_view code) const {
    for (const CouponDef& c : coupons_)
        if (c.code == code) return &c;
    return nullptr;
}

// Null means that no page was stored for the notice, which Load allows.
const std::string* ContentPack::NoticeText(int index) const {
    const auto found = noticeTexts_.find(index);
    return found == noticeTexts_.end() ? nullptr : &found->second;
}

// A picture made for the language comes first, and the common one stands in when there is none. An
// empty language goes straight to the common picture.
const std::string* ContentPack::NoticePicture(int index, std::string_view language) const {
    if (!language.empty())
        if (const auto own = languageNoticePictures_.find(std::pair{index, std::string(language)});
            own != languageNoticePictures_.end())
            return &own->second;
    const auto found = noticePictures_.find(index);
    return found == noticePictures_.end() ? nullptr : &found->second;
}

const ItemPropertyDef* ContentPack::ItemProperty(int item) const {
    for (const ItemPropertyDef& p : itemProperties_)
        if (p.item == item) return &p;
    return nullptr;
}

// Reads a single stage with the same code as a whole pack, but neither validates it nor checks its
// index against other stages. The caller has to look at errors, since a stage comes back even when
// fields were wrong.
StageDef ContentPack::ReadStage(const json& node, std::vector<std::string>& errors) {
    return ReadStageFields(Fields(node, "stage", errors), errors);
}

// Works on parsed documents alone and does not touch the disk. Reading carries on after an error
// so that the list is as full as possible; the half-filled pack is dropped at the end.
ContentPack::LoadResult ContentPack::FromDocuments(const json& manifest,
                                                   const std::map<std::string, json>& files) {
    LoadResult result;
    auto& errors = result.errors;
    auto pack = std::make_shared<ContentPack>();
    Fields m(manifest, "content.json", errors);
    pack->name_ = m.Text("name");
    pack->version_ = m.Int64("version", 0);
    if (pack->version_ <= 0) errors.push_back("content.json: \"version\" must be a positive whole number");
    for (const auto& [group, version] : m.Object("groups").items()) {
        if (version.is_string())
            pack->groups_[group] = version.get<std::string>();
        else
            errors.push_back("content.json: group \"" + group + "\" needs its server version as a text");
    }
    if (pack->groups_.empty()) errors.push_back("content.json: \"groups\" names no login group");

    // Records a missing file once and gives null, so each section below is skipped without
    // stopping the others. FeatureContent gets the same function and so reports missing files in
    // the same way.
    const auto document = [&](const std::string& name) -> const json* {
        const auto found = files.find(name);
        if (found == files.end()) {
            errors.push_back(name + ": missing");
            return nullptr;
        }
        return &found->second;
    };

    if (const json* doc = document(m.Text("config", "config.json")))
        pack->config_ = ReadConfig(Fields(*doc, "config", errors), errors);
    if (const json* doc = document(m.Text("worlds", "worlds.json"))) {
        int n = 0;
        // The Fields object is a temporary, but Array returns a reference into the document or to
        // a static empty list, so the loop does not depend on the reader staying alive.
        for (const json& node : Fields(*doc, "worlds", errors).Array("worlds"))
            pack->worlds_.push_back(ReadWorld(Fields(node, "worlds: world " + std::to_string(++n), errors)));
    }
    for (const json& name : m.Array("stages")) {
        if (!name.is_string()) {
            errors.push_back("content.json: \"stages\" lists file names");
            continue;
        }
        const json* doc = document(name.get<std::string>());
        if (!doc) continue;
        int n = 0;
        for (const json& node : Fields(*doc, name.get<std::string>(), errors).Array("stages")) {
            StageDef stage = ReadStageFields(
                Fields(node, name.get<std::string>() + " stage " + std::to_string(++n), errors), errors);
            // Stages from all the listed files share one map, so an index used in two files is
            // caught as well. The message names the file where it came up the second time.
            if (!pack->stages_.emplace(stage.index, stage).second)
                errors.push_back(name.get<std::string>() + ": stage " + std::to_string(stage.index) +
                                 " is listed twice");
        }
    }
    if (const json* doc = document(m.Text("products", "products.json"))) {
        int n = 0;
        for (const json& node : Fields(*doc, "products", errors).Array("products")) {
            ProductDef product =
                ReadProduct(Fields(node, "products: product " + std::to_string(++n), errors));
            if (product.id.empty()) {
                errors.push_back("products: product " + std::to_string(n) + " has no id");
                continue;
            }
            // The position is noted before the product is added, so it is the size of the list at
            // that moment. A duplicate is left out of the list too, which keeps the positions in
            // step.
            if (!pack->productIndex_.emplace(product.id, pack->products_.size()).second) {
                errors.push_back("products: \"" + product.id + "\" is listed twice");
                continue;
            }
            pack->products_.push_back(std::move(product));
        }
    }
    if (const json* doc = document(m.Text("itemProperties", "item_properties.json"))) {
        int n = 0;
        for (const json& node : Fields(*doc, "item_properties", errors).Array("items")) {
            Fields p(node, "item_properties: item " + std::to_string(++n), errors);
            pack->itemProperties_.push_back({p.Int("i", 0), p.Int("p", 0), p.Int("s", 1)});
        }
    }
    // Notices are optional: with no file named there is no fallback name to look for, and nothing
    // is reported missing.
    const std::string noticeFile = m.Text("notices");
    if (!noticeFile.empty()) {
        if (const json* doc = document(noticeFile)) {
            for (const json& line : Fields(*doc, "notices", errors).Array("notices")) {
                if (!line.is_string()) {
                    errors.push_back("notices: every notice is one text line");
                    continue;
                }
                CheckNotice(line.get<std::string>(), errors);
                // A malformed line is kept as well, but CheckNotice has noted an error by then, so
                // a pack with such a line is never handed out.
                pack->notices_.push_back(line.get<std::string>());
            }
        }
    }

    FeatureContent::Read(*pack, manifest, document, errors);

    // Validation runs only on a pack that was read without error. Otherwise the fallbacks put in
    // for faulty fields would bring further complaints about values nobody wrote.
    if (errors.empty()) {
        std::vector<std::string> invalid = ContentValidator::Validate(*pack);
        errors.insert(errors.end(), invalid.begin(), invalid.end());
    }
    if (errors.empty()) result.pack = std::move(pack);
    return result;
}

// Works in three steps: read the files, build the pack, attach the notice pages and pictures. A
// failure in one step ends the load before the next.
ContentPack::LoadResult ContentPack::Load(const std::filesystem::path& folder) {
    LoadResult failed;
    // Fills out and returns true, or notes the reason in failed and returns false, so the caller
    // decides whether to go on.
    const auto read = [&](const std::string& name, json& out) {
        const std::filesystem::path path = folder / name;
        // Names come from the pack's own manifest; still, none may leave the pack's folder.
        if (name.find("..") != std::string::npos || name.starts_with("/")) {
            failed.errors.push_back(name + ": names a file outside the content folder");
            return false;
        }
        std::ifstream file(path);
        if (!file) {
            failed.errors.push_back(path.string() + ": cannot be read");
            return false;
        }
        try {
            out = json::parse(file);
        } catch (const json::exception& e) {
            failed.errors.push_back(path.string() + ": not JSON (" + e.what() + ")");
            return false;
        }
        return true;
    };
    json manifest;
    // Without the manifest no other file name is known, so this is the one read that ends the load
    // at once.
    if (!read("content.json", manifest)) return failed;
    std::map<std::string, json> files;
    std::vector<std::string> names;
    // Entries of the wrong type are passed over here, because FromDocuments reports them when it
    // reads the same manifest.
    if (manifest.is_object()) {
        std::vector<const char*> keys = {"config", "worlds", "products", "itemProperties", "notices"};
        keys.insert(keys.end(), FeatureContent::ManifestKeys().begin(), FeatureContent::ManifestKeys().end());
        for (const char* key : keys)
            if (manifest.contains(key) && manifest[key].is_string())
                names.push_back(manifest[key].get<std::string>());
        if (manifest.contains("stages") && manifest["stages"].is_array())
            for (const json& name : manifest["stages"])
                if (name.is_string()) names.push_back(name.get<std::string>());
    }
    // Every named file is tried before giving up, so the errors of several broken files come back
    // together.
    for (const std::string& name : names) {
        json doc;
        if (read(name, doc)) files.emplace(name, std::move(doc));
    }
    if (!failed.errors.empty()) return failed;
    LoadResult loaded = FromDocuments(manifest, files);
    if (!loaded.pack) return loaded;
    // A text notice's page sits beside the list as notices/<index>.txt, a picture notice's
    // picture as notices/<index>.png (and a language's own as notices/<index>.<LANG>.png).
    auto pack = std::make_shared<ContentPack>(*loaded.pack);
    // Only the copy is filled, and it takes the place of loaded.pack after the last notice. Each
    // line has passed CheckNotice by now, which is why parts[1] and std::stoi are used without
    // further checks.
    for (const std::string& line : pack->notices_) {
        const std::string index = line.substr(0, line.find('|'));
        const std::vector<std::string_view> parts = Text::Split(line, '|');
        if (NoticePictures::IsPictureKind(parts[1])) {
            NoticePictures::Loaded picture = NoticePictures::Load(folder, index);
            if (!picture.error.empty()) {
                loaded.errors.push_back(picture.error);
                // The pack was already complete, so it has to be cleared by hand here and at the
                // other failures below, to keep the rule that a result with errors has no pack.
                loaded.pack.reset();
                return loaded;
            }
            // No bytes and no error leaves the notice without a common picture, and NoticePicture
            // then gives null for it.
            if (picture.bytes) pack->noticePictures_[std::stoi(index)] = std::move(*picture.bytes);
            for (std::string_view language : NoticePictures::kLanguages) {
                NoticePictures::Loaded own = NoticePictures::Load(folder, index, std::string(language));
                if (!own.error.empty()) {
                    loaded.errors.push_back(own.error);
                    loaded.pack.reset();
                    return loaded;
                }
                if (own.bytes)
                    pack->languageNoticePictures_[{std::stoi(index), std::string(language)}] =
                        std::move(*own.bytes);
            }
            continue;
        }
        // Opened as binary so that the page is kept byte for byte, with no change of line endings.
        std::ifstream text(folder / "notices" / (index + ".txt"), std::ios::binary);
        // A text notice without a page is accepted.
        if (!text) continue;
        std::string body((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        // If sanitizing changes anything, the bytes were not valid UTF-8. The page is refused
        // rather than stored in its altered form.
        if (proto::Utf8::Sanitize(body) != body) {
            loaded.errors.push_back("notices/" + index + ".txt: not UTF-8 text");
            loaded.pack.reset();
            return loaded;
        }
        pack->noticeTexts_[std::stoi(index)] = std::move(body);
    }
    loaded.pack = std::move(pack);
    return loaded;
}

}  // namespace server
