#pragma once
// DEFINE_GAME holds the game rules, limits and prices, the world grade images and the
// magic-ball table. A constant class: nothing is instantiated.
// Use: DEFINE_GAME::MAX_STAR_GAUGE_COUNT; DEFINE_GAME::MAGIC_BALL_INFO[ballIndex].Ability

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/values/EnumMembers.h"

namespace game {

enum class endPlayerBallType : std::int32_t {
    PLAYER_BALL_TYPE_NONE = -1,
    PLAYER_BALL_TYPE_RED = 0,
    PLAYER_BALL_TYPE_ORANGE = 1,
    PLAYER_BALL_TYPE_YELLOW = 2,
    PLAYER_BALL_TYPE_GREEN = 3,
    PLAYER_BALL_TYPE_BLUE = 4,
    PLAYER_BALL_TYPE_INDIGO = 5,
    PLAYER_BALL_TYPE_VIOLET = 6,
    MAX_PLAYER_BALL_TYPE = 7,
};

// Tables and replies name a ball colour by its member name ("PLAYER_BALL_TYPE_RED").
template <>
struct EnumMembers<endPlayerBallType> {
    static constexpr std::pair<endPlayerBallType, std::string_view> kList[] = {
        {endPlayerBallType::PLAYER_BALL_TYPE_NONE, "PLAYER_BALL_TYPE_NONE"},
        {endPlayerBallType::PLAYER_BALL_TYPE_RED, "PLAYER_BALL_TYPE_RED"},
        {endPlayerBallType::PLAYER_BALL_TYPE_ORANGE, "PLAYER_BALL_TYPE_ORANGE"},
        {endPlayerBallType::PLAYER_BALL_TYPE_YELLOW, "PLAYER_BALL_TYPE_YELLOW"},
        {endPlayerBallType::PLAYER_BALL_TYPE_GREEN, "PLAYER_BALL_TYPE_GREEN"},
        {endPlayerBallType::PLAYER_BALL_TYPE_BLUE, "PLAYER_BALL_TYPE_BLUE"},
        {endPlayerBallType::PLAYER_BALL_TYPE_INDIGO, "PLAYER_BALL_TYPE_INDIGO"},
        {endPlayerBallType::PLAYER_BALL_TYPE_VIOLET, "PLAYER_BALL_TYPE_VIOLET"},
        {endPlayerBallType::MAX_PLAYER_BALL_TYPE, "MAX_PLAYER_BALL_TYPE"},
    };
};

class DEFINE_GAME {
  public:
    struct Color32 {
        std::uint8_t r, g, b, a;
    };

    struct srdMagicBallDefinition {
        std::string_view Name;        // text key of the ball's name
        std::string_view PickDesc;    // text key of its draw description
        std::string_view DetailDesc;  // text key of its detail description (value, unit)
        float Ability;                // effect per level
        std::string_view AbilityMark;
        std::string_view AbilityUnit;  // text key of the unit
        Color32 BarColor;
    };

    static constexpr int SCENARIO_STAGE = 0;
    static constexpr int MAX_STAR_GAUGE_COUNT = 3;
    // The unit code of BOARD_UNIT_TYPE_STAR_2 (the board's unit enumeration).
    static constexpr std::int32_t MAX_COMBO_REWARD_STAR_UNIT = 201;
    static constexpr int CLOUD_GIFT_LIMIT_TIME = 240;
    static constexpr int CLOUD_GIFT_GAME_FRIEND_LIMIT_TIME = 1440;         // minutes since the last gift
    static constexpr int INVITE_LIMIT_TIME = 44640;                        // minutes, 31 days
    static constexpr std::int64_t WORLD_OPEN_COOPERATION_TIME = 86400000;  // milliseconds, one day
    static constexpr int WORLD_OPEN_COOPERATION_COUNT = 3;
    static constexpr std::string_view WORLD_OPEN_COOPERATION_SYSTEM_ID = "-1";
    static constexpr int MAX_PLAYER_BALL_LEVEL = 10;
    static constexpr int MAX_PLAYER_ACHIEVEMENT_LEVEL = 10;
    static constexpr int MAX_PLAYER_CARD_EQUIP_COUNT = 3;
    static constexpr int MAX_PLAYER_CARD_LEVEL = 5;
    static constexpr int MAX_PLAYER_CARD_GRADE = 6;
    static constexpr float MAX_PLAYER_CARD_AVERAGE_TURN_OF_STAGE = 70.0f;
    static constexpr int PLAYER_BALL_USABLE_STAGE = 15;
    static constexpr int PLAYER_RED_STAR_BOX_BONUS = 5;
    static constexpr int BOAST_PRICE_COIN_00 = 100;
    static constexpr int BOAST_PRICE_COIN_01 = 10;
    static constexpr int POST_PRICE_COIN_00 = 100;
    static constexpr bool FORCED_DISPLAY_TURN_GUIDE_MESSAGE = true;

    // Indexed by a world's clear grade 0 to 2.
    static constexpr std::array<std::string_view, 3> WORLD_RANK_GRADE_IMAGE_NAME = {
        "Image_Grade_13", "Image_Grade_14", "Image_Grade_15"};

    // Indexed by endPlayerBallType. The shown ability reads "{mark}{value} {unit text}".
    static constexpr std::array<srdMagicBallDefinition, 7> MAGIC_BALL_INFO = {{
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_RED",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_RED",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_RED",
         1,
         "+",
         "Text_Turn",
         {216, 35, 35, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_ORANGE",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_ORANGE",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_ORANGE",
         1,
         "+",
         "Text_Second",
         {204, 97, 15, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_YELLOW",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_YELLOW",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_YELLOW",
         10,
         "",
         "Text_Percent",
         {249, 222, 0, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_GREEN",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_GREEN",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_GREEN",
         10,
         "",
         "Text_Percent",
         {50, 152, 31, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_BLUE",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_BLUE",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_BLUE",
         1,
         "-",
         "Text_Min",
         {0, 101, 219, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_INDIGO",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_INDIGO",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_INDIGO",
         1,
         "+",
         "Text_Count_02",
         {6, 47, 126, 255}},
        {"Text_Gem_Name_01_PLAYER_BALL_TYPE_VIOLET",
         "Text_Gem_Pick_Desc_PLAYER_BALL_TYPE_VIOLET",
         "Text_Gem_Detail_Desc_PLAYER_BALL_TYPE_VIOLET",
         5,
         "-",
         "Text_Percent",
         {142, 11, 163, 255}},
    }};
};

}  // namespace game
