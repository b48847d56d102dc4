/*
 * Builds the list of animation rows layer by layer, then indexes it by layer, value and state so
 * that a lookup is one search in a map. The rows live in a static list and the map holds only
 * pointers into it, so the list must stay unchanged once the map is built. The first lookup builds
 * both, and no caller has to initialize anything beforehand. The colours of the number units are a
 * separate static table, converted from bytes on first use.
 */
#include "board/rules/BoardAnimationTable.h"

#include <memory>

namespace game {

namespace {

using S = endBoardElementState;
using Loop = endBoardElementLoop;
using T = endBoardType;

// Collects rows in the order they are added. That order matters for duplicates: the index keeps
// the first row of a key and ignores later ones.
struct Builder {
    std::vector<srdAnimationList> rows;
    void Add(T type, int value, S state, std::string animation, Loop loop = Loop::DEFAULT) {
        rows.push_back({type, value, state, std::move(animation), loop});
    }
    void Range(T type, int first, int last, S state, const std::string& animation,
               Loop loop = Loop::DEFAULT) {
        for (int value = first; value <= last; ++value) Add(type, value, state, animation, loop);
    }
};

void AddLand(Builder& b) {
    // A cell without land shows its pit, so that a unit that stops before it reads as blocked.
    b.Add(T::BOARD_TYPE_LAND, 0, S::IDLE, "Land_Hole_Stand");
    // The lookup is exact and does not fall back from APPEAR to IDLE, so a clip that serves both
    // states needs a row for each.
    b.Add(T::BOARD_TYPE_LAND, 0, S::APPEAR, "Land_Hole_Stand");
    // An empty clip is still a row: Find returns it and nothing is shown, whereas a value without
    // a row gives a null pointer.
    for (int land : {101, 102}) b.Add(T::BOARD_TYPE_LAND, land, S::IDLE, "");
    const std::pair<int, const char*> operators[] = {
        {201, "Operator_Multiple"}, {211, "Operator_Divide"}, {311, "Stove"},     {303, "Hole_Blue"},
        {301, "Hole_Red"},          {302, "Hole_Yellow"},     {309, "Hole_Spark"}};
    // Each pair gives two rows, so 201 yields Operator_Multiple_Stand for IDLE and
    // Operator_Multiple_Disable for DISABLE. There is no APPEAR row for these values.
    for (const auto& [land, name] : operators) {
        b.Add(T::BOARD_TYPE_LAND, land, S::IDLE, std::string(name) + "_Stand");
        b.Add(T::BOARD_TYPE_LAND, land, S::DISABLE, std::string(name) + "_Disable");
    }
    // Sockets 401 to 412 are named by powers of two from 1 to 2048. For example k = 3 gives value
    // 404 and the clip UnitSocket_8_Stand.
    for (int k = 0; k < 12; ++k) {
        const std::string clip = "UnitSocket_" + std::to_string(1 << k) + "_Stand";
        b.Add(T::BOARD_TYPE_LAND, 401 + k, S::IDLE, clip);
        b.Add(T::BOARD_TYPE_LAND, 401 + k, S::APPEAR, clip);
    }
}

// The break states sit mostly under value 0, because BoardElement picks the state from the old
// value but then stores the new one, and the lookup uses the new value.
void AddObstacle(Builder& b) {
    const T o = T::BOARD_TYPE_OBSTACLE;
    b.Add(o, 0, S::IDLE, "");
    b.Add(o, 0, S::APPEAR_ICE_BREAK_LOW, "Ice_DisAppear_Low", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_ICE_BREAK_HIGH, "Ice_DisAppear_High", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_FOG_BREAK_LOW, "Fog_DisAppear_Low", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_FOG_BREAK_HIGH, "Fog_DisAppear_High", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_WEB_BREAK_LOW, "Web_Normal_DisAppear", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_WEB_BREAK_HIGH, "Web_Poison_DisAppear", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_MUD_BREAK, "Mud_Disappear", Loop::DESTROY);
    b.Add(o, 0, S::APPEAR_QUESTION_BREAK, "Question_DisAppear", Loop::DESTROY);
    b.Add(o, 151, S::IDLE, "Ice_Stand_Low");
    b.Add(o, 151, S::APPEAR, "Ice_Appear_Low");
    // Reached when the high level is replaced by this value instead of being cleared: the break of
    // the old level is then looked up under the new value. Unlike the value 0 row it keeps the
    // default loop, not DESTROY. The fog and web rows below work the same way.
    b.Add(o, 151, S::APPEAR_ICE_BREAK_HIGH, "Ice_DisAppear_High");
    b.Add(o, 152, S::IDLE, "Ice_Stand_High");
    b.Add(o, 152, S::APPEAR, "Ice_Appear_High");
    b.Add(o, 101, S::IDLE, "Fog_Stand_Low");
    b.Add(o, 101, S::APPEAR, "Fog_Appear_Low");
    b.Add(o, 101, S::APPEAR_FOG_BREAK_HIGH, "Fog_DisAppear_High");
    b.Add(o, 102, S::IDLE, "Fog_Stand_High");
    b.Add(o, 102, S::APPEAR, "Fog_Appear_High");
    b.Add(o, 201, S::IDLE, "Web_Normal_Stand");
    b.Add(o, 201, S::APPEAR, "Web_Normal_Appear");
    b.Add(o, 201, S::APPEAR_WEB_BREAK_HIGH, "Web_Poison_DisAppear");
    b.Add(o, 202, S::IDLE, "Web_Poison_Stand");
    b.Add(o, 202, S::APPEAR, "Web_Poison_Appear", Loop::RETURN_IDLE);
    b.Add(o, 501, S::IDLE, "Mud_Stand");
    b.Add(o, 501, S::APPEAR, "Mud_Appear", Loop::RETURN_IDLE);
    const std::pair<int, const char*> arrows[] = {{301, "Arrow_Up"},
                                                  {302, "Arrow_Down"},
                                                  {303, "Arrow_Left"},
                                                  {304, "Arrow_Right"},
                                                  {351, "Arrow_HorizontalSplit"},
                                                  {352, "Arrow_VerticalSplit"},
                                                  {353, "Arrow_MultiSplit"}};
    // Arrows have no clip of their own for appearing, so APPEAR reuses the stand clip: 301 gives
    // Arrow_Up_Stand twice and Arrow_Up_Disable once.
    for (const auto& [arrow, name] : arrows) {
        b.Add(o, arrow, S::IDLE, std::string(name) + "_Stand");
        b.Add(o, arrow, S::APPEAR, std::string(name) + "_Stand");
        b.Add(o, arrow, S::DISABLE, std::string(name) + "_Disable");
    }
    // Kept out of the loop above because this value gets no DISABLE row.
    b.Add(o, 305, S::IDLE, "Arrow_None_Stand");
    b.Add(o, 305, S::APPEAR, "Arrow_None_Stand");
    b.Add(o, 401, S::IDLE, "ExplosiveDevice_Count_Stand");
    b.Add(o, 402, S::IDLE, "ExplosiveDevice_Sum_Stand");
}

// Follows the obstacle scheme: value 0 holds the clips of a cloud that has just been removed, and
// the cloud values hold their own stand and appear clips.
void AddCover(Builder& b) {
    const T c = T::BOARD_TYPE_COVER;
    b.Add(c, 0, S::IDLE, "");
    b.Add(c, 0, S::APPEAR_WHITECLOUD_BREAK, "Cloud_White_DisAppear", Loop::DESTROY);
    b.Add(c, 0, S::APPEAR_DARKCLOUD_BREAK, "Cloud_Dark_DisAppear", Loop::DESTROY);
    b.Add(c, 101, S::IDLE, "Cloud_White_Stand");
    b.Add(c, 101, S::APPEAR, "Cloud_White_Appear");
    b.Add(c, 102, S::IDLE, "Cloud_Dark_Stand");
    b.Add(c, 102, S::APPEAR, "Cloud_Dark_Appear");
}

// Adds the six rows of one unit. The set letter decides the idle and alpha clips: A has separate
// alpha clips, B reuses the plain ones for both alpha states, and C shows Bomb_Stay in both idle
// states but still combines with Union_Alpha. The clip names do not contain the unit value, so
// units of one set share them.
void AddUnitSet(Builder& b, int unit, char set) {
    const T u = T::BOARD_TYPE_UNIT;
    b.Add(u, unit, S::IDLE, set == 'C' ? "Bomb_Stay" : "Idle", Loop::LOOP);
    b.Add(u, unit, S::IDLE_ALPHA, set == 'A' ? "Idle_Alpha" : (set == 'B' ? "Idle" : "Bomb_Stay"),
          Loop::LOOP);
    b.Add(u, unit, S::MOVE, "Jump");
    b.Add(u, unit, S::COMBINE, "Union", Loop::RETURN_IDLE);
    b.Add(u, unit, S::COMBINE_ALPHA, set == 'B' ? "Union" : "Union_Alpha", Loop::RETURN_IDLE);
    b.Add(u, unit, S::APPEAR, "Appear", Loop::RETURN_IDLE);
}

void AddUnit(Builder& b) {
    const T u = T::BOARD_TYPE_UNIT;
    b.Add(u, 0, S::IDLE, "", Loop::LOOP);
    // The break states of a cleared unit have rows with an empty clip, so the lookup succeeds and
    // shows nothing.
    b.Add(u, 0, S::APPEAR_STONE_BREAK, "");
    b.Add(u, 0, S::APPEAR_COOKIE_BREAK, "");
    b.Add(u, 0, S::APPEAR_COOKIE_CHOCO_BREAK, "");
    for (int unit = 101; unit <= 117; ++unit) AddUnitSet(b, unit, 'A');
    for (int unit : {311, 312, 531, 532, 521, 522, 523, 302}) AddUnitSet(b, unit, 'A');
    for (int unit = 201; unit <= 207; ++unit) AddUnitSet(b, unit, 'B');
    for (int unit = 211; unit <= 217; ++unit) AddUnitSet(b, unit, 'B');
    for (int unit : {301, 501}) AddUnitSet(b, unit, 'B');
    for (int unit = 511; unit <= 515; ++unit) AddUnitSet(b, unit, 'C');
    // These units get no MOVE or COMBINE rows, so a lookup in those states returns null.
    for (int unit = 401; unit <= 411; ++unit) {
        b.Add(u, unit, S::IDLE, "Stay", Loop::LOOP);
        b.Add(u, unit, S::IDLE_ALPHA, "Stay", Loop::LOOP);
        b.Add(u, unit, S::APPEAR, "Appear_Fall", Loop::RETURN_IDLE);
    }
    for (int unit : {431, 400}) {
        b.Add(u, unit, S::IDLE, "Stay", Loop::LOOP);
        b.Add(u, unit, S::IDLE_ALPHA, "Stay", Loop::LOOP);
        // COMBINE needs its own row even though the clip does not change, since a missing key
        // would return null.
        b.Add(u, unit, S::COMBINE, "Stay", Loop::LOOP);
        b.Add(u, unit, S::APPEAR, "Appear_Fall", Loop::RETURN_IDLE);
    }
    for (int unit : {451, 452}) {
        // The choco break state is listed here because BoardElement also chooses it when a cookie
        // changes to another nonzero value, and the lookup then runs under that value.
        for (S state : {S::IDLE, S::IDLE_ALPHA, S::APPEAR, S::APPEAR_COOKIE_CHOCO_BREAK}) {
            b.Add(u, unit, state, "Stay", Loop::LOOP);
        }
    }
    for (S state : {S::IDLE, S::IDLE_ALPHA, S::APPEAR}) b.Add(u, 453, state, "Stay", Loop::LOOP);
    b.Add(u, 601, S::IDLE, "Explosion_Stay", Loop::LOOP);
    b.Add(u, 601, S::IDLE_ALPHA, "Explosion_Stay", Loop::LOOP);
    b.Add(u, 601, S::COMBINE, "Stay", Loop::LOOP);
    b.Add(u, 601, S::APPEAR, "Appear_Fall", Loop::RETURN_IDLE);
}

}  // namespace

// The list is built on the first call and never modified afterwards, which keeps the row pointers
// held by the map valid for the rest of the run.
const std::vector<srdAnimationList>& BoardAnimationTable::AnimationListDef() {
    static const std::vector<srdAnimationList> rows = [] {
        Builder builder;
        AddLand(builder);
        AddObstacle(builder);
        AddCover(builder);
        AddUnit(builder);
        // A member of a local object is not moved implicitly on return, so without the explicit
        // move the whole vector would be copied.
        return std::move(builder.rows);
    }();
    return rows;
}

// Returns a reference to the pointer so that InitializeAnimationList can set it. Null means that
// the index has not been built yet.
std::map<BoardAnimationTable::Key, const srdAnimationList*>*& BoardAnimationTable::AnimationList() {
    static std::map<Key, const srdAnimationList*>* map = nullptr;
    return map;
}

void BoardAnimationTable::InitializeAnimationList() {
    if (AnimationList()) return;
    // Static, because the pointer published below must outlive this call.
    static std::map<Key, const srdAnimationList*> storage;
    // Iterating by reference is essential: the map stores the address of the row in the static
    // list, and a copy would leave it dangling. emplace keeps the existing entry when a key
    // repeats.
    for (const srdAnimationList& row : AnimationListDef())
        storage.emplace(Key{row.EnumType, row.Enum, row.State}, &row);
    // Set only after the map is filled, so IsInitialized does not report true for a partial index.
    AnimationList() = &storage;
}

bool BoardAnimationTable::IsInitialized() {
    return AnimationList() != nullptr;
}

// The returned row belongs to the static list, so the caller must not delete it and may keep the
// pointer.
const srdAnimationList* BoardAnimationTable::Find(endBoardType layer, int value, endBoardElementState state) {
    InitializeAnimationList();
    const auto found = AnimationList()->find(Key{layer, value, state});
    return found == AnimationList()->end() ? nullptr : found->second;
}

const std::map<endBoardUnitType, UnitColor>& BoardAnimationTable::UnitRepresentColors() {
    static const std::map<endBoardUnitType, UnitColor> colors = [] {
        // The position in this array is the key: row i belongs to unit 101 + i, so inserting or
        // reordering rows shifts the colours of other units.
        static constexpr int kBytes[17][3] = {
            {225, 230, 232}, {255, 205, 0},  {141, 255, 105}, {255, 92, 102}, {70, 143, 255}, {255, 138, 15},
            {219, 69, 238},  {255, 245, 0},  {79, 150, 255},  {255, 139, 0},  {144, 221, 5},  {236, 113, 73},
            {97, 225, 71},   {38, 170, 255}, {241, 85, 2},    {165, 88, 207}, {240, 85, 220}};
        std::map<endBoardUnitType, UnitColor> map;
        // Scales bytes to the range 0 to 1 with full opacity. Unit 101, for example, becomes about
        // 0.88, 0.90, 0.91.
        for (int i = 0; i < 17; ++i) {
            map[UnitOf(101 + i)] = {kBytes[i][0] / 255.0f, kBytes[i][1] / 255.0f, kBytes[i][2] / 255.0f,
                                    1.0f};
        }
        return map;
    }();
    return colors;
}

std::optional<UnitColor> BoardAnimationTable::UnitRepresentColor(endBoardUnitType unit) {
    const auto& colors = UnitRepresentColors();
    const auto found = colors.find(unit);
    // Units outside 101 to 117 have no entry, and the caller gets an empty optional instead of a
    // default colour.
    if (found == colors.end()) return std::nullopt;
    return found->second;
}

}  // namespace game
