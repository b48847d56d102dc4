/*
 * Debits a product's price from the wallet currency its payment type names, or throws a refusal
 * that carries the reply for the client. Pay uses the product's listed price and PayPrice a price
 * given by the caller; both end in the same switch. Nothing is granted here, so callers pay first
 * and grant only once the call has returned.
 */
#include "server/handlers/Payment.h"

#include "server/content/ContentTypes.h"
#include "server/db/WalletStore.h"
#include "server/handlers/PlayerSetup.h"
#include "server/replies/PlayerReplies.h"
#include "server/wire/WireNames.h"

namespace server {

void Payment::Pay(Context& ctx, const ProductDef& product, bool adClaimChecked) {
    PayPrice(ctx, product, static_cast<std::int64_t>(product.paymentPrice), adClaimChecked);
}

void Payment::PayPrice(Context& ctx, const ProductDef& product, std::int64_t price, bool adClaimChecked) {
    const std::int64_t id = ctx.Player().id;
    WalletStore wallet(ctx.db);
    // Only called after a failed debit, so the status it puts before the message shows the
    // untouched balances.
    const auto shortOf = [&](MiscKind kind, const char* currency) {
        Reply before;
        before.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
        before.Add(STOC::MISC_MESSAGE, MiscMessage::Make(kind, product.id));
        return Refusal(std::move(before), std::string("not enough ") + currency + " for " + product.id);
    };
    switch (product.paymentType) {
        case payment::kCoin:
            if (!wallet.Debit(id, Currency::Coin, price)) throw shortOf(MiscKind::NO_COIN, "coins");
            return;
        case payment::kDiamond:
            if (!wallet.Debit(id, Currency::Diamond, price)) throw shortOf(MiscKind::NO_DIAMOND, "diamonds");
            return;
        case payment::kRedStar:
            if (!wallet.Debit(id, Currency::RedStar, price)) {
                // The room check picks the refusal, not the price: the debit has already failed
                // either way.
                if (PlayerSetup::InRoom(ctx)) throw PlayerSetup::PurchaseRefusal(ctx, "not enough red stars");
                throw shortOf(MiscKind::NO_RED_STAR, "red stars");
            }
            return;
        case payment::kAd:
            if (adClaimChecked) return;
            throw PlayerSetup::PurchaseRefusal(
                ctx, "an advertisement's reward is claimed through the advertisement");
        case payment::kFree:
            throw PlayerSetup::PurchaseRefusal(ctx, "this product is given, not sold");
        // Money products end up here if a caller has not branched them off first.
        default:
            throw PlayerSetup::PurchaseRefusal(ctx, "this product is not sold here");
    }
}

}  // namespace server
