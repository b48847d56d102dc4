#pragma once
// CommandTable says, per client command, how the dispatcher treats it: whether it carries the
// player's login (and so is authenticated and de-duplicated per account), whether it is the
// login itself (de-duplicated per login tag), whether its caller re-sends on any error dialog
// (then it is never answered with an error, only with its safe entry), and whether its reply
// goes out as plain JSON. Commands without an entry have no path: 404.
// Use: const CommandSpec* row = CommandTable::Find(proto::endCTOSCommand::ROOM_REQUEST);

#include "proto/Commands.h"
#include "server/handlers/Context.h"

namespace server {

enum class Access {
    Open,    // no login: the group at most
    Player,  // "GroupID", "LoginID", "LoginKey" of a current session
    Login,   // the login itself
};

struct CommandSpec {
    proto::endCTOSCommand command;
    Access access;
    Reply (*handle)(Context&);
    Reply (*safe)(Context&) = nullptr;  // set for the commands that are re-sent by a retry dialog
    bool plainReply = false;
};

class CommandTable {
  public:
    [[nodiscard]] static const CommandSpec* Find(proto::endCTOSCommand command);
};

}  // namespace server
