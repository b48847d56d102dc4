/*
 * Expands templates with placeholders such as "{0,5:N2}". Format scans the template, parses each
 * placeholder, sends its argument through FormatOne to the integer, real or plain-text path, pads
 * the result and settles the Korean particle behind it. A number pattern made of a letter and up
 * to two digits takes a standard form; any other non-empty pattern goes to FormatCustom. Malformed
 * placeholders are copied as written instead of raising an error, and no state is kept between
 * calls.
 */
#include "core/text/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace game {
namespace {

// The pattern is a view into the template, so it must not outlive it. A positive alignment pads on
// the left, a negative one on the right.
struct Placeholder {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view pattern;
};

// Reads "index[,alignment][:pattern]" (blanks allowed around the numbers); nothing when malformed.
std::optional<Placeholder> ParsePlaceholder(std::string_view body) {
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < body.size() && body[i] == ' ') ++i;
    };
    skipBlanks();
    const std::size_t start = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
    // The six-digit limit keeps the index from overflowing; a body without a leading number is
    // malformed.
    if (i == start || i - start > 6) return std::nullopt;
    Placeholder result;
    for (std::size_t k = start; k < i; ++k)
        result.index = result.index * 10 + static_cast<std::size_t>(body[k] - '0');
    skipBlanks();
    if (i < body.size() && body[i] == ',') {
        ++i;
        skipBlanks();
        bool negative = false;
        if (i < body.size() && body[i] == '-') {
            negative = true;
            ++i;
        }
        const std::size_t digits = i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
        // Limits the width to 9999, so a template cannot ask for unbounded padding.
        if (i == digits || i - digits > 4) return std::nullopt;
        int width = 0;
        for (std::size_t k = digits; k < i; ++k) width = width * 10 + (body[k] - '0');
        result.alignment = negative ? -width : width;
        skipBlanks();
    }
    if (i < body.size() && body[i] == ':') {
        // Everything after the colon belongs to the pattern, blanks included: "0,-5: N2" gives
        // index 0, alignment -5 and the pattern " N2".
        result.pattern = body.substr(i + 1);
        return result;
    }
    if (i != body.size()) return std::nullopt;
    return result;
}

// Counts the bytes that are not UTF-8 continuation bytes, so "가A" is 2 although it takes 4 bytes.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// A Korean particle written as both forms ("을(를)") right after a placeholder: the form that
// fits the value's last sound, known when it ends in a Hangul syllable or a digit.
struct ParticlePair {
    std::string_view written;
    std::string_view afterConsonant;
    std::string_view afterVowel;
};
// The chosen forms stay in the order consonant, vowel whichever form is written first. No written
// text is the start of another, so the order of the rows does not matter.
constexpr ParticlePair kParticles[] = {
    {"을(를)", "을", "를"}, {"를(을)", "을", "를"}, {"이(가)", "이", "가"},
    {"가(이)", "이", "가"}, {"은(는)", "은", "는"}, {"는(은)", "은", "는"},
    {"과(와)", "과", "와"}, {"와(과)", "과", "와"}, {"(으)로", "으로", "로"},
};

// The final consonant of the last sound of `text`: 0 for none, -1 when it cannot be told;
// otherwise the jongseong index (8 is ㄹ). Digits are read as Korean numbers are spoken.
int FinalConsonant(std::string_view text) {
    if (text.empty()) return -1;
    const unsigned char last = static_cast<unsigned char>(text.back());
    if (last >= '0' && last <= '9') {
        // 영 일 이 삼 사 오 육 칠 팔 구
        constexpr int kDigitFinals[] = {21, 8, 0, 16, 0, 0, 1, 8, 8, 0};
        // Only the last digit decides: "12" is judged by its 2, which ends in a vowel.
        return kDigitFinals[last - '0'];
    }
    if (text.size() < 3) return -1;
    const auto b0 = static_cast<unsigned char>(text[text.size() - 3]);
    const auto b1 = static_cast<unsigned char>(text[text.size() - 2]);
    // Hangul syllables take three bytes in UTF-8, so any other ending, such as a Latin letter,
    // cannot be judged.
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (last & 0xC0) != 0x80) return -1;
    const int code = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (last & 0x3F);
    if (code < 0xAC00 || code > 0xD7A3) return -1;
    // Unicode lays syllables out in runs of 28, one for each possible final, so the remainder is
    // the final's index. For 한, 0xD55C - 0xAC00 is 10588, and 10588 % 28 is 4, which is ㄴ.
    return (code - 0xAC00) % 28;
}

