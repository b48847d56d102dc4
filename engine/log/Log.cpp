/*
 * Filters each line by level and hands it to the installed sink, or to stderr when there is none.
 * LogCapture installs itself as that sink and puts the previous one back when it is destroyed, so
 * nested captures must end in reverse order.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging works even from another file's static
// initializers.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (level < MinimumLevel()) return;
    Sink sink;
    {
        // The sink is copied under the lock but called outside it, since a sink that calls Write
        // or SetSink would otherwise lock this non-recursive mutex twice.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

// The sink holds this pointer, so the capture must stay at one address. Lines below the minimum
// level are dropped by Write and are not recorded.
LogCapture::LogCapture(bool echo) {
    previous_ = Log::SetSink([this, echo](LogLevel level, std::string_view text) {
        records_.push_back({level, std::string(text)});
        if (echo)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& r : records_)
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& r : records_)
        if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& r : records_) n += r.level == level;
    return n;
}

}  // namespace engine
