/*
 * Counts labels up to their final values along a sine curve. AddGradualLabel queues an entry whose
 * clock starts at once, but the label's text changes only when Update_GradualLabel next runs. Each
 * pass writes the value for the present time and drops entries that have reached their end;
 * RemoveAllGradualLabel writes all the final values immediately.
 */
#include "menus/helpers/MenuGradualLabels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/platform/API.h"
#include "engine/time/Clock.h"
#include "engine/ui/UILabel.h"

namespace game {
namespace {

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

void Show(const MenuGradualLabels::srdNumberGradualLabel& entry, int itValue) {
    if (engine::UILabel* label = entry.Label.Get()) label->SetText(API::IntToStr(itValue, entry.WithComma));
}

}  // namespace

MenuGradualLabels::srdNumberGradualLabel::srdNumberGradualLabel(int itValueFinish, float flTimeLead,
                                                                bool blWithComma, engine::UILabel* label)
    : ValueFinish(itValueFinish),
      WithComma(blWithComma),
      TimeFinish(Now() + flTimeLead),
      TimeLead(flTimeLead),
      Label(label) {}

void MenuGradualLabels::AddGradualLabel(int itValueFinish, engine::UILabel* label, float flTimeLead,
                                        bool blWithComma) {
    ListGradualLabel.emplace_back(itValueFinish, flTimeLead, blWithComma, label);
}

bool MenuGradualLabels::Update_GradualLabel() {
    if (ListGradualLabel.empty()) return false;
    const float now = Now();
    // Over a copy, so that finished counts can leave the list during the pass.
    const std::vector<srdNumberGradualLabel> pending = ListGradualLabel;
    for (const srdNumberGradualLabel& entry : pending) {
        const float remaining = entry.TimeFinish - now;
        // The lead time check also keeps a zero lead out of the division below; such an entry
        // shows its final value at the first step.
        if (remaining > 0 && entry.TimeLead > 0) {
            // The angle falls from a quarter turn to 0 as time runs out, so the value climbs from
            // 0. For 100 with half the lead left, the sine is about 0.707 and 29.3 is rounded up
            // to 30.
            const double share = static_cast<double>(remaining) / entry.TimeLead * std::numbers::pi / 2;
            const int value =
                static_cast<int>(std::ceil(entry.ValueFinish - entry.ValueFinish * std::sin(share)));
            // Rounding up can reach the final value before the time is over, and the count then
            // ends early. A final value of 0 or less is never above the computed one, so it ends
            // at the first step.
            if (value < entry.ValueFinish) {
                Show(entry, value);
                continue;
            }
        }
        Show(entry, entry.ValueFinish);
        // Erases one equal entry per finished count, so two identical entries are removed one by
        // one.
        if (auto it = std::find(ListGradualLabel.begin(), ListGradualLabel.end(), entry);
            it != ListGradualLabel.end())
            ListGradualLabel.erase(it);
    }
    return true;
}

bool MenuGradualLabels::RemoveAllGradualLabel() {
    if (ListGradualLabel.empty()) return false;
    const std::vector<srdNumberGradualLabel> pending = std::move(ListGradualLabel);
    ListGradualLabel.clear();
    for (const srdNumberGradualLabel& entry : pending) Show(entry, entry.ValueFinish);
    return true;
}

}  // namespace game
