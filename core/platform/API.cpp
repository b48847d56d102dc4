/*
 * Offers class-wide helpers for number and time texts, parsing, byte and text conversion,
 * localised tables, clocks, random numbers, scene lookup, screen measures and logs. Most are
 * independent of each other and report bad input by a plain value such as 0, -1, null or an empty
 * text instead of throwing. What they share sits in one lazily made state (thread id, random seed,
 * counter, offsets) and in the installed platform, which supplies language, screen and device
 * facts and falls back to a default one. The first use of the state fixes which thread counts as
 * the main one, so it belongs on that thread.
 */
#include "core/platform/API.h"

#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <random>

#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/util/Threading.h"
#include "proto/IDAuthCode.h"
#include "proto/MWCRandom.h"
#include "proto/MaskedBytes.h"
#include "proto/TwistBase64.h"
#include "proto/Utf8.h"

namespace game {
namespace {

// Class-wide state, made on first use as the helpers expect.
struct ApiState {
    bool initialised = false;
    int threadId = 0;
    std::int32_t randomSeed = 0;
    std::int64_t serverTimeDiff = 0;
    std::int64_t uniqueOrder = 0;
    float heightOffset = 0;
};

ApiState& State() {
    static ApiState state;
    // Tests a flag of its own instead of using a constructor, so ResetForTests can clear it and
    // have thread and seed taken again.
    if (!state.initialised) {
        state.initialised = true;
        state.threadId = engine::CurrentThreadId();
        // Keeps the low 32 bits of the millisecond clock; going through unsigned types makes the
        // cut well defined.
        state.randomSeed = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(engine::Clock::Main().WallClockMs())));
    }
    return state;
}

// Hands out the pointer by reference so that SetPlatform can assign it; null stands for the
// default platform.
const ApiPlatform*& InstalledPlatform() {
    static const ApiPlatform* platform = nullptr;
    return platform;
}

std::string WithCommas(std::uint64_t magnitude, bool negative) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits is left: 1234567 has 6 left at index 1
        // and 3 left at index 4, giving 1,234,567. The test i > 0 keeps 123456 from starting with
        // a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string Int64Text(std::int64_t value, bool withComma) {
    if (value == 0) return "0";
    if (!withComma) return std::to_string(value);
    const bool negative = value < 0;
    // Negated as unsigned, since the lowest 64-bit value has no positive signed counterpart; it
    // comes out as 9223372036854775808.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return WithCommas(magnitude, negative);
}

// "{0:00}": at least two digits, the sign ahead of them.
std::string TwoDigits(int value) {
    const bool negative = value < 0;
    // Widened before the negation so the lowest int does not overflow. The digits are padded
    // without their sign: -5 becomes "-05".
    std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(value) : value);
    if (digits.size() < 2) digits.insert(0, "0");
    return negative ? "-" + digits : digits;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be one number that fits T, apart from surrounding blanks. " +7 " gives 7,
// while "12a", an empty text and an overflowing number give 0, so a caller can't tell a failure
// from a real zero.
template <typename T>
T ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but not a plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// With eastern counting, code points above 0x2FFF take two columns: U+AC00 counts 2 and "A" counts
// 1.
int CharWidth(char32_t cp, bool eastern) {
    return eastern && cp > 0x2FFF ? 2 : 1;
}

bool IsEmojiCodePoint(char32_t cp) {
    return (cp >= 0x1F300 && cp <= 0x1F3FF) || (cp >= 0x1F400 && cp <= 0x1F6FF) ||
           (cp >= 0x2600 && cp <= 0x26FF) || (cp >= 0x1F30 && cp <= 0x1F5F);
}

// Separate from the state's randomSeed and seeded once per process, on first use.
std::mt19937& EngineRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void API::Awake() {
    if (Owner() != nullptr) Owner()->DontDestroyOnLoad();
}

// --- number and time texts ---

std::string API::IntToStr(int itValue, bool blWithComma) {
    return Int64Text(itValue, blWithComma);
}

