#pragma once
// DEFINE holds the app-wide switches: login system and group, server version, command path,
// web addresses, encodings by name, swipe and screen constants, sound channels and the
// resource caching switches. A constant class: nothing is instantiated. LOGIN_GROUP and
// SERVER_VERSION switch to their developer values at start-up on editor and developer
// installs; COMMAND_ADDRESS is filled from the settings then (the host is never built in).
// Use: DEFINE::LOGIN_GROUP; DEFINE::SCREEN_SIZE_WIDTH

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class DEFINE {
  public:
    enum class endLoginSystem : std::int32_t {
        KAKAO_ONLY = 0,
        GUEST_ONLY = 1,
        FACEBOOK_ONLY = 2,
        MAX_COUNT = 3
    };

    static inline endLoginSystem LOGIN_SYSTEM = endLoginSystem::GUEST_ONLY;
    static inline std::string LOGIN_GROUP = "LIVE";
    static inline std::string SERVER_VERSION = "live_1004";
    static constexpr std::string_view LOGIN_GROUP_LIVE = "LIVE";
    static constexpr std::string_view LOGIN_GROUP_DEV = "DEV";
    static constexpr std::string_view SERVER_VERSION_LIVE = "live_1004";
    static constexpr std::string_view SERVER_VERSION_DEV = "dev";

    // Path of every command under the server's base address; {0} is SERVER_VERSION.
    static constexpr std::string_view COMMAND_PATH = "cmd_{0}/ctos/";
    // The secure base address with COMMAND_PATH appended, set from the settings at start-up.
    static inline std::string COMMAND_ADDRESS;
    static constexpr std::string_view COMMAND_EXT = ".kxd";

    static constexpr std::string_view MARKET_ADDRESS_ANDROID = "market://details?id=game.puzzle.board";
    static constexpr std::string_view MARKET_ADDRESS_IOS = "";
    // {0} the user id, {1} the app version.
    static constexpr std::string_view SUPPORT_ADDRESS =
        "https://support.example.com/puzzle?user={0}&version={1}";
    static constexpr std::string_view CAFE_ADDRESS = "https://forum.example.com/puzzle";
    static constexpr std::string_view FACE_BOOK_ADDRESS = "https://social.example.com/puzzle";
    static constexpr std::string_view FACE_BOOK_POSTS_ADDRESS = "https://social.example.com/puzzle/posts/{0}";
    static constexpr std::string_view EVENT_ALL_ADDRESS = "https://events.example.com/puzzle";
    static constexpr std::string_view EVENT_COFFEE_ADDRESS = "https://events.example.com/puzzle/coffee";

    static constexpr std::string_view UNICODE_CHAR_SET = "utf-8";
    static constexpr std::string_view ASCII_CHAR_SET = "iso-8859-1";

    static constexpr float TURN_DECIDE_LENGTH = 50.0f;
    static constexpr float TURN_DECIDE_TIME = 0.0f;
    static constexpr float SCREEN_SIZE_WIDTH = 768.0f;
    static constexpr float SCREEN_SIZE_HEIGHT = 1366.0f;
    static constexpr float FADE_START_ALPHA = 0.5f;
    static constexpr int MAX_SOUND_CHANNEL = 10;
    static inline std::array<std::uint32_t, 11> SIMULTANEITY_SOUND_VARIOUS = {0, 0, 4, 2, 1, 1,
                                                                              1, 1, 1, 1, 1};

    static inline bool USE_PREFAB_CACHE = true;
    static inline bool USE_IMAGE_CACHE = true;
    static inline bool USE_OBJECT_CACHE = true;
};

}  // namespace game
