// Pictures by address: placeholder while loading and on failure; late answers are harmless.

#include "UiTestSupport.h"
#include "engine/log/Log.h"
#include "engine/ui/ImageFetcher.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UITexture.h"

namespace engine::testing {
namespace {

// Checks what a picture widget draws and which load state it reports when answers succeed, fail,
// arrive late or cannot be asked for. The fake fetcher queues requests, so nothing finishes until
// a test calls Answer with a request's index. The recording renderer then tells the picture
// ("image") from the placeholder ("shape").
class FakeFetcher : public ImageFetcher {
  public:
    void Fetch(const std::string& url, Callback done) override { pending.push_back({url, std::move(done)}); }
    void Answer(size_t i, bool ok) {
        // The entry stays in the queue after it is answered, so an index keeps meaning the same
        // request for the whole test.
        pending[i].second(Result{ok, ok ? "/cache/pic.png" : "", ok ? "" : "HTTP 404"});
    }
    std::vector<std::pair<std::string, Callback>> pending;
};

class UITextureTest : public UiTest {
  protected:
    void SetUp() override {
        // The base fixture resets the engine, so it runs before the fetcher, the sprite and the
        // widget are put in place.
        UiTest::SetUp();
        ImageFetcher::SetCurrent(&fetcher);
        sprites.Add("Common", "Image_Profile_Default", {0.5f, 0.5f, 0.5f, 1});
        texture = Make("_txProfile")->AddComponent<UITexture>();
        texture->SetPlaceholder("Common", "Image_Profile_Default");
    }
    // Reports just the last call recorded, or "nothing" when the draw left none.
    std::string Drawn() {
        renderer.calls.clear();
        UIDrawer::Draw(renderer);
        return renderer.calls.empty() ? "nothing" : renderer.calls.back().kind;
    }
    FakeFetcher fetcher;
    RecordingRenderer renderer;
    UITexture* texture = nullptr;
};

TEST_F(UITextureTest, PlaceholderWhileLoadingThenThePicture) {
    texture->SetUrl("https://pics.example/p/1.png");
    EXPECT_EQ(texture->State(), UITexture::LoadState::Loading);
    ASSERT_EQ(fetcher.pending.size(), 1u);
    EXPECT_EQ(Drawn(), "shape");
    fetcher.Answer(0, true);
    EXPECT_EQ(texture->State(), UITexture::LoadState::Ready);
    EXPECT_EQ(Drawn(), "image");
    EXPECT_EQ(renderer.calls.back().text, "/cache/pic.png");
    // A picture the renderer cannot load falls back to the placeholder.
    renderer.imagesLoad = false;
    renderer.calls.clear();
    UIDrawer::Draw(renderer);
    // DrawImage records its call even when it returns false, so the failed "image" comes first and
    // the fallback "shape" last.
    EXPECT_EQ(renderer.calls.back().kind, "shape");
}

TEST_F(UITextureTest, FailureAndUnsafeAddressesShowThePlaceholder) {
    LogCapture capture;
    texture->SetUrl("https://pics.example/missing.png");
    fetcher.Answer(0, false);
    EXPECT_EQ(texture->State(), UITexture::LoadState::Failed);
    EXPECT_EQ(Drawn(), "shape");
    EXPECT_TRUE(capture.Contains("HTTP 404"));

    texture->SetUrl("http://pics.example/plain.png");
    EXPECT_EQ(texture->State(), UITexture::LoadState::Failed);
    // The one request still counted is the earlier missing.png.
    EXPECT_EQ(fetcher.pending.size(), 1u);  // never fetched
    texture->SetUrl("file:///etc/passwd");
    EXPECT_EQ(fetcher.pending.size(), 1u);
    EXPECT_TRUE(capture.Contains("is not an https address"));
}

TEST_F(UITextureTest, LateOrStaleAnswersChangeNothing) {
    texture->SetUrl("https://pics.example/old.png");
    texture->SetUrl("https://pics.example/new.png");
    // This answer is a success, yet the state stays Loading because the widget now waits for
    // new.png.
    fetcher.Answer(0, true);  // the old request
    EXPECT_EQ(texture->State(), UITexture::LoadState::Loading);
    fetcher.Answer(1, false);
    EXPECT_EQ(texture->State(), UITexture::LoadState::Failed);

    texture->SetUrl("https://pics.example/again.png");
    World::Main().Destroy(texture->Owner());
    // Lets a frame pass after Destroy, so the answer arrives when the widget is already gone.
    Frame();
    fetcher.Answer(2, true);  // the widget is gone: nothing to touch
    SUCCEED();
}

TEST_F(UITextureTest, NoFetcherInstalledIsAFailureNotACrash) {
    ImageFetcher::SetCurrent(nullptr);
    LogCapture capture;
    texture->SetUrl("https://pics.example/p.png");
    EXPECT_EQ(texture->State(), UITexture::LoadState::Failed);
    EXPECT_TRUE(capture.Contains("no image fetcher"));
}

}  // namespace
}  // namespace engine::testing
