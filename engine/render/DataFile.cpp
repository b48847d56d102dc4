/*
 * Turns a logical path into a JSON object in stages, each of which logs its fault and gives
 * nothing when it fails. Load settles the file name, reads the whole file and hands the text to
 * Parse, so text from either entry passes the same checks. The root override is the shared state:
 * Load asks for it each time, so SetRoot affects only later loads.
 */
#include "engine/render/DataFile.h"

#include <fstream>
#include <sstream>

#include "engine/json/JsonNesting.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Empty: follow the packaged resources' root.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

void Fault(std::string_view kind, std::string_view source, std::string_view fault) {
    Log::Error(std::string(kind) + " " + std::string(source) + ": " + std::string(fault));
}

}  // namespace

void DataFile::SetRoot(std::filesystem::path root) {
    RootOverride() = std::move(root);
}

const std::filesystem::path& DataFile::Root() {
    return RootOverride().empty() ? Resources::Instance().Root() : RootOverride();
}

bool DataFile::IsSafeLogicalPath(std::string_view path) {
    return Resources::IsSafeLogicalPath(path);
}

std::optional<nlohmann::ordered_json> DataFile::Load(std::string_view kind, std::string_view logicalPath) {
    std::string file(logicalPath);
    // The suffix goes on before the path check, so the name checked is the one opened:
    // "Atlas/Common" becomes "Atlas/Common.json".
    if (!file.ends_with(".json")) file += ".json";
    if (!IsSafeLogicalPath(file)) {
        Fault(kind, file, "not a path inside the resource folder; ignored");
        return std::nullopt;
    }
    std::ifstream in(Root() / file, std::ios::binary);
    if (!in) {
        Fault(kind, file, "missing");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(kind, text.str(), file);
}

std::optional<nlohmann::ordered_json> DataFile::Parse(std::string_view kind, std::string_view text,
                                                      std::string_view source) {
    // Runs before the parse, so text it faults never reaches the parser.
    if (auto fault = JsonNestingFault(text)) {
        Fault(kind, source, "malformed: " + *fault);
        return std::nullopt;
    }
    // The false turns exceptions off: bad syntax comes back as a discarded value.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Fault(kind, source, "malformed JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fault(kind, source, "malformed: the top level is not an object");
        return std::nullopt;
    }
    return json;
}

}  // namespace engine
