#pragma once
// SimulatedStore stands in for the platform's money store. A purchase opens a ModalOverlay
// that names the product and its price and says that no money is charged; Confirm ends it with
// a receipt (a fresh order id of the sandbox form), Cancel or Escape with nothing. One purchase
// at a time. The receipt is accepted only by a game server that runs in sandbox mode.
// A singleton of the engine; ResetForTests drops an open purchase without telling its caller.
// Use: SimulatedStore::Instance().Purchase({id, "Diamonds x50", "$1.99"}, [](auto receipt) {...});

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class ModalOverlay;

struct StoreOffer {
    std::string productId;
    std::string title;  // shown as is
    std::string price;  // shown as is
};

struct StoreReceipt {
    std::string productId;
    std::string orderId;  // kOrderPrefix followed by 16 hex digits
};

class SimulatedStore {
  public:
    using Handler = std::function<void(const std::optional<StoreReceipt>& receipt)>;
    static constexpr const char* kObjectName = "SimulatedStore";
    static constexpr const char* kConfirmButton = "_btConfirm";
    static constexpr const char* kCancelButton = "_btCancel";
    static constexpr const char* kOrderPrefix = "SANDBOX-";

    static SimulatedStore& Instance();
    static void ResetForTests();
    // Drops the store and any open purchase (at exit, while the object world still stands).
    static void Shutdown();

    SimulatedStore();
    ~SimulatedStore();
    SimulatedStore(const SimulatedStore&) = delete;
    SimulatedStore& operator=(const SimulatedStore&) = delete;

    // Opens the store's overlay for `offer`; false, with a log line and no call of `onDone`,
    // while another purchase is open.
    bool Purchase(StoreOffer offer, Handler onDone);
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] ModalOverlay* Overlay() const { return overlay_.get(); }
    // What the overlay's buttons do.
    void Confirm();
    void Cancel();

  private:
    void Finish(std::optional<StoreReceipt> receipt);

    std::unique_ptr<ModalOverlay> overlay_;
    std::optional<StoreOffer> offer_;
    Handler onDone_;
};

}  // namespace engine
