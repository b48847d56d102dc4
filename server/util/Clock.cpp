/*
 * Reads the system's wall clock in whole milliseconds and shares one instance, built on first use.
 */
#include "server/util/Clock.h"

#include <chrono>

namespace server {

std::int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}

}  // namespace server
