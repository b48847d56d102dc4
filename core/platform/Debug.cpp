/*
 * Masks, prints and buffers the game's log messages. A text message goes through Write, which
 * masks it, prints it and, in remote mode, attaches it to a buffer; once that passes MaxBufferSize
 * units it is flushed to the installed uploader. Messages that take PrintOnly stop at the engine
 * log. The switches, the hooks and the buffer share one DebugState, where two flags keep a message
 * logged during an attach or a flush out of the buffer.
 */
#include "core/platform/Debug.h"

#include <array>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Threading.h"

namespace game {
namespace {

// Two line breaks, 146 stars and one more break: 149 characters, all ASCII, so the byte size also
// serves as the unit count in DebugState.
std::string InitialBuffer() {
    return "\n\n" + std::string(146, '*') + "\n";
}

struct DebugState {
    bool developmentBuild = true;
    bool serverDebugLogMode = false;
    std::string buffer = InitialBuffer();
    int bufferUnits = static_cast<int>(InitialBuffer().size());
    bool isFlushing = false;
    bool isAttaching = false;
    Debug::Uploader uploader;
    Debug::FlushHost flushHost;
    std::function<void()> breakHandler;
    Debug::LineDrawer lineDrawer;
};

// Built on first use, so logging already works while other static objects are being constructed.
DebugState& State() {
    static DebugState state;
    return state;
}

// 16-bit text units of a UTF-8 text: one per character, two for those beyond U+FFFF.
int Utf16Units(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so a three-byte Korean syllable counts 1. A
        // lead byte of 0xF0 or more adds a second unit, so a four-byte emoji counts 2.
        if ((b & 0xC0) != 0x80) ++units;
        if (b >= 0xF0) ++units;
    }
    return units;
}

std::string LocalTimeText() {
    const std::int64_t ms = engine::Clock::Main().WallClockMs();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A coupon code is as good as the goods it redeems, so it is masked like the keys.
constexpr std::array<std::string_view, 4> kSecretFields = {"LoginKey", "ReqKey", "RequestKey", "Coupon"};

// ASCII only: bytes of Korean text are no word characters, so a field name written directly after
// Korean text is still recognised.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void Debug::Write(Level level, std::string_view message, engine::SourceLocation where) {
    if (!Prints()) return;
    // Masked once before both uses, so neither the log line nor the buffer gets the raw text.
    const std::string masked = MaskSecrets(message);
    Print(level, masked);
    if (State().serverDebugLogMode) AttachServerLog(masked, where);
}

void Debug::PrintOnly(Level level, std::string_view message, const engine::GameObject* context) {
    if (!Prints()) return;
    std::string text = MaskSecrets(message);
    // The path is added after masking, so it is printed as it stands.
    if (context != nullptr) text += " (" + context->Path() + ")";
    Print(level, text);
}

void Debug::LogException(const std::exception& exception, const engine::GameObject* context) {
    PrintOnly(Level::Error, std::string("[에러] exception: ") + exception.what(), context);
}

bool Debug::Prints() {
    return State().developmentBuild || State().serverDebugLogMode;
}

void Debug::Print(Level level, std::string_view message) {
    switch (level) {
        case Level::Info:
            engine::Log::Info(message);
            break;
        case Level::Warning:
            engine::Log::Warning(message);
            break;
        case Level::Error:
            engine::Log::Error(message);
            break;
    }
}

void Debug::Break() {
    if (State().developmentBuild && State().breakHandler) State().breakHandler();
}

void Debug::DrawLine(engine::Vec3 start, engine::Vec3 end, Color color, float duration, bool depthTest) {
    if (State().lineDrawer) State().lineDrawer(start, end, color, duration, depthTest);
}

bool Debug::IsEnable() {
    return State().developmentBuild;
}
void Debug::SetDevelopmentBuild(bool enabled) {
    State().developmentBuild = enabled;
}
bool Debug::GetServerDebugLogMode() {
    return State().serverDebugLogMode;
}
void Debug::SetServerDebugLogMode(bool blEnable) {
    State().serverDebugLogMode = blEnable;
}

void Debug::AttachServerLog(std::string_view message, engine::SourceLocation where) {
    auto& state = State();
    // A line logged while an entry is attached or the buffer handed over (by the flush host,
    // the transport, a manager refusing to be created at shutdown) is printed but stays out
    // of the buffer: attaching it could start another flush from inside this one.
    if (state.isAttaching || state.isFlushing) return;
    state.isAttaching = true;
    // AttachServerLog can also be called directly, so it masks for itself. For text that comes
    // from Write this second pass changes nothing, since "LoginKey=****" masks to itself.
    std::string entry = "\n[" + LocalTimeText() + " " + std::to_string(engine::CurrentThreadId()) + "] " +
                        MaskSecrets(message);
    entry += " ::: " + std::string(where.FunctionName()) + " at (" + std::string(BaseName(where.FileName())) +
             ":" + std::to_string(where.Line()) + ")";
    state.buffer += entry;
    state.bufferUnits += Utf16Units(entry);
    // Exactly 4096 units do not flush yet; the entry that goes beyond does, and it is part of what
    // is uploaded.
    if (state.bufferUnits > MaxBufferSize) {
        // The flush has one step; when its host is gone (shutdown) it runs here, so the buffer
        // never grows past one entry over the limit.
        const bool started = state.flushHost && state.flushHost([] { FlushServerLogAsync(); });
        if (!started) FlushServerLogAsync();
    }
    state.isAttaching = false;
}

void Debug::Flush(bool emptyAfterUpload) {
    auto& state = State();
    // An empty buffer ends here, so a flush step that runs after another one has already emptied
    // the buffer uploads nothing.
    if (state.isFlushing || state.buffer.empty()) return;
    if (state.serverDebugLogMode) {
        // Set around the uploader call because the uploader may log: AttachServerLog then leaves
        // the buffer alone while the uploader still reads it.
        state.isFlushing = true;
        if (emptyAfterUpload) {
            if (state.uploader) (void)state.uploader(state.buffer);
        } else {
            // Here the text is moved out first, so the buffer is already empty while the uploader
            // runs. The clear is needed because a moved-from string has unspecified contents.
            std::string text = std::move(state.buffer);
            state.buffer.clear();
            state.bufferUnits = 0;
            if (state.uploader) (void)state.uploader(text);
        }
        state.isFlushing = false;
    }
    // Outside remote mode this is the only step: the text is dropped without an upload. The
    // uploader's result is ignored, so text it declines is dropped too.
    state.buffer.clear();
    state.bufferUnits = 0;
}

void Debug::FlushServerLog() {
    Flush(true);
}
void Debug::FlushServerLogAsync() {
    Flush(false);
}

const std::string& Debug::ServerLogBuffer() {
    return State().buffer;
}
int Debug::ServerLogBufferUnits() {
    return State().bufferUnits;
}

bool Debug::IsSecretField(std::string_view name) {
    for (const auto field : kSecretFields)
        if (name == field) return true;
    return false;
}

std::string Debug::MaskSecrets(std::string_view text) {
    // Quick way out for ordinary lines. It relies on each name in kSecretFields containing "Key"
    // or "Coupon"; a new field without either needs its own test here.
    if (text.find("Key") == std::string_view::npos && text.find("Coupon") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        bool masked = false;
        // A name counts only as a whole word: "MyLoginKey=1" and "LoginKeyId=1" stay as they are.
        if (i == 0 || !IsWordChar(text[i - 1])) {
            for (const auto field : kSecretFields) {
                if (text.compare(i, field.size(), field) != 0) continue;
                std::size_t q = i + field.size();
                if (q < n && IsWordChar(text[q])) continue;
                if (q < n && (text[q] == '"' || text[q] == '\'')) ++q;
                while (q < n && text[q] == ' ') ++q;
                // Without a separator after the name it is plain prose, so nothing is masked.
                if (q >= n || (text[q] != '=' && text[q] != ':' && text[q] != ',')) continue;
                ++q;
                while (q < n && text[q] == ' ') ++q;
                const char quote = q < n && (text[q] == '"' || text[q] == '\'') ? text[q] : 0;
                if (quote != 0) ++q;
                std::size_t end = q;
                // A quoted value runs to the matching quote. A backslash skips the character after
                // it, so an escaped quote does not end the value early; that step can pass the end
                // of the text, hence the clamp below.
                if (quote != 0) {
                    while (end < n && text[end] != quote) end += text[end] == '\\' ? 2 : 1;
                    end = std::min(end, n);
                } else {
                    while (end < n &&
                           std::string_view("&,;}] \t\r\n\"'").find(text[end]) == std::string_view::npos)
                        ++end;
                }
                // Name, separator and opening quote are kept, and copying resumes at the closing
                // quote or delimiter. So "LoginKey=abc&x=1" becomes "LoginKey=****&x=1".
                out.append(text.substr(i, q - i));
                out += "****";
                i = end;
                masked = true;
                break;
            }
        }
        if (!masked) out.push_back(text[i++]);
    }
    return out;
}

void Debug::SetUploader(Uploader uploader) {
    State().uploader = std::move(uploader);
}
void Debug::SetFlushHost(FlushHost host) {
    State().flushHost = std::move(host);
}
void Debug::SetBreakHandler(std::function<void()> handler) {
    State().breakHandler = std::move(handler);
}
void Debug::SetLineDrawer(LineDrawer drawer) {
    State().lineDrawer = std::move(drawer);
}

void Debug::ResetForTests() {
    State() = DebugState{};
}

}  // namespace game
