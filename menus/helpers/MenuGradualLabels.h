#pragma once
// MenuGradualLabels are a menu's number labels that count up to a final value: each count
// starts at 0 and speeds up towards its value over its lead time of engine time. The screen
// steps them from a repeating update of its own and may jump every count to its end. A part of
// Menu (its base); the labels are held by weak handle, so a destroyed label simply drops out.
// Use: AddGradualLabel(score, scoreLabel, GRADUAL_TIME, true); ... Update_GradualLabel();

#include <vector>

#include "engine/objects/Handle.h"

namespace engine {
class UILabel;
}

namespace game {

class MenuGradualLabels {
  public:
    static constexpr float GRADUAL_TIME = 1.0f;

    struct srdNumberGradualLabel {
        int ValueFinish = 0;
        bool WithComma = false;
        float TimeFinish = 0;  // engine seconds at which the count ends
        float TimeLead = 0;
        engine::Handle<engine::UILabel> Label;

        srdNumberGradualLabel(int itValueFinish, float flTimeLead, bool blWithComma, engine::UILabel* label);
        friend bool operator==(const srdNumberGradualLabel&, const srdNumberGradualLabel&) = default;
    };

    void AddGradualLabel(int itValueFinish, engine::UILabel* label, float flTimeLead, bool blWithComma);
    // One step of every pending count; true when any was pending.
    bool Update_GradualLabel();
    // Every pending label shows its final value and is dropped; true when any was pending.
    bool RemoveAllGradualLabel();

    std::vector<srdNumberGradualLabel> ListGradualLabel;
};

}  // namespace game
