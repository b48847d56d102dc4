#pragma once
// Log is the engine's console: every line the program prints goes through it, so tests can
// capture what was logged and assert on it. Lines go to stderr unless a sink is installed.
// Use: engine::Log::Warning("missing sound Sound/Effect/Click");

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped before reaching the sink.
    static void SetMinimumLevel(LogLevel level);
};

// Records every line logged while it lives (and still forwards them when echo is on).
// Use in tests: engine::LogCapture log; ...; EXPECT_TRUE(log.Contains("bad template"));
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogRecord>& Records() const { return records_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { records_.clear(); }

  private:
    std::vector<LogRecord> records_;
    Log::Sink previous_;
};

}  // namespace engine
