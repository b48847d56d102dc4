/*
 * Runs one pretend purchase at a time through a modal overlay. Purchase stores the offer and its
 * handler and opens the overlay, whose buttons lead to Confirm or Cancel; both go through Finish,
 * which clears that state and then calls the handler. An overlay that exists is what marks a
 * purchase as open.
 */
#include "engine/store/SimulatedStore.h"

#include <cstdio>
#include <random>

#include "engine/log/Log.h"
#include "engine/ui/ModalOverlay.h"
#include "engine/ui/OverlayTexts.h"

namespace engine {
namespace {

// A slot rather than a static store, so that Shutdown can destroy the store early; a later
// Instance call would make a new one.
std::unique_ptr<SimulatedStore>& Slot() {
    static std::unique_ptr<SimulatedStore> store;
    return store;
}

std::string NewOrderId() {
    static std::mt19937_64 random{std::random_device{}()};
    // Sixteen hex digits and the terminating NUL; the format pads with zeros, so the value 0x2a
    // ends in "002a" after twelve more zeros.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    return std::string(SimulatedStore::kOrderPrefix) + digits;
}

}  // namespace

SimulatedStore& SimulatedStore::Instance() {
    std::unique_ptr<SimulatedStore>& slot = Slot();
    if (!slot) slot = std::make_unique<SimulatedStore>();
    return *slot;
}

void SimulatedStore::ResetForTests() {
    Slot() = std::make_unique<SimulatedStore>();
}

void SimulatedStore::Shutdown() {
    Slot().reset();
}

// Defined here because the header only declares ModalOverlay, and destroying its unique_ptr needs
// the complete type.
SimulatedStore::SimulatedStore() = default;
SimulatedStore::~SimulatedStore() = default;

bool SimulatedStore::IsOpen() const {
    return overlay_ != nullptr;
}

bool SimulatedStore::Purchase(StoreOffer offer, Handler onDone) {
    if (IsOpen()) {
        Log::Warning("Store: " + offer.productId + " not offered; the purchase of " + offer_->productId +
                     " is still open");
        return false;
    }
    offer_ = std::move(offer);
    onDone_ = std::move(onDone);
    Log::Info("Store: offering " + offer_->productId + " in the simulated store");
    overlay_ = std::make_unique<ModalOverlay>(kObjectName, Vec2{620, 560}, [this] { Cancel(); });
    ModalOverlay& o = *overlay_;
    o.AddLabel("_lbTitle", OverlayTexts::Get("TEXT_SIMULATED_STORE_TITLE", "Simulated store"), 190, 46,
               Color{0.95f, 0.76f, 0.31f, 1});
    o.AddLabel("_lbProduct", offer_->title, 100, 38, Color{1, 1, 1, 1});
    o.AddLabel("_lbPrice", offer_->price, 40, 34, Color{1, 1, 1, 1});
    o.AddLabel("_lbNoCharge", OverlayTexts::Get("TEXT_SIMULATED_STORE_NO_CHARGE", "No money is charged."),
               -40, 32, Color{0.55f, 0.9f, 0.6f, 1});
    o.AddButton(kCancelButton, OverlayTexts::Get("TEXT_SIMULATED_STORE_CANCEL", "Cancel"), {-140, -180},
                {240, 90}, false, [this] { Cancel(); });
    o.AddButton(kConfirmButton, OverlayTexts::Get("TEXT_SIMULATED_STORE_CONFIRM", "Confirm"), {140, -180},
                {240, 90}, true, [this] { Confirm(); });
    return true;
}

void SimulatedStore::Confirm() {
    // Without an open offer this does nothing, so a purchase can't be answered twice.
    if (!offer_) return;
    Finish(StoreReceipt{offer_->productId, NewOrderId()});
}

void SimulatedStore::Cancel() {
    if (!offer_) return;
    Log::Info("Store: the purchase of " + offer_->productId + " was cancelled");
    Finish(std::nullopt);
}

void SimulatedStore::Finish(std::optional<StoreReceipt> receipt) {
    // Closed before the caller hears of it, so its answer may open the next purchase.
    Handler handler = std::move(onDone_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onDone_ = nullptr;
    offer_.reset();
    overlay_.reset();
    if (handler) handler(receipt);
}

}  // namespace engine
