/*
 * Keeps a picture's source and load state, and draws either the image file or the placeholder.
 * SetFile is ready at once, while SetUrl goes through Loading to Ready or Failed when the fetcher
 * answers. Both raise request_, so a late answer to an earlier fetch cannot replace a newer
 * choice. A template's address waits in url_ until Start hands it to SetUrl.
 */
#include "engine/ui/UITexture.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/ImageFetcher.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

// An empty path puts the state back to None, which draws the placeholder.
void UITexture::SetFile(std::string file) {
    file_ = std::move(file);
    url_.clear();
    ++request_;
    state_ = file_.empty() ? LoadState::None : LoadState::Ready;
    fileMissingLogged_ = false;
    Invalidate();
}

void UITexture::SetUrl(const std::string& url) {
    // Raised before the checks below, so even a rejected address cancels the answer of a fetch
    // still running.
    const int request = ++request_;
    url_ = url;
    file_.clear();
    Invalidate();
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("UITexture " + (Owner() ? Owner()->Path() : std::string("?")) + ": \"" + url +
                     "\" is not an https address; showing the placeholder");
        state_ = LoadState::Failed;
        return;
    }
    ImageFetcher* fetcher = ImageFetcher::Current();
    if (!fetcher) {
        Log::Warning("UITexture " + (Owner() ? Owner()->Path() : std::string("?")) +
                     ": no image fetcher installed for " + url + "; showing the placeholder");
        state_ = LoadState::Failed;
        return;
    }
    // Set before Fetch, so an answer given during that call is not overwritten with Loading.
    state_ = LoadState::Loading;
    const Handle<UITexture> self(this);
    fetcher->Fetch(url, [self, request, url](const ImageFetcher::Result& result) {
        UITexture* t = self.Get();
        // If a second SetUrl raised request_ from 1 to 2, the answer that captured 1 stops here.
        if (!t || t->request_ != request) return;
        if (result.ok) {
            t->file_ = result.file;
            t->state_ = LoadState::Ready;
        } else {
            Log::Warning("UITexture " + t->Owner()->Path() + ": fetching " + url + " failed (" +
                         result.error + "); showing the placeholder");
            t->state_ = LoadState::Failed;
        }
        t->Invalidate();
    });
}

void UITexture::SetPlaceholder(std::string atlas, std::string sprite) {
    placeholderAtlas_ = std::move(atlas);
    placeholderSprite_ = std::move(sprite);
    Invalidate();
}

void UITexture::DrawPlaceholder(Renderer& renderer, const Rect& screen, float alpha) {
    const SpriteInfo* info = SpriteSource::Lookup(placeholderAtlas_, placeholderSprite_);
    if (!info) return;
    // Works on a copy, so fading this widget leaves the sprite's own shape unchanged.
    Shape shape = info->shape;
    shape.fill.a *= alpha;
    shape.border.a *= alpha;
    renderer.DrawShape(screen, shape);
}

void UITexture::Draw(Renderer& renderer, const Rect& screen, float alpha) {
    if (state_ == LoadState::Ready && !file_.empty()) {
        const Color c = GetColor();
        if (renderer.DrawImage(file_, screen, {c.r, c.g, c.b, alpha})) return;
        // Logs the failure once instead of on each draw; SetFile allows a new message.
        if (!fileMissingLogged_) {
            fileMissingLogged_ = true;
            Log::Warning("UITexture " + Owner()->Path() + ": cannot draw " + file_ +
                         "; showing the placeholder");
        }
    }
    DrawPlaceholder(renderer, screen, alpha);
}

void UITexture::ApplyFields(const TemplateFields& fields) {
    ApplyWidgetFields(fields, "UITexture");
    UiFieldReader r(fields, "UITexture", Owner());
    const std::string file = r.String("file", "");
    if (!file.empty()) SetFile(file);
    // Read after SetFile, which clears url_. When a template gives both, the state is already
    // Ready and Start does not fetch the address.
    url_ = r.String("url", url_);
    placeholderAtlas_ = r.String("placeholderAtlas", placeholderAtlas_);
    placeholderSprite_ = r.String("placeholderSprite", placeholderSprite_);
}

void UITexture::Start() {
    UIWidget::Start();
    // An address from a template is fetched once the object is live.
    if (!url_.empty() && state_ == LoadState::None) SetUrl(url_);
}

}  // namespace engine
