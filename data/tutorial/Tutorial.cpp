/*
 * Loads the tutorial rows into two collections, the full list in table order and a map of lists by
 * menu class, and answers queries from copies of them. Both hold the same steps, so loading and
 * removal change them together. The phase and the services sit in one static state apart from the
 * manager object, and the services have to be set before Initialize, which checks each row's menu
 * class through them.
 */
#include "data/tutorial/Tutorial.h"

#include <algorithm>
#include <charconv>

#include "core/platform/API.h"
#include "core/platform/Debug.h"

namespace game {

namespace {

// The row's "index" attribute; none when it is missing or no whole number.
std::optional<int> ReadIndex(const engine::XmlNode& node, std::string& error) {
    // Blanks around the number are allowed, but the rest must be used up: " 12 " gives 12, while
    // "12a", "+5" and a number too large for int are refused.
    if (!node.HasAttribute("index")) {
        error = "index 속성이 없음";
        return std::nullopt;
    }
    std::string text = node.Attribute("index");
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Text of blanks alone has no first position, and substr would throw for it, so it becomes
    // empty and is refused below.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc() || stop != end) {
        error = "index가 정수가 아님 (index : " + node.Attribute("index") + ")";
        return std::nullopt;
    }
    return value;
}

}  // namespace

Tutorial::ClassState& Tutorial::Shared() {
    static ClassState state;
    return state;
}

void Tutorial::Awake() {
    Shared().phaseIndex = 0;
}

void Tutorial::Initialize() {
    const std::unique_ptr<engine::XmlDocument> document = API::LoadXML("XML_Tutorial");
    // Leaving before the lists are cleared is what keeps the old steps after a failed load.
    if (!document) return;

    ListTutorial.clear();
    MapTurorialListByMenuType.clear();
    for (const engine::XmlNode& node : document->SelectNodes("TutorialSet/Tutorial")) {
        srdTutorialElement step;
        std::string error;
        const std::optional<int> index = ReadIndex(node, error);
        if (!index) Debug::LogError("[안내] XML 로드 실패 " + error);
        // An unreadable index becomes -1 too, so it is logged and then ends the table like a
        // written -1.
        step.Index = index.value_or(-1);
        // -1 ends the table: this row and every later one are left out.
        if (step.Index == -1) break;
        if (!step.Read(node, Shared().services.IsMenuClass)) continue;
        // The copy has to come first, since the next line moves the step away.
        ListTutorial.push_back(step);
        MapTurorialListByMenuType[step.TypeCallCheckObject].push_back(std::move(step));
    }
}

std::optional<std::vector<srdTutorialElement>> Tutorial::GetTutorialElementList(std::string_view vaType,
                                                                                int itStageIndex) const {
    const auto found = MapTurorialListByMenuType.find(vaType);
    // None means the class was never filed. A filed class without steps of the stage, or whose
    // steps were all removed, gives an empty list instead.
    if (found == MapTurorialListByMenuType.end()) return std::nullopt;
    if (itStageIndex < 0) return found->second;
    std::vector<srdTutorialElement> steps;
    for (const srdTutorialElement& step : found->second)
        if (step.Stage == itStageIndex) steps.push_back(step);
    return steps;
}

void Tutorial::RemoveTutorial(std::string_view vaType, int itStageIndex) {
    // A negative stage means all steps when reading, but removes nothing here.
    if (itStageIndex < 0) return;
    const auto found = MapTurorialListByMenuType.find(vaType);
    if (found == MapTurorialListByMenuType.end()) return;
    std::vector<srdTutorialElement>& steps = found->second;
    for (auto step = steps.begin(); step != steps.end();) {
        if (step->Stage != itStageIndex) {
            ++step;
            continue;
        }
        // The twin in the full list is found by equality and must go while the step still exists.
        // Later steps move up, so their positions for GetTutorialElement change.
        const auto same = std::find(ListTutorial.begin(), ListTutorial.end(), *step);
        if (same != ListTutorial.end()) ListTutorial.erase(same);
        step = steps.erase(step);
    }
}

srdTutorialElement Tutorial::GetTutorialElement(int itTutorialIndex) const {
    if (itTutorialIndex < 0 || itTutorialIndex >= static_cast<int>(ListTutorial.size()))
        return srdTutorialElement::Zero();
    return ListTutorial[static_cast<std::size_t>(itTutorialIndex)];
}

int Tutorial::PhaseIndex() {
    return Shared().phaseIndex;
}

void Tutorial::SetPhaseIndex(int itPhaseIndex) {
    Shared().phaseIndex = itPhaseIndex;
}

void Tutorial::SetServices(srdServices services) {
    Shared().services = std::move(services);
}

const Tutorial::srdServices& Tutorial::Services() {
    return Shared().services;
}

void Tutorial::ResetForTests() {
    Shared() = ClassState{};
    Singleton<Tutorial>::ResetForTests();
}

}  // namespace game
