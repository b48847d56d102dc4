#pragma once
// TextFormat puts values into the numbered placeholders of a text: "{0}", "{1,5}", "{0:D7}",
// "{0:00000}", "{0:#,###}", "{2:0.0}", with "{{" and "}}" for literal braces. Numbers follow
// the usual composite-format rules (standard D, N, F, X and custom 0 # , . patterns); a text
// ignores its format. A placeholder whose index has no argument, or that is malformed, stays
// in the result exactly as written, so broken table data shows up instead of crashing.
// A Korean particle written in both forms right after a placeholder ("{0}을(를)", "{0}(으)로")
// becomes the one that fits the value's last syllable or digit, and stays as written otherwise.
// Use: TextFormat::Format("{0:0}:{1:00}:{2:00}", {1, 5, 9}) == "1:05:09"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// One format argument: a text, an integer or a floating-point number. A float is kept as a
// float so that it prints its own digits, not those of the wider double.
class FormatValue {
  public:
    using Storage = std::variant<std::string, std::int64_t, double, float>;

    FormatValue() : value_(std::string()) {}
    FormatValue(std::string text) : value_(std::move(text)) {}
    FormatValue(std::string_view text) : value_(std::string(text)) {}
    FormatValue(const char* text) : value_(std::string(text ? text : "")) {}
    FormatValue(int number) : value_(static_cast<std::int64_t>(number)) {}
    FormatValue(long number) : value_(static_cast<std::int64_t>(number)) {}
    FormatValue(long long number) : value_(static_cast<std::int64_t>(number)) {}
    FormatValue(unsigned number) : value_(static_cast<std::int64_t>(number)) {}
    FormatValue(float number) : value_(number) {}
    FormatValue(double number) : value_(number) {}

    [[nodiscard]] bool IsText() const { return std::holds_alternative<std::string>(value_); }
    [[nodiscard]] bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    [[nodiscard]] bool IsReal() const {
        return std::holds_alternative<double>(value_) || std::holds_alternative<float>(value_);
    }
    // Empty unless IsText().
    [[nodiscard]] const std::string& Text() const;
    [[nodiscard]] const Storage& Value() const { return value_; }
    // The value as "{0}" prints it.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const FormatValue&, const FormatValue&) = default;

  private:
    Storage value_;
};

using FormatArgs = std::vector<FormatValue>;

class TextFormat {
  public:
    [[nodiscard]] static std::string Format(std::string_view format, const FormatArgs& args);
    // One value with one format text (the part after the colon of a placeholder).
    [[nodiscard]] static std::string FormatOne(const FormatValue& value, std::string_view pattern);
    // The highest placeholder index in a text, -1 when it has none (for table checks).
    [[nodiscard]] static int MaxPlaceholderIndex(std::string_view format);
    // The shortest text that reads back as the same number: plain digits for ordinary
    // magnitudes (1e-5 up to 1e15), the exponent form beyond; "NaN", "Infinity", "-Infinity".
    [[nodiscard]] static std::string Shortest(double value);
    [[nodiscard]] static std::string Shortest(float value);

  private:
    [[nodiscard]] static std::string FormatInteger(std::int64_t value, std::string_view pattern);
    // `single`: the value came from a float and prints with a float's digits.
    [[nodiscard]] static std::string FormatReal(double value, std::string_view pattern, bool single);
    [[nodiscard]] static std::string FormatCustom(double value, bool negative, std::string_view pattern);
};

}  // namespace game
