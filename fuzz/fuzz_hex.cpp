// Hex strings, as masked counters come back from the preference store and the server: any
// text gives bytes or nothing without harm, and hex of bytes reads back as those bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/API.h"
#include "fuzz/support/FuzzSupport.h"
#include "proto/MaskedBytes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const auto bytes = proto::MaskedBytes::FromHex(input);
    const std::vector<std::uint8_t> array = game::API::HexStringToByteArray(input);
    if (bytes) {
        fuzz::Check(bytes->size() == size / 2, "one byte per pair of digits");
        fuzz::Check(array.size() == bytes->size() + 1 && array.back() == 0,
                    "the array ends in one zero byte");
        // Eight bytes are a stored counter, as achievement progress arrives.
        if (bytes->size() >= 8) {
            const std::vector<std::uint8_t> memory(bytes->begin(), bytes->begin() + 8);
            (void)proto::MaskedBytes::LoadInt32(memory);
        }
    } else {
        fuzz::Check(array.empty(), "a bad text gives no bytes");
    }

    const std::vector<std::uint8_t> raw(data, data + size);
    const std::string hex = proto::MaskedBytes::ToHex(raw);
    const auto back = proto::MaskedBytes::FromHex(hex);
    fuzz::Check(back.has_value() && *back == input, "hex of bytes reads back as the bytes");
    fuzz::Check(game::API::ByteArrayToHexString(raw) == hex, "both writers agree");
    return 0;
}
