#pragma once
// FormDecoder turns a command's request body into its fields, in the order the client sent
// them: the body is split at "&" and each pair at its first "=", percent escapes are undone,
// blanks become "+" again (the Base64 variant has no blank, so an unescaped "+" is rescued),
// and name and value are decoded from the Base64 variant. The order is kept for the logs and a
// name that comes twice is refused, which a library's unordered form map could not tell.
// Use: FormDecodeResult r = FormDecoder::Decode(body); if (!r.error.empty()) -> HTTP 400.

#include <string>
#include <string_view>
#include <vector>

namespace server {

struct FormField {
    std::string name;
    std::string value;
};

struct FormDecodeResult {
    std::vector<FormField> fields;
    std::string error;  // empty when the form decoded; else what was wrong
};

class FormDecoder {
  public:
    [[nodiscard]] static FormDecodeResult Decode(std::string_view body);
    // Undoes percent escapes, "+" as blank; false on a malformed escape.
    [[nodiscard]] static bool PercentDecode(std::string_view text, std::string& out);
};

}  // namespace server
