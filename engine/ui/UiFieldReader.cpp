/*
 * Each getter returns the fallback silently when the key is absent, and returns it after a
 * Complain when the value has the wrong JSON type. A value that passes goes to the matching getter
 * of TemplateFields for conversion. Colour instead converts first and judges the result, and
 * Choice does its own matching. The reader holds a reference and plain pointers, so the fields,
 * the component name and the owner must outlive it.
 */
#include "engine/ui/UiFieldReader.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

namespace engine {

UiFieldReader::UiFieldReader(const TemplateFields& fields, const char* component, const GameObject* owner)
    : fields_(fields), component_(component), owner_(owner) {}

// Call it only for a key that Has() confirmed, since the raw value is indexed without a test of
// its own. A null owner is logged as "?".
void UiFieldReader::Complain(const std::string& key, const char* expected) const {
    const std::string path = owner_ ? owner_->Path() : std::string("?");
    Log::Warning(std::string(component_) + " " + path + ": field \"" + key + "\" should be " + expected +
                 ", got " + fields_.Raw()[key].dump() + "; kept the default");
}

int UiFieldReader::Int(const std::string& key, int fallback) const {
    if (!Has(key)) return fallback;
    if (!fields_.Raw()[key].is_number()) {
        Complain(key, "a number");
        return fallback;
    }
    return fields_.Int(key, fallback);
}

float UiFieldReader::Float(const std::string& key, float fallback) const {
    if (!Has(key)) return fallback;
    if (!fields_.Raw()[key].is_number()) {
        Complain(key, "a number");
        return fallback;
    }
    return fields_.Float(key, fallback);
}

bool UiFieldReader::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!fields_.Raw()[key].is_boolean()) {
        Complain(key, "true or false");
        return fallback;
    }
    return fields_.Bool(key, fallback);
}

std::string UiFieldReader::String(const std::string& key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    if (!fields_.Raw()[key].is_string()) {
        Complain(key, "a text");
        return fallback;
    }
    return fields_.String(key, fallback);
}

Vec2 UiFieldReader::Vector2(const std::string& key, Vec2 fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = fields_.Raw()[key];
    // The size test comes before v[0] and v[1], so a short array is never indexed past its end.
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) {
        Complain(key, "[x, y]");
        return fallback;
    }
    return fields_.Vector2(key, fallback);
}

Vec3 UiFieldReader::Vector3(const std::string& key, Vec3 fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = fields_.Raw()[key];
    // Two elements are enough: [4, 5] passes on to fields_.Vector3. Unlike in Vector2, the loop
    // below checks every element, so one text anywhere rejects the whole array.
    if (!v.is_array() || v.size() < 2) {
        Complain(key, "[x, y, z]");
        return fallback;
    }
    for (const auto& e : v)
        if (!e.is_number()) {
            Complain(key, "[x, y, z]");
            return fallback;
        }
    return fields_.Vector3(key, fallback);
}

Color UiFieldReader::Colour(const std::string& key, Color fallback) const {
    if (!Has(key)) return fallback;
    // Serves as the fallback of the conversion, so getting it back unchanged means the value was
    // not understood. A template that really wrote four channels of -1 would be rejected too.
    const Color sentinel{-1, -1, -1, -1};
    const Color c = fields_.Colour(key, sentinel);
    if (c == sentinel) {
        Complain(key, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return fallback;
    }
    return c;
}

int UiFieldReader::Choice(const std::string& key, std::initializer_list<const char*> names,
                          int fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = fields_.Raw()[key];
    if (v.is_string()) {
        int i = 0;
        for (const char* n : names) {
            // The result is the position in `names`, so their order must match what the caller
            // maps the index to: with {"A", "B", "C"}, "C" gives 2. The match is exact, including
            // case.
            if (v.get_ref<const std::string&>() == n) return i;
            ++i;
        }
    }
    // Reached for an unknown name and for a value that is not a string; both get the full list of
    // names in the log.
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    Complain(key, expected.c_str());
    return fallback;
}

}  // namespace engine
