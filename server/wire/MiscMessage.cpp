#include "server/wire/MiscMessage.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "proto/ConfirmTypes.h"

namespace server {

std::string MiscKindName(MiscKind kind) {
    const char* name = "SYSTEM";
    switch (kind) {
        case MiscKind::SYSTEM:
            name = "SYSTEM";
            break;
        case MiscKind::NO_CLOUD:
            name = "NO_CLOUD";
            break;
        case MiscKind::NO_DIAMOND:
            name = "NO_DIAMOND";
            break;
        case MiscKind::NO_COIN:
            name = "NO_COIN";
            break;
        case MiscKind::NO_RED_STAR:
            name = "NO_RED_STAR";
            break;
        case MiscKind::PURCHASE_ERROR:
            name = "PURCHASE_ERROR";
            break;
        case MiscKind::ERROR:
            name = "ERROR";
            break;
        case MiscKind::ERROR_MESSAGE:
            name = "ERROR_MESSAGE";
            break;
    }
    return std::string("ACTION_STOC_MISC_MESSAGE_") + name;
}

namespace {

constexpr std::array<std::string_view, 17> kAllowedDialogs = {
    "DIALOG_LOGIN_NOID",                     // a refused login, over the title
    "DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING",  // no stamina to start a stage
    "REQUEST_UNLOCK_WORLD_YET",              // a locked stage or world
    "CANNOT_CONNECTED_ALREADY",              // a login key replaced by a newer login
    "DISCONNECTED_NETWORK",                  // no login session
    "ERROR_PROCESS",                         // a claim or change that cannot be made
    "CARD_FAILURE_MAX_COUNT_ALREADY",        // the card store is full or at its largest
    "CARD_FAILURE_MAX_SLOT_ALREADY",         // every equip slot is open
    "CARD_SUCCESS_INCREASE_MAX_COUNT",       // the card store grew
    "CARD_SUCCESS_INCREASE_MAX_SLOT",        // an equip slot opened
    "RESETED_RANKING_STAGE_RECORD",          // a stage's leaderboard row was reset
    "GACHA_CANNOT_START_LEVEL",              // balls are made from a later stage on
    "FRIEND_INVITE_NOT_FOUND",               // no player has that id
    "FRIEND_INVITE_MAX",                     // the player has all the friends they may
    "FRIEND_INVITE_TARGET_MAX",              // the other player has all the friends they may
    "FRIEND_INVITE_ALREADY",                 // already friends, or a request is waiting
    "FRIEND_INVITE_SUCCESS",                 // a friend request went out
};

}  // namespace

std::span<const std::string_view> MiscMessage::AllowedDialogs() {
    return kAllowedDialogs;
}

bool MiscMessage::ShowsArgument(MiscKind kind) {
    return kind == MiscKind::ERROR || kind == MiscKind::PURCHASE_ERROR;
}

bool MiscMessage::NamesDialog(MiscKind kind) {
    return kind == MiscKind::SYSTEM || kind == MiscKind::NO_CLOUD || kind == MiscKind::ERROR_MESSAGE;
}

Json MiscMessage::Make(MiscKind kind, std::string_view paramStr1, std::string_view paramStr2) {
    if (NamesDialog(kind) &&
        (std::find(kAllowedDialogs.begin(), kAllowedDialogs.end(), paramStr1) == kAllowedDialogs.end() ||
         !proto::IsConfirmTypeName(paramStr1)))
        throw std::logic_error("\"" + std::string(paramStr1) + "\" is no dialog this server names");
    Json entry = Json::object();
    entry["Message"] = MiscKindName(kind);
    entry["ParamInt1"] = 0;
    entry["ParamInt2"] = 0;
    if (ShowsArgument(kind)) {
        // The client would print this text into the dialog as it is, in no player's language:
        // it travels for the logs only, and the dialog reads as the dialog table has it.
        entry["ParamStr1"] = "";
        entry["ParamStr2"] = std::string(paramStr1);
    } else {
        entry["ParamStr1"] = std::string(paramStr1);
        entry["ParamStr2"] = std::string(paramStr2);
    }
    return entry;
}

}  // namespace server
