#pragma once
// Tip holds loading tips, one message each. Nothing fills it in this game (the loading overlay
// shows tip pictures of its own), so it stays empty for the run; the language set-up still
// calls its initialisers. srdTipElement reads one tip row of a tip table. A manager singleton.
// Use: std::string tip = Tip::Instance()->GetTip();  // empty while there are no tips

#include <string>
#include <vector>

#include "core/app/Singleton.h"
#include "engine/xml/XmlNode.h"

namespace game {

struct srdTipElement {
    srdTipElement() = default;
    // Attribute "index" and child "Message"; a row without a readable index is invalid
    // (index -1, no message) and logged.
    explicit srdTipElement(const engine::XmlNode& node);

    int Index = -1;
    std::string Message;
};

class Tip : public Singleton<Tip> {
  public:
    void Initialize() {}
    void InitializeProperty() {}

    [[nodiscard]] int TipCount() const { return DataTipCount; }
    // A tip drawn uniformly; empty text while there are none.
    [[nodiscard]] std::string GetTip() const;

  private:
    std::vector<srdTipElement> ListTip;
    int DataTipCount = 0;
};

}  // namespace game