std::string API::Int64ToStr(std::int64_t lnValue, bool blWithComma) {
    return Int64Text(lnValue, blWithComma);
}

// With commas the value is rounded to a whole number, halves away from zero: 1234.6 gives "1,235".
// Without them the fraction stays. NaN reads "0", and an infinity goes to the plain path because
// it has no digits to group.
std::string API::FloatToStr(float flValue, bool blWithComma) {
    if (flValue == 0.0f || std::isnan(flValue)) return "0";
    if (blWithComma && std::isfinite(flValue)) {
        const double rounded = std::round(static_cast<double>(flValue));
        // A value that rounds to zero would otherwise print nothing at all.
        if (rounded == 0.0) return "0";
        return WithCommas(static_cast<std::uint64_t>(std::fabs(rounded)), rounded < 0);
    }
    return TextFormat::Shortest(flValue);
}

std::string API::IntToDayString(int itValue) {
    return std::to_string(itValue / 86400);
}

// The day-time switch only affects the hours: 90061 seconds is "1:01:01" with it and "25:01:01"
// without. Minutes and seconds can use the full value, as a day is a whole number of hours. Below
// one hour the hour part is left out, so 65 gives "01:05".
std::string API::IntToTimeString(int itValue, bool blOnlyDayTime) {
    const int t = blOnlyDayTime ? itValue % 86400 : itValue;
    const int minutes = (itValue % 3600) / 60;
    const int seconds = itValue % 60;
    if (t >= -3599 && t <= 3599) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return std::to_string(t / 3600) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string API::IntToTimeTextString(int itValue) {
    const int value = std::max(itValue, 0);
    // Splits into days, hours, minutes and seconds: 93784 gives 1, 2, 3 and 4. The order must
    // match kUnits.
    const int parts[] = {value / 86400, (value % 86400) / 3600, (value % 3600) / 60, value % 60};
    static constexpr std::string_view kUnits[] = {"Text_Day", "Text_Hour", "Text_Min", "Text_Sec"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // Zero parts are dropped even in the middle, so 86405 shows just days and seconds. If all
        // are zero, which includes negative input, the last line shows zero seconds.
        if (parts[i] == 0) continue;
        if (!out.empty()) out.push_back(' ');
        out += std::to_string(parts[i]) + Platform().GetLanguageString(kUnits[i]);
    }
    return out.empty() ? "0" + Platform().GetLanguageString("Text_Sec") : out;
}

// --- parsing ---

int API::StrToInt(std::string_view stString) {
    return ParseInteger<int>(stString);
}

std::int64_t API::StrToInt64(std::string_view stString) {
    return ParseInteger<std::int64_t>(stString);
}

float API::StrToFloat(std::string_view stString) {
    std::string_view text = Trim(stString);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    // Follows the rule of ParseInteger. from_chars ignores the locale, so the decimal mark is a
    // dot on every device.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// --- bytes and texts ---

std::string API::ByteArrayToHexString(const std::vector<std::uint8_t>& abtBuffer) {
    return proto::MaskedBytes::ToHex(abtBuffer);
}

std::vector<std::uint8_t> API::HexStringToByteArray(std::string_view stBuffer) {
    const auto bytes = proto::MaskedBytes::FromHex(stBuffer);
    if (!bytes) {
        Debug::LogWarning("[경고] HexStringToByteArray: a text of " + std::to_string(stBuffer.size()) +
                          " characters holds a character that is not a hex digit; gave no bytes");
        return {};
    }
    std::vector<std::uint8_t> out(bytes->begin(), bytes->end());
    // A closing zero byte is added, so "0A1F" gives three bytes. The failure above returns an
    // empty vector without it.
    out.push_back(0);
    return out;
}

std::vector<std::uint8_t> API::StringToByteArray(std::string_view stBuffer) {
    std::string latin1 = proto::Utf8::ToLatin1(stBuffer);
    std::size_t from = 0;
    // Drops a leading UTF-8 byte order mark, which shows up after the Latin-1 conversion as these
    // three bytes.
    if (latin1.size() > 2 && latin1.compare(0, 3, "\xEF\xBB\xBF") == 0) from = 3;
    std::vector<std::uint8_t> out(latin1.begin() + static_cast<std::ptrdiff_t>(from), latin1.end());
    out.push_back(0);
    return out;
}

std::string API::ByteArrayToString(const std::vector<std::uint8_t>& abtBuffer) {
    // Reads up to the first zero byte, which undoes the one StringToByteArray appends. A buffer
    // without a zero is read to its end, and anything after a zero is lost.
    const auto end = std::find(abtBuffer.begin(), abtBuffer.end(), std::uint8_t{0});
    return proto::Utf8::FromLatin1(std::string(abtBuffer.begin(), end));
}

// Each byte is weighted by its position, so swapped bytes change the sum: 1, 2, 3 gives 1 + 4 + 9
// = 14, but 2, 1, 3 gives 13. A negative size or one beyond the buffer gives -1; size 0 gives 0.
std::int64_t API::CheckSum(const std::vector<std::uint8_t>& bytes, int itCalculateSize) {
    if (itCalculateSize < 0 || bytes.size() < static_cast<std::size_t>(itCalculateSize)) return -1;
    std::int64_t sum = 0;
    for (int i = 0; i < itCalculateSize; ++i) sum += static_cast<std::int64_t>(bytes[i]) * (i + 1);
    return sum;
}

std::string API::OrganizeStringbySpecifiedLength(std::string_view stOriginal, int itSpecifiedLength,
                                                 bool blCheckEastern, bool blAddEllipsis) {
    int width = 0;
    std::size_t pos = 0;
    while (pos < stOriginal.size()) {
        const std::size_t start = pos;
        width += CharWidth(proto::Utf8::Next(stOriginal, pos), blCheckEastern);
        // The character that crosses the limit is dropped whole, so the cut never splits it: three
        // double-width characters with a limit of 5 leave two, of width 4. The ellipsis comes on
        // top of the limit.
        if (width > itSpecifiedLength) {
            std::string cut(stOriginal.substr(0, start));
            return blAddEllipsis ? cut + "..." : cut;
        }
    }
    return std::string(stOriginal);
}

// Measures as OrganizeStringbySpecifiedLength does, so a text whose result here is within the
// limit comes back from there uncut.
int API::GetStringLength(std::string_view stOriginal, bool blCheckEastern) {
    int width = 0;
    std::size_t pos = 0;
    while (pos < stOriginal.size()) width += CharWidth(proto::Utf8::Next(stOriginal, pos), blCheckEastern);
    return width;
}

// Encodes UTF-8 input as EUC-KR bytes, character by character, and returns those bytes after a
// pass through Sanitize.
std::string API::EucKrToUTF8(std::string_view stBuffer) {
    iconv_t cd = iconv_open("EUC-KR", "UTF-8");
    // iconv_open reports failure as -1 cast to its handle type, not as null.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        Debug::LogWarning("[경고] EucKrToUTF8: no EUC-KR converter on this system; gave the text unchanged");
        return std::string(stBuffer);
    }
    std::string bytes;
    std::size_t pos = 0;
    while (pos < stBuffer.size()) {
        // One character at a time, so an unmappable one becomes "?" as the encoder's fallback.
        const std::size_t start = pos;
        (void)proto::Utf8::Next(stBuffer, pos);
        std::string one(stBuffer.substr(start, pos - start));
        char out[8];
        char* in = one.data();
        std::size_t inLeft = one.size();
        char* outPtr = out;
        std::size_t outLeft = sizeof(out);
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            bytes.push_back('?');
            // Calling iconv without buffers puts the converter back in its initial state, so a
            // failed character does not affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            bytes.append(out, outPtr);
        }
    }
    iconv_close(cd);
    return proto::Utf8::Sanitize(bytes);
}

