#include "engine/json/Json.h"

#include <simdjson.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Deeper documents are refused: writing them out again recurses once per level.
constexpr std::size_t kMaxDepth = 512;
// Objects up to this size find repeated keys by a scan; larger ones use an index.
constexpr std::size_t kIndexFrom = 16;

using Members = OrderedJson::object_t::Container;

// The fast path: simdjson reads the text (validating it, UTF-8 included) and the document is
// built from its tape with every container at its exact size. Anything it refuses goes to the
// library's own parser below, which then decides, so the result and the error messages are
// the library's. A repeated key keeps its first place and its last value, as there.
class FastReader {
  public:
    FastReader() : usable_(parser_.allocate(1 << 16, kMaxDepth) == simdjson::SUCCESS) {}

    std::optional<OrderedJson> Read(std::string_view text) {
        if (!usable_) return std::nullopt;
        simdjson::dom::element root;
        if (parser_.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
        return Convert(root);
    }

  private:
    static OrderedJson Convert(simdjson::dom::element element) {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
            case Type::OBJECT:
                return ConvertObject(element.get_object().value_unsafe());
            case Type::ARRAY: {
                const simdjson::dom::array array = element.get_array().value_unsafe();
                OrderedJson::array_t items;
                items.reserve(array.size());
                for (simdjson::dom::element item : array) items.push_back(Convert(item));
                return OrderedJson(std::move(items));
            }
            case Type::STRING:
                return OrderedJson(std::string(element.get_string().value_unsafe()));
            case Type::INT64: {
                // The library keeps every non-negative integer as unsigned.
                const std::int64_t value = element.get_int64().value_unsafe();
                return value >= 0 ? OrderedJson(static_cast<std::uint64_t>(value)) : OrderedJson(value);
            }
            case Type::UINT64:
                return OrderedJson(element.get_uint64().value_unsafe());
            case Type::DOUBLE:
                return OrderedJson(element.get_double().value_unsafe());
            case Type::BOOL:
                return OrderedJson(element.get_bool().value_unsafe());
            case Type::NULL_VALUE:
                break;
        }
        return OrderedJson();
    }

    static OrderedJson ConvertObject(simdjson::dom::object object) {
        OrderedJson::object_t built;
        Members& members = built;
        members.reserve(object.size());
        // Keys point into the parser's buffer, which lives until the next parse.
        std::unordered_map<std::string_view, std::size_t> index;
        const bool indexed = object.size() > kIndexFrom;
        if (indexed) index.reserve(object.size());
        for (simdjson::dom::key_value_pair field : object) {
            std::size_t found = members.size();
            if (indexed) {
                auto [place, added] = index.emplace(field.key, members.size());
                if (!added) found = place->second;
            } else {
                for (std::size_t i = 0; i < members.size() && found == members.size(); ++i)
                    if (members[i].first == field.key) found = i;
            }
            if (found < members.size())
                members[found].second = Convert(field.value);
            else
                members.emplace_back(std::string(field.key), Convert(field.value));
        }
        return OrderedJson(std::move(built));
    }

    simdjson::dom::parser parser_;
    bool usable_;
};

// The slow path, for what the fast one refuses: builds an ordered document from the library's
// parser events. The library's own builder looks every new
// member up in its object by a linear scan and grows each member list one entry at a time,
// copying every key as it grows, which makes a reply object with thousands of members (a
// stage list) cost far more than reading its text. Here each open container collects its
// items in a reusable scratch list, large objects find repeated keys through a hash index,
// and a container is built once, at its exact size, when it closes. The result is the same
// document: members in document order, a repeated key keeping its first place and its last
// value.
class OrderedBuilder {
  public:
    using number_integer_t = OrderedJson::number_integer_t;
    using number_unsigned_t = OrderedJson::number_unsigned_t;
    using number_float_t = OrderedJson::number_float_t;
    using string_t = OrderedJson::string_t;
    using binary_t = OrderedJson::binary_t;

