#pragma once
// UILabel prints a text in its widget rectangle: font, size, colour (with "[RRGGBBAA]...[-]"
// colour tags when encoding is on), outline or shadow, alignment, character and line spacing,
// and an overflow rule (shrink the font, clamp the lines, resize the widget freely or in height
// only). ProcessText lays the text out into lines; ProcessedText is what is printed (wrapped and
// clamped, tags kept) and PrintedSize its size, both read by screens that shorten long texts.
// Use: label->SetText("[FF0000FF]3[-] left"); label->ProcessText(); label->PrintedSize().x;

#include <string>
#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine {

struct TextStyle;

class UILabel : public UIWidget {
  public:
    enum class Effect { None, Shadow, Outline };
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };

    UILabel();
    ~UILabel() override;
    UILabel(const UILabel&) = delete;
    UILabel& operator=(const UILabel&) = delete;
    // Every label alive, active or not, in no particular order: a font change lays them all
    // out again, and walking the world's objects for them costs milliseconds on a busy screen.
    [[nodiscard]] static const std::vector<UILabel*>& Every();

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text);
    [[nodiscard]] const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    [[nodiscard]] int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    [[nodiscard]] Effect EffectStyle() const { return effect_; }
    void SetEffectStyle(Effect e);
    [[nodiscard]] Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    [[nodiscard]] Vec2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 d);
    [[nodiscard]] Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    [[nodiscard]] int SpacingX() const { return spacingX_; }
    void SetSpacingX(int s);
    [[nodiscard]] int SpacingY() const { return spacingY_; }
    void SetSpacingY(int s);
    [[nodiscard]] Overflow OverflowMethod() const { return overflow_; }
    void SetOverflow(Overflow o);
    [[nodiscard]] int MaxLineCount() const { return maxLines_; }
    void SetMaxLineCount(int n);
    [[nodiscard]] bool SupportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);

    // Lays the text out now (otherwise done when first needed after a change).
    void ProcessText();
    // Marks the text for a full re-layout, as after a font texture change.
    void MarkAsChanged();
    [[nodiscard]] const std::string& ProcessedText();
    [[nodiscard]] Vec2 PrintedSize();
    // Font size after shrinking.
    [[nodiscard]] int FinalFontSize();
    [[nodiscard]] int LineCount();

    void MakePixelPerfect() override;
    void Draw(Renderer& renderer, const Rect& screen, float alpha) override;
    void ApplyFields(const TemplateFields& fields) override;

  protected:
    void OnResized() override {
        if (!resizing_) dirty_ = true;
    }

  private:
    struct Run {
        std::string text;
        Color color;
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    void Changed();
    void EnsureProcessed();
    // Lays out at one font size; false when it does not fit (for shrinking).
    bool Layout(int size);
    // From one line's top to the next one's, never negative.
    [[nodiscard]] float LineStep(int size) const;
    [[nodiscard]] TextStyle StyleAt(int size) const;

    std::string text_;
    std::string font_;
    int fontSize_ = 24;
    Effect effect_ = Effect::None;
    Color effectColor_{0, 0, 0, 1};
    Vec2 effectDistance_{1, 1};
    Alignment alignment_ = Alignment::Automatic;
    int spacingX_ = 0;
    int spacingY_ = 0;
    Overflow overflow_ = Overflow::ShrinkContent;
    int maxLines_ = 0;
    bool encoding_ = true;

    bool dirty_ = true;
    size_t every_ = 0;  // this label's place in Every()
    bool resizing_ = false;
    int finalSize_ = 24;
    std::string processed_;
    std::vector<Line> lines_;
    Vec2 printed_{};
};

}  // namespace engine