// How many bytes of `rest` a particle pair takes, with the chosen form in `chosen`; 0 for none.
std::size_t ChooseParticle(std::string_view value, std::string_view rest, std::string& chosen) {
    for (const ParticlePair& pair : kParticles) {
        if (rest.substr(0, pair.written.size()) != pair.written) continue;
        const int final = FinalConsonant(value);
        // Zero makes the caller leave the pair as written, with both forms showing.
        if (final < 0) return 0;
        // With ㄹ last, "(으)로" takes the plain form.
        const bool consonant = pair.written == "(으)로" ? final != 0 && final != 8 : final != 0;
        // "서울" has final 8: "을(를)" becomes "을", while "(으)로" becomes "로".
        chosen = consonant ? pair.afterConsonant : pair.afterVowel;
        return pair.written.size();
    }
    return 0;
}

// A template so that a float is converted as a float: 0.1f prints "0.1", not the long digits of
// its value widened to double.
template <typename Real>
std::string ShortestOf(Real value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Real magnitude = std::fabs(value);
    // A player reads 100000, not 1e+05; only extreme magnitudes take the exponent.
    const bool plain = magnitude == 0 || (magnitude >= Real(1e-5) && magnitude < Real(1e15));
    char buffer[128];
    // Without a precision argument, to_chars writes the fewest digits that read back as the same
    // value.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

// Splits |value| rounded half away from zero at `decimals` places into its digit strings.
void DecimalDigits(double absValue, int decimals, std::string& intPart, std::string& fracPart) {
    const double scale = std::pow(10.0, decimals);
    double scaled = std::round(absValue * scale);
    // Scaling a huge value can overflow to infinity; the number is then shown whole, with an empty
    // fraction.
    if (!std::isfinite(scaled)) scaled = std::round(absValue), decimals = 0;
    // The largest double has 309 digits before the point, so 400 bytes hold it.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits = buffer;
    // Leaves at least one integer digit in front of the fraction: 0.05 at two places scales to
    // "5", is padded to "005" and splits into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    intPart = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    fracPart = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
}

std::string Group(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" gets one with 6
        // and one with 3 left, giving "1,234,567". The input must carry no sign.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Also true for empty text, which the sign checks rely on when a number has no fraction or no
// integer digits.
bool AllZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// "N2", "D7"...: the letter and its precision (-1 when none); nothing for a custom pattern.
std::optional<std::pair<char, int>> StandardPattern(std::string_view pattern) {
    if (pattern.empty() ||
        !((pattern[0] >= 'A' && pattern[0] <= 'Z') || (pattern[0] >= 'a' && pattern[0] <= 'z')))
        return std::nullopt;
    // A letter with more than two characters behind it is treated as a custom pattern, so
    // precision is at most 99.
    if (pattern.size() > 3) return std::nullopt;
    int precision = -1;
    if (pattern.size() > 1) {
        precision = 0;
        for (char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    // Clearing bit 0x20 turns an ASCII letter to upper case, so "n2" gives 'N' and 2.
    // FormatInteger looks at the pattern itself to tell "x" from "X".
    return std::pair{static_cast<char>(pattern[0] & ~0x20), precision};
}

std::string FixedText(bool negative, const std::string& intPart, const std::string& fracPart, bool grouped) {
    std::string out = grouped ? Group(intPart) : intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    // A negative value that rounds to zero loses its sign: -0.001 as "N2" is "0.00".
    if (negative && !(AllZero(intPart) && AllZero(fracPart))) return "-" + out;
    return out;
}

}  // namespace

const std::string& FormatValue::Text() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : empty;
}

std::string FormatValue::ToString() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
    if (const auto* single = std::get_if<float>(&value_)) return TextFormat::Shortest(*single);
    // Reached only when the other kinds are ruled out; std::get would throw if the variant held
    // anything but a double.
    return TextFormat::Shortest(std::get<double>(value_));
}

std::string TextFormat::Shortest(double value) {
    return ShortestOf(value);
}

std::string TextFormat::Shortest(float value) {
    return ShortestOf(value);
}

std::string TextFormat::Format(std::string_view format, const FormatArgs& args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            // The first closing brace ends the placeholder, so a pattern cannot contain one. If
            // there is none, the rest of the template is copied and the scan stops.
            std::size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            const std::optional<Placeholder> placeholder =
                ParsePlaceholder(format.substr(i + 1, close - i - 1));
            if (!placeholder || placeholder->index >= args.size()) {
                // No argument for it: keep the placeholder as written.
                out.append(format.substr(i, close - i + 1));
            } else {
                std::string text = FormatOne(args[placeholder->index], placeholder->pattern);
                const std::size_t width = static_cast<std::size_t>(std::abs(placeholder->alignment));
                // Width is measured in code points, not bytes: "{0,4}" with "가" gets three blanks
                // in front.
                const std::size_t length = CodePoints(text);
                if (length < width) {
                    if (placeholder->alignment > 0)
                        text.insert(0, width - length, ' ');
                    else
                        text.append(width - length, ' ');
                }
                // The argument goes straight to the output and is not scanned again, so braces
                // inside it stay literal.
                out += text;
                std::string particle;
                if (const std::size_t taken = ChooseParticle(text, format.substr(close + 1), particle)) {
                    out += particle;
                    // Moves past the written pair so that it is not copied as well: "{0}을(를)" with
                    // "사과" yields "사과를".
                    close += taken;
                }
            }
            i = close + 1;
        } else if (c == '}') {
            out += '}';
            // "}}" prints one brace, and a lone "}" is printed too.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Follows the same brace rules as Format, so the two must change together. "{1} {3}" gives 3,
// meaning four arguments are needed; -1 means no valid placeholder.
int TextFormat::MaxPlaceholderIndex(std::string_view format) {
    int highest = -1;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                i += 2;
                continue;
            }
            const std::size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) break;
            if (auto placeholder = ParsePlaceholder(format.substr(i + 1, close - i - 1)))
                highest = std::max(highest, static_cast<int>(placeholder->index));
            i = close + 1;
        } else {
            ++i;
        }
    }
    return highest;
}

