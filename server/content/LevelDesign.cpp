/*
 * Reads a level design text into a grid of cells and collects what is wrong with it. Parse handles
 * the records in order, skipping a faulty one with a message, and then checks the finished grid
 * with the counting methods, which look only at the cells. A design is usable when its error list
 * is empty; otherwise the grid holds just the records that could be read.
 */
#include "server/content/LevelDesign.h"

#include "server/content/BoardVocabulary.h"
#include "server/util/Text.h"
#include "server/wire/Request.h"

namespace server {

namespace {

// Cells exist until a record removes them, so with 25 on the board at most 13 may be taken away.
constexpr int kMinimumCells = 12;
constexpr int kMinimumFreeCells = 2;

}  // namespace

LevelDesign LevelDesign::Parse(std::string_view text) {
    LevelDesign design;
    int number = 0;
    // An empty text gives no records. The board then keeps its default cells and is refused for
    // having no movable unit.
    for (const std::string_view record :
         text.empty() ? std::vector<std::string_view>{} : Text::Split(text, '|')) {
        ++number;
        const std::string where = "record " + std::to_string(number) + " \"" + std::string(record) + "\"";

        const std::vector<std::string_view> pieces = Text::Split(record, ' ');
        int values[4] = {};
        bool wellFormed = pieces.size() == 4;
        for (std::size_t i = 0; wellFormed && i < pieces.size(); ++i) {
            const auto value = Request::ParseInteger(pieces[i]);
            // The bound makes the cast to int below lossless and keeps the values small.
            wellFormed = value && *value >= -1'000'000 && *value <= 1'000'000;
            if (wellFormed) values[i] = static_cast<int>(*value);
        }
        if (!wellFormed) {
            design.errors.push_back(where + " is not four integers separated by single blanks");
            continue;
        }
        const int layer = values[0], x = values[1], y = values[2], value = values[3];
        // Tested before the value is cast to Layer, just as x and y are tested before they index
        // the grid.
        if (layer < 0 || layer > 5) {
            design.errors.push_back(where + " names layer " + std::to_string(layer) + ", not 0 to 5");
            continue;
        }
        if (x < 0 || x >= kSize || y < 0 || y >= kSize) {
            design.errors.push_back(where + " lies outside the board (x and y are 0 to 4)");
            continue;
        }
        if (!BoardVocabulary::IsLayerValue(static_cast<Layer>(layer), value)) {
            design.errors.push_back(where + " holds " + std::to_string(value) + ", no value of layer " +
                                    std::to_string(layer));
            continue;
        }
        // The first index is x. "2 1 3 105" puts unit 105 at cells[1][3], if the vocabulary has
        // that value; a later record for the same layer and place replaces it.
        DesignCell& cell = design.cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        switch (layer) {
            case 0:
                cell.land = value;
                break;
            case 1:
                cell.obstacle = value;
                break;
            case 2:
                cell.unit = value;
                break;
            case 3:
                cell.cover = value;
                break;
            default:
                break;  // parameters are the board's to read
        }
    }

    // Has to wait until all records are read, since the one that removes a cell may come after the
    // one that puts a unit on it.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const DesignCell& cell = design.cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (cell.land == 0 && (cell.unit != 0 || cell.obstacle != 0 || cell.cover != 0))
                design.errors.push_back("(" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") has no cell but holds a unit, obstacle or cover");
        }
    }
    if (design.ExistingCells() < kMinimumCells)
        design.errors.push_back("only " + std::to_string(design.ExistingCells()) +
                                " cells exist, fewer than " + std::to_string(kMinimumCells));
    if (design.MovableUnits() == 0)
        design.errors.push_back("no number or star unit stands on the board, so no swipe can move anything");
    if (design.FreeCells() < kMinimumFreeCells)
        design.errors.push_back("only " + std::to_string(design.FreeCells()) +
                                " cells are free, fewer than " + std::to_string(kMinimumFreeCells));
    return design;
}

int LevelDesign::ExistingCells() const {
    int count = 0;
    for (const auto& column : cells)
        for (const DesignCell& cell : column) count += cell.land != 0 ? 1 : 0;
    return count;
}

// Counts units 101 to 117 and 201 to 219 on existing cells. Other units do not help a design pass,
// as no swipe moves them.
int LevelDesign::MovableUnits() const {
    int count = 0;
    for (const auto& column : cells)
        for (const DesignCell& cell : column)
            count += cell.land != 0 && ((cell.unit >= 101 && cell.unit <= 117) ||
                                        (cell.unit >= 201 && cell.unit <= 219))
                         ? 1
                         : 0;
    return count;
}

// Only a unit occupies a cell here; an obstacle or cover leaves it counted as free.
int LevelDesign::FreeCells() const {
    int count = 0;
    for (const auto& column : cells)
        for (const DesignCell& cell : column) count += cell.land != 0 && cell.unit == 0 ? 1 : 0;
    return count;
}

}  // namespace server
