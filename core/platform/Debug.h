#pragma once
// Debug is the game's log facade over engine::Log. It prints only in development builds or
// when the server has switched remote logging on; in remote mode each text message also goes,
// with its local time, thread and calling code, into a buffer that is uploaded through the
// server log command once it passes 4096 text units (and when the app pauses or quits).
// Messages are Korean texts with a tag ("[안내]", "[경고]", "[에러]"/"[오류]"). Values of the
// fields "LoginKey", "ReqKey" and "RequestKey" are masked in everything the facade prints or
// buffers, and MaskSecrets is the same masking for the transport's own log lines.
// Use: Debug::Log("[안내] 아이템 사용 송신 (Index : 300)");

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/util/SourceLocation.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
}

namespace game {

class Debug {
  public:
    static constexpr int MaxBufferSize = 4096;

    // Takes the buffered text to the server log command; false when no transport took it.
    using Uploader = std::function<bool(const std::string& logs)>;
    // Starts a one-step routine on the player-state manager's object; false when that object
    // is gone (at shutdown), in which case the facade runs the step itself.
    using FlushHost = std::function<bool(std::function<void()> step)>;
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    };
    using LineDrawer = std::function<void(engine::Vec3 start, engine::Vec3 end, Color color, float duration,
                                          bool depthTest)>;

    static void Log(std::string_view message,
                    engine::SourceLocation where = engine::SourceLocation::Current()) {
        Write(Level::Info, message, where);
    }
    static void LogWarning(std::string_view message,
                           engine::SourceLocation where = engine::SourceLocation::Current()) {
        Write(Level::Warning, message, where);
    }
    static void LogError(std::string_view message,
                         engine::SourceLocation where = engine::SourceLocation::Current()) {
        Write(Level::Error, message, where);
    }
    // A number or any other object: printed, never buffered.
    template <typename T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& value) {
        PrintOnly(Level::Info, ToText(value), nullptr);
    }
    template <typename T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogWarning(const T& value) {
        PrintOnly(Level::Warning, ToText(value), nullptr);
    }
    template <typename T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogError(const T& value) {
        PrintOnly(Level::Error, ToText(value), nullptr);
    }
    // With a context object: printed with the object's path, never buffered.
    static void Log(std::string_view message, const engine::GameObject* context) {
        PrintOnly(Level::Info, message, context);
    }
    static void LogWarning(std::string_view message, const engine::GameObject* context) {
        PrintOnly(Level::Warning, message, context);
    }
    static void LogError(std::string_view message, const engine::GameObject* context) {
        PrintOnly(Level::Error, message, context);
    }
    static void LogException(const std::exception& exception, const engine::GameObject* context = nullptr);

    // Development builds only: asks the installed break handler to pause the player.
    static void Break();
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, Color color, float duration = 0,
                         bool depthTest = true);
    static void WriteLine(std::string_view /*message*/) {}
    template <typename... Args>
    static void WriteLine(std::string_view /*format*/, const Args&... /*args*/) {}

    // The development-build switch (set by the app root from the install mode).
    [[nodiscard]] static bool IsEnable();
    static void SetDevelopmentBuild(bool enabled);

    [[nodiscard]] static bool GetServerDebugLogMode();
    static void SetServerDebugLogMode(bool blEnable);

    static void AttachServerLog(std::string_view message,
                                engine::SourceLocation where = engine::SourceLocation::Current());
    static void FlushServerLog();
    // The step-routine form, started on the flush host when the buffer overflows.
    static void FlushServerLogAsync();

    [[nodiscard]] static const std::string& ServerLogBuffer();
    // Length of the buffer in 16-bit text units.
    [[nodiscard]] static int ServerLogBufferUnits();

    // Every value of "LoginKey", "ReqKey" and "RequestKey" in a text, in key=value, key:value
    // or JSON form, replaced by "****".
    [[nodiscard]] static std::string MaskSecrets(std::string_view text);
    [[nodiscard]] static bool IsSecretField(std::string_view name);

    static void SetUploader(Uploader uploader);
    static void SetFlushHost(FlushHost host);
    static void SetBreakHandler(std::function<void()> handler);
    static void SetLineDrawer(LineDrawer drawer);
    // Back to the start of a run: remote mode off, the initial buffer, no seams, development on.
    static void ResetForTests();

  private:
    enum class Level { Info, Warning, Error };

    static void Write(Level level, std::string_view message, engine::SourceLocation where);
    static void PrintOnly(Level level, std::string_view message, const engine::GameObject* context);
    [[nodiscard]] static bool Prints();
    static void Print(Level level, std::string_view message);
    // Empties the buffer; hands it over first in remote mode.
    static void Flush(bool emptyAfterUpload);

    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (requires(std::ostream & out) { out << value; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            return "(object)";
        }
    }
};

}  // namespace game
