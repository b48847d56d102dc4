/*
 * Cleans each line, then hands it to a sink that can be swapped while other threads log.
 */
#include "server/util/Logger.h"

#include <cstdio>

namespace server {

Logger::Logger()
    : sink_([](LogLevel level, std::string_view line) {
          const char* tag = level == LogLevel::Error     ? "error"
                            : level == LogLevel::Warning ? "warning"
                                                         : "info";
          // The precision bounds the print, as a string_view need not end in a zero byte.
          std::fprintf(stderr, "[server %s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
      }) {}

void Logger::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void Logger::Write(LogLevel level, std::string_view line) {
    // A line feed from a client's text must not start a forged line.
    std::string clean(line);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = '?';
    // Held while the sink runs, so lines go out one by one; a sink must not call back into this
    // logger, as the mutex is not recursive.
    std::lock_guard lock(mutex_);
    if (sink_) sink_(level, clean);
}

}  // namespace server