std::string API::RemoveEmojiString(std::string_view stBuffer) {
    std::string out;
    out.reserve(stBuffer.size());
    std::size_t pos = 0;
    while (pos < stBuffer.size()) {
        const std::size_t start = pos;
        const char32_t cp = proto::Utf8::Next(stBuffer, pos);
        // Kept characters are copied as their original bytes, not encoded again.
        if (!IsEmojiCodePoint(cp)) out.append(stBuffer.substr(start, pos - start));
    }
    return out;
}

std::string API::GetURLFileName(std::string_view stURL) {
    // Cuts the query part only and keeps the path: "a/b.png?v=2" gives "a/b.png". Without a
    // question mark find returns npos and the whole text is kept.
    return std::string(stURL.substr(0, stURL.find('?')));
}

// --- text tables ---

std::unique_ptr<engine::XmlDocument> API::LoadXML(std::string_view stXmlName) {
    Debug::Log("[안내] XML 로딩 : " + std::string(stXmlName));
    // An absent table and one that fails to parse both give null, so a broken translation falls
    // back just like a missing one. For the name "Item" in "ENG" the path is "XML/Item_ENG".
    const auto tryLoad = [&](const std::string& language) -> std::unique_ptr<engine::XmlDocument> {
        const std::string path = "XML/" + std::string(stXmlName) + "_" + language;
        auto& resources = engine::Resources::Instance();
        if (!resources.Exists(engine::ResourceKind::Text, path)) return nullptr;
        auto document = std::make_unique<engine::XmlDocument>();
        if (!document->Parse(resources.LoadText(path), path)) return nullptr;
        return document;
    };
    const std::string language = Platform().PresentLanguageName();
    if (auto document = tryLoad(language)) return document;
    // English was the language just tried, so a second attempt would only repeat the failure.
    if (language == "ENG") return nullptr;
    return tryLoad("ENG");
}

