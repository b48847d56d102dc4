#pragma once
// ContentFields reads the fields of one record of a content file and notes every key of the
// wrong type, with the record's place, in the loader's error list; a missing key gives the
// fallback. The loaders of the pack's files share it. It must not outlive the node it reads.
// Use: ContentFields f(node, "products: product 3", errors); int price = f.Int("PaymentPrice", 0);

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace server {

class ContentFields {
  public:
    using json = nlohmann::json;

    ContentFields(const json& node, std::string where, std::vector<std::string>& errors)
        : node_(node), where_(std::move(where)), errors_(errors) {
        if (!node_.is_object()) errors_.push_back(where_ + ": is not an object");
    }

    int Int(const char* key, int fallback) {
        if (!node_.is_object() || !node_.contains(key)) return fallback;
        const json& value = node_[key];
        if (!value.is_number_integer()) return Wrong(key, "a whole number"), fallback;
        const auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return Wrong(key, "a 32-bit number"), fallback;
        return static_cast<int>(number);
    }
    std::int64_t Int64(const char* key, std::int64_t fallback) {
        if (!node_.is_object() || !node_.contains(key)) return fallback;
        if (!node_[key].is_number_integer()) return Wrong(key, "a whole number"), fallback;
        return node_[key].get<std::int64_t>();
    }
    double Number(const char* key, double fallback) {
        if (!node_.is_object() || !node_.contains(key)) return fallback;
        if (!node_[key].is_number()) return Wrong(key, "a number"), fallback;
        return node_[key].get<double>();
    }
    bool Bool(const char* key, bool fallback) {
        if (!node_.is_object() || !node_.contains(key)) return fallback;
        if (!node_[key].is_boolean()) return Wrong(key, "true or false"), fallback;
        return node_[key].get<bool>();
    }
    std::string Text(const char* key, const std::string& fallback = {}) {
        if (!node_.is_object() || !node_.contains(key)) return fallback;
        if (!node_[key].is_string()) return Wrong(key, "a text"), fallback;
        return node_[key].get<std::string>();
    }
    const json& Array(const char* key) {
        static const json kEmpty = json::array();
        if (!node_.is_object() || !node_.contains(key)) return kEmpty;
        if (!node_[key].is_array()) return Wrong(key, "a list"), kEmpty;
        return node_[key];
    }
    const json& Object(const char* key) {
        static const json kEmpty = json::object();
        if (!node_.is_object() || !node_.contains(key)) return kEmpty;
        if (!node_[key].is_object()) return Wrong(key, "an object"), kEmpty;
        return node_[key];
    }
    [[nodiscard]] const std::string& Where() const { return where_; }

  private:
    void Wrong(const char* key, const char* kind) {
        errors_.push_back(where_ + ": \"" + key + "\" must be " + kind);
    }

    const json& node_;
    std::string where_;
    std::vector<std::string>& errors_;
};

}  // namespace server
