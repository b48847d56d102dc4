#include "net/startup/NetStartup.h"

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "engine/device/Device.h"
#include "net/comm/Comm.h"
#include "net/reception/Reception.h"

namespace game {

void ConnectNetServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.ReceptionUpdate = [] {
        if (Reception::IsUsable()) Reception::Instance()->OnUpdate();
    };
    hooks.CommUpdate = [] {
        if (Comm::IsUsable()) Comm::Instance()->OnUpdate();
    };
    Debug::SetUploader([](const std::string& logs) { return UploadServerLog(logs); });
}

bool UploadServerLog(const std::string& stLogs) {
    Comm* comm = Comm::Instance();
    if (!comm) return false;
    return comm->CallCommand(endCTOSCommand::SERVER_LOG, endCommCallFlag::NO_LOG, {}, {}, {}, {},
                             {"GroupID", Main::GetSetting("LOGIN_GROUP", true), "LoginID",
                              Main::GetSetting("LOGIN_ID", true), "Version", engine::Device::AppVersion(),
                              "Logs", stLogs}) != nullptr;
}

}  // namespace game