// --- clocks ---

std::int64_t API::GetStaticTime() {
    return engine::Clock::Main().WallClockMs();
}

// Merely stored: GetStaticTime and the helpers built on it do not add the difference, so code that
// needs server time has to apply ServerTimeDiff itself.
void API::SetServerTimeDiff(std::int64_t lnTimeDiff) {
    State().serverTimeDiff = lnTimeDiff;
}

std::int64_t API::ServerTimeDiff() {
    return State().serverTimeDiff;
}

int API::GetStaticMinTime() {
    // Rounds to the nearest minute instead of cutting, so 90000 ms gives 2.
    return static_cast<int>(std::llround(static_cast<double>(GetStaticTime()) / 60000.0));
}

int API::GetDayCount() {
    const std::int64_t ms = GetStaticTime();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset in seconds east of UTC. Adding it makes the day change at local
    // midnight: at UTC+9 that is 15:00 UTC.
    const std::int64_t localMs = ms + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    const std::int64_t day = 86400000;
    // Rounds down for times before the epoch as well: -1 ms belongs to day -1, where plain
    // division would give 0.
    return static_cast<int>(localMs >= 0 ? localMs / day : (localMs - day + 1) / day);
}

std::int64_t API::GetUniqueIndex() {
    auto& state = State();
    ++state.uniqueOrder;
    // The last four decimal digits are the counter and the rest is the clock: counter 10001 at 5
    // ms gives 50001. Numbers stay distinct while no more than 10000 are drawn in one millisecond
    // and the clock does not step back.
    return state.uniqueOrder % 10000 + GetStaticTime() * 10000;
}

// --- threads ---

int API::GetThreadID() {
    return engine::CurrentThreadId();
}

bool API::IsMainThread() {
    // Compares with the thread that first touched the state. If this is the first such call, the
    // caller itself becomes the main thread.
    return GetThreadID() == State().threadId;
}

// --- scene lookup ---

