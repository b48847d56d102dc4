#pragma once
// DEFINE_COMM holds the transport's limits: time-out, requests in flight, the name of the
// random request field and the length kept of a reply log under short logging.
// Use: DEFINE_COMM::CONNECT_TIMEOUT

#include <string_view>

namespace game {

class DEFINE_COMM {
  public:
    static constexpr float CONNECT_TIMEOUT = 30.0f;  // seconds
    static constexpr int MAX_WEB_CONNECTION = 50;
    static constexpr std::string_view SESSION_HASH_KEY = "Hash";
    static constexpr int SHORT_LOG_LENGTH = 1000;
};

}  // namespace game
