/*
 * Turns the server's notice text into waiting lists and hands their entries one by one to the
 * notice screen. Parse_Notice checks the lines and passes the good ones to AddNotice, which drops
 * a notice that is still hidden or already waits under its show type. ShowNotice takes the front
 * entry of a list and gives it to the screen together with the callback; with an empty list or no
 * screen it starts the callback instead. SetServices has to run before ShowNotice, or notices stay
 * in their lists and the callback starts at once.
 */
#include "data/notice/Notice.h"

#include <algorithm>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/text/TextSplit.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    // Both ends are inclusive, hence the + 1: for "  12\t" first is 2 and last is 3, which leaves
    // the two characters "12".
    return std::string(text.substr(first, last - first + 1));
}

std::string PreferenceKey(int index) {
    return API::IntToStr(index, false);
}

}  // namespace

Notice::srdServices& Notice::SharedServices() {
    // Built on first use and held outside the manager object, so the services can be set before a
    // Notice instance exists.
    static srdServices services;
    return services;
}

void Notice::SetServices(srdServices services) {
    SharedServices() = std::move(services);
}

const Notice::srdServices& Notice::Services() {
    return SharedServices();
}

void Notice::ResetForTests() {
    SharedServices() = srdServices{};
    Singleton<Notice>::ResetForTests();
}

std::vector<srdNoticeElement>* Notice::ListOf(endNoticeShowType enShowType) {
    const int slot = static_cast<int>(enShowType);
    // NO_NOTICE (-1) and MAX_TYPE_COUNT (4) are valid enum members without a list; the check must
    // come before the cast to size_t, which would turn -1 into a huge index.
    if (slot < 0 || slot >= static_cast<int>(ListNoticeProperty.size())) return nullptr;
    return &ListNoticeProperty[static_cast<std::size_t>(slot)];
}

const std::vector<srdNoticeElement>& Notice::Notices(endNoticeShowType enShowType) const {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::vector<srdNoticeElement> none;
    const int slot = static_cast<int>(enShowType);
    if (slot < 0 || slot >= static_cast<int>(ListNoticeProperty.size())) return none;
    return ListNoticeProperty[static_cast<std::size_t>(slot)];
}

void Notice::Parse_Notice(std::string_view stNotice) {
    std::string text(stNotice);
    // With CRLF line ends the carriage return would otherwise stay on the last field, and the
    // address and event parameter are not trimmed later.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    for (const std::string& line : SplitText(text, '\n')) {
        // A blank line is no notice: a text that ends with a line feed must not add notice 0.
        if (Trimmed(line).empty()) continue;

        const std::vector<std::string> parts = SplitText(line, '|');
        srdNoticeElement notice;
        notice.Index = API::StrToInt(Trimmed(parts[0]));
        // Missing fields keep the element's defaults and are no error: the line "12" alone becomes
        // notice 12 of type IMAGE under NORMAL. Only a field that is present but names no usable
        // member clears this flag.
        bool known = true;
        if (parts.size() >= 2) {
            const auto type = ParseMember<endNoticeType>(Trimmed(parts[1]));
            known = known && type && *type != endNoticeType::MAX_NOTICE_COUNT;
            if (type) notice.Type = *type;
        }
        if (parts.size() >= 3) {
            const auto showType = ParseMember<endNoticeShowType>(Trimmed(parts[2]));
            known = known && showType && ListOf(*showType) != nullptr;
            if (showType) notice.ShowType = *showType;
        }
        if (parts.size() >= 4) notice.URL = parts[3];
        if (parts.size() >= 5) notice.ConfirmEventParam = parts[4];
        if (!known) {
            Debug::LogWarning("[경고] 공지사항 종류 오류 (Line : " + line + "; 건너뜀)");
            continue;
        }
        if (notice.Index == -1) {
            // -1 stands for "no notice" in the checks; such a line could never be shown.
            Debug::LogWarning("[경고] 공지사항 번호 오류 (Line : " + line + "; 건너뜀)");
            continue;
        }
        AddNotice(std::move(notice));
    }
    Initialized = true;
}

