// The simulated store's receipt as both sides check it: only the store's order form, for the
// product it names, with the check code of both, is valid.
#include <gtest/gtest.h>

#include <string>

#include "proto/SandboxReceipt.h"

namespace proto {
namespace {

TEST(SandboxReceiptTest, OnlyAReceiptOfTheStoreForItsOwnProductIsValid) {
    // The accepted form is the prefix followed by sixteen lower-case hex digits.
    const std::string order = "SANDBOX-0123456789abcdef";
    // The key covers order and product together, so changing either one needs another key.
    const std::string key = SandboxReceipt::KeyOf(order, "diamond.sale.1");
    struct Case {
        const char* what;
        std::string order, product, payload, key;
        bool valid;
    };
    // The rows with a malformed order carry a key computed for that very order. Their key
    // therefore matches, and only the check of the order's form can refuse them. The payload row
    // keeps a valid order and key, so it fails on the payload alone.
    const Case cases[] = {
        {"the store's receipt", order, "diamond.sale.1", "diamond.sale.1", key, true},
        {"another product's key", order, "diamond.sale.1", "diamond.sale.1",
         SandboxReceipt::KeyOf(order, "diamond.sale.2"), false},
        {"a payload of another product", order, "diamond.sale.1", "diamond.sale.2", key, false},
        {"no prefix", "0123456789abcdef", "diamond.sale.1", "diamond.sale.1",
         SandboxReceipt::KeyOf("0123456789abcdef", "diamond.sale.1"), false},
        {"too few digits", "SANDBOX-0123", "diamond.sale.1", "diamond.sale.1",
         SandboxReceipt::KeyOf("SANDBOX-0123", "diamond.sale.1"), false},
        {"capital digits", "SANDBOX-0123456789ABCDEF", "diamond.sale.1", "diamond.sale.1",
         SandboxReceipt::KeyOf("SANDBOX-0123456789ABCDEF", "diamond.sale.1"), false},
        {"everything empty", "", "", "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SandboxReceipt::IsValid(c.order, c.product, c.payload, c.key), c.valid) << c.what;
    EXPECT_EQ(key.size(), 16u);
    // The key depends on nothing but its two arguments: no time, counter or random part may enter
    // it, or a second computation would differ.
    EXPECT_EQ(key, SandboxReceipt::KeyOf(order, "diamond.sale.1")) << "the same on both sides";
}

}  // namespace
}  // namespace proto
