/*
 * Checks a nickname and returns it in normalised form, or nothing when it breaks the rule. The
 * text is trimmed, decoded one code point at a time, filtered, and joined into Hangul syllables
 * where jamo allow it. Only then are combining marks put in order and the display width measured,
 * so the limit applies to the text that is returned, not to the raw input.
 */
#include "proto/NickText.h"

#include <algorithm>
#include <vector>

#include "proto/NickCharacters.h"
#include "proto/Utf8.h"

namespace proto {

namespace {

constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
// One below the first trailing consonant, so that offset 0 can stand for a syllable without one.
constexpr char32_t kTrailBase = 0x11A7;
constexpr char32_t kLeadCount = 19;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailCount = 28;
// 19 * 21 * 28 = 11172 precomposed syllables, numbered so that the trailing consonant varies
// fastest.
constexpr char32_t kSyllableCount = kLeadCount * kVowelCount * kTrailCount;

bool Refused(char32_t c) {
    // Covers both control ranges, brackets, the bar and the decoder's replacement character.
    // Characters that NFC would replace or fuse are refused rather than converted, which leaves
    // only jamo to compose and marks to sort.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == '[' || c == ']' || c == '|' || c == 0xFFFD ||
           NickCharacters::IsFormat(c) || NickCharacters::IsNonCharacter(c) ||
           NickCharacters::IsNeverInNfc(c) || NickCharacters::IsComposing(c);
}

// Canonical composition of conjoining jamo: leading + vowel, then that syllable + trailing.
bool ComposeHangul(char32_t& previous, char32_t c) {
    if (previous >= kLeadBase && previous < kLeadBase + kLeadCount && c >= kVowelBase &&
        c < kVowelBase + kVowelCount) {
        // U+1112 and U+1161 have offsets 18 and 0, so the result is 0xAC00 + (18 * 21 + 0) * 28 =
        // U+D558.
        previous = kSyllableBase + ((previous - kLeadBase) * kVowelCount + (c - kVowelBase)) * kTrailCount;
        return true;
    }
    // A remainder of 0 means the syllable has no trailing consonant yet, so a second one is never
    // added. U+D558 followed by U+11AB gains 4 and becomes U+D55C.
    if (previous >= kSyllableBase && previous < kSyllableBase + kSyllableCount &&
        (previous - kSyllableBase) % kTrailCount == 0 && c > kTrailBase && c < kTrailBase + kTrailCount) {
        previous += c - kTrailBase;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> NickText::Accept(std::string_view raw) {
    const std::size_t first = raw.find_first_not_of(' ');
    // Empty or all-space input stops here, which also guarantees that the search from the end on
    // the next line finds a character. Only U+0020 is trimmed.
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view trimmed = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    std::vector<char32_t> text;
    int marks = 0;
    bool visible = false;
    for (std::size_t pos = 0; pos < trimmed.size();) {
        // A broken sequence decodes as U+FFFD, which the rule refuses.
        const char32_t c = Utf8::Next(trimmed, pos);
        // Runs before composition, so a refused character can neither join a syllable nor reach
        // the output.
        if (Refused(c)) return std::nullopt;
        // On success the previous element was changed in place, so the current character must not
        // be appended as well.
        if (!text.empty() && ComposeHangul(text.back(), c)) continue;
        const int mark = NickCharacters::MarkClass(c);
        if (mark >= 0) {
            // A mark needs a letter to sit on, and a pile of them garbles the line.
            if (text.empty() || NickCharacters::IsBlank(text.back()) || ++marks > MAX_MARKS_PER_LETTER)
                return std::nullopt;
        } else {
            // A new base character starts a fresh count, so the limit applies to each letter and
            // not to the whole name.
            marks = 0;
            visible = visible || !NickCharacters::IsBlank(c);
        }
        text.push_back(c);
    }
    // A name made up only of blanks that the trim does not remove still fails here.
    if (!visible) return std::nullopt;
    // NFC keeps the marks on one letter in order of their combining class (class 0 stays put).
    for (auto run = text.begin(); run != text.end();) {
        // Class 0 marks and ordinary characters (-1) both end a run, so no mark moves past either
        // of them.
        const auto placed = [](char32_t c) { return NickCharacters::MarkClass(c) > 0; };
        run = std::find_if(run, text.end(), placed);
        const auto end = std::find_if_not(run, text.end(), placed);
        // The sort must be stable, because the order of marks with equal class carries meaning.
        // Classes 230, 220 become 220, 230, while two marks of class 230 keep their order.
        std::stable_sort(run, end, [](char32_t a, char32_t b) {
            return NickCharacters::MarkClass(a) < NickCharacters::MarkClass(b);
        });
        // Continuing from the end of the run guarantees progress; when no marks are left, both
        // searches return text.end() and the loop stops.
        run = end;
    }
    int cells = 0;
    std::string out;
    for (const char32_t c : text) {
        // Characters above U+2FFF count as two cells and others, marks included, as one. Three
        // jamo joined into one syllable therefore cost 2 cells, not 3.
        cells += c > 0x2FFF ? 2 : 1;
        Utf8::Append(out, c);
    }
    // The limit is in cells, so the returned UTF-8 string can be longer in bytes than MAX_CELLS.
    if (cells < 1 || cells > MAX_CELLS) return std::nullopt;
    return out;
}

}  // namespace proto
