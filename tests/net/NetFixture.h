#pragma once
// The fixture of the server communication tests: a fresh engine, app root state, log facade,
// transport and reply queue around each case; the frame loop with the HTTP poll and the app
// root's tick (reply queue, then transport) once a frame; the transport's dialog and overlay
// hooks recorded; and helpers that step frames until the loopback server has answered.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app/Main.h"
#include "core/define/DEFINE.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/device/Device.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "tests/support/FramesUntil.h"

namespace game::testing {

inline void ResetNet() {
    engine::HttpClient::ResetForTests();
    engine::ResetEngineState();
    Comm::ResetForTests();
    Reception::ResetForTests();
    Main::ResetForTests();
    Debug::ResetForTests();
    API::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::Resources::ResetForTests();
    engine::Device::ResetForTests();
    DEFINE::COMMAND_ADDRESS.clear();
}

// What the transport asked of the menu framework.
struct DialogRecord {
    endConfirmType type;
    bool priority;
    CommHooks::ConfirmAnswer answer;
};

class NetTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.001;

    void SetUp() override {
        ResetNet();
        ConnectNetServices();
        auto& app = engine::Application::Main();
        app.AddPhaseHook(engine::FramePhase::HttpPoll, [] { engine::HttpClient::Instance().Poll(); });
        app.AddPhaseHook(engine::FramePhase::Updates, [] {
            if (Main::Hooks().ReceptionUpdate) Main::Hooks().ReceptionUpdate();
            if (Main::Hooks().CommUpdate) Main::Hooks().CommUpdate();
        });
        CommHooks& hooks = Comm::Hooks();
        hooks.ShowConfirm = [this](endConfirmType type, CommHooks::ConfirmAnswer answer, bool priority) {
            dialogs.push_back({type, priority, std::move(answer)});
            return acceptDialogs;
        };
        hooks.CloseLoading = [this] { ++loadingClosed; };
    }
    void TearDown() override { ResetNet(); }

    static Comm& Transport() { return *Comm::Instance(); }
    static Reception& Queue() { return *Reception::Instance(); }

    static void Frame(double seconds = kFrame) { engine::Application::Main().RunFrame(seconds); }
    // Advances the engine clock by `seconds` in frames of at most one second.
    static void Advance(double seconds) {
        while (seconds > 1e-9) {
            const double step = seconds < 1.0 ? seconds : 1.0;
            Frame(step);
            seconds -= step;
        }
    }
    // Steps short frames until `done` holds; false after a minute of real time, which a loaded
    // machine never needs.
    static bool FramesUntil(const std::function<bool()>& done) {
        return game::FramesUntil(done, {.frame = kFrame});
    }
    // Steps frames until nothing is registered with the transport any more.
    static bool FramesUntilIdle() {
        return FramesUntil([] { return !Comm::IsUsable() || Comm::Instance()->GetRegisteredCount() == 0; });
    }

    // A callback that counts its calls and does its work at once.
    static CommWWWCallBack Counting(int& calls, std::vector<std::string>* journal = nullptr,
                                    std::string name = {}) {
        return [&calls, journal, name](CommWWWInstance&, const std::any&) -> engine::Routine {
            ++calls;
            if (journal) journal->push_back(name);
            return {};
        };
    }

    // Handlers that write "COMMAND" into the journal (with the entry's data when asked).
    void RecordHandlers(std::initializer_list<endSTOCCommand> commands, bool withData = false) {
        for (endSTOCCommand command : commands) {
            Queue().SetFunction(command,
                                [this, command, withData](CommCmdInstance&, const engine::OrderedJson& data) {
                                    std::string line(proto::MemberName(command));
                                    if (withData) line += " " + engine::Json::Dump(data);
                                    journal.push_back(line);
                                });
        }
    }
    // A transfer callback that writes "transfer COMMAND" into the journal.
    CommCmdCallBack RecordTransfer() {
        return [this](CommCmdInstance&, endSTOCCommand command, const engine::OrderedJson&,
                      const std::any&) -> engine::Routine {
            journal.push_back("transfer " + std::string(proto::MemberName(command)));
            return {};
        };
    }

    [[nodiscard]] int DialogCount(endConfirmType type) const {
        int count = 0;
        for (const DialogRecord& d : dialogs) count += d.type == type ? 1 : 0;
        return count;
    }

    std::vector<DialogRecord> dialogs;
    std::vector<std::string> journal;
    bool acceptDialogs = true;
    int loadingClosed = 0;
};

}  // namespace game::testing
