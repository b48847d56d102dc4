/*
 * Turns a label's text into coloured, wrapped lines and draws them. Changes that affect the layout
 * only raise a dirty flag; the next Draw or size query runs EnsureProcessed, which calls Layout at
 * falling font sizes until one is accepted. The lines, processed text and printed size left by
 * that pass serve both the getters and Draw, which only scales and places them. Two of the
 * overflow rules then resize the widget to the result. Living labels also stand in one shared
 * list, where each knows its own index.
 */
#include "engine/ui/UILabel.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/ui/ColorMarkup.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {
namespace {

// Gives the length of a UTF-8 sequence from its first byte: 0xC3 shifted right by 5 is 6, so two
// bytes. A byte that cannot start a sequence counts as one, so the split in Layout keeps moving
// forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// One printed character with the colour tags written just before it.
struct Glyph {
    std::string prefix;
    std::string bytes;
    Color color;
    bool newline = false;
    bool space = false;
};

// Width of one character: the renderer's when one is installed, else an estimate (half the
// size for narrow characters, the full size for wide ones) so layout works headless.
float GlyphWidth(const std::string& bytes, const TextStyle& style) {
    if (Renderer* r = UIDrawer::CurrentRenderer()) return r->MeasureText(bytes, style, 0).x;
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    const bool wide = lead >= 0xE3;  // U+3000 and above
    return static_cast<float>(style.size) * (wide ? 1.0f : 0.5f);
}

// Never destroyed: labels that outlive the other statics still leave it on their way out.
std::vector<UILabel*>& Labels() {
    static auto* labels = new std::vector<UILabel*>;
    return *labels;
}

}  // namespace

// The index is read before the push, so it is the place this label is about to fill.
UILabel::UILabel() : every_(Labels().size()) {
    Labels().push_back(this);
}

UILabel::~UILabel() {
    std::vector<UILabel*>& labels = Labels();
    // The last label fills the gap and learns its new index, so leaving needs no search. When this
    // label is the last one, the two assignments change nothing and only the pop matters.
    labels[every_] = labels.back();
    labels[every_]->every_ = every_;
    labels.pop_back();
}

// Creating or destroying a label changes this vector, so a loop over it must do neither.
const std::vector<UILabel*>& UILabel::Every() {
    return Labels();
}

// For changes that can move characters or lines. Setters that only alter how finished lines are
// drawn call Invalidate alone and keep the layout.
void UILabel::Changed() {
    dirty_ = true;
    Invalidate();
}
void UILabel::SetText(std::string text) {
    // Setting the same text again keeps the finished layout.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void UILabel::SetFont(std::string font) {
    font_ = std::move(font);
    Changed();
}
void UILabel::SetFontSize(int size) {
    fontSize_ = std::clamp(size, 0, 256);
    Changed();
}
void UILabel::SetEffectStyle(Effect e) {
    effect_ = e;
    Invalidate();
}
void UILabel::SetEffectColor(Color c) {
    effectColor_ = c;
    Invalidate();
}
void UILabel::SetEffectDistance(Vec2 d) {
    effectDistance_ = d;
    Invalidate();
}
void UILabel::SetAlignment(Alignment a) {
    // Draw places each line from its stored width, so a new alignment needs no new layout.
    alignment_ = a;
    Invalidate();
}
void UILabel::SetSpacingX(int s) {
    spacingX_ = s;
    Changed();
}
void UILabel::SetSpacingY(int s) {
    spacingY_ = s;
    Changed();
}
void UILabel::SetOverflow(Overflow o) {
    overflow_ = o;
    Changed();
}
void UILabel::SetMaxLineCount(int n) {
    // Zero means no limit: Layout checks the count only when it is above zero.
    maxLines_ = std::max(0, n);
    Changed();
}
void UILabel::SetSupportEncoding(bool on) {
    encoding_ = on;
    Changed();
}
void UILabel::MarkAsChanged() {
    Changed();
}

TextStyle UILabel::StyleAt(int size) const {
    TextStyle style;
    style.font = font_;
    style.size = size;
    style.spacingX = static_cast<float>(spacingX_);
    style.spacingY = static_cast<float>(spacingY_);
    return style;
}

// Size 24 with spacing 6 steps 30 down; with spacing -30 it steps 0.
float UILabel::LineStep(int size) const {
    // A spacing below minus the line height would stack the lines upwards and measure the text
    // negative: the lines overlap at most.
    return static_cast<float>(std::max(0, size + spacingY_));
}

