// Placement, scale, value labels and the reactions at the start of an animation.

#include <algorithm>
#include <string>

#include "board/seat/GameSeat.h"
#include "board/visual/GameBoardElementBase.h"
#include "engine/anim/SheetSprite.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace game {

namespace {
using S = endBoardElementState;
using U = endBoardUnitType;
using La = endBoardLandType;
using O = endBoardObstacleType;
using C = endBoardCoverType;

// Maps 0 to 255 channel bytes to the engine's 0 to 1 floats with full alpha, so Bytes(255, 0, 0)
// gives {1, 0, 0, 1}. Nothing is clamped, so keep the arguments within 0 to 255.
engine::Color Bytes(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// GetStandardPosition and GetStandardScale both group lands through this test, so a land added
// here gets the (-4, +3) shift and the 0.8 size together.
bool IsOperatorHoleOrStove(La land) {
    return land == La::BOARD_LAND_TYPE_MULTIPLE || land == La::BOARD_LAND_TYPE_DIVIDE ||
           land == La::BOARD_LAND_TYPE_HOLE_RED || land == La::BOARD_LAND_TYPE_HOLE_YELLOW ||
           land == La::BOARD_LAND_TYPE_HOLE_BLUE || land == La::BOARD_LAND_TYPE_HOLE_SPARK ||
           land == La::BOARD_LAND_TYPE_STOVE;
}
// Relies on the numeric codes of the land enum: 401 and 412 both count as inside. Renumbering the
// enum or putting another land into that range changes placement and size.
bool IsSocketLand(La land) {
    return Code(land) >= 401 && Code(land) <= 412;
}
// This and the three tests below recognise a break by the element's state instead of its value.
// The callers join them to the value tests with "or", so a breaking element keeps the placement
// and size of its kind even when its value no longer names that kind.
bool IsIceState(S s) {
    return s == S::APPEAR_ICE_BREAK_LOW || s == S::APPEAR_ICE_BREAK_HIGH;
}
bool IsFogState(S s) {
    return s == S::APPEAR_FOG_BREAK_LOW || s == S::APPEAR_FOG_BREAK_HIGH;
}
bool IsWebState(S s) {
    return s == S::APPEAR_WEB_BREAK_LOW || s == S::APPEAR_WEB_BREAK_HIGH;
}
bool IsCloudState(S s) {
    return s == S::APPEAR_WHITECLOUD_BREAK || s == S::APPEAR_DARKCLOUD_BREAK;
}
}  // namespace

// Starts from the caller's offsets, adds a nudge for the kind of value shown, then adds the cell's
// place on the board. The kind comes from the element's own value and state; a forced value given
// to ArrangePosition does not reach this method. Without a value only the caller's offsets count.
engine::Vec3 GameBoardElementBase::GetStandardPosition(int itX, int itY, float flXOffset, float flYOffset,
                                                       float flZOffset) const {
    float dx = flXOffset;
    float dy = flYOffset;
    float dz = flZOffset;
    const S state = GetState();
    if (HasValue()) {
        const int code = GetValueCode();
        switch (Type()) {
            case endBoardType::BOARD_TYPE_UNIT: {
                const U unit = UnitOf(code);
                if (GameBoard::IsStoneBoardUnit(unit, false)) {
                    // Moves an appearing stone by ten layer steps in z, since one layer is 10. The
                    // state is read at the time of the call, so the shift lasts until the position
                    // is arranged again in another state.
                    if (state == S::APPEAR) dz -= 100.0f;
                } else if (GameBoard::IsCookieBoardUnit(unit)) {
                    dx -= 4.0f;
                } else if (unit == U::BOARD_UNIT_TYPE_EXPLOSION) {
                    dx -= 2.0f;
                }
                break;
            }
            case endBoardType::BOARD_TYPE_LAND: {
                const La land = LandOf(code);
                // The drawing of these lands is moved by the same (-4, +3) as arrow obstacles and
                // clouds below.
                if (IsOperatorHoleOrStove(land) || IsSocketLand(land)) {
                    dx -= 4.0f;
                    dy += 3.0f;
                } else if (land == La::BOARD_LAND_TYPE_QUESTION) {
                    dy -= 16.0f;
                }
                break;
            }
            case endBoardType::BOARD_TYPE_OBSTACLE: {
                const O obstacle = ObstacleOf(code);
                if (obstacle == O::BOARD_OBSTACLE_TYPE_EXPLOSIVE_COUNT ||
                    obstacle == O::BOARD_OBSTACLE_TYPE_EXPLOSIVE_SUM) {
                    dy -= 16.0f;
                } else if (obstacle == O::BOARD_OBSTACLE_TYPE_ICE_HIGH) {
                    // High ice is tested before the general ice test so that its own shift of -2
                    // wins over the -1 there, whether or not the general test would match it too.
                    dx -= 2.0f;
                    dy += 2.0f;
                } else if (GameBoard::IsIceBoardObstacle(obstacle) || IsIceState(state)) {
                    // The order of these branches matters when value and state disagree: an
                    // obstacle in an ice break state is placed as ice even if its value belongs to
                    // a later branch.
                    dx -= 1.0f;
                    dy += 2.0f;
                } else if (GameBoard::IsFogBoardObstacle(obstacle) || IsFogState(state) ||
                           GameBoard::IsWebBoardObstacle(obstacle) || IsWebState(state)) {
                    dy += 3.0f;
                } else if (GameBoard::IsMudBoardObstacle(obstacle) || state == S::APPEAR_MUD_BREAK) {
                    dx -= 3.0f;
                } else if (GameBoard::IsArrowBoardObstacle(obstacle)) {
                    dx -= 4.0f;
                    dy += 3.0f;
                }
                break;
            }
            case endBoardType::BOARD_TYPE_COVER:
                if (GameBoard::IsCloudBoardCover(CoverOf(code)) || IsCloudState(state)) {
                    dx -= 4.0f;
                    dy += 3.0f;
                }
                break;
            default:
                break;
        }
    }
    const srdRect& rect = board_.Rect;
    // Units read the Scale pair of the board's rectangle and all other layers the Value pair.
    // GetStandardScale makes the same split for the size, so change both together or units will
    // sit wrongly for their size.
    const BoardVector2 offset =
        Type() == endBoardType::BOARD_TYPE_UNIT ? rect.Unit.Offset.Scale : rect.Unit.Offset.Value;
    // The layer's enum code sets the depth: code 0 gives z = -10 and code 1 gives -20, before dz.
    // Reordering the layer enum therefore reorders the drawing depth.
    const float layer = static_cast<float>(Code(Type()));
    // Columns add to x while rows subtract from y, so a higher itY lies lower. With an interval of
    // 100, an operator land in column 2 lies 200 - 2 - 4 = 194 from the board position plus offset
    // in x.
    return {rect.Board.Position.x + offset.x + rect.Unit.Interval.x * static_cast<float>(itX) - 2.0f + dx,
            rect.Board.Position.y + offset.y - rect.Unit.Interval.y * static_cast<float>(itY) + dy,
            dz - 10.0f * (layer + 1.0f)};
}

// Picks a size factor from the forced value if there is one, else from the stored value, else uses
// the plain base size. The state tests always use the element's own state, even with a forced
// value. The z component is 0 here, and ArrangePosition puts 1 in its place before the scale is
// applied.
engine::Vec3 GameBoardElementBase::GetStandardScale(std::optional<int> enForceValue) const {
    const srdRect& rect = board_.Rect;
    const BoardVector2 base =
        Type() == endBoardType::BOARD_TYPE_UNIT ? rect.Unit.Size.Scale : rect.Unit.Size.Value;
    const auto times = [&](float fx, float fy) { return engine::Vec3{base.x * fx, base.y * fy, 0.0f}; };
    const std::optional<int> value = enForceValue ? enForceValue
                                     : HasValue() ? std::optional<int>(GetValueCode())
                                                  : std::nullopt;
    if (!value) return times(1.0f, 1.0f);
    const S state = GetState();
    switch (Type()) {
        case endBoardType::BOARD_TYPE_UNIT: {
            const U unit = UnitOf(*value);
            // Single units with a size of their own are settled first; the group tests after the
            // switch see only what is left. The water bomb thus gets 1.1 of the base here and
            // never reaches the bomb group's fixed size.
            switch (unit) {
                case U::BOARD_UNIT_TYPE_256:
                    return times(1.05f, 1.15f);
                case U::BOARD_UNIT_TYPE_512:
                case U::BOARD_UNIT_TYPE_1024:
                    return times(1.15f, 1.15f);
                case U::BOARD_UNIT_TYPE_2048:
                case U::BOARD_UNIT_TYPE_4096:
                    return times(1.2f, 1.15f);
                case U::BOARD_UNIT_TYPE_8192:
                case U::BOARD_UNIT_TYPE_16384:
                    return times(1.15f, 1.1f);
                case U::BOARD_UNIT_TYPE_32768:
                case U::BOARD_UNIT_TYPE_65536:
                case U::BOARD_UNIT_TYPE_BOMB_WATER:
                    return times(1.1f, 1.1f);
                case U::BOARD_UNIT_TYPE_MUD_CLOUD:
                    return times(1.1f, 1.05f);
                case U::BOARD_UNIT_TYPE_EXPLOSION:
                    return times(1.2f, 1.2f);
                default:
                    break;
            }
            // Stones, bombs and cookies get fixed sizes that leave out the base, so changing the
            // unit size in the board's rectangle does not resize them, unlike the units that go
            // through times.
            if (GameBoard::IsStoneBoardUnit(unit, false)) return {0.82f, 0.82f, 0.0f};
            if (GameBoard::IsBombBoardUnit(unit)) return {0.78f, 0.73f, 0.0f};
            if (GameBoard::IsCookieBoardUnit(unit)) return {0.8f, 0.8f, 0.0f};
            if (GameBoard::IsStarBoardUnit(unit, false) || GameBoard::IsRedStarBoardUnit(unit, false)) {
                return times(1.1f, 1.1f);
            }
            return times(1.0f, 1.0f);
        }
        case endBoardType::BOARD_TYPE_COVER:
            if (GameBoard::IsCloudBoardCover(CoverOf(*value)) || IsCloudState(state))
                return times(0.78f, 0.78f);
            return times(1.0f, 1.0f);
        case endBoardType::BOARD_TYPE_OBSTACLE: {
            const O obstacle = ObstacleOf(*value);
            if (obstacle == O::BOARD_OBSTACLE_TYPE_EXPLOSIVE_COUNT ||
                obstacle == O::BOARD_OBSTACLE_TYPE_EXPLOSIVE_SUM) {
                return times(0.8f, 0.8f);
            }
            // As in GetStandardPosition, high ice comes before the general ice test so that it
            // gets 0.79 and not 0.83.
            if (obstacle == O::BOARD_OBSTACLE_TYPE_ICE_HIGH) return times(0.79f, 0.79f);
            if (GameBoard::IsIceBoardObstacle(obstacle) || IsIceState(state)) return times(0.83f, 0.83f);
            if (GameBoard::IsFogBoardObstacle(obstacle) || IsFogState(state)) return times(0.85f, 0.85f);
            if (GameBoard::IsWebBoardObstacle(obstacle) || IsWebState(state)) return times(0.82f, 0.82f);
            if (GameBoard::IsMudBoardObstacle(obstacle) || state == S::APPEAR_MUD_BREAK)
                return times(0.8f, 0.8f);
            if (GameBoard::IsArrowBoardObstacle(obstacle)) return times(0.8f, 0.8f);
            return times(1.0f, 1.0f);
        }
        case endBoardType::BOARD_TYPE_LAND: {
            const La land = LandOf(*value);
            if (IsOperatorHoleOrStove(land) || IsSocketLand(land)) return times(0.8f, 0.8f);
            if (land == La::BOARD_LAND_TYPE_QUESTION) return times(0.7f, 0.7f);
            return times(1.0f, 1.0f);
        }
        default:
            return times(1.0f, 1.0f);
    }
}

// Puts the clone at its cell and sizes the part that draws it. The position goes on the root
// object for every layer, but the scale goes on the inner unit object for units and on the sheet
// sprite for the rest. Nothing happens once the clone is gone.
void GameBoardElementBase::ArrangePosition(std::optional<int> enForceValue, float flXOffset, float flYOffset,
                                           float flZOffset, float flScaleRatio) {
    if (!Alive()) return;
    asset_.Object->SetLocalPosition(GetStandardPosition(X(), Y(), flXOffset, flYOffset, flZOffset));
    // The ratio multiplies the finished scale, fixed sizes included: a stone at ratio 0.5 becomes
    // 0.41 by 0.41.
    const engine::Vec3 scale = GetStandardScale(enForceValue) * flScaleRatio;
    if (Type() == endBoardType::BOARD_TYPE_UNIT) {
        // The third component stays 1 so that the figure keeps its depth.
        if (asset_.Object_Unit) asset_.Object_Unit->SetLocalScale({scale.x, scale.y, 1.0f});
        return;
    }
    // A sheet sprite without a collection keeps its old scale and colour; only the position set
    // above has changed.
    if (!asset_.SpriteSheet || !asset_.SpriteSheet->HasCollection()) return;
    asset_.SpriteSheet->SetScale({scale.x, scale.y, 1.0f});
    // Reads the colour back and replaces only the alpha, so a tint already on the sprite survives.
    engine::Color color = asset_.SpriteSheet->GetColor();
    color.a = GetStandardAlphaColor();
    asset_.SpriteSheet->SetColor(color);
}

// Chooses the label method once from the element's layer. Until this has run, or for a layer not
// listed, the pointer stays null and RefreshParamText does nothing.
void GameBoardElementBase::Initialize_Delegate() {
    switch (Type()) {
        case endBoardType::BOARD_TYPE_LAND:
            coordinateValueLabel_ = &GameBoardElementBase::Coordinate_ValueLabel_LAND;
            break;
        case endBoardType::BOARD_TYPE_OBSTACLE:
            coordinateValueLabel_ = &GameBoardElementBase::Coordinate_ValueLabel_OBSTACLE;
            break;
        case endBoardType::BOARD_TYPE_UNIT:
            coordinateValueLabel_ = &GameBoardElementBase::Coordinate_ValueLabel_UNIT;
            break;
        case endBoardType::BOARD_TYPE_COVER:
            coordinateValueLabel_ = &GameBoardElementBase::Coordinate_ValueLabel_COVER;
            break;
        default:
            coordinateValueLabel_ = nullptr;
            break;
    }
}

void GameBoardElementBase::RefreshParamText() {
    // The label methods do not check for a destroyed clone themselves, so the Alive test here is
    // what keeps them off dead scene objects. Go through this method instead of calling them
    // directly.
    if (coordinateValueLabel_ && Alive()) (this->*coordinateValueLabel_)();
}

// Decides from the other layers of the same cell whether something lies over this label. Any cover
// hides the labels below it. Stones, cookies, bombs and ghosts hide those of land and obstacle,
// and an obstacle also hides that of the land. A land under a unit outside those four groups, with
// no obstacle or cover, still shows its number.
bool GameBoardElementBase::IsHideValueLabel(endBoardType enCheckType) const {
    // Compares layer codes, so covers must keep a higher code than the layers they can hide.
    if (Code(enCheckType) >= Code(endBoardType::BOARD_TYPE_COVER)) return false;
    if (CellValue(endBoardType::BOARD_TYPE_COVER) != Code(C::BOARD_COVER_TYPE_NONE)) return true;
    // Has to follow the cover test and precede the unit tests: a unit can be hidden by a cover,
    // but must not be hidden by its own kind.
    if (enCheckType == endBoardType::BOARD_TYPE_UNIT) return false;
    const U unit = UnitOf(CellValue(endBoardType::BOARD_TYPE_UNIT));
    if (GameBoard::IsStoneBoardUnit(unit, false) || GameBoard::IsCookieBoardUnit(unit) ||
        GameBoard::IsBombBoardUnit(unit) || GameBoard::IsGhostBoardUnit(unit)) {
        return true;
    }
    return enCheckType == endBoardType::BOARD_TYPE_LAND &&
           CellValue(endBoardType::BOARD_TYPE_OBSTACLE) != Code(O::BOARD_OBSTACLE_TYPE_NONE);
}

// Empties the text as well as hiding the label, so an old number cannot come back if the object is
// switched on again. LabelOff alone leaves the text in place.
void GameBoardElementBase::ClearLabel() {
    if (asset_.Label_SubValue) asset_.Label_SubValue->SetText("");
    LabelOff();
}

void GameBoardElementBase::LabelOff() {
    if (asset_.Object_Label) asset_.Object_Label->SetActive(false);
}

// Common last step of the label methods: sets size, colours, anchor and text, and shows the label
// object only when there is text. Alignment, overflow and spacing are not touched here, so callers
// set them first.
void GameBoardElementBase::ShowNumber(int size, engine::Color color, engine::Color effect,
                                      engine::Vec2 offset, bool forceAnchor, std::string text) {
    engine::UILabel* label = asset_.Label_SubValue;
    if (!label) return;
    label->SetFontSize(size);
    label->SetPivot(engine::UIWidget::Pivot::BottomRight);
    label->SetColor(color);
    label->SetEffectColor(effect);
    if (engine::UIAnchor* anchor = asset_.Anchor_SubValue) {
        anchor->SetSide(engine::UIAnchor::Side::BottomRight);
        anchor->SetPixelOffset(offset);
    }
    // Must be read before the text is moved into the label, because a moved-from string has no
    // dependable content.
    const bool empty = text.empty();
    label->SetText(std::move(text));
    if (asset_.Object_Label) asset_.Object_Label->SetActive(!empty);
    // Comes last so that the anchor is updated with the new offset and text and with the object
    // already switched on or off.
    if (forceAnchor && asset_.Anchor_SubValue) asset_.Anchor_SubValue->UpdateAnchor();
}

void GameBoardElementBase::Coordinate_ValueLabel_LAND() {
    if (IsHideValueLabel(endBoardType::BOARD_TYPE_LAND)) return ClearLabel();
    const La land = LandOf(GetValueCode());
    const int param = GetParam();
    engine::UILabel* label = asset_.Label_SubValue;
    const auto style = [&] {
        if (!label) return;
        label->SetAlignment(engine::UILabel::Alignment::Right);
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        label->SetSpacingX(0);
    };
    switch (land) {
        case La::BOARD_LAND_TYPE_MULTIPLE:
        case La::BOARD_LAND_TYPE_DIVIDE:
        case La::BOARD_LAND_TYPE_HOLE_RED:
        case La::BOARD_LAND_TYPE_HOLE_YELLOW:
        case La::BOARD_LAND_TYPE_HOLE_BLUE:
        case La::BOARD_LAND_TYPE_HOLE_SPARK:
        case La::BOARD_LAND_TYPE_QUESTION:
            // These lands show their parameter only while it is positive; at 0 the old number is
            // removed.
            if (param <= 0) return ClearLabel();
            style();
            return ShowNumber(
                65, land == La::BOARD_LAND_TYPE_QUESTION ? Bytes(66, 79, 124) : Bytes(210, 215, 230),
                Bytes(34, 34, 69), {0, -5}, true, std::to_string(param));
        case La::BOARD_LAND_TYPE_STOVE:
            // A stove shows its count only in the DISABLE state, so the label has to be refreshed
            // when the state changes and not just when the parameter does.
            if (param <= 0 || GetState() != S::DISABLE) return ClearLabel();
            style();
            return ShowNumber(65, Bytes(190, 90, 60), Bytes(30, 10, 10), {0, -5}, true,
                              std::to_string(param));
        default:
            return LabelOff();
    }
}

void GameBoardElementBase::Coordinate_ValueLabel_OBSTACLE() {
    if (IsHideValueLabel(endBoardType::BOARD_TYPE_OBSTACLE)) return ClearLabel();
    if (ObstacleOf(GetValueCode()) != O::BOARD_OBSTACLE_TYPE_WEB_POISON) return LabelOff();
    if (engine::UILabel* label = asset_.Label_SubValue) {
        label->SetAlignment(engine::UILabel::Alignment::Right);
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        label->SetSpacingX(0);
    }
    // Shows a mark instead of the number. With a parameter of 0 the text is empty, and ShowNumber
    // then switches the label object off.
    ShowNumber(65, Bytes(190, 60, 190), Bytes(30, 10, 10), {0, -5}, true, GetParam() >= 1 ? "!" : "");
}

void GameBoardElementBase::Coordinate_ValueLabel_UNIT() {
    // For a unit only a cover on the cell can make this true.
    if (IsHideValueLabel(endBoardType::BOARD_TYPE_UNIT)) return ClearLabel();
    const U unit = UnitOf(GetValueCode());
    const int param = GetParam();
    // A cookie's parameter is never shown as a number, whatever its value.
    if (GameBoard::IsCookieBoardUnit(unit) || param <= 0) return ClearLabel();
    engine::UILabel* label = asset_.Label_SubValue;
    // The label is reused when the unit changes, so both branches set alignment, overflow and
    // spacing. Without the resets in the second one, a unit following a devil stone would keep
    // centred, shrunken text with -3 spacing.
    if (unit == U::BOARD_UNIT_TYPE_STONE_DEVIL || unit == U::BOARD_UNIT_TYPE_EXPLOSION) {
        const bool devil = unit == U::BOARD_UNIT_TYPE_STONE_DEVIL;
        if (label) {
            label->SetAlignment(engine::UILabel::Alignment::Center);
            label->SetOverflow(engine::UILabel::Overflow::ShrinkContent);
            label->SetSpacingX(-3);
            label->SetWidth(150);
        }
        return ShowNumber(devil ? 60 : 55, devil ? Bytes(95, 100, 105) : Bytes(180, 40, 40),
                          Bytes(10, 10, 30), devil ? engine::Vec2{-15, 22} : engine::Vec2{31, 15}, true,
                          std::to_string(param));
    }
    if (label) {
        label->SetAlignment(engine::UILabel::Alignment::Right);
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        label->SetSpacingX(0);
    }
    // The last count is a warning in red: a parameter of 2 shows a white "2", and 1 shows a red
    // "1".
    ShowNumber(55, param == 1 ? Bytes(255, 0, 0) : Bytes(255, 255, 255), Bytes(0, 0, 0), {-10, 10}, false,
               std::to_string(param));
}

void GameBoardElementBase::Coordinate_ValueLabel_COVER() {
    // Needs no hide test, since IsHideValueLabel is false for the cover layer. The parameter is
    // not tested either, so 0 is shown as "0".
    if (CoverOf(GetValueCode()) != C::BOARD_COVER_TYPE_BLACK_CLOUD) return LabelOff();
    if (engine::UILabel* label = asset_.Label_SubValue) {
        label->SetAlignment(engine::UILabel::Alignment::Right);
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        label->SetSpacingX(0);
    }
    ShowNumber(55, Bytes(110, 110, 110), Bytes(34, 34, 69), {-10, 5}, true, std::to_string(GetParam()));
}

// Reports the sounds, effects and shakes that go with the animation now starting. The kind comes
// from the value passed in, but the state is the element's own, so the state must be set before
// this call. Without a value nothing is reported.
void GameBoardElementBase::OnAnimationStart(std::optional<int> enNewValue) {
    if (!enNewValue) return;
    BoardEvents& events = board_.Events();
    const Point cell{X(), Y()};
    const S state = GetState();
    const auto once = BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET;
    const auto plain = BoardSoundFlag::NONE;
    switch (Type()) {
        case endBoardType::BOARD_TYPE_OBSTACLE:
            if (state == S::APPEAR) {
                if (GameBoard::IsIceBoardObstacle(ObstacleOf(*enNewValue))) {
                    events.SoundPlayed("Effect/Appear_Ice", 0.3f, plain);
                }
            } else if (IsIceState(state)) {
                events.SoundPlayed("Effect/Break_Ice", 0.1f, once);
            } else if (IsWebState(state)) {
                events.SoundPlayed("Effect/Break_Spiderweb", 0.2f, once);
            } else if (state == S::APPEAR_MUD_BREAK) {
                events.SoundPlayed("Effect/Break_Mud", 0.2f, once);
            }
            return;
        case endBoardType::BOARD_TYPE_COVER:
            if (state == S::APPEAR && GameBoard::IsCloudBoardCover(CoverOf(*enNewValue))) {
                events.SoundPlayed("Effect/Appear_BlackCloud", 0.5f, once);
            } else if (IsCloudState(state)) {
                events.SoundPlayed("Effect/Break_BlackCloud", 0.5f, once);
            }
            return;
        case endBoardType::BOARD_TYPE_UNIT:
            break;
        default:
            return;
    }

    const U unit = UnitOf(*enNewValue);
    // An element without a seat counts as the player's own when the board is told about the unit.
    const bool mine = !seat_ || seat_->IsMine();
    const std::string code = std::to_string(Code(unit));
    // The first matching group decides the sound, and units in no group get the drop sound. The
    // empty red star branch is needed to keep it out of that last case. The board is told of the
    // unit in every case, silent or not.
    if (state == S::APPEAR) {
        if (GameBoard::IsStoneBoardUnit(unit, false)) {
            events.EffectPlayed(endEffectType::OBSTACLE_STONE_APPEAR, cell);
            events.SoundPlayed("Effect/Appear_Stone", 0.5f, plain);
        } else if (GameBoard::IsStarBoardUnit(unit, false)) {
            events.SoundPlayed("Effect/Appear_Star", 0.5f, plain);
        } else if (GameBoard::IsRedStarBoardUnit(unit, false)) {
            // A red star comes in silently.
        } else if (GameBoard::IsBlackDropBoardUnit(unit)) {
            events.SoundPlayed("Effect/Appear_Black", 0.6f, plain);
        } else if (GameBoard::IsCookieBoardUnit(unit)) {
            events.SoundPlayed("Effect/Appear_Cookie", 0.6f, once);
        } else if (GameBoard::IsGhostBoardUnit(unit)) {
            events.SoundPlayed("Effect/Appear_Ghost", 0.6f, plain);
        } else if (unit == U::BOARD_UNIT_TYPE_BOMB_WATER) {
            events.SoundPlayed("Effect/Appear_WaterBomb", 0.6f, plain);
        } else {
            events.SoundPlayed("Effect/Appear_Drop", 0.3f, once);
        }
        board_.OnUnitShown(unit, state, cell, mine);
        return;
    }

    if (state == S::COMBINE || state == S::COMBINE_ALPHA) {
        if (Code(unit) >= 107 && Code(unit) <= 117) {
            // Both strengths grow with the unit's code up to a cap. Code 107 gives 0.1 and a shake
            // of 10. The sound reaches its cap of 0.2 at code 112 and the shake its cap of 50 at
            // code 115, so code 117 gives 0.2 and 50 too.
            const int k = Code(unit) - 107;
            events.SoundPlayed("Effect/Missile_Start", std::min(0.1f + 0.02f * static_cast<float>(k), 0.2f),
                               once);
            events.SoundReserved("Effect/Missile_Flying", 0.3f, 0.1f, once);
            events.Shaken(std::min(10.0f + 5.0f * static_cast<float>(k), 50.0f), 0.5f);
        }
        // Black drops swap the common combine sound for two of their own. The sound after this
        // block is played for every combine, also on top of the missile sounds above.
        if (GameBoard::IsBlackDropBoardUnit(unit)) {
            events.SoundPlayed("Effect/Break_Black", 0.5f, once);
            events.SoundPlayed("Effect/Combine6", 0.5f, once);
        } else {
            events.SoundPlayed("Effect/Combine13", 0.2f, once);
        }
        events.SoundPlayed("Effect/Combine2", 0.1f, once);
        board_.OnUnitShown(unit, state, cell, mine);
        return;
    }

    if (state == S::APPEAR_STONE_BREAK) {
        events.SoundPlayed("Effect/Break_Stone", 0.5f, once);
        board_.OnUnitShown(unit, state, cell, mine);
        return;
    }

    // The state alone tells the two cookie breaks apart and picks the first effect; the second
    // effect is the same for both. Unlike the branches above, this one does not call OnUnitShown.
    // Unit states not handled by now cause no reaction.
    if (state == S::APPEAR_COOKIE_BREAK || state == S::APPEAR_COOKIE_CHOCO_BREAK) {
        events.SoundPlayed("Effect/Break_Cookie", 1.0f, once);
        events.EffectPlayed(state == S::APPEAR_COOKIE_BREAK ? endEffectType::OBSTACLE_COOKIE_BREAK
                                                            : endEffectType::OBSTACLE_COOKIE_CHOCO_BREAK,
                            cell);
        events.EffectPlayed(endEffectType::UNIT_BOMB, cell);
    }
}

}  // namespace game
