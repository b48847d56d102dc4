#pragma once
// Text holds the one way the server splits the protocol's delimited texts ("a|b|", "1.0.4",
// "layer x y value"): at every separator, empty parts kept, so "a||b" has three parts and "a|"
// two. The views point into the text given; they must not outlive it. TextHash lets a hashed
// map keyed by strings be searched with a view, without a string made for it.
// Use: for (std::string_view part : Text::Split(preItem, '|')) ...
//      std::unordered_map<std::string, int, TextHash, std::equal_to<>> m; m.find(view);

#include <functional>
#include <string_view>
#include <vector>

namespace server {

class Text {
  public:
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator);
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace server