// Cuts the text into glyphs, groups them into line spans, then builds the runs of the lines that
// are kept. When it returns false no member has been touched yet, so a rejected size leaves no
// half-made result.
bool UILabel::Layout(int size) {
    const TextStyle style = StyleAt(size);
    const bool wraps = overflow_ != Overflow::ResizeFreely;
    const float maxWidth = wraps ? static_cast<float>(Width()) : std::numeric_limits<float>::infinity();
    const bool limitsHeight = overflow_ == Overflow::ClampContent || overflow_ == Overflow::ShrinkContent;
    const float maxHeight =
        limitsHeight ? static_cast<float>(Height()) : std::numeric_limits<float>::infinity();

    // Split the text into characters, reading colour tags.
    std::vector<Glyph> glyphs;
    // The white at the bottom lets untagged text take the label's own colour in Draw. It is never
    // popped, so a surplus closing tag does not empty the stack.
    std::vector<Color> stack{{1, 1, 1, 1}};
    std::string pending;
    for (size_t i = 0; i < text_.size();) {
        Color c;
        size_t n = 0;
        const auto tag = encoding_ ? ColorMarkup::Read(text_, i, &c, &n) : ColorMarkup::Tag::None;
        if (tag != ColorMarkup::Tag::None) {
            if (tag == ColorMarkup::Tag::Push)
                stack.push_back(c);
            else if (stack.size() > 1)
                stack.pop_back();
            // Tags are kept for ProcessedText but become no glyph, so they take no width and
            // cannot cause a wrap.
            pending.append(text_, i, n);
            i += n;
            continue;
        }
        Glyph g;
        g.prefix = std::move(pending);
        // A moved-from string has no guaranteed content, so it is cleared before more tags are
        // gathered.
        pending.clear();
        const size_t len = std::min(Utf8Length(static_cast<unsigned char>(text_[i])), text_.size() - i);
        g.bytes = text_.substr(i, len);
        g.newline = g.bytes == "\n";
        g.space = g.bytes == " ";
        g.color = stack.back();
        glyphs.push_back(std::move(g));
        i += len;
    }

    // Each distinct character is measured once per pass. The widths hold for one font size, so the
    // cache does not outlive the call.
    std::unordered_map<std::string, float> widths;
    auto width = [&](const Glyph& g) {
        auto it = widths.find(g.bytes);
        if (it != widths.end()) return it->second;
        const float w = GlyphWidth(g.bytes, style);
        widths.emplace(g.bytes, w);
        return w;
    };

    // Greedy lines, breaking at the last space that fits, else before the character.
    struct Span {
        size_t begin, end;  // glyphs [begin, end)
        size_t next;        // first glyph of the next line
    };
    std::vector<Span> spans;
    for (size_t i = 0; i <= glyphs.size();) {
        if (i == glyphs.size()) {
            // A text made of tags alone gets one empty line here. When the space that became a
            // break was the last glyph, no line is added.
            if (glyphs.empty() || glyphs.back().newline) spans.push_back({i, i, i + 1});
            break;
        }
        float w = 0;
        size_t j = i, lastSpace = std::string::npos;
        while (j < glyphs.size() && !glyphs[j].newline) {
            const float add = width(glyphs[j]) + (j > i ? style.spacingX : 0);
            // With a width of 50 and characters 12 wide, four fit at 48 and the fifth would reach
            // 60. The first glyph is taken whatever its width, or a widget narrower than one
            // character would loop forever.
            if (w + add > maxWidth && j > i) break;
            if (glyphs[j].space) lastSpace = j;
            w += add;
            ++j;
        }
        if (j < glyphs.size() && glyphs[j].newline) {
            spans.push_back({i, j, j + 1});
            i = j + 1;
            // A closing newline opens an empty last line, so "a\n" has two lines. Moving i past
            // the end stops the loop.
            if (i == glyphs.size()) spans.push_back({i, i, i + 1}), i = glyphs.size() + 1;
        } else if (j == glyphs.size()) {
            spans.push_back({i, j, j});
            break;
        } else if (glyphs[j].space) {
            spans.push_back({i, j, j + 1});  // the space that did not fit becomes the break
            i = j + 1;
        } else if (lastSpace != std::string::npos && lastSpace > i) {
            // With room for five glyphs, "ab cdef" breaks at its space into "ab" and "cdef". A
            // space at the very start of the line is not used, as it would leave an empty line.
            spans.push_back({i, lastSpace, lastSpace + 1});
            i = lastSpace + 1;
        } else {
            // With no usable space the word is cut before the glyph that did not fit. Here next
            // equals end, because no glyph is swallowed by the break.
            spans.push_back({i, j, j});
            i = j;
        }
    }
    if (text_.empty()) spans.clear();

    const float lineHeight = static_cast<float>(size);
    // Three lines at size 24 with spacing 6 are 24 + 2 * 30 = 84 high. It needs at least one line,
    // since the unsigned count would wrap below zero.
    const auto linesHeight = [&](size_t lines) {
        return lineHeight + LineStep(size) * static_cast<float>(lines - 1);
    };
    bool fits = true;
    size_t keep = spans.size();
    // Too many lines also count as not fitting, so ShrinkContent tries smaller fonts before any
    // line is dropped.
    if (maxLines_ > 0 && keep > static_cast<size_t>(maxLines_)) keep = maxLines_, fits = false;
    while (keep > 1 && linesHeight(keep) > maxHeight + 0.5f) --keep, fits = false;
    // The last line left is not dropped for its height; it only makes a shrinking label try a
    // smaller size.
    if (keep == 1 && lineHeight > maxHeight + 0.5f) fits = false;
    // Shrinking also fails when one word is wider than the widget.
    if (overflow_ == Overflow::ShrinkContent)
        for (size_t s = 0; s < keep; ++s)
            for (size_t g = spans[s].begin; g < spans[s].end; ++g)
                if (width(glyphs[g]) > maxWidth) fits = false;
    // Size 1 or below is accepted whatever had to be cut, which ends the loop in EnsureProcessed.
    if (overflow_ == Overflow::ShrinkContent && !fits && size > 1) return false;

    lines_.clear();
    processed_.clear();
    printed_ = {};
    for (size_t s = 0; s < keep; ++s) {
        Line line;
        std::string raw;
        for (size_t g = spans[s].begin; g < spans[s].end; ++g) {
            const Glyph& gl = glyphs[g];
            raw += gl.prefix;
            raw += gl.bytes;
            if (line.runs.empty() || !(line.runs.back().color == gl.color))
                line.runs.push_back({{}, gl.color, 0});
            Run& run = line.runs.back();
            // Spacing goes between characters, not after the last: three of width 12 with spacing
            // 2 make 40. The gaps between runs are added to the line's width below.
            if (!run.text.empty()) run.width += style.spacingX;
            run.text += gl.bytes;
            run.width += width(gl);
        }
        for (size_t r = 0; r < line.runs.size(); ++r)
            line.width += line.runs[r].width + (r > 0 ? style.spacingX : 0);
        // Tags written before the line break stay on this line.
        if (spans[s].next > spans[s].end && spans[s].end < glyphs.size()) raw += glyphs[spans[s].end].prefix;
        // Wrapping points become real newlines in the processed text, and a space used as a break
        // is left out.
        if (s > 0) processed_ += '\n';
        processed_ += raw;
        printed_.x = std::max(printed_.x, line.width);
        lines_.push_back(std::move(line));
    }
    if (keep == spans.size()) processed_ += pending;  // tags after the last character
    if (keep > 0) printed_.y = linesHeight(keep);
    return true;
}

