#pragma once
// srd_COMMAND_CTOS_ITEM_PURCHASE is one purchase with in-game currency or an advertisement as
// the purchase command carries it: which store build asks, the product, its integer and text
// parameters and when the device made the request. The server prices the product from its own
// catalogue and decides; the order, receiver, payload and security fields stay empty, except
// that a money product bought in the simulated store carries its receipt there. A plain
// value the shop builds and the command builder sends.
// Use: for (const auto& [name, value] : record.CommandFields()) form.Add(name, value);

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Main.h"
#include "core/values/EnumMembers.h"

namespace game {

#define GAME_CTOS_ITEM_PURCHASE_LIST(X) X(ACTION_CTOS_ITEM_PURCHASE_NORMAL, 0)
GAME_DECLARE_ENUM(end_COMMAND_CTOS_ITEM_PURCHASE, GAME_CTOS_ITEM_PURCHASE_LIST)

struct srd_COMMAND_CTOS_ITEM_PURCHASE {
    Main::endStoreType Store = Main::endStoreType::STORE_TYPE_GOOGLE;
    end_COMMAND_CTOS_ITEM_PURCHASE Action = end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL;
    std::string OrderID;
    std::string ProductID;
    std::string ReceiverID;
    std::string Payload;
    std::string SecurityKey;
    std::int64_t PurchaseTime = 0;  // device milliseconds since the Unix epoch
    int ParamInt = 0;
    std::string ParamStr;

    // The command's ten fields after the login prefix, in the order the server reads them:
    // numbers in decimal, texts as they are.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> CommandFields() const {
        return {{"Store", std::to_string(static_cast<int>(Store))},
                {"Action", std::to_string(static_cast<int>(Action))},
                {"OrderID", OrderID},
                {"ProductID", ProductID},
                {"ReceiverID", ReceiverID},
                {"Payload", Payload},
                {"SecurityKey", SecurityKey},
                {"PurchaseTime", std::to_string(PurchaseTime)},
                {"ParamInt", std::to_string(ParamInt)},
                {"ParamStr", ParamStr}};
    }
};

}  // namespace game
