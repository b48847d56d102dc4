#pragma once
// Comm is the app's one transport: every game command and every plain download goes through
// it. It frames a command as a form post of encoded name/value pairs with a fresh "Hash",
// keeps a registry entry per exchange (keyed by the URL before "?"), lets at most 51 requests
// be in flight, watches each send's 30 s deadline, re-sends once silently after a dropped
// connection, offers the retry or error dialog when the caller asks, runs the callbacks and,
// on every tick of the app root, reaps finished exchanges. A manager singleton that lives for
// the whole run and owns every exchange; the menu framework reaches in through Hooks().
// Use: Comm::Instance()->CallCommand(endCTOSCommand::SERVER_PING, endCommCallFlag::CANCEL_PRECALL,
//                                    {}, {}, {}, {}, {"GroupID", group});

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "engine/util/Threading.h"
#include "net/comm/CommCmdInstance.h"
#include "net/comm/CommHooks.h"
#include "net/comm/CommWWWInstance.h"

namespace game {

class Comm : public Singleton<Comm> {
  public:
    using WWWCallBack = CommWWWCallBack;
    using CmdCallBack = CommCmdCallBack;

    // The process-wide flag word; nothing sets a bit of it yet.
    enum class endCommFlag : std::uint32_t { NONE = 0 };

    struct srdActiveInstance {
        std::string Key;
        std::unique_ptr<CommWWWInstance> Instance;
    };

    static CommHooks& Hooks();

    void Awake() override;
    void OnDestroy() override;

    // Frames and posts a command. The arguments are flat: name, value, name, value...
    // Returns the exchange, or null when nothing was sent (odd arguments, CANCEL_POSTCALL).
    CommCmdInstance* CallCommand(endCTOSCommand enCommand, endCommCallFlag enFlag, WWWCallBack vaSuccess,
                                 WWWCallBack vaFailure, CommTransferCallBacks vaTransfer, std::any obParam,
                                 std::vector<std::string> astArgs);
    // A plain GET; the callbacks read the answer through GetWebObject. Null when refused.
    CommWWWInstance* GetHTTP(std::string_view stURL, endCommCallFlag enFlag, WWWCallBack vaSuccess,
                             WWWCallBack vaFailure, std::any obParam);
    // A plain POST of the fields as they are (no encoding). Null when refused.
    CommWWWInstance* PostHTTP(std::string_view stURL, const std::map<std::string, std::string>& mapFields,
                              endCommCallFlag enFlag, WWWCallBack vaSuccess, WWWCallBack vaFailure,
                              std::any obParam);

    // The tick: reaps processed exchanges.
    void OnUpdate() { UpdateActiveInstance(); }

    // --- registry ---
    // Registers the exchange with its callbacks, param and flags; null when CANCEL_POSTCALL
    // refuses it (the exchange is then destroyed). CANCEL_PRECALL cancels same-key ones first.
    CommWWWInstance* PrepareCall(std::unique_ptr<CommWWWInstance> ciInstance, WWWCallBack vaSuccess,
                                 WWWCallBack vaFailure, std::any obParam, endCommCallFlag enFlag);
    [[nodiscard]] bool IsRegisteredActiveInstance(std::string_view stKey) const;
    [[nodiscard]] bool IsRegistered(const CommWWWInstance& ciInstance) const;
    // Drops every registered exchange with this key: no callback of it runs any more.
    void CancelActiveInstance(std::string_view stKey);
    // Marks the exchange processed (DONE_PROC), only while it is registered.
    void CompleteActiveInstance(CommWWWInstance& ciInstance);
    // Requests in flight: registered, sent and not yet processed.
    [[nodiscard]] int GetActiveInstanceCount() const;
    [[nodiscard]] int GetRegisteredCount() const { return static_cast<int>(ActiveInstanceList.size()); }
    // The registered exchanges, oldest first, to look at (diagnostics and tests).
    [[nodiscard]] std::vector<const CommWWWInstance*> ActiveInstances() const;
    void UpdateActiveInstance();

    // --- send starters ---
    void ExecuteGet(CommWWWInstance& ciInstance);
    void ExecutePost(CommWWWInstance& ciInstance, engine::HttpForm vaForm);
    void ExecutePost(CommWWWInstance& ciInstance, const std::map<std::string, std::string>& mapFields);

    // Starts a caller's routine on the transport's object (its first step runs now).
    void StartCallBack(engine::Routine vaRoutine, std::string stName);

    // --- the process-wide flag word ---
    static void SetFlag(endCommFlag enFlag);
    static void UnsetFlag(endCommFlag enFlag);
    [[nodiscard]] static bool IsSetFlag(endCommFlag enFlag);

    // Hooks, the flag word and the singleton back to the start of a run.
    static void ResetForTests();

  private:
    friend class CommWWWInstance;

    // Method, form and the send routine; shared by the starters and re-sends.
    void StartSend(CommWWWInstance& ciInstance, endCommMethod enMethod);
    // Frees cancelled exchanges that no queued reply entry refers to any more.
    void FreeRetired();

    std::vector<srdActiveInstance> ActiveInstanceList;
    // Cancelled exchanges whose reply entries may still wait in the reply queue.
    std::vector<std::unique_ptr<CommWWWInstance>> retired_;
};

}  // namespace game