void UILabel::EnsureProcessed() {
    if (!dirty_) return;
    dirty_ = false;
    // Going down one size at a time from the set size finds the largest one that fits.
    int size = fontSize_;
    while (!Layout(size)) --size;
    finalSize_ = size;
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) {
        // While this flag is up OnResized leaves dirty_ alone, so the label's own resize does not
        // ask for another layout.
        resizing_ = true;
        // Rounded up, so text 100.2 wide gets 101. ResizeHeight keeps the width, because the lines
        // were wrapped to it.
        const int w = overflow_ == Overflow::ResizeFreely ? static_cast<int>(std::ceil(printed_.x)) : Width();
        SetDimensions(w, static_cast<int>(std::ceil(printed_.y)));
        resizing_ = false;
    }
}

// Lays out again even when nothing is marked as changed, unlike the getters below.
void UILabel::ProcessText() {
    dirty_ = true;
    EnsureProcessed();
}

// The reference points at the label's own string, which the next layout rewrites; copy it to keep
// it.
const std::string& UILabel::ProcessedText() {
    EnsureProcessed();
    return processed_;
}
Vec2 UILabel::PrintedSize() {
    EnsureProcessed();
    return printed_;
}
int UILabel::FinalFontSize() {
    EnsureProcessed();
    return finalSize_;
}
int UILabel::LineCount() {
    EnsureProcessed();
    return static_cast<int>(lines_.size());
}

