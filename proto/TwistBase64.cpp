#include "proto/TwistBase64.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "proto/Base64.h"
#include "proto/MWCRandom.h"
#include "proto/ProtocolConstants.h"
#include "proto/Utf8.h"

namespace proto {
namespace {

constexpr std::array<bool, 256> MakeTwistTable() {
    std::array<bool, 256> table{};
    for (const char c : kTwistAlphabet) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr auto kIsTwist = MakeTwistTable();

// Bytes the decoder keeps: everything but zero and the alphabet.
constexpr std::array<std::uint8_t, 256> MakeKeepTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table) v = 1;
    table[0] = 0;
    for (const char c : kTwistAlphabet) table[static_cast<unsigned char>(c)] = 0;
    return table;
}
constexpr auto kKeep = MakeKeepTable();

// Free slots of the final text: one bit per slot in 64-slot words, with free counts per word,
// per 64 words and per 4096 words. Take walks down the three count levels (short forward
// scans over a cache line or two) and then selects in one word, so its cost barely grows with
// the text and its memory stays near the cache.
class FreeSlots {
  public:
    explicit FreeSlots(std::size_t n)
        : words_((n + 63) / 64, ~std::uint64_t{0}),
          wordFree_(RoundUp(words_.size(), 64), 0),
          blockFree_(RoundUp(wordFree_.size() / 64, 64), 0),
          groupFree_(blockFree_.size() / 64, 0) {
        if (n % 64 != 0) words_.back() = (std::uint64_t{1} << (n % 64)) - 1;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            const auto free = static_cast<std::uint8_t>(w + 1 < words_.size() || n % 64 == 0 ? 64 : n % 64);
            wordFree_[w] = free;
            blockFree_[w / 64] = static_cast<std::uint16_t>(blockFree_[w / 64] + free);
            groupFree_[w / 4096] += free;
        }
    }

    // Index (from 0) of the free slot with `rank` free slots before it; marks it taken.
    std::size_t Take(std::size_t rank) {
        std::size_t group = 0;
        while (rank >= groupFree_[group]) rank -= groupFree_[group++];
        std::size_t block = group * 64;
        while (rank >= blockFree_[block]) rank -= blockFree_[block++];
        std::size_t word = block * 64;
        while (rank >= wordFree_[word]) rank -= wordFree_[word++];
        --groupFree_[group];
        --blockFree_[block];
        --wordFree_[word];
        const int bit = SelectBit(words_[word], static_cast<unsigned>(rank));
        words_[word] &= ~(std::uint64_t{1} << bit);
        return word * 64 + static_cast<std::size_t>(bit);
    }

  private:
    // Position of the set bit with `rank` set bits below it: bytes skipped by their counts,
    // then a table for the byte.
    static int SelectBit(std::uint64_t bits, unsigned rank) {
        int base = 0;
        for (;;) {
            const auto byte = static_cast<unsigned>(bits & 0xFF);
            const unsigned count = kBitCount[byte];  // no popcount instruction in the base ISA
            if (rank < count) return base + kSelectInByte[byte][rank];
            rank -= count;
            bits >>= 8;
            base += 8;
        }
    }

    static constexpr auto kBitCount = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned byte = 0; byte < 256; ++byte)
            for (unsigned bit = 0; bit < 8; ++bit) table[byte] += (byte >> bit) & 1;
        return table;
    }();

    static constexpr auto kSelectInByte = [] {
        std::array<std::array<std::uint8_t, 8>, 256> table{};
        for (unsigned byte = 0; byte < 256; ++byte) {
            unsigned rank = 0;
            for (std::uint8_t bit = 0; bit < 8; ++bit)
                if (byte & (1u << bit)) table[byte][rank++] = bit;
        }
        return table;
    }();

    static std::size_t RoundUp(std::size_t value, std::size_t step) {
        return std::max<std::size_t>(step, (value + step - 1) / step * step);
    }

    std::vector<std::uint64_t> words_;
    std::vector<std::uint8_t> wordFree_;
    std::vector<std::uint16_t> blockFree_;
    std::vector<std::uint32_t> groupFree_;
};

// Per byte of the ISO-8859-1 form: its Base64 sextet (0-63, 0x40 for "=", 0x80 for anything
// else) in the low byte and whether the decoder keeps it (not zero, not alphabet) above.
constexpr std::array<std::uint16_t, 256> MakeEntryTable() {
    constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint16_t, 256> table{};
    for (unsigned c = 0; c < 256; ++c) table[c] = 0x80 | (kKeep[c] ? 0x100 : 0);
    for (std::uint16_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64[i])] = 0x100 | i;
    table['='] = 0x100 | 0x40;
    return table;
}
constexpr auto kEntry = MakeEntryTable();

