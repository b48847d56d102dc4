#pragma once
// OverlayTexts is the one question the engine's own overlays (the simulated ad and store) ask
// the game: the text of a key in the player's language. The game hands an implementation in
// at start-up; without one, or for a key it lacks, the overlay shows its built-in English.
// The implementation is not owned and must outlive its installation.
// Use: OverlayTexts::SetCurrent(&texts); label->SetText(OverlayTexts::Get("TEXT_X", "Close"));

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class OverlayTexts {
  public:
    virtual ~OverlayTexts() = default;
    // The player's-language text of `key`, or nothing when the game has none.
    [[nodiscard]] virtual std::optional<std::string> Find(std::string_view key) const = 0;

    static void SetCurrent(const OverlayTexts* texts);
    [[nodiscard]] static const OverlayTexts* Current();
    // The text of `key`, else `fallback`; "{0}" in it is replaced by `argument`.
    [[nodiscard]] static std::string Get(std::string_view key, std::string_view fallback,
                                         std::string_view argument = {});
};

}  // namespace engine