// Borrows ResizeFreely for one layout, so the widget takes the size of the unwrapped text at the
// full font size. The text is then marked dirty, because those lines ignored the limits of the
// restored rule.
void UILabel::MakePixelPerfect() {
    if (overflow_ == Overflow::ResizeFreely) return ProcessText();
    const Overflow keep = overflow_;
    overflow_ = Overflow::ResizeFreely;
    ProcessText();
    overflow_ = keep;
    dirty_ = true;
}

void UILabel::Draw(Renderer& renderer, const Rect& screen, float alpha) {
    EnsureProcessed();
    if (lines_.empty()) return;
    // A label under a scaled parent (a popup growing in) is drawn at that scale, as the sprites
    // around it are, not at full size over a panel that is still small.
    const float scale = Height() > 0 ? screen.h / static_cast<float>(Height()) : 1.0f;
    // A difference of up to one percent counts as unscaled, so the laid-out size is used as it is.
    const bool scaled = std::abs(scale - 1.0f) > 0.01f;
    const int size =
        scaled ? static_cast<int>(std::lround(static_cast<float>(finalSize_) * scale)) : finalSize_;
    // A popup that has barely started to grow can round to size 0. Leaving here also keeps a
    // finalSize_ of 0 out of the division below.
    if (size <= 0) return;
    // The factor follows the rounded size, not the raw scale: 24 at 0.52 gives 12.48, drawn at 12,
    // so k is 0.5 and the stored widths shrink by the same ratio as the font.
    const float k = scaled ? static_cast<float>(size) / static_cast<float>(finalSize_) : 1.0f;
    const Color tint = GetColor();
    TextStyle style = StyleAt(size);
    style.spacingX *= k;
    style.spacingY *= k;
    style.outline = effect_ == Effect::Outline;
    style.shadow = effect_ == Effect::Shadow;
    style.outlineColor =
        style.shadowColor = {effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a * alpha};
    const Vec2 pivot = PivotOffset();
    Alignment align = alignment_;
    if (align == Alignment::Automatic)
        align = pivot.x == 0 ? Alignment::Left : (pivot.x == 1 ? Alignment::Right : Alignment::Center);
    // Text sits at the top, middle or bottom of the widget by the pivot's row.
    float y = screen.y + (screen.h - printed_.y * k) * (1 - pivot.y);
    // Taken at the laid-out size and then scaled, so the steps add up to the scaled printed height
    // used for y.
    const float lineStep = LineStep(finalSize_) * k;
    for (const Line& line : lines_) {
        float x = screen.x;
        if (align == Alignment::Center)
            x += (screen.w - line.width * k) / 2;
        else if (align == Alignment::Right)
            x += screen.w - line.width * k;
        for (const Run& run : line.runs) {
            // A tag's colour is multiplied with the label's colour, so a white run shows the
            // label's colour unchanged.
            style.color = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                           run.color.a * alpha};
            renderer.DrawText(run.text, {x, y, run.width * k + 1, static_cast<float>(size)}, style, false);
            x += run.width * k + style.spacingX;
        }
        y += lineStep;
    }
}

// Writes the members directly, so the limits of the setters are repeated here, and one dirty flag
// at the end covers all the fields.
void UILabel::ApplyFields(const TemplateFields& fields) {
    ApplyWidgetFields(fields, "UILabel");
    UiFieldReader r(fields, "UILabel", Owner());
    text_ = r.String("text", text_);
    font_ = r.String("font", font_);
    fontSize_ = std::clamp(r.Int("fontSize", fontSize_), 0, 256);
    // The index of the chosen name is cast to the enum, so the names must stand in the enum's
    // order; this holds for the alignment and overflow lists too.
    effect_ =
        static_cast<Effect>(r.Choice("effect", {"None", "Shadow", "Outline"}, static_cast<int>(effect_)));
    effectColor_ = r.Colour("effectColor", effectColor_);
    effectDistance_ = r.Vector2("effectDistance", effectDistance_);
    alignment_ = static_cast<Alignment>(
        r.Choice("alignment", {"Automatic", "Left", "Center", "Right"}, static_cast<int>(alignment_)));
    spacingX_ = r.Int("spacingX", spacingX_);
    spacingY_ = r.Int("spacingY", spacingY_);
    overflow_ = static_cast<Overflow>(
        r.Choice("overflow", {"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"},
                 static_cast<int>(overflow_)));
    maxLines_ = std::max(0, r.Int("maxLines", maxLines_));
    encoding_ = r.Bool("encoding", encoding_);
    dirty_ = true;
}

}  // namespace engine
