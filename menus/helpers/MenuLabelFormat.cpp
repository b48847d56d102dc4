/*
 * Fits ranks and long texts to their labels. A rank switches between a trophy sprite and a number
 * label, showing one and hiding the other. Shortening compares the printed text with the full one
 * and cuts at character boundaries, which CodePoints finds, so no UTF-8 sequence is split.
 */
#include "menus/helpers/MenuLabelFormat.h"

#include <string>
#include <vector>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "proto/Utf8.h"

namespace game {
namespace {

// The byte offset and value of each character of a UTF-8 text.
struct CodePoint {
    std::size_t offset;
    char32_t value;
};

std::vector<CodePoint> CodePoints(std::string_view text) {
    std::vector<CodePoint> points;
    for (std::size_t pos = 0; pos < text.size();) {
        // Kept before Next moves pos on to the following character.
        const std::size_t offset = pos;
        points.push_back({offset, proto::Utf8::Next(text, pos)});
    }
    return points;
}

void ShowObject(engine::UIWidget* widget, bool blActive) {
    if (widget && widget->Owner()) widget->Owner()->SetActive(blActive);
}

}  // namespace

// Either widget may be null; the other is still updated. A rank of 0 or less leaves both as they
// were.
void MenuLabelFormat::CoordinateRank(engine::UISprite* spRank, engine::UILabel* lbRank, int itRank) {
    if (itRank <= 0) {
        Debug::LogWarning(TextFormat::Format(
            "[경고] CoordinateRank : 잘못된 순위가 입력이 되었습니다. (Value : {0})", {itRank}));
        return;
    }
    if (itRank <= 3) {
        // Rank 2 gives "Image_Trophy_02".
        if (spRank) spRank->SetSpriteName("Image_Trophy_" + TextFormat::FormatOne(FormatValue(itRank), "00"));
        ShowObject(spRank, true);
        ShowObject(lbRank, false);
        return;
    }
    if (lbRank) lbRank->SetText(API::IntToStr(itRank, false));
    ShowObject(spRank, false);
    ShowObject(lbRank, true);
}

void MenuLabelFormat::CoordinateLimitLengthLabel(engine::UILabel& lbLabel) {
    const std::string printed = lbLabel.ProcessedText();
    const std::vector<CodePoint> points = CodePoints(printed);
    const std::size_t count = points.size();
    // Equal texts mean that nothing was cut. Up to three characters are left alone, which also
    // keeps back() off an empty list and the unsigned subtraction from wrapping.
    if (count <= 3 || printed == lbLabel.Text()) return;
    // A wide last character makes room for the dots by itself.
    const std::size_t keep = points.back().value >= 0x3000 ? count - 1 : count - 3;
    // keep is below count, so the index is valid. A printed "ABCDEFGH" keeps five characters and
    // becomes "ABCDE..."; "가나다라" loses only its last and becomes "가나다...".
    lbLabel.SetText(printed.substr(0, points[keep].offset) + "...");
}

}  // namespace game
