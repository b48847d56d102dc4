#pragma once
// Text holds the one way the server splits the protocol's delimited texts ("a|b|", "1.0.4",
// "layer x y value"): at every separator, empty parts kept, so "a||b" has three parts and "a|"
// two. The views point into the text given; they must not outlive it.
// Use: for (std::string_view part : Text::Split(preItem, '|')) ...

#include <string_view>
#include <vector>

namespace server {

class Text {
  public:
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace server