engine::GameObject* API::GetFirstNamedObjectInScene(std::string_view stObjectName) {
    // Depth first, with a parent tested before its children and roots taken in order, so the first
    // match in that order wins when names repeat. The lambda receives itself as an argument
    // because it can't refer to its own name.
    const auto search = [&](auto&& self, engine::GameObject* object) -> engine::GameObject* {
        // A destroyed object is skipped together with everything below it.
        if (object == nullptr || object->IsDestroyed()) return nullptr;
        if (object->Name() == stObjectName) return object;
        for (int i = 0; i < object->ChildCount(); ++i)
            if (auto* found = self(self, object->Child(i))) return found;
        return nullptr;
    };
    auto& world = engine::World::Main();
    for (int i = 0; i < world.RootCount(); ++i)
        if (auto* found = search(search, world.Root(i))) return found;
    return nullptr;
}

// --- screen ---

float API::GetScreenResolutionRatio() {
    const int width = Platform().ScreenWidth(), height = Platform().ScreenHeight();
    if (width <= 0 || height <= 0) return 0;
    return static_cast<float>(width) / static_cast<float>(height);
}

int API::GetScreenResolutionHeight() {
    const int width = Platform().ScreenWidth(), height = Platform().ScreenHeight();
    if (width <= 0 || height <= 0) return 0;
    // Height of the screen when its width is scaled to 768: 1080 by 1920 gives 1365, the fraction
    // being cut. An unknown screen size gives 0 instead of dividing by zero.
    return static_cast<int>(static_cast<float>(height) / static_cast<float>(width) * 768.0f);
}

float API::GetSafeAreaY() {
    const auto height = static_cast<float>(Platform().ScreenHeight());
    if (height <= 0) return 0;
    const ApiPlatform::Rect safe = Platform().SafeArea();
    float edge;
    // A positive y is the inset itself; otherwise the inset is what the safe height lacks. On a
    // 2400 high screen, y = 100 and a safe height of 2300 with y = 0 both give an edge of 100.
    if (safe.y > 0) {
        edge = safe.y;
    } else if (safe.height == height) {
        return 0;
    } else {
        edge = height - safe.height;
    }
    // Scales the inset to a height of 2048: 100 of 2400 becomes about 85.3, and about 55.3 after
    // the 30 is taken off.
    const float scaled = edge / height * 2048.0f;
    return scaled == 0 ? 0 : scaled - 30.0f;
}

void API::SetScreenHeightOffset(float flOffset) {
    State().heightOffset = flOffset;
}

float API::GetScreenHeightOffset() {
    return State().heightOffset;
}

// --- files ---

void API::WriteLog(std::string_view stFileName, std::string_view stLog) {
    // The name must be a single path component, so the joined path stays within the data folder.
    // Two dots in a row are refused anywhere, even in "a..b".
    if (stFileName.empty() || stFileName.find_first_of("/\\") != std::string_view::npos ||
        stFileName.find("..") != std::string_view::npos || stFileName.find('\0') != std::string_view::npos) {
        Debug::LogWarning("[경고] WriteLog: file name '" + std::string(stFileName) +
                          "' is not a plain name; nothing written");
        return;
    }
    const auto folder = engine::DataFolder::Get();
    std::error_code error;
    // The error_code form does not throw. Its result is not read, as a folder that could not be
    // made shows up as a failed open below.
    std::filesystem::create_directories(folder, error);
    const auto file = folder / (std::string(stFileName) + ".txt");
    // Appends, creating the file if needed; binary mode keeps the line ends exactly as written.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        Debug::LogWarning("[경고] WriteLog: cannot open " + file.string() + "; nothing written");
        return;
    }
    out << stLog << '\n';
}

std::string API::GetIniValue(std::string_view stSection, std::string_view stKey,
                             std::string_view /*stPath*/) {
    Debug::LogWarning("[경고] GetIniValue: no ini profiles on this platform ([" + std::string(stSection) +
                      "] " + std::string(stKey) + "); gave an empty text");
    return {};
}

void API::SetIniValue(std::string_view stSection, std::string_view stKey, std::string_view /*stValue*/,
                      std::string_view /*stPath*/) {
    Debug::LogWarning("[경고] SetIniValue: no ini profiles on this platform ([" + std::string(stSection) +
                      "] " + std::string(stKey) + "); nothing written");
}