// A float is widened to double without loss, and the flag lets FormatReal narrow it again for the
// shortest text. Strings ignore the pattern.
std::string TextFormat::FormatOne(const FormatValue& value, std::string_view pattern) {
    if (const auto* integer = std::get_if<std::int64_t>(&value.Value()))
        return FormatInteger(*integer, pattern);
    if (const auto* real = std::get_if<double>(&value.Value())) return FormatReal(*real, pattern, false);
    if (const auto* single = std::get_if<float>(&value.Value())) return FormatReal(*single, pattern, true);
    return value.Text();
}

std::string TextFormat::FormatInteger(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64 value, whose magnitude does
    // not fit in int64.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    if (auto standard = StandardPattern(pattern)) {
        const auto [letter, precision] = *standard;
        switch (letter) {
            case 'D': {
                std::string padded = digits;
                // The precision counts digits without the sign: -42 as "D5" is "-00042".
                if (precision > 0 && static_cast<int>(padded.size()) < precision)
                    padded.insert(0, static_cast<std::size_t>(precision) - padded.size(), '0');
                return negative ? "-" + padded : padded;
            }
            case 'N':
            case 'F':
                // Works on the digit string without going through double, so large integers stay
                // exact; the fraction is only zeros, two when no precision is given.
                return FixedText(negative, digits,
                                 std::string(static_cast<std::size_t>(precision < 0 ? 2 : precision), '0'),
                                 letter == 'N');
            case 'X': {
                char buffer[32];
                // The unsigned cast prints negative numbers in two's complement: -1 as "X" is
                // sixteen F digits.
                std::snprintf(buffer, sizeof buffer, (pattern[0] == 'x') ? "%llx" : "%llX",
                              static_cast<unsigned long long>(value));
                std::string hex = buffer;
                if (precision > 0 && static_cast<int>(hex.size()) < precision)
                    hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
                return hex;
            }
            default:
                return std::to_string(value);
        }
    }
    // Custom patterns work on a double, which holds integers exactly up to 2^53.
    return FormatCustom(static_cast<double>(magnitude), negative, pattern);
}

