#pragma once
// VisibleWidgets lists what the player sees, as the UI drawer would draw it this frame: every
// enabled widget on an active object of a visible camera layer, in a drawn panel, not clipped
// away and not faded out, back to front. Each entry says what it is and where (design units,
// y down from the top-left), what it shows, whether its button or touch area takes clicks, and
// what a touch at its centre reaches. Scripts dump it; end-to-end tests find a
// widget in it and touch it where the player would.
// Use: for (const VisibleWidget& w : VisibleWidgets::Collect()) if (w.text == "OK") ...;

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct VisibleWidget {
    std::string kind;    // UILabel, UISprite, UITexture or UIWidget
    std::string name;    // the object's name
    std::string path;    // the object's path from its root
    std::string text;    // a label's text without colour tags
    std::string sprite;  // a sprite's name (a texture's placeholder sprite)
    Rect rect;           // design units
    float alpha = 1;     // as drawn
    // Set when the object has a button or touch area: whether it takes clicks.
    std::optional<bool> enabled;
    // The object a touch at the centre reaches (empty: none), and whether that is this object
    // or one above it (a button's caption, a button's own sprite).
    std::string hitPath;
    bool hit = false;

    [[nodiscard]] Vec2 Center() const { return {rect.x + rect.w / 2, rect.y + rect.h / 2}; }
};

struct VisibleWidgets {
    [[nodiscard]] static std::vector<VisibleWidget> Collect();
    // A JSON array of the entries, one object each.
    [[nodiscard]] static std::string ToJson(const std::vector<VisibleWidget>& widgets);
    // Collects and writes the JSON to a file; false when it cannot be written.
    static bool Dump(const std::string& file);
};

}  // namespace engine