// --- encoding, random numbers, identity ---

std::uint32_t API::MWCRandom(int itKey, int itSeed, std::uint32_t uitMinimum, std::uint32_t uitMaximum) {
    return proto::MWCRandom::Next(itKey, itSeed, uitMinimum, uitMaximum);
}

int API::Random(int itMinimum, int itMaximum) {
    auto& state = State();
    // Added as unsigned so that passing the largest int wraps instead of overflowing.
    state.randomSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.randomSeed) + 1u);
    // Reversed bounds collapse to the minimum: Random(5, 3) gives 5.
    const int maximum = std::max(itMaximum, itMinimum);
    // The shared mapping, taken with signed bounds so that a negative minimum stays in range
    // (for minimums of 0 and above it gives exactly the shared rule's numbers).
    const std::uint32_t mixed = proto::MWCRandom::Mix(state.threadId, state.randomSeed);
    // Needs 64 bits, since the full int range spans 4294967296 values.
    const std::int64_t span = static_cast<std::int64_t>(maximum) - itMinimum + 1;
    // Both bounds can come up. For 1 to 6 the span is 6: a mixed value of 47 stays 47 modulo 60,
    // divides to 4 and gives 5.
    return static_cast<int>(itMinimum +
                            static_cast<std::int64_t>(mixed % (10 * static_cast<std::uint64_t>(span))) / 10);
}

std::int64_t API::RandomInt64() {
    std::uniform_int_distribution<std::int32_t> draw(0, 2147483646);
    // Both draws are widened to 64 bits before the multiplication. Their largest product, a little
    // under 2^62, fits, so the result is never negative.
    const std::int64_t a = draw(EngineRandom());
    const std::int64_t b = draw(EngineRandom());
    return a * b;
}

std::string API::EncodeBase64(std::string_view stBuffer, bool blTwist) {
    return proto::TwistBase64::Encode(stBuffer, blTwist);
}

std::string API::DecodeBase64(std::string_view stBuffer, bool blTwist) {
    return proto::TwistBase64::Decode(stBuffer, blTwist);
}

std::string API::GetUniqueIdentifier() {
    auto& prefs = engine::PreferenceStore::Main();
    std::string stored = prefs.GetString("UniqueIdentifier");
    // Once stored, the identifier stays as it is even if the device later reports another one.
    if (!stored.empty()) return stored;
    std::string id;
    for (const char c : Platform().DeviceUniqueIdentifier()) {
        if (c == '-') continue;
        // Dashes are dropped and ASCII letters raised, so "ab-1c" becomes "AB1C". If the device
        // gives nothing, the stored text is empty and the next call asks again.
        id.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    prefs.SetString("UniqueIdentifier", id);
    return id;
}

std::string API::GetIDAuthCode(std::string_view stID) {
    return proto::IDAuthCode::Of(stID);
}

// --- seams ---

void API::SetPlatform(const ApiPlatform* platform) {
    // Keeps the pointer, not a copy, so the platform must live until it is replaced. Null goes
    // back to the defaults.
    InstalledPlatform() = platform;
}

const ApiPlatform& API::Platform() {
    static const ApiPlatform defaults;
    const ApiPlatform* installed = InstalledPlatform();
    return installed != nullptr ? *installed : defaults;
}

void API::ResetForTests() {
    // The second State call refills it at once, making the current thread the main one. The
    // installed platform is left as it is.
    State() = ApiState{};
    (void)State();
}

// Random adds one before mixing, so its first draw after this uses seed + 1. The thread id is
// mixed in too, so a sequence repeats only when both are equal.
void API::SeedRandom(std::uint32_t seed) {
    // Only the game's draws: the 64-bit numbers stay unseeded, as each command's Hash is one and
    // a Hash repeated by a later run on the same data would be answered as a re-send.
    State().randomSeed = static_cast<std::int32_t>(seed);
}

int API::DefaultRandomSeed() {
    // The running value, not the one originally set: each Random call moves it on by one.
    return State().randomSeed;
}

}  // namespace game