// kEntry for two ASCII bytes at once (the first in the low byte): the kept sextets packed
// from the low byte up, and their count from bit 16. Made once, 256 KiB.
const std::uint32_t* PairTable() {
    static const std::vector<std::uint32_t> table = [] {
        std::vector<std::uint32_t> t(65536);
        for (unsigned pair = 0; pair < 65536; ++pair) {
            const std::uint16_t a = kEntry[pair & 0xFF], b = kEntry[pair >> 8];
            std::uint32_t packed = 0, count = 0;
            for (const std::uint16_t e : {a, b}) {
                if (e >> 8) packed |= static_cast<std::uint32_t>(e & 0xFF) << (8 * count++);
            }
            t[pair] = packed | (count << 16);
        }
        return t;
    }();
    return table.data();
}

// Filters text[pos, end) into sextets at out. Every entry is written and kept by advancing,
// so the mix of characters costs no mispredicted branches. Advances pos (a character may end
// past `end`).
std::size_t FilterBlock(std::string_view text, std::size_t& pos, std::size_t end, std::uint8_t* out) {
    const std::uint32_t* pairs = PairTable();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t kept = 0;
    std::size_t i = pos;
    while (i < end) {
        if (i + 8 <= end) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                // Two bytes per lookup: their kept sextets packed first, and how many were kept.
                for (int j = 0; j < 4; ++j) {
                    const std::uint32_t e = pairs[(word >> (16 * j)) & 0xFFFF];
                    const auto packed = static_cast<std::uint16_t>(e);
                    std::memcpy(out + kept, &packed, 2);
                    kept += e >> 16;
                }
                i += 8;
                continue;
            }
        }
        unsigned byte = in[i];
        if (byte < 0x80) {
            ++i;
        } else {
            const char32_t cp = Utf8::Next(text, i);
            byte = cp <= 0xFF ? static_cast<unsigned>(cp) : '?';
        }
        const std::uint16_t e = kEntry[byte];
        out[kept] = static_cast<std::uint8_t>(e);
        kept += e >> 8;
    }
    pos = i;
    return kept;
}

// Decodes whole quads of sextets; padding is accepted only in the last quad when `final`.
// Returns the byte count, or nothing when malformed.
std::optional<std::size_t> DecodeSextets(const std::uint8_t* s, std::size_t count, char* out, bool final) {
    std::size_t o = 0;
    const std::size_t plainEnd = final && count >= 4 ? count - 4 : count;
    for (std::size_t i = 0; i < plainEnd; i += 4) {
        if ((s[i] | s[i + 1] | s[i + 2] | s[i + 3]) & 0xC0) return std::nullopt;
        const std::uint32_t v = (s[i] << 18) | (s[i + 1] << 12) | (s[i + 2] << 6) | s[i + 3];
        out[o++] = static_cast<char>(v >> 16);
        out[o++] = static_cast<char>(v >> 8);
        out[o++] = static_cast<char>(v);
    }
    if (final && count >= 4) {
        const std::uint8_t* q = s + count - 4;
        const int padding = q[3] == 0x40 ? (q[2] == 0x40 ? 2 : 1) : 0;
        if ((q[0] | q[1]) & 0xC0) return std::nullopt;
        if (padding < 2 && (q[2] & 0xC0)) return std::nullopt;
        if (padding < 1 && (q[3] & 0xC0)) return std::nullopt;
        const std::uint32_t v =
            (q[0] << 18) | (q[1] << 12) | ((padding < 2 ? q[2] : 0) << 6) | (padding < 1 ? q[3] : 0);
        out[o++] = static_cast<char>(v >> 16);
        if (padding < 2) out[o++] = static_cast<char>(v >> 8);
        if (padding < 1) out[o++] = static_cast<char>(v);
    }
    return o;
}

// Whether the first three kept bytes from pos are a byte-order mark.
bool KeptStartsWithMark(std::string_view text, std::size_t pos) {
    unsigned char first[3];
    int found = 0;
    while (pos < text.size() && found < 3) {
        unsigned byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
        } else {
            const char32_t cp = Utf8::Next(text, pos);
            byte = cp <= 0xFF ? static_cast<unsigned>(cp) : '?';
        }
        if (kKeep[byte]) first[found++] = static_cast<unsigned char>(byte);
    }
    return found == 3 && first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF;
}

// The final text of a Base64 text of length n, as a slot per character: the inserted
// character, or 0 where the next Base64 character goes. It depends on the length alone.
// Insertion r goes before position p_r of a text of length n + r. All p_r are known up front,
// so the final place of each insertion is found from the last one backwards: it takes the
// (p_r + 1)-th slot not already taken by a later insertion.
std::vector<char> MakeInsertions(std::size_t n) {
    const std::size_t k = n / 3;
    const std::size_t total = n + k;
    std::vector<char> inserted(k);
    std::vector<std::uint32_t> where(k);
    for (std::size_t r = 0; r < k; ++r) {
        const std::uint32_t v = MWCRandom::Mix(static_cast<std::int32_t>(k), static_cast<std::int32_t>(r));
        inserted[r] = kTwistAlphabet[MWCRandom::MapToRange(
            v, 0, static_cast<std::uint32_t>(kTwistAlphabet.size() - 1))];
        const auto length = static_cast<std::uint32_t>(n + r);
        where[r] = MWCRandom::MapToRange(v, 0, length - 1);
    }
    std::vector<char> slots(total, 0);
    FreeSlots free(total);
    for (std::size_t r = k; r-- > 0;) slots[free.Take(where[r])] = inserted[r];
    return slots;
}

