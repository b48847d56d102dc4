#pragma once
// SandboxReceipt is the receipt of the client's simulated money store as the purchase command
// carries it: "OrderID" the store's order id ("SANDBOX-" and 16 hex digits), "Payload" the
// product id, "SecurityKey" a check code of both. A game server in sandbox mode grants a money
// product for such a receipt; the code shows the fields belong together, it proves nothing.
// Use: request.SecurityKey = proto::SandboxReceipt::KeyOf(orderId, productId);

#include <string>
#include <string_view>

namespace proto {

class SandboxReceipt {
  public:
    static constexpr std::string_view kOrderPrefix = "SANDBOX-";

    [[nodiscard]] static std::string KeyOf(std::string_view orderId, std::string_view productId);
    [[nodiscard]] static bool IsValid(std::string_view orderId, std::string_view productId,
                                      std::string_view payload, std::string_view securityKey);
};

}  // namespace proto
