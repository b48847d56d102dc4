#pragma once
// InputScript reads a script of player input, one step a line, coordinates in design units
// (768 x 1366, y down from the top-left):
//   wait SECONDS        let the game run
//   click X Y           press and release there
//   drag X1 Y1 X2 Y2    press, move over several frames, release
//   key NAME            Escape (back), Return, BackSpace, or a letter or digit
//   text STRING         typed text (the rest of the line)
//   shot FILE           the current frame as a PNG
//   dump FILE           the visible widgets as JSON
// Blank lines and lines starting with '#' are skipped. A line that cannot be read stops the
// whole script with its line number, so a typo never replays half a run.
// Use: InputScript s = InputScript::Parse(text); if (!s.error.empty()) fail(s.error);

#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Vec.h"

namespace engine {

struct ScriptStep {
    enum class Kind { Wait, Click, Drag, Key, Text, Shot, Dump };
    Kind kind = Kind::Wait;
    double seconds = 0;  // wait
    Vec2 from{};         // click, drag
    Vec2 to{};           // drag
    std::string text;    // key name, typed text, file
    int line = 0;        // in the script, for messages
};

struct InputScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "line 3: ..." when the script could not be read

    [[nodiscard]] static InputScript Parse(std::string_view text);
    // Reads a file; a missing file is an error like a bad line.
    [[nodiscard]] static InputScript Load(const std::string& file);
    // The step as its script line, read back as the same step. A wait is written rounded down
    // to a microsecond, so a wait of whole frames still ends on the same frame when replayed.
    [[nodiscard]] static std::string Line(const ScriptStep& step);
};

}  // namespace engine
