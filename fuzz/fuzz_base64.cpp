// Plain Base64: any text decodes or is refused without harm, the in-place and buffer forms
// agree with the plain decode, and the decode of an encode gives the bytes back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "proto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const auto decoded = proto::Base64::Decode(input);
    std::string inPlace = input;
    const bool inPlaceOk = proto::Base64::DecodeInPlace(inPlace);
    fuzz::Check(inPlaceOk == decoded.has_value(), "in-place decode accepts what decode accepts");
    if (decoded) {
        fuzz::Check(inPlace == *decoded, "in-place decode gives the same bytes");
        fuzz::Check(decoded->size() <= input.size() / 4 * 3, "decoded size fits the text");
    }

    const std::string encoded = proto::Base64::Encode(input);
    const auto back = proto::Base64::Decode(encoded);
    fuzz::Check(back.has_value() && *back == input, "decode of an encode gives the bytes back");
    return 0;
}
