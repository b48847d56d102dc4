#pragma once
// srdNoticeElement is one notice the server announced: its number (also its key in the lists
// and in the preference store), whether it is a text or an image and whether the player may
// hide it, which list it belongs to, the address of its content and its event parameter.
// endNoticeType and endNoticeShowType are named by text in the server's notice lines.
// Use: srdNoticeElement notice(12, endNoticeType::TEXT, endNoticeShowType::NORMAL, url, "");

#include <string>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_NOTICE_TYPE_LIST(X) \
    X(TEXT, 0) X(TEXT_NOHIDE, 1) X(IMAGE, 2) X(IMAGE_NOHIDE, 3) X(IMAGE_URL, 4) X(MAX_NOTICE_COUNT, 5)
GAME_DECLARE_ENUM(endNoticeType, GAME_NOTICE_TYPE_LIST)

#define GAME_NOTICE_SHOW_TYPE_LIST(X) \
    X(NO_NOTICE, -1) X(NORMAL, 0) X(INSPECTION, 1) X(IMMEDIATE, 2) X(DEVELOPMENT, 3) X(MAX_TYPE_COUNT, 4)
GAME_DECLARE_ENUM(endNoticeShowType, GAME_NOTICE_SHOW_TYPE_LIST)

struct srdNoticeElement {
    srdNoticeElement() = default;
    srdNoticeElement(int itIndex, endNoticeType enType, endNoticeShowType enShowType, std::string stURL,
                     std::string stConfirmEventParam)
        : Index(itIndex),
          Type(enType),
          ShowType(enShowType),
          URL(std::move(stURL)),
          ConfirmEventParam(std::move(stConfirmEventParam)) {}

    void Reset() { *this = srdNoticeElement{}; }

    int Index = 0;
    endNoticeType Type = endNoticeType::IMAGE;
    endNoticeShowType ShowType = endNoticeShowType::NORMAL;
    std::string URL;
    std::string ConfirmEventParam;

    friend bool operator==(const srdNoticeElement&, const srdNoticeElement&) = default;
};

}  // namespace game
