/*
 * Turns script text into a list of steps and a step back into text. Load reads a file and hands
 * its contents to Parse, which takes a verb and its arguments from each line through the small
 * readers at the top and stores the step once the line has passed its checks. The outcome travels
 * in the result: a non-empty error means there are no steps. Line is the way back, so a change to
 * a verb's form in Parse has to be made there too.
 */
#include "engine/app/InputScript.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The number must fill the whole word: strtod stops at the x of "1.5x", so the end check refuses
// it. "nan", "inf" and an overflowing "1e999" do convert and are refused by isfinite.
bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Writes `out` only when both numbers were read. Points outside the design area are accepted.
bool ReadPoint(std::istringstream& in, Vec2& out) {
    double x = 0, y = 0;
    if (!ReadNumber(in, x) || !ReadNumber(in, y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Drops the blanks before the text but keeps those after it, so a typed text may end in a space. A
// line with nothing left gives an empty string.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : rest.substr(start);
}

// Names are case-sensitive. The cast matters because isalnum is undefined for a negative char.
bool KnownKey(const std::string& name) {
    if (name == "Escape" || name == "Return" || name == "BackSpace") return true;
    return name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]));
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        // getline removes only the '\n', so a file with CRLF line ends would otherwise leave '\r'
        // on a file name or typed text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        std::string verb;
        if (!(in >> verb) || verb[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        std::string problem;
        if (verb == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            if (!ReadNumber(in, step.seconds) || step.seconds < 0) problem = "wait needs seconds (0 or more)";
        } else if (verb == "click") {
            step.kind = ScriptStep::Kind::Click;
            if (!ReadPoint(in, step.from)) problem = "click needs X Y";
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            if (!ReadPoint(in, step.from) || !ReadPoint(in, step.to)) problem = "drag needs X1 Y1 X2 Y2";
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            in >> step.text;
            // With no word after "key" the text stays empty, which KnownKey refuses as well.
            if (!KnownKey(step.text))
                problem =
                    "key needs Escape, Return, BackSpace or one letter or digit, got '" + step.text + "'";
        } else if (verb == "text") {
            step.kind = ScriptStep::Kind::Text;
            step.text = Rest(in);
            if (step.text.empty()) problem = "text needs something to type";
        } else if (verb == "shot" || verb == "dump") {
            step.kind = verb == "shot" ? ScriptStep::Kind::Shot : ScriptStep::Kind::Dump;
            step.text = Rest(in);
            if (step.text.empty()) problem = verb + " needs a file";
        } else {
            problem = "unknown step '" + verb + "'";
        }
        // Verbs with a fixed number of arguments must have used up the line: "click 10 20 30"
        // leaves "30" and fails, while trailing blanks pass. The other three verbs have already
        // taken the rest as their text.
        if (problem.empty() && step.kind != ScriptStep::Kind::Text && step.kind != ScriptStep::Kind::Shot &&
            step.kind != ScriptStep::Kind::Dump && !Rest(in).empty())
            problem = "unexpected words after " + verb;
        if (!problem.empty()) {
            // Drops the good steps read before the bad line, so a caller cannot play part of a
            // script.
            script.steps.clear();
            script.error = "line " + std::to_string(number) + ": " + problem;
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::string InputScript::Line(const ScriptStep& step) {
    auto number = [](double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    auto point = [&](Vec2 p) { return number(p.x) + " " + number(p.y); };
    switch (step.kind) {
        case ScriptStep::Kind::Wait: {
            char text[40];
            // Rounding to nearest would write one frame of 1/60 s as 0.016667, more than the frame
            // lasts, and the replay would wait a second frame. Rounding down gives 0.016666, which
            // one frame covers.
            std::snprintf(text, sizeof text, "wait %.6f", std::floor(step.seconds * 1e6) / 1e6);
            return text;
        }
        case ScriptStep::Kind::Click:
            return "click " + point(step.from);
        case ScriptStep::Kind::Drag:
            return "drag " + point(step.from) + " " + point(step.to);
        case ScriptStep::Kind::Key:
            return "key " + step.text;
        case ScriptStep::Kind::Text:
            return "text " + step.text;
        case ScriptStep::Kind::Shot:
            return "shot " + step.text;
        case ScriptStep::Kind::Dump:
            return "dump " + step.text;
    }
    return {};
}

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        InputScript script;
        script.error = "cannot read the script " + file;
        return script;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and Parse then returns neither steps nor an error.
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace engine
