// The text formatter, as table texts (formats) meet server values (arguments): any format and
// any number, NaN and infinities included, format without harm, and a text without braces
// comes back as it was. Input: 8 bytes of a double, 8 of an integer, then the format, a NUL
// and a text argument.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/TextFormat.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const auto real = input.Take<double>();
    const auto whole = input.Take<std::int64_t>();
    const std::string_view format = input.TakeUntil('\0');
    const std::string_view text = input.Rest();

    const game::FormatArgs args = {
        game::FormatValue(static_cast<long long>(whole)),
        game::FormatValue(real),
        game::FormatValue(text),
        game::FormatValue(0),
        game::FormatValue(static_cast<long long>(std::numeric_limits<std::int64_t>::min())),
        game::FormatValue(-0.5f)};
    const std::string formatted = game::TextFormat::Format(format, args);
    (void)game::TextFormat::Format(format, {});
    (void)game::TextFormat::MaxPlaceholderIndex(format);
    if (format.find_first_of("{}") == std::string_view::npos)
        fuzz::Check(formatted == format, "a text without placeholders is left as it is");

    // The format as the pattern of one placeholder ("{0:<pattern>}").
    for (const game::FormatValue& value : args) (void)game::TextFormat::FormatOne(value, format);
    return 0;
}
