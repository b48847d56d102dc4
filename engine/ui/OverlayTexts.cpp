/*
 * Keeps the installed text provider as an unowned pointer and lets Get work without one.
 */
#include "engine/ui/OverlayTexts.h"

namespace engine {
namespace {
const OverlayTexts* g_current = nullptr;
}

void OverlayTexts::SetCurrent(const OverlayTexts* texts) {
    g_current = texts;
}

const OverlayTexts* OverlayTexts::Current() {
    return g_current;
}

std::string OverlayTexts::Get(std::string_view key, std::string_view fallback, std::string_view argument) {
    std::optional<std::string> found = g_current ? g_current->Find(key) : std::nullopt;
    // An empty text counts as missing too.
    std::string text = found && !found->empty() ? std::move(*found) : std::string(fallback);
    // The search resumes after the inserted argument, so an argument that itself contains "{0}"
    // cannot loop forever.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + argument.size()))
        text.replace(at, 3, argument);
    return text;
}

}  // namespace engine
