#pragma once
// JsonWriter writes a reply entry's JSON text straight into a string, in exactly the compact
// form the JSON library dumps (the same escapes, number forms and replacement of invalid
// UTF-8), without building a tree first: the entries every stage start and result carry are
// written this way. Keys come in the order they are written. Objects only, which is all those
// entries hold.
// Use: JsonWriter w; w.Begin().Field("Coin", 10).Field("Nick", nick).End(); reply.Add(cmd, w.Take());

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace server {

// A JSON value already written out, as Reply keeps it.
struct JsonText {
    std::string text;
};

class JsonWriter {
  public:
    JsonWriter& Begin() {
        out_ += '{';
        comma_ = false;
        return *this;
    }
    JsonWriter& End() {
        out_ += '}';
        comma_ = true;
        return *this;
    }
    // A key whose value follows: a Value, a Begin ... End, or a Raw text.
    JsonWriter& Key(std::string_view key) {
        if (comma_) out_ += ',';
        String(key);
        out_ += ':';
        comma_ = false;
        return *this;
    }
    template <typename T>
    JsonWriter& Field(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }
    template <typename T>
    JsonWriter& Value(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            out_ += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            out_.append(digits, end);
        } else if constexpr (std::is_floating_point_v<T>) {
            Double(static_cast<double>(value));
        } else {
            String(std::string_view(value));
        }
        comma_ = true;
        return *this;
    }
    // A value written elsewhere in the same form.
    JsonWriter& Raw(std::string_view json) {
        out_ += json;
        comma_ = true;
        return *this;
    }

    [[nodiscard]] JsonText Take() { return {std::move(out_)}; }

  private:
    void String(std::string_view text);
    void Double(double value);

    std::string out_;
    bool comma_ = false;
};

}  // namespace server
