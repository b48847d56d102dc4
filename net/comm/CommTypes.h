#pragma once
// The vocabulary of the transport: the command enumerations (shared with the server through
// proto/Commands.h, given here under the game's names and with member tables), the call flags
// of one exchange, the send method and the callback types every caller hands to Comm.
// Callbacks return step routines, which the transport starts on its own object; the exchange
// and data references they get hold for the routine's first step, so a routine that waits
// copies what it needs or keeps an engine::Handle to the exchange.
// Use: Comm::Instance()->CallCommand(endCTOSCommand::SERVER_LOGIN,
//          endCommCallFlag::CANCEL_POSTCALL | endCommCallFlag::SHORT_LOG, {}, onFailure, {}, {}, args);

#include <any>
#include <cstdint>
#include <functional>
#include <map>

#include "core/values/EnumMembers.h"
#include "engine/json/Json.h"
#include "engine/routines/Routine.h"
#include "proto/Commands.h"

namespace game {

using endCTOSCommand = proto::endCTOSCommand;
using endSTOCCommand = proto::endSTOCCommand;

template <>
struct EnumMembers<endCTOSCommand> {
    using Type = endCTOSCommand;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        PROTO_CTOS_COMMAND_LIST(GAME_ENUM_NAME_ENTRY)};
};
template <>
struct EnumMembers<endSTOCCommand> {
    using Type = endSTOCCommand;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        PROTO_STOC_COMMAND_LIST(GAME_ENUM_NAME_ENTRY)};
};

// The caller chooses the low bits and the two log bits; the transport keeps the state bits.
enum class endCommCallFlag : std::uint32_t {
    NONE = 0,
    CANCEL_PRECALL = 1,      // cancel every registered exchange with the same key first
    CANCEL_POSTCALL = 2,     // refuse the call while one with the same key is registered
    NO_ENCRYPT = 4,          // the reply body is plain JSON
    ALERT_RETRY = 8,         // on failure, offer the retry dialog
    ALERT_ERROR = 16,        // on failure, show the error dialog
    REQUESTED = 32,          // state: a request was created and sent
    DISPOSED = 64,           // state: dropped; whatever completes later is ignored
    DONE_COMM = 128,         // state: the present send ended
    DONE_PROC = 256,         // state: processed, may be reaped
    INTERNAL_RETRIED = 512,  // state: the one silent re-send is used
    NO_LOG = 1024,           // no send log, no receive log per reply entry
    SHORT_LOG = 2048,        // reply texts in logs cut to SHORT_LOG_LENGTH
};

[[nodiscard]] constexpr endCommCallFlag operator|(endCommCallFlag a, endCommCallFlag b) {
    return static_cast<endCommCallFlag>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr endCommCallFlag operator&(endCommCallFlag a, endCommCallFlag b) {
    return static_cast<endCommCallFlag>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr endCommCallFlag operator~(endCommCallFlag a) {
    return static_cast<endCommCallFlag>(~static_cast<std::uint32_t>(a));
}

enum class endCommMethod : std::int32_t { UNKNOWN = 0, GET = 1, POST = 2 };

class CommWWWInstance;
class CommCmdInstance;

// Success or failure of one exchange: (exchange, the caller's param).
using CommWWWCallBack = std::function<engine::Routine(CommWWWInstance& exchange, const std::any& param)>;
// One reply entry of a command: (exchange, entry command, entry data, the caller's param).
using CommCmdCallBack =
    std::function<engine::Routine(CommCmdInstance& exchange, endSTOCCommand command,
                                  const engine::OrderedJson& data, const std::any& param)>;
using CommTransferCallBacks = std::map<endSTOCCommand, CommCmdCallBack>;

}  // namespace game
