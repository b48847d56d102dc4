/*
 * Turns text into numbers with std::from_chars, after removing the blanks and the leading plus
 * sign which that function does not accept.
 */
#include "engine/json/JsonNumbers.h"

#include <charconv>

namespace engine::JsonNumbers {
namespace {

std::string_view TrimmedNumberText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

// The end check rejects leftovers: "12abc" and "3.5" both fail. In those cases out has already
// been overwritten with 12 or 3, so use it only when this returns true.
bool ParseInteger(std::string_view text, std::int64_t& out) {
    text = TrimmedNumberText(text);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", so the finite check is what turns them away.
bool ParseDouble(std::string_view text, double& out) {
    text = TrimmedNumberText(text);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace engine::JsonNumbers
