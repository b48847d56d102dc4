#include "engine/templates/TemplateFields.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

const nlohmann::ordered_json* Member(const nlohmann::ordered_json& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

float Number(const nlohmann::ordered_json& v, float fallback) {
    if (v.is_number()) return v.get<float>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        const float f = std::strtof(s.c_str(), &end);
        return end != s.c_str() ? f : fallback;
    }
    return fallback;
}

}  // namespace

int TemplateFields::Int(const std::string& key, int fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<int>();
    return static_cast<int>(Number(*v, static_cast<float>(fallback)));
}

float TemplateFields::Float(const std::string& key, float fallback) const {
    const auto* v = Member(node_, key);
    return v ? Number(*v, fallback) : fallback;
}

bool TemplateFields::Bool(const std::string& key, bool fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) return *v == "true";
    return fallback;
}

std::string TemplateFields::String(const std::string& key, const std::string& fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_null()) return fallback;
    return v->dump();
}

Vec2 TemplateFields::Vector2(const std::string& key, Vec2 fallback) const {
    const auto* v = Member(node_, key);
    if (!v || !v->is_array() || v->size() < 2) return fallback;
    return {Number((*v)[0], fallback.x), Number((*v)[1], fallback.y)};
}

Vec3 TemplateFields::Vector3(const std::string& key, Vec3 fallback) const {
    const auto* v = Member(node_, key);
    if (!v || !v->is_array() || v->size() < 2) return fallback;
    return {Number((*v)[0], fallback.x), Number((*v)[1], fallback.y),
            v->size() > 2 ? Number((*v)[2], fallback.z) : fallback.z};
}

Color TemplateFields::Colour(const std::string& key, Color fallback) const {
    const auto* v = Member(node_, key);
    if (!v) return fallback;
    if (v->is_array() && v->size() >= 3)
        return {Number((*v)[0], 1), Number((*v)[1], 1), Number((*v)[2], 1),
                v->size() > 3 ? Number((*v)[3], 1) : 1.0f};
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return fallback;
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return fallback;
        auto byte = [&](size_t i) {
            return static_cast<float>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    return fallback;
}

std::vector<std::string> TemplateFields::Strings(const std::string& key) const {
    std::vector<std::string> out;
    const auto* v = Member(node_, key);
    if (!v || !v->is_array()) return out;
    for (const auto& item : *v) out.push_back(item.is_string() ? item.get<std::string>() : item.dump());
    return out;
}

}  // namespace engine
