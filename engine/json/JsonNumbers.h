#pragma once
// JsonNumbers reads one JSON value as a number the lenient way every reader of server data
// shares: an integer as it is, a fraction cut towards zero, true and false as 1 and 0, and a
// text holding a whole number (blanks around it and a leading '+' allowed). A value out of the
// range asked for, or of no such kind, is no number (nothing), and the caller picks its neutral
// value. Both JSON forms (ordered and plain) read alike.
// Use: const int turns = engine::JsonNumbers::Int(node["ClearLimit"]).value_or(0);

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine::JsonNumbers {

// The whole text as a whole number or a finite decimal number; false otherwise.
[[nodiscard]] bool ParseInteger(std::string_view text, std::int64_t& out);
[[nodiscard]] bool ParseDouble(std::string_view text, double& out);

template <class JsonValue>
[[nodiscard]] std::optional<std::int64_t> Int64(const JsonValue& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.template get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.template get<double>());
        // 2^63 is exactly representable; anything from there on (or not finite) is out of range.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (v.is_boolean()) return v.template get<bool>() ? 1 : 0;
    if (v.is_string()) {
        std::int64_t out = 0;
        if (ParseInteger(v.template get_ref<const std::string&>(), out)) return out;
    }
    return std::nullopt;
}

template <class JsonValue>
[[nodiscard]] std::optional<int> Int(const JsonValue& v) {
    const std::optional<std::int64_t> wide = Int64(v);
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*wide);
}

template <class JsonValue>
[[nodiscard]] std::optional<double> Double(const JsonValue& v) {
    if (v.is_number()) {
        const double d = v.template get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (v.is_boolean()) return v.template get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        double out = 0;
        if (ParseDouble(v.template get_ref<const std::string&>(), out)) return out;
    }
    return std::nullopt;
}

// A number beyond the float range is no float (its conversion would be undefined).
template <class JsonValue>
[[nodiscard]] std::optional<float> Float(const JsonValue& v) {
    const std::optional<double> d = Double(v);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

// The member `key` of an object read as above; nothing when it is missing or this is no object.
template <class JsonValue>
[[nodiscard]] const JsonValue* Member(const JsonValue& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace engine::JsonNumbers
