#pragma once
// Notice keeps the notices the server announces (the "Notice" text of a SERVER_NOTICE entry,
// one notice per line), sorted into four lists by show type in the order they arrived, drops
// the ones the player hid for the day, and shows the notices of one show type one after
// another on the notice screen before it runs the caller's finish routine. The hide time is
// kept in the preference store as epoch milliseconds, so it reads the same whatever the
// device's language or clock format. A manager singleton that lives for the run; the notice
// screen is reached through a seam the menu framework fills.
// Use: Notice::Instance()->ShowNotice(endNoticeShowType::INSPECTION, [] { return Login(); });

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "data/notice/srdNoticeElement.h"
#include "engine/routines/Routine.h"

namespace game {

class CommWWWInstance;

class Notice : public Singleton<Notice> {
  public:
    // Run as a step routine on the manager once a show type has no notice left.
    using NoticeCallBack = std::function<engine::Routine()>;

    // The notice screen; unset entries mean there is none.
    struct srdServices {
        // Fetches (or builds) the notice screen on render layer 9; false when there is none.
        std::function<bool()> FetchNoticeScreen;
        // Shows one notice; the screen calls ShowNotice again with the same type and callback
        // when it closes or its content fails to load.
        std::function<void(endNoticeShowType, const srdNoticeElement&, const NoticeCallBack&)>
            ShowNoticeScreen;
    };

    static constexpr std::int64_t DELAY_DAY_MS = 24LL * 60 * 60 * 1000;

    // Adds every notice line of the text ("index|kind|show type|address|event parameter").
    void Parse_Notice(std::string_view stNotice);
    // Marks the manager initialised (the app root's game set-up).
    void ReadNotice() { Initialized = true; }
    // Shows the next notice of the type, or runs the callback when none waits; true when a
    // notice went to the screen.
    bool ShowNotice(endNoticeShowType enShowType, const NoticeCallBack& callback);
    [[nodiscard]] bool HasNotice(endNoticeShowType enShowType) const;
    // Hides the notice until the same time tomorrow and drops it from the lists.
    void SetHideNotice(int itIndex);
    void DeleteNotice(int itIndex);
    void ClearNoticeList();
    engine::Routine OnWebFailure_Notice(const CommWWWInstance* web, std::any param);

    [[nodiscard]] bool IsInitialized() const { return Initialized; }
    // The waiting notices of a show type in arrival order; empty for a type without a list.
    [[nodiscard]] const std::vector<srdNoticeElement>& Notices(endNoticeShowType enShowType) const;
    // Whether the player hid the notice and the day has not yet passed.
    [[nodiscard]] static bool IsHiddenNotice(const srdNoticeElement& srNotice);

    static void SetServices(srdServices services);
    [[nodiscard]] static const srdServices& Services();
    // No services, and the manager object forgotten.
    static void ResetForTests();

  private:
    static srdServices& SharedServices();
    [[nodiscard]] std::vector<srdNoticeElement>* ListOf(endNoticeShowType enShowType);
    void AddNotice(srdNoticeElement srNotice);

    std::array<std::vector<srdNoticeElement>, 4> ListNoticeProperty;
    std::int64_t DelayDay = DELAY_DAY_MS;
    std::int64_t Date = 0;  // epoch milliseconds of the last hide check or hide
    bool Initialized = false;
};

}  // namespace game