std::string TextFormat::FormatReal(double value, std::string_view pattern, bool single) {
    const auto shortest = [&] { return single ? Shortest(static_cast<float>(value)) : Shortest(value); };
    // NaN and the infinities skip the pattern, since they have no digits to lay out.
    if (pattern.empty() || !std::isfinite(value)) return shortest();
    // In the integer branch below, the bound 9.2e18 lies just under 2^63, which keeps the cast to
    // int64 in range.
    if (auto standard = StandardPattern(pattern)) {
        const auto [letter, precision] = *standard;
        if (letter == 'N' || letter == 'F') {
            std::string intPart, fracPart;
            DecimalDigits(std::fabs(value), precision < 0 ? 2 : precision, intPart, fracPart);
            return FixedText(value < 0, intPart, fracPart, letter == 'N');
        }
        // Whole numbers take the integer forms (D, X); anything else prints plainly.
        if ((letter == 'D' || letter == 'X') && value == std::trunc(value) && std::fabs(value) < 9.2e18)
            return FormatInteger(static_cast<std::int64_t>(value), pattern);
        return shortest();
    }
    return FormatCustom(std::fabs(value), value < 0, pattern);
}

// Reads the pattern once for literals and digit places, then builds the number. For 1234.5 with
// "#,##0.0#" the scan finds grouping, at least one integer digit and one to two decimals; the
// digits "1234" and "50" become "1,234.5" once the optional zero is trimmed.
std::string TextFormat::FormatCustom(double value, bool negative, std::string_view pattern) {
    // Only the first section of a "positive;negative;zero" pattern is used.
    if (const std::size_t section = pattern.find(';'); section != std::string_view::npos)
        pattern = pattern.substr(0, section);

    std::string prefix, suffix;
    int integerPlaces = 0, firstZero = -1, fractionPlaces = 0, lastFractionZero = -1;
    bool inFraction = false, grouping = false, seenPlaceholder = false, percent = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (inFraction) {
                if (c == '0') lastFractionZero = fractionPlaces;
                ++fractionPlaces;
            } else {
                // From the first '0' to the decimal point each place is mandatory, even a later
                // '#', so only the first position is kept.
                if (c == '0' && firstZero < 0) firstZero = integerPlaces;
                ++integerPlaces;
            }
            // Literals between placeholders are not kept; what follows the last one is the suffix.
            suffix.clear();
            continue;
        }
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c == ',') {
            // One comma after a digit place and before the point turns on grouping by threes,
            // wherever it stands: "#,0" is enough.
            if (!inFraction && seenPlaceholder) grouping = true;
            continue;
        }
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            literal = std::string(
                pattern.substr(i + 1, (close == std::string_view::npos ? pattern.size() : close) - i - 1));
            // An unclosed quote takes the rest of the pattern and ends the loop. A '%' inside
            // quotes, or after a backslash, is printed without scaling the value.
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal = std::string(1, pattern[++i]);
        } else {
            if (c == '%') percent = true;
            literal = std::string(1, c);
        }
        (seenPlaceholder ? suffix : prefix) += literal;
    }
    // Applied after the scan because the sign may follow the digits, and before rounding: 0.25
    // with "0%" becomes "25%".
    if (percent) value *= 100;

    const int minInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;
    const int minFraction = lastFractionZero + 1;
    std::string intPart, fracPart;
    DecimalDigits(value, fractionPlaces, intPart, fracPart);
    // Drops trailing zeros that only '#' places asked for, down to the last '0' place.
    while (static_cast<int>(fracPart.size()) > minFraction && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    const std::size_t nonZero = intPart.find_first_not_of('0');
    // DecimalDigits gives at least one integer digit, so leading zeros are removed first and only
    // mandatory ones put back: 0.5 with "#.0" is ".5", and 7 with "000" is "007".
    intPart = nonZero == std::string::npos ? std::string() : intPart.substr(nonZero);
    if (static_cast<int>(intPart.size()) < minInteger)
        intPart.insert(0, static_cast<std::size_t>(minInteger) - intPart.size(), '0');

    std::string body = grouping ? Group(intPart) : intPart;
    if (!fracPart.empty()) body += "." + fracPart;
    const bool shownZero = AllZero(intPart) && AllZero(fracPart);
    // The minus sign goes in front of the literal prefix, and is left out when the shown digits
    // are all zero, as for -0.4 with "0".
    return (negative && !shownZero ? "-" : "") + prefix + body + suffix;
}

}  // namespace game
