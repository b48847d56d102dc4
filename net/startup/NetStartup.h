#pragma once
// Connects server communication to the app root at start-up: the reply queue and the transport
// in the app root's tick, and the log facade's remote upload through the SERVER_LOG command.
// The app calls it once, after ConnectCoreServices and before Main::Instance().

#include <string>

namespace game {

void ConnectNetServices();

// Sends the buffered log text as SERVER_LOG (never logged itself), in pieces the server takes
// whole (ServerLogPieces), one after another; false when the transport is gone or the first
// call was refused.
bool UploadServerLog(const std::string& stLogs);

}  // namespace game
