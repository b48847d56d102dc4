#pragma once
// Logger is the server's log: one line per command and one per fault, each with its request id,
// handed to a sink (standard error by default). Each LocalServer has its own, so servers running
// side by side in tests never mix their lines. Secrets never reach it: callers pass field values
// through MaskField first.
// Use: logger.Info("r12 ROOM_REQUEST P3X9... ok 2 ms"); logger.SetSink(...);

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

enum class LogLevel { Info, Warning, Error };

class Logger {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Logger();
    void SetSink(Sink sink);
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, std::string_view line);

    // The value as a log may show it: the credentials and the coupon code become "***".
    [[nodiscard]] static std::string MaskField(std::string_view name, std::string_view value);

  private:
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace server
