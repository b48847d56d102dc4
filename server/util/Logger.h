#pragma once
// Logger is the server's log: one line per command and one per fault, each with its request id,
// handed to a sink (standard error by default). Each LocalServer has its own, so servers running
// side by side in tests never mix their lines. Callers never log a credential (login id, login
// key, auth code) or a coupon; control characters are replaced, so a client's text cannot forge
// a line.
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

  private:
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace server
