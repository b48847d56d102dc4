/*
 * Supplies named values for other code to read; nothing here runs. The constexpr members are fixed
 * at compile time, so a change reaches only code that is rebuilt. The three inline switches at the
 * end are single program-wide variables that can be changed at run time and carry no lock.
 */
#pragma once
// DEFINE_SYSTEM holds the system limits, render layers, chat refresh times, notification quiet
// hours, music files and volumes and the cache file names. A constant class.
// Use: DEFINE_SYSTEM::LOADING_LAYER

#include <string_view>

namespace game {

class DEFINE_SYSTEM {
  public:
    static constexpr int PLAYER_CLOUD_MAX_COUNT = 5;
    static constexpr int PLAYER_CLOUD_MAX_UPGRADE = 5;
    static constexpr int PLAYER_TURN_MAX_UPGRADE = 50;
    static constexpr int MAX_LEAGUE_GRADE_COUNT = 24;
    static constexpr int MAX_TROPHY_COUNT = 3;
    static constexpr int MAX_EQUIP_MATE_COUNT = 3;
    static constexpr int MAX_CROWN_COUNT = 5;
    static constexpr int MAX_INVITE_COUNT = 40;
    static constexpr int MAX_REBATE_COUNT = 40;

    // The layer numbers below rise from 9 to 19 in list order; -1 lies outside them, so it can't
    // be mistaken for one.
    static constexpr int NONE_CHANGE_LAYER = -1;  // leave the layer unchanged
    static constexpr int PRE_RENDER_LAYER = 9;
    static constexpr int PRE_UNIT_RENDER_LAYER = 10;
    static constexpr int UNIT_RENDER_LAYER = 11;
    static constexpr int EFFECT_RENDER_LAYER = 12;
    static constexpr int POST_RENDER_LAYER = 15;
    static constexpr int POST_UNIT_RENDER_LAYER = 16;
    static constexpr int POST_RENDER_LAYER_2 = 17;
    static constexpr int LOADING_LAYER = 19;

    static constexpr std::string_view DEFAULT_NICK = "Friend";
    static constexpr int MAX_NICK_LENGTH = 14;
    static constexpr int BACKGROUND_IMAGES_PER_ATLAS = 3;

    static constexpr float CHAT_REFRESH_INTERVAL = 60.0f;
    static constexpr float CHAT_REFRESH_FAST_INTERVAL = 10.0f;
    // The fast period spans six fast intervals (60 / 10) but only one normal interval.
    static constexpr float CHAT_FAST_REFRESH_DURATION = 60.0f;

    static constexpr int RENDER_QUEUE_EFFECT = 4000;
    // The start is below the end, so one plain range covers the quiet hours; a start such as 22
    // would wrap past midnight and need a different test.
    static constexpr int PUSH_IGNORE_START_HOUR = 0;
    static constexpr int PUSH_IGNORE_END_HOUR = 7;

    static constexpr std::string_view SOUND_BGM_FOLDER = "BGM/";
    // The file names already contain the folder; joining SOUND_BGM_FOLDER to this one would give
    // "BGM/BGM/BGM_Lobby".
    static constexpr std::string_view SOUND_BGM_FILENAME_LOBBY = "BGM/BGM_Lobby";
    static constexpr std::string_view SOUND_BGM_FILENAME_GAME = "BGM/BGM_Game";
    static constexpr float SOUND_BGM_VOLUME_LOBBY = 0.1f;
    static constexpr float SOUND_BGM_VOLUME_GAME = 0.15f;
    static constexpr float SOUND_BGM_VOLUME_EVENT = 0.1f;

    // These names must stay distinct, or two lists would share one cache name.
    static constexpr std::string_view DATABASE_CACHE_FILE_ITEM_PRODUCT_LIST = "item_product_list";
    static constexpr std::string_view DATABASE_CACHE_FILE_ITEM_PROPERTY_LIST = "item_property_list";
    static constexpr std::string_view DATABASE_CACHE_FILE_ACHIEVEMENT_LIST = "achievement_list";
    static constexpr std::string_view DATABASE_CACHE_FILE_ROOM_WORLD_LIST = "room_world_list";
    static constexpr std::string_view DATABASE_CACHE_FILE_ROOM_STAGE_LIST = "room_stage_list";

    static inline bool USE_FONT_RELOAD = true;
    static inline bool USE_TUTORIAL_ON_EDITOR_MODE = true;
    static inline bool USE_QUEST_INFO_ON_EDITOR_GAMEROOM_MODE = true;
};

}  // namespace game
