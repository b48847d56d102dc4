// The program's Base64 variant, as replies and stored settings arrive: any text decodes (to
// valid UTF-8) or to nothing without harm, with and without the twist, and the decode of an
// encode gives the text back (invalid UTF-8 comes back replaced, as the decoder promises).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "proto/TwistBase64.h"
#include "proto/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string expected = proto::Utf8::Sanitize(input);
    for (const bool twist : {true, false}) {
        const std::string decoded = proto::TwistBase64::Decode(input, twist);
        fuzz::Check(proto::Utf8::Sanitize(decoded) == decoded, "a decode is valid UTF-8");

        const std::string wire = proto::TwistBase64::Encode(input, twist);
        fuzz::Check(proto::TwistBase64::Decode(wire, twist) == expected,
                    "decode of an encode gives the text back");
    }
    return 0;
}
