/*
 * Gives read access to a parsed JSON document through light nodes, each holding a shared reference
 * to the whole document, a pointer to its own value and the path that led there. Lookups never
 * fail: a wrong key or index yields a node without a value, and the typed reads turn that into a
 * fallback, zero or an empty optional. The As reads go through the private Read conversions and
 * log what they could not use with its path, while the Try reads stay silent. Since nodes point
 * into the document, it must not change while any node lives.
 */
#include "data/json/JsonNode.h"

#include <cmath>
#include <limits>

#include "core/platform/Debug.h"
#include "engine/json/JsonNumbers.h"

namespace game {
namespace {

// A static value, so that Raw can return a reference that outlives the call.
const engine::OrderedJson& NullValue() {
    static const engine::OrderedJson null;
    return null;
}

// Returns a view into the caller's text, which must outlive the result.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only the ASCII letters, where lower case lies 32 above upper case ('T' 84, 't' 116), so
// the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// From an unnamed root, key "Stage" gives "(json)/Stage", and index 0 below that gives
// "(json)/Stage/0".
std::string JoinPath(const std::string& parent, std::string_view key) {
    std::string path = parent.empty() ? std::string("(json)") : parent;
    path += '/';
    path += key;
    return path;
}

std::string_view LastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// value_ is taken from document_, so document_ must stay declared before value_ in the class:
// members are initialised in declaration order.
JsonNode::JsonNode(engine::OrderedJson value, std::string name)
    : document_(std::make_shared<const engine::OrderedJson>(std::move(value))),
      value_(document_.get()),
      path_(std::move(name)) {}

JsonNode::JsonNode(std::shared_ptr<const engine::OrderedJson> document, const engine::OrderedJson* value,
                   std::string path)
    : document_(std::move(document)), value_(value), path_(std::move(path)) {}

JsonNode JsonNode::Share(std::shared_ptr<const engine::OrderedJson> document, std::string name) {
    // The pointer is read before the move. Inside one call the order of evaluating arguments is
    // not fixed, so document could already be empty when get() ran.
    const engine::OrderedJson* value = document.get();
    return JsonNode(std::move(document), value, std::move(name));
}

JsonNode JsonNode::Parse(std::string_view text, std::string name) {
    std::string error;
    auto parsed = engine::Json::Parse(text, &error);
    if (!parsed) {
        Debug::LogWarning("[경고] JSON 파싱 실패 (Data : " + (name.empty() ? std::string("(json)") : name) +
                          ", Error : " + error + ") 빈 노드로 읽음");
        // The empty node keeps the name, so later log lines about values read from it still tell
        // which data failed to parse.
        JsonNode missing;
        missing.path_ = std::move(name);
        return missing;
    }
    return JsonNode(std::move(*parsed), std::move(name));
}

// True both for a value that is absent and for a JSON null in the text; the typed reads treat the
// two alike.
bool JsonNode::IsNull() const {
    return value_ == nullptr || value_->is_null();
}
bool JsonNode::IsObject() const {
    return value_ != nullptr && value_->is_object();
}
bool JsonNode::IsArray() const {
    return value_ != nullptr && value_->is_array();
}
bool JsonNode::IsString() const {
    return value_ != nullptr && value_->is_string();
}
bool JsonNode::IsNumber() const {
    return value_ != nullptr && value_->is_number();
}
bool JsonNode::IsBool() const {
    return value_ != nullptr && value_->is_boolean();
}

std::size_t JsonNode::Size() const {
    return IsObject() || IsArray() ? value_->size() : 0;
}

// A key whose value is JSON null counts as present here, although the node read from it answers
// true to IsNull.
bool JsonNode::Has(std::string_view key) const {
    return IsObject() && value_->find(key) != value_->end();
}

// Passing on document_ keeps the whole document alive for as long as any child exists, even after
// the root node is gone.
JsonNode JsonNode::Child(const engine::OrderedJson* value, std::string path) const {
    return JsonNode(document_, value, std::move(path));
}

// The path grows even when nothing is found, so lookups can be chained: node["A"]["B"] without an
// "A" gives an empty node, and its log line names "(json)/A/B".
JsonNode JsonNode::operator[](std::string_view key) const {
    std::string path = JoinPath(path_, key);
    if (!IsObject()) return Child(nullptr, std::move(path));
    const auto found = value_->find(key);
    return Child(found == value_->end() ? nullptr : &*found, std::move(path));
}

JsonNode JsonNode::operator[](int index) const {
    std::string path = JoinPath(path_, std::to_string(index));
    if (!IsArray() || index < 0 || static_cast<std::size_t>(index) >= value_->size())
        return Child(nullptr, std::move(path));
    return Child(&(*value_)[static_cast<std::size_t>(index)], std::move(path));
}

// Array elements get their index as key, "0", "1" and so on, so callers can walk both kinds alike.
// Any other kind of value gives an empty list.
std::vector<JsonNode::Member> JsonNode::Members() const {
    std::vector<Member> members;
    if (IsObject()) {
        members.reserve(value_->size());
        for (auto it = value_->begin(); it != value_->end(); ++it)
            members.push_back({it.key(), Child(&it.value(), JoinPath(path_, it.key()))});
    } else if (IsArray()) {
        members.reserve(value_->size());
        for (std::size_t i = 0; i < value_->size(); ++i) {
            std::string key = std::to_string(i);
            members.push_back({key, Child(&(*value_)[i], JoinPath(path_, key))});
        }
    }
    return members;
}

std::vector<JsonNode> JsonNode::Children() const {
    std::vector<JsonNode> children;
    for (Member& member : Members()) children.push_back(std::move(member.Value));
    return children;
}

// --- logging ---

void JsonNode::LogMissing(std::string_view wanted) const {
    Debug::Log("[안내] JSON 값 없음 (Key : " + (path_.empty() ? std::string("(json)") : path_) +
               ", Type : " + std::string(wanted) + ") 기본값으로 읽음");
}

// Needs a value to dump, so callers rule out null first. The last part of the path decides whether
// the value is masked, and a long one is cut to 80 bytes to keep the log short.
void JsonNode::LogWrongType(std::string_view wanted) const {
    std::string shown;
    if (Debug::IsSecretField(LastSegment(path_))) {
        shown = "****";
    } else {
        shown = engine::Json::Dump(*value_);
        if (shown.size() > 80) shown = shown.substr(0, 80) + "...";
    }
    Debug::LogWarning("[경고] JSON 형식 불일치 (Key : " + (path_.empty() ? std::string("(json)") : path_) +
                      ", Type : " + std::string(wanted) + ", Value : " + shown + ") 기본값으로 읽음");
}

// --- conversions; false when the value (present and not null) is of another kind ---

bool JsonNode::ReadInteger(std::int64_t& out) const {
    // As in the other Read conversions, out is written only on success and value_ is used
    // unchecked, so callers test IsNull first.
    const std::optional<std::int64_t> value = engine::JsonNumbers::Int64(*value_);
    if (value) out = *value;
    return value.has_value();
}

bool JsonNode::ReadDouble(double& out) const {
    const std::optional<double> value = engine::JsonNumbers::Double(*value_);
    if (value) out = *value;
    return value.has_value();
}

// Any number but 0 is true, so 2 reads as true. In text only true, false, 1 and 0 count: " TRUE "
// is true, while "2" or "yes" fails and the caller falls back.
bool JsonNode::ReadBool(bool& out) const {
    const engine::OrderedJson& v = *value_;
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number()) {
        out = v.get<double>() != 0.0;
        return true;
    }
    if (v.is_string()) {
        const std::string_view text = TrimBlanks(v.get_ref<const std::string&>());
        if (EqualsIgnoringCase(text, "true") || text == "1") {
            out = true;
            return true;
        }
        if (EqualsIgnoringCase(text, "false") || text == "0") {
            out = false;
            return true;
        }
    }
    return false;
}

// A number or boolean is given as its JSON text, so 5 reads as "5" and true as "true". Objects and
// arrays are refused.
bool JsonNode::ReadString(std::string& out) const {
    const engine::OrderedJson& v = *value_;
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (v.is_number() || v.is_boolean()) {
        out = engine::Json::Dump(v);
        return true;
    }
    return false;
}

// --- typed reads ---

std::int64_t JsonNode::AsInt64() const {
    // The overload without a fallback reports a missing value; the one with a fallback takes it
    // silently, as the caller expects the gap. Both warn about a wrong type. The int, bool and
    // string reads follow the same split.
    if (IsNull()) {
        LogMissing("int64");
        return 0;
    }
    return AsInt64(0);
}

std::int64_t JsonNode::AsInt64(std::int64_t fallback) const {
    if (IsNull()) return fallback;
    std::int64_t value = 0;
    if (ReadInteger(value)) return value;
    LogWrongType("int64");
    return fallback;
}

int JsonNode::AsInt() const {
    if (IsNull()) {
        LogMissing("int");
        return 0;
    }
    return AsInt(0);
}

int JsonNode::AsInt(int fallback) const {
    if (IsNull()) return fallback;
    // Read in 64 bits first, so 3000000000 is seen to be out of range and gives the fallback
    // instead of wrapping to a negative int.
    std::int64_t value = 0;
    if (ReadInteger(value) && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    LogWrongType("int");
    return fallback;
}

double JsonNode::AsDouble() const {
    if (IsNull()) {
        LogMissing("number");
        return 0;
    }
    double value = 0;
    if (ReadDouble(value)) return value;
    LogWrongType("number");
    return 0;
}

float JsonNode::AsFloat() const {
    if (IsNull()) {
        LogMissing("number");
        return 0;
    }
    if (const std::optional<float> value = engine::JsonNumbers::Float(*value_)) return *value;
    LogWrongType("float");
    return 0;
}

bool JsonNode::AsBool() const {
    if (IsNull()) {
        LogMissing("bool");
        return false;
    }
    return AsBool(false);
}

bool JsonNode::AsBool(bool fallback) const {
    if (IsNull()) return fallback;
    bool value = false;
    if (ReadBool(value)) return value;
    LogWrongType("bool");
    return fallback;
}

std::string JsonNode::AsString() const {
    if (IsNull()) {
        LogMissing("string");
        return {};
    }
    return AsString("");
}

std::string JsonNode::AsString(std::string_view fallback) const {
    if (IsNull()) return std::string(fallback);
    std::string value;
    if (ReadString(value)) return value;
    LogWrongType("string");
    // The fallback is copied, so the result does not depend on how long the caller's view lives.
    return std::string(fallback);
}

// An empty optional stands for both a missing value and one of the wrong kind; neither is logged.
std::optional<std::int64_t> JsonNode::TryInt64() const {
    std::int64_t value = 0;
    if (IsNull() || !ReadInteger(value)) return std::nullopt;
    return value;
}

std::optional<int> JsonNode::TryInt() const {
    const std::optional<std::int64_t> value = TryInt64();
    // The same range check as in AsInt: a number too wide for int is empty, not cut.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> JsonNode::TryDouble() const {
    double value = 0;
    if (IsNull() || !ReadDouble(value)) return std::nullopt;
    return value;
}

std::optional<bool> JsonNode::TryBool() const {
    bool value = false;
    if (IsNull() || !ReadBool(value)) return std::nullopt;
    return value;
}

std::optional<std::string> JsonNode::TryString() const {
    std::string value;
    if (IsNull() || !ReadString(value)) return std::nullopt;
    return value;
}

std::vector<int> JsonNode::AsIntList() const {
    std::vector<int> list;
    if (IsNull()) {
        LogMissing("array");
        return list;
    }
    if (!IsArray()) {
        LogWrongType("array");
        return list;
    }
    list.reserve(value_->size());
    // An element that cannot be read becomes 0 with a log line and is not dropped, so positions
    // hold: [1, null, 3] gives 1, 0, 3.
    for (const JsonNode& element : Children()) list.push_back(element.AsInt());
    return list;
}

// The reference points into the shared document and is valid only while some node still holds it.
const engine::OrderedJson& JsonNode::Raw() const {
    return value_ != nullptr ? *value_ : NullValue();
}

// A node without a value gives empty text, while a JSON null gives "null".
std::string JsonNode::Dump() const {
    return value_ != nullptr ? engine::Json::Dump(*value_) : std::string();
}

}  // namespace game