// The slots of the lengths encoded lately, per thread: the replies of one command are mostly
// of a few lengths, and working the places out was most of an encoding's cost. The reference
// holds until the thread's next call.
const std::vector<char>& InsertionsFor(std::size_t n) {
    constexpr std::size_t kKept = 8;
    // Short texts (a form's fields) are quick to place and would only push the long ones out.
    constexpr std::size_t kShortestKept = 256;
    constexpr std::size_t kLongestKept = 256 * 1024;
    struct Kept {
        std::size_t n = 0;
        std::vector<char> slots;
    };
    thread_local std::array<Kept, kKept> kept;
    thread_local std::size_t nextSlot = 0;
    thread_local std::vector<char> uncached;
    for (const Kept& entry : kept)
        if (entry.n == n) return entry.slots;
    if (n < kShortestKept || n > kLongestKept) {
        uncached = MakeInsertions(n);
        return uncached;
    }
    Kept& entry = kept[nextSlot++ % kKept];
    entry.n = n;
    entry.slots = MakeInsertions(n);
    return entry.slots;
}

}  // namespace

bool TwistBase64::IsTwistChar(char c) {
    return kIsTwist[static_cast<unsigned char>(c)];
}

std::string TwistBase64::Encode(std::string_view text, bool twist) {
    std::string plain = Base64::Encode(text);
    if (!twist) return plain;
    const std::size_t n = plain.size();
    const std::size_t k = n / 3;
    std::string out;
    if (k == 0) {
        for (const char c : plain)
            if (c != '=') out.push_back(c);
        return out;
    }
    const std::vector<char>& slots = InsertionsFor(n);
    out.resize(slots.size());
    const char* next = plain.data();
    for (std::size_t i = 0; i < slots.size(); ++i) out[i] = slots[i] != 0 ? slots[i] : *next++;
    // Only padding is "=", and only a text whose length is no multiple of three has any.
    if (plain.back() == '=') out.erase(std::remove(out.begin(), out.end(), '='), out.end());
    return out;
}

std::string TwistBase64::Decode(std::string_view text, bool twist) {
    if (text.empty()) return {};
    if (!twist || text.front() == '#') {
        auto bytes = Base64::Decode(twist ? text.substr(1) : text);
        if (!bytes) return {};
        Utf8::SanitizeInPlace(*bytes);
        return std::move(*bytes);
    }
    // One pass in blocks small enough to stay in the first-level cache: each block of the text
    // is filtered (its ISO-8859-1 bytes, zero bytes and alphabet characters dropped) and the
    // whole quads it completes are decoded at once. The last quad seen is held back, since only
    // the final one of the text may carry padding.
    std::size_t pos = 0;
    // A byte-order mark ahead of the text is dropped first, whether it came through as the
    // mark itself or as its three bytes read one character each.
    if (text.starts_with("\xEF\xBB\xBF"))
        pos = 3;
    else if (text.starts_with("\xC3\xAF\xC2\xBB\xC2\xBF"))
        pos = 6;
    constexpr std::size_t kBlock = 4096;
    std::uint8_t kept[kBlock + 16];
    std::size_t keptSize = 0;
    // A byte-order mark may also surface once the alphabet characters are gone.
    std::size_t skip = KeptStartsWithMark(text, pos) ? 3 : 0;
    std::string result(text.size() / 4 * 3 + 6, '\0');
    std::size_t resultSize = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.size(), pos + kBlock);
        keptSize += FilterBlock(text, pos, end, kept + keptSize);
        if (skip > 0 && keptSize >= skip) {
            std::memmove(kept, kept + skip, keptSize - skip);
            keptSize -= skip;
            skip = 0;
        }
        if (pos == text.size()) break;
        const std::size_t ready = keptSize > 4 ? (keptSize - 4) / 4 * 4 : 0;
        if (ready > 0) {
            const auto written = DecodeSextets(kept, ready, result.data() + resultSize, false);
            if (!written) return {};
            resultSize += *written;
            std::memmove(kept, kept + ready, keptSize - ready);
            keptSize -= ready;
        }
    }
    while (keptSize % 4 != 0) kept[keptSize++] = 0x40;
    const auto written = DecodeSextets(kept, keptSize, result.data() + resultSize, true);
    if (!written) return {};
    result.resize(resultSize + *written);
    Utf8::SanitizeInPlace(result);
    return result;
}

}  // namespace proto