    explicit OrderedBuilder(OrderedJson& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& value) { return Put(OrderedJson::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) { return Open(true); }
    bool start_array(std::size_t /*elements*/) { return Open(false); }
    bool key(string_t& name) {
        levels_[depth_ - 1].key = std::move(name);
        return true;
    }
    bool end_object() {
        Level& level = levels_[--depth_];
        OrderedJson::object_t members;
        members.reserve(level.members.size());
        for (auto& [name, value] : level.members)
            members.Container::emplace_back(std::move(name), std::move(value));
        level.members.clear();
        level.index.clear();
        Close(OrderedJson(std::move(members)));
        return true;
    }
    bool end_array() {
        Level& level = levels_[--depth_];
        OrderedJson::array_t items(std::make_move_iterator(level.items.begin()),
                                   std::make_move_iterator(level.items.end()));
        level.items.clear();
        Close(OrderedJson(std::move(items)));
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        error_ = error.what();
        return false;
    }

    [[nodiscard]] const std::string& Error() const { return error_; }

  private:
    // One open container; kept after it closes so that its lists keep their room.
    struct Level {
        bool isObject = false;
        string_t key;
        std::vector<std::pair<string_t, OrderedJson>> members;
        std::vector<OrderedJson> items;
        std::unordered_map<string_t, std::size_t> index;
        // Where the container goes in its parent: a member or item index, or none for the root.
        std::size_t slot = 0;
    };

    static constexpr std::size_t kRoot = static_cast<std::size_t>(-1);

    bool Open(bool isObject) {
        if (depth_ >= kMaxDepth) {
            error_ =
                "[json.exception.parse_error] nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // The container takes its place in the parent now, so repeated keys resolve in order.
        const std::size_t slot = depth_ == 0 ? kRoot : Place(OrderedJson());
        if (levels_.size() == depth_) levels_.emplace_back();
        Level& level = levels_[depth_++];
        level.isObject = isObject;
        level.slot = slot;
        return true;
    }

    void Close(OrderedJson&& value) {
        const std::size_t slot = levels_[depth_].slot;
        if (depth_ == 0) {
            root_ = std::move(value);
            return;
        }
        Level& parent = levels_[depth_ - 1];
        if (parent.isObject)
            parent.members[slot].second = std::move(value);
        else
            parent.items[slot] = std::move(value);
    }

    template <typename V>
    bool Put(V&& value) {
        if (depth_ == 0)
            root_ = OrderedJson(std::forward<V>(value));
        else
            (void)Place(OrderedJson(std::forward<V>(value)));
        return true;
    }

    // Puts a value into the innermost open container; returns its index there.
    std::size_t Place(OrderedJson&& value) {
        Level& level = levels_[depth_ - 1];
        if (!level.isObject) {
            level.items.push_back(std::move(value));
            return level.items.size() - 1;
        }
        auto& members = level.members;
        if (const std::size_t found = Find(level); found != kRoot) {
            members[found].second = std::move(value);
            return found;
        }
        if (!level.index.empty()) level.index.emplace(level.key, members.size());
        members.emplace_back(std::move(level.key), std::move(value));
        if (level.index.empty() && members.size() >= kIndexFrom)
            for (std::size_t i = 0; i < members.size(); ++i) level.index.emplace(members[i].first, i);
        return members.size() - 1;
    }

    static std::size_t Find(const Level& level) {
        if (!level.index.empty()) {
            auto found = level.index.find(level.key);
            return found == level.index.end() ? kRoot : found->second;
        }
        for (std::size_t i = 0; i < level.members.size(); ++i)
            if (level.members[i].first == level.key) return i;
        return kRoot;
    }

    OrderedJson& root_;
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    std::string error_;
};

}  // namespace

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
    thread_local FastReader fast;
    if (auto value = fast.Read(text)) {
        if (error) error->clear();
        return value;
    }
    OrderedJson value;
    OrderedBuilder builder(value);
    bool parsed = false;
    try {
        parsed = OrderedJson::sax_parse(text.begin(), text.end(), &builder);
    } catch (const OrderedJson::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!parsed) {
        if (error) *error = builder.Error();
        return std::nullopt;
    }
    if (error) error->clear();
    return value;
}

OrderedJson Json::ParseOrNull(std::string_view text, std::string_view where) {
    std::string error;
    auto value = Parse(text, &error);
    if (value) return std::move(*value);
    Log::Warning("JSON parse failed in " + std::string(where) + ": " + error + "; using null");
    return OrderedJson();
}

std::string Json::Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
