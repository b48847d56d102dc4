/*
 * Typed reads of one JSON object, each with a default for what is missing or of the wrong kind.
 * Each reader finds its key through Member and then converts by the kind of value it got; Float,
 * the vectors and colour arrays share Number, and Int narrows through range checks. Nothing here
 * changes the node or throws for an absent key. Int also logs a warning when a number is out of
 * range; the other readers return their default silently.
 */
#include "engine/templates/TemplateFields.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The pointer leads into the node's own tree, so it lasts only as long as that JSON does. A key
// that holds null still gives a pointer, which leaves each reader to decide what null means.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// Text is read by its leading number: "12px" gives 12, while "px" leaves `end` at the start and
// gives the fallback.
float Number(const nlohmann::ordered_json& v, float fallback) {
    if (v.is_number()) return v.get<float>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        const float f = std::strtof(s.c_str(), &end);
        return end != s.c_str() ? f : fallback;
    }
    return fallback;
}

// The value truncated toward zero: true when it fits an int, false when it lies outside (or is NaN).
bool ToInt(double value, int& out) {
    // Truncation comes before the range test, so 2147483647.5 still fits as 2147483647. The test
    // is negated because NaN fails both comparisons and must be refused before the cast.
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(whole);
    return true;
}

}  // namespace

int TemplateFields::Int(const std::string& key, int fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    int out = 0;
    bool fits = false;
    if (v->is_boolean()) {
        return v->get<bool>() ? 1 : 0;
    } else if (v->is_number_unsigned()) {
        // Unsigned must be tested before the integer branch, since is_number_integer is true for
        // unsigned values too. Read as int64, 18446744073709551615 would turn into -1 and seem to
        // fit. Here 3000000000 exceeds the int maximum, so it is logged and the fallback returned.
        const auto n = v->get<std::uint64_t>();
        fits = n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        if (fits) out = static_cast<int>(n);
    } else if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        if (fits) out = static_cast<int>(n);
    } else if (v->is_number_float()) {
        fits = ToInt(v->get<double>(), out);
    } else if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        if (end == s.c_str()) return fallback;  // no number at all
        fits = ToInt(d, out);
    } else {
        return fallback;
    }
    if (fits) return out;
    // JSON has no infinity, so dump() would print one as null.
    const bool infinite = v->is_number_float() && std::isinf(v->get<double>());
    const std::string shown = infinite ? (v->get<double>() > 0 ? "inf" : "-inf") : v->dump();
    Log::Warning("template " + (source_.empty() ? std::string("fields") : source_) + ": '" + key + "' " +
                 shown + " does not fit an integer; default " + std::to_string(fallback) + " used");
    return fallback;
}

float TemplateFields::Float(const std::string& key, float fallback) const {
    const auto* v = Member(node_, key);
    return v ? Number(*v, fallback) : fallback;
}

bool TemplateFields::Bool(const std::string& key, bool fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    // Only the exact text "true" counts as true; "True" and "1" give false, not the fallback.
    if (v->is_string()) return *v == "true";
    return fallback;
}

std::string TemplateFields::String(const std::string& key, const std::string& fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_null()) return fallback;
    // Other kinds come back as their JSON text, so the number 5 reads as "5".
    return v->dump();
}

Vec2 TemplateFields::Vector2(const std::string& key, Vec2 fallback) const {
    const auto* v = Member(node_, key);
    // Fewer than two elements rejects the whole array, but a bad element in a longer one loses
    // only its own part to the fallback.
    if (!v || !v->is_array() || v->size() < 2) return fallback;
    return {Number((*v)[0], fallback.x), Number((*v)[1], fallback.y)};
}

Vec3 TemplateFields::Vector3(const std::string& key, Vec3 fallback) const {
    const auto* v = Member(node_, key);
    if (!v || !v->is_array() || v->size() < 2) return fallback;
    // The third element is optional: [1, 2] with a fallback z of 5 gives (1, 2, 5).
    return {Number((*v)[0], fallback.x), Number((*v)[1], fallback.y),
            v->size() > 2 ? Number((*v)[2], fallback.z) : fallback.z};
}

Color TemplateFields::Colour(const std::string& key, Color fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    // Unreadable or absent array parts become 1, not the fallback's part; an array shorter than
    // three gives the whole fallback.
    if (v->is_array() && v->size() >= 3)
        return {Number((*v)[0], 1), Number((*v)[1], 1), Number((*v)[2], 1),
                v->size() > 3 ? Number((*v)[3], 1) : 1.0f};
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return fallback;
        // strtoul would quietly stop at a bad digit, so every character is checked first.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return fallback;
        auto byte = [&](size_t i) {
            return static_cast<float>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // Each pair of digits is scaled from 0..255 to 0..1: "#FF8000" gives about (1, 0.502, 0),
        // with alpha 1 because only six digits are present.
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    return fallback;
}

std::vector<std::string> TemplateFields::Strings(const std::string& key) const {
    std::vector<std::string> out;
    const auto* v = Member(node_, key);
    if (!v || !v->is_array()) return out;
    // Non-string items are kept as JSON text, so the result has as many entries as the array:
    // ["a", 3] gives "a" and "3".
    for (const auto& item : *v) out.push_back(item.is_string() ? item.get<std::string>() : item.dump());
    return out;
}

}  // namespace engine
