#pragma once
// UITexture draws a picture in its widget rectangle: an image file by path, or a picture
// fetched from an https address through the ImageFetcher. While a fetch runs, and after it
// failed, the widget shows its placeholder sprite (atlas + sprite), so a missing picture is
// never an empty hole. A fetch that answers after the widget was destroyed changes nothing.
// Use: texture->SetUrl("https://example.invalid/p.png"); texture->State();

#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
  public:
    enum class LoadState { None, Loading, Ready, Failed };

    [[nodiscard]] const std::string& File() const { return file_; }
    // Shows an image file at once (no fetch).
    void SetFile(std::string file);
    // Starts fetching the picture at `url`; only https addresses are fetched.
    void SetUrl(const std::string& url);
    [[nodiscard]] const std::string& Url() const { return url_; }
    [[nodiscard]] LoadState State() const { return state_; }
    void SetPlaceholder(std::string atlas, std::string sprite);
    [[nodiscard]] const std::string& PlaceholderSprite() const { return placeholderSprite_; }

    void Draw(Renderer& renderer, const Rect& screen, float alpha) override;
    void ApplyFields(const TemplateFields& fields) override;
    void Start() override;

  private:
    void DrawPlaceholder(Renderer& renderer, const Rect& screen, float alpha);

    std::string file_;
    std::string url_;
    std::string placeholderAtlas_;
    std::string placeholderSprite_;
    LoadState state_ = LoadState::None;
    int request_ = 0;  // answers of an older request are ignored
    bool fileMissingLogged_ = false;
};

}  // namespace engine