void Notice::AddNotice(srdNoticeElement srNotice) {
    Date = API::GetStaticTime();
    // The hide time is checked only here, on arrival; a notice hidden while it waits is taken out
    // by SetHideNotice itself.
    if (IsHiddenNotice(srNotice)) {
        Debug::Log("[안내] 공지사항 Skip 요청 (Index " + std::to_string(srNotice.Index) +
                   ", Address : " + srNotice.URL + ")");
        return;
    }
    std::vector<srdNoticeElement>* list = ListOf(srNotice.ShowType);
    if (list == nullptr) return;
    // Duplicates are looked for in this one list, so the same number may wait under two show
    // types. The notice that came first stays.
    const bool waiting = std::any_of(list->begin(), list->end(), [&](const srdNoticeElement& held) {
        return held.Index == srNotice.Index;
    });
    if (waiting) return;
    list->push_back(std::move(srNotice));
}

bool Notice::IsHiddenNotice(const srdNoticeElement& srNotice) {
    // The NOHIDE types skip the store, so a hide time saved under the same number has no effect on
    // them.
    if (srNotice.Type == endNoticeType::TEXT_NOHIDE || srNotice.Type == endNoticeType::IMAGE_NOHIDE)
        return false;
    auto& prefs = engine::PreferenceStore::Main();
    const std::string key = PreferenceKey(srNotice.Index);
    if (!prefs.HasKey(key)) return false;
    const std::int64_t until = API::StrToInt64(prefs.GetString(key));
    // Hidden at 1,000 with a delay of 86,400,000 stores 86,401,000: the notice is still hidden at
    // 86,400,999 and may be added again at 86,401,000.
    return API::GetStaticTime() < until;
}

void Notice::SetHideNotice(int itIndex) {
    Date = API::GetStaticTime() + DelayDay;
    engine::PreferenceStore::Main().SetString(PreferenceKey(itIndex), API::Int64ToStr(Date, false));
    DeleteNotice(itIndex);
}

void Notice::DeleteNotice(int itIndex) {
    // Goes through every list, since one number can wait under several show types.
    for (std::vector<srdNoticeElement>& list : ListNoticeProperty)
        std::erase_if(list, [&](const srdNoticeElement& notice) { return notice.Index == itIndex; });
}

void Notice::ClearNoticeList() {
    for (std::vector<srdNoticeElement>& list : ListNoticeProperty) list.clear();
}

bool Notice::HasNotice(endNoticeShowType enShowType) const {
    const std::vector<srdNoticeElement>& list = Notices(enShowType);
    return !list.empty() && list.front().Index != -1;
}

bool Notice::ShowNotice(endNoticeShowType enShowType, const NoticeCallBack& callback) {
    const srdServices& services = Services();
    // The fetch comes before the look at the list, so the screen is fetched even when no notice
    // waits.
    const bool screen =
        services.FetchNoticeScreen && services.FetchNoticeScreen() && services.ShowNoticeScreen;
    std::vector<srdNoticeElement>* list = ListOf(enShowType);
    if (screen && list != nullptr && !list->empty()) {
        // Taken off the list before the screen sees it: a screen that closes at once and asks
        // for the next notice must not be shown this one again.
        const srdNoticeElement next = list->front();
        list->erase(list->begin());
        services.ShowNoticeScreen(enShowType, next, callback);
        return true;
    }
    // Reached without a screen too; the waiting notices then stay in their list.
    if (callback) StartRoutine(callback(), "NoticeCallBack");
    return false;
}

engine::Routine Notice::OnWebFailure_Notice(const CommWWWInstance* /*web*/, std::any /*param*/) {
    Debug::Log("OnWebFailure_Notice");
    // A failed request also counts as initialised, so code that waits on IsInitialized can go on
    // without notices.
    Initialized = true;
    co_return;
}

}  // namespace game
