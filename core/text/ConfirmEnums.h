#pragma once
// The enumerations of the dialog layouts: the dialog types, the character image, the text
// alignment, the icon kinds and the button sets, with the member-name tables that the
// "XML_Confirm" text tables and the server's message command name them by. A type is known by
// name and number alike, so both are fixed.
// Use: EnumText::Parse<endConfirmType>("DIALOG_GENERAL_QUIT");

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/values/EnumText.h"
#include "proto/ConfirmTypes.h"

namespace game {

// The members come from the list the server shares (proto/ConfirmTypes.h); NONE and
// MAX_COUNT bound it on the client's side only.
#define GAME_CONFIRM_TYPE_ENUMERATOR(name, value) name = value,
enum class endConfirmType : std::int32_t {
    NONE = -1,
    PROTO_CONFIRM_TYPE_LIST(GAME_CONFIRM_TYPE_ENUMERATOR) MAX_COUNT = 10003,
};
#undef GAME_CONFIRM_TYPE_ENUMERATOR

enum class endConfirmImageType : std::int32_t { POINT = 0, SHOUT = 1, EXCITE = 2, CRY = 3, MAX_COUNT = 4 };

enum class endAlignmentType : std::int32_t {
    LEFT = 0,
    RIGHT = 1,
    TOP = 2,
    BOTTOM = 3,
    CENTER = 4,
    MAX_COUNT = 5
};

enum class endIconType : std::int32_t {
    NONE = 0,
    WIFI = 1,
    DIAMOND = 2,
    COIN = 3,
    ITEM = 4,
    STAR = 5,
    WON = 6,
    CLOUD = 7,
    GIFT = 8,
    CLOUD_SLOT = 9,
    POTION = 10,
    ANIMATION_ICON = 100,
};

// The button set of a dialog layout (the dialog's own enumeration; the dialog refers to this one).
enum class endConfirmButtonType : std::int32_t {
    NONE = -1,
    ONLY_OK = 0,
    ONLY_BUY = 1,
    YES_OR_NO = 2,
    SHOP_OR_FREE_HEART = 3,
    REVIEW_OR_NO_THANKS = 4,
    MUST_OK = 5,
};

template <>
struct EnumMembers<endConfirmType> {
    // NONE and MAX_COUNT stay out: a table row never names them.
    static constexpr std::pair<endConfirmType, std::string_view> kList[] = {
#define GAME_CONFIRM_TYPE_ENTRY(name, value) {endConfirmType::name, #name},
        PROTO_CONFIRM_TYPE_LIST(GAME_CONFIRM_TYPE_ENTRY)
#undef GAME_CONFIRM_TYPE_ENTRY
    };
};

template <>
struct EnumMembers<endConfirmImageType> {
    static constexpr std::pair<endConfirmImageType, std::string_view> kList[] = {
        {endConfirmImageType::POINT, "POINT"},         {endConfirmImageType::SHOUT, "SHOUT"},
        {endConfirmImageType::EXCITE, "EXCITE"},       {endConfirmImageType::CRY, "CRY"},
        {endConfirmImageType::MAX_COUNT, "MAX_COUNT"},
    };
};

template <>
struct EnumMembers<endAlignmentType> {
    static constexpr std::pair<endAlignmentType, std::string_view> kList[] = {
        {endAlignmentType::LEFT, "LEFT"},     {endAlignmentType::RIGHT, "RIGHT"},
        {endAlignmentType::TOP, "TOP"},       {endAlignmentType::BOTTOM, "BOTTOM"},
        {endAlignmentType::CENTER, "CENTER"}, {endAlignmentType::MAX_COUNT, "MAX_COUNT"},
    };
};

template <>
struct EnumMembers<endIconType> {
    static constexpr std::pair<endIconType, std::string_view> kList[] = {
        {endIconType::NONE, "NONE"},       {endIconType::WIFI, "WIFI"},
        {endIconType::DIAMOND, "DIAMOND"}, {endIconType::COIN, "COIN"},
        {endIconType::ITEM, "ITEM"},       {endIconType::STAR, "STAR"},
        {endIconType::WON, "WON"},         {endIconType::CLOUD, "CLOUD"},
        {endIconType::GIFT, "GIFT"},       {endIconType::CLOUD_SLOT, "CLOUD_SLOT"},
        {endIconType::POTION, "POTION"},   {endIconType::ANIMATION_ICON, "ANIMATION_ICON"},
    };
};

template <>
struct EnumMembers<endConfirmButtonType> {
    static constexpr std::pair<endConfirmButtonType, std::string_view> kList[] = {
        {endConfirmButtonType::NONE, "NONE"},
        {endConfirmButtonType::ONLY_OK, "ONLY_OK"},
        {endConfirmButtonType::ONLY_BUY, "ONLY_BUY"},
        {endConfirmButtonType::YES_OR_NO, "YES_OR_NO"},
        {endConfirmButtonType::SHOP_OR_FREE_HEART, "SHOP_OR_FREE_HEART"},
        {endConfirmButtonType::REVIEW_OR_NO_THANKS, "REVIEW_OR_NO_THANKS"},
        {endConfirmButtonType::MUST_OK, "MUST_OK"},
    };
};

}  // namespace game
