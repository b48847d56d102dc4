/*
 * Looks up a command's form fields by name and converts their text strictly. The getters for
 * required fields go through Text, which throws FieldError when the field is missing; Int calls
 * IntIn, which calls Int64, which calls ParseInteger, so whole numbers share one set of rules.
 * Fingerprint hashes the fields for comparing two requests.
 */
#include "server/wire/Request.h"

#include <charconv>
#include <limits>

#include "server/util/Crypto.h"

namespace server {

Request::Request(proto::endCTOSCommand command, std::vector<FormField> fields, std::string peer,
                 std::string id)
    : command_(command), fields_(std::move(fields)), peer_(std::move(peer)), id_(std::move(id)) {}

const std::string* Request::Find(std::string_view name) const {
    // When a name is repeated, the first field wins.
    for (const FormField& field : fields_)
        if (field.name == name) return &field.value;
    return nullptr;
}

const std::string& Request::Text(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) throw FieldError(std::string(name), "is missing");
    return *value;
}

std::string Request::TextOr(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    // A field sent empty counts as present, so it gives "" and not the fallback.
    return value ? *value : std::string(fallback);
}

std::optional<std::int64_t> Request::ParseInteger(std::string_view text) {
    // Twenty characters fit the longest value, -9223372036854775808; longer text is refused even
    // if the excess is leading zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Nineteen digits can still overflow: 9223372036854775808 passes the checks above, and
    // from_chars reports it out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int64_t Request::Int64(std::string_view name) const {
    const std::string& text = Text(name);
    const auto value = ParseInteger(text);
    if (!value) throw FieldError(std::string(name), "is not a whole number");
    return *value;
}

std::int32_t Request::Int(std::string_view name) const {
    return IntIn(name, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int32_t Request::IntIn(std::string_view name, std::int32_t minimum, std::int32_t maximum) const {
    // Compared in 64 bits before narrowing, so 3000000000 is refused instead of wrapping to a
    // negative number.
    const std::int64_t value = Int64(name);
    if (value < minimum || value > maximum)
        throw FieldError(std::string(name),
                         "is outside " + std::to_string(minimum) + " to " + std::to_string(maximum));
    return static_cast<std::int32_t>(value);
}

bool Request::Bool(std::string_view name) const {
    const std::string& text = Text(name);
    if (text == "1") return true;
    if (text == "0") return false;
    throw FieldError(std::string(name), "is not \"1\" or \"0\"");
}

std::string Request::Fingerprint() const {
    std::size_t size = 0;
    for (const FormField& field : fields_) size += field.name.size() + field.value.size() + 24;
    std::string joined;
    joined.reserve(size);
    for (const FormField& field : fields_) {
        if (field.name == "Hash") continue;
        // The lengths keep the borders between name and value apart: ab=c gives "2:ab1:c" and a=bc
        // gives "1:a2:bc", where bare joining would give "abc" for both.
        joined.append(std::to_string(field.name.size())).append(":").append(field.name);
        joined.append(std::to_string(field.value.size())).append(":").append(field.value);
    }
    return Crypto::Sha256(joined);
}

}  // namespace server
