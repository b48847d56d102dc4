#pragma once
// MenuAttendanceBook is the lobby's twenty-day attendance book: each day's reward, a stamp on
// every day already attended and a stamping animation on today's, a claim button that takes
// today's reward and a bonus button that first plays a rewarded advertisement and then claims
// with the extra bonus. The claim reply closes it. Cloned from "Menu_Attendance_Book" on first
// use; every showing lays it out again from the count it was opened with (the player's
// attendance count when opened by class name).
// Use: MenuAttendanceBook::Show(Menu::HighestMenu(), mine->Information.AttendanceCount);

#include <array>
#include <functional>
#include <string_view>

#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "menus/base/Menu.h"
#include "screens/social/attendance/AttendanceDays.h"

namespace engine {
class GameObject;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuAttendanceBook : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuAttendanceBook";
    static constexpr const char* STAMP_SOUND = "Effect/Action_Attendance_Stamp";
    static constexpr double STAMP_DELAY_SECONDS = 0.5;

    enum class endButtonType : std::int32_t { NONE = -1 };

    struct srdSlotDay {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectStamp;
        engine::Handle<engine::GameObject> ObjectStampBG;
        engine::Handle<engine::UISprite> SpriteIcon;
        engine::Handle<engine::UILabel> LabelDay;
        engine::Handle<engine::UILabel> LabelDesc;
        engine::Handle<engine::TweenScale> TweenScaleStamp;
    };
    struct srdComponents {
        std::array<srdSlotDay, AttendanceDays::MAX_ATTANDANCE_DAY> ArrayDaySlot;
    };

    // The claim command (extra bonus or not); tests put a recording one in its place.
    static std::function<void(bool blExtraBonus)>& ClaimCommand();
    // What the claim command does unless replaced: the command builder.
    static void ClaimByTransmission(bool blExtraBonus);

    MenuAttendanceBook();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Opens the book over the opener on the menu layer, laid out for the count.
    static MenuAttendanceBook* Show(Menu* cmOpener, int itAttendanceCount);
    void Coordinate(int itAttendanceCount);

    void Awake() override;
    void OnAfterVisible() override;
    void CoordinateLanguageByChangeLocalizationType() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    void OnFinishedTweenScale();

    srdComponents Components;
    int AttendanceDayCount = 0;
    int IndexTodayAttendance = -1;

  private:
    engine::Routine ProcessStamp(int itDayIndex);
    void ShowBonusAd();
    void CoordinateDescriptions();
    [[nodiscard]] srdSlotDay* Today();
};

}  // namespace game
