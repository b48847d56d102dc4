/*
 * Turns key/value tables into entries of one shared list and advances them once per Tick. Launch
 * checks the table and fixes the end value; Tick waits out the delay, reads the start value, then
 * eases, applies and reports through Send. Callbacks can start or stop tweens in the middle of a
 * Tick, so entries are marked stopped there and erased after the walk.
 */
#include "engine/tween/iTween.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

const char* KindName(iTween::Kind k) {
    switch (k) {
        case iTween::Kind::Move:
            return "MoveTo";
        case iTween::Kind::Scale:
            return "ScaleTo";
        case iTween::Kind::Value:
            return "ValueTo";
    }
    return "?";
}

// any_cast matches the exact type only, so float, double and int are tried in turn; another number
// type, such as long, is refused.
bool ToFloat(const std::any& v, float* out) {
    if (auto* f = std::any_cast<float>(&v)) return *out = *f, true;
    if (auto* d = std::any_cast<double>(&v)) return *out = static_cast<float>(*d), true;
    if (auto* i = std::any_cast<int>(&v)) return *out = static_cast<float>(*i), true;
    return false;
}

// A Vec2 gets z = 0, so using one as a position also moves the object to z 0.
bool ToVec3(const std::any& v, Vec3* out) {
    if (auto* p = std::any_cast<Vec3>(&v)) return *out = *p, true;
    if (auto* p = std::any_cast<Vec2>(&v)) return *out = {p->x, p->y, 0}, true;
    return false;
}

}  // namespace

namespace {
bool g_ticking = false;  // entries are only erased outside a tick
}

std::vector<iTween::Entry>& iTween::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void iTween::MoveTo(GameObject* target, const Args& args) {
    Launch(Kind::Move, target, args);
}
void iTween::ScaleTo(GameObject* target, const Args& args) {
    Launch(Kind::Scale, target, args);
}
void iTween::ValueTo(GameObject* target, const Args& args) {
    Launch(Kind::Value, target, args);
}

// Builds one entry from the table and appends it. A value of the wrong type leaves that setting at
// its default. Tweens already running on the object are not replaced: both go on, and the later
// entry writes last in each frame.
void iTween::Launch(Kind kind, GameObject* target, const Args& args) {
    if (!target || target->IsDestroyed()) {
        Log::Warning(std::string("iTween ") + KindName(kind) + ": no target object; nothing tweened");
        return;
    }
    const std::string where = std::string("iTween ") + KindName(kind) + " on " + target->Path();
    auto bad = [&](const std::string& key, const char* expected) {
        Log::Warning(where + ": \"" + key + "\" should be " + expected + "; ignored");
    };
    Entry e;
    e.kind = kind;
    e.object = Handle<GameObject>(target);
    e.isLocal = false;
    Vec3 partial{};
    bool hasX = false, hasY = false, hasZ = false, hasTo = false;
    // Args is a sorted map, so keys arrive in alphabetical order, not in the order the caller
    // wrote them.
    for (const auto& [key, value] : args) {
        float f = 0;
        Vec3 v{};
        if (key == "time" || key == "delay") {
            if (!ToFloat(value, &f))
                bad(key, "a number");
            else
                (key == "time" ? e.time : e.delay) = std::max(0.0f, f);
        } else if (key == "easetype") {
            // Hash stores string literals as std::string, which is why this cast finds them.
            if (auto* s = std::any_cast<std::string>(&value)) {
                if (auto ease = Easing::FromName(*s); ease && *ease != EaseType::Punch)
                    e.ease = *ease;
                else
                    bad(key, "an ease name");
            } else if (auto* t = std::any_cast<EaseType>(&value)) {
                e.ease = *t;
            } else {
                bad(key, "an ease name");
            }
        } else if ((key == "position" && kind == Kind::Move) || (key == "scale" && kind == Kind::Scale)) {
            if (!ToVec3(value, &v))
                bad(key, "a vector");
            else
                e.to = v, hasTo = true;
        } else if ((key == "x" || key == "y" || key == "z") && kind != Kind::Value) {
            if (!ToFloat(value, &f))
                bad(key, "a number");
            else if (key == "x")
                partial.x = f, hasX = true;
            else if (key == "y")
                partial.y = f, hasY = true;
            else
                partial.z = f, hasZ = true;
        } else if ((key == "from" || key == "to") && kind == Kind::Value) {
            Vec3 out{};
            bool isFloat = false;
            if (ToFloat(value, &f))
                out = {f, 0, 0}, isFloat = true;
            else if (!ToVec3(value, &out)) {
                bad(key, "a number or a vector");
                continue;
            }
            // "from" sorts before "to", so when both are given the type of "to" decides whether
            // updates carry a float or a vector.
            e.isFloat = isFloat;
            if (key == "from")
                e.from = out, e.hasFrom = true;
            else
                e.to = out, hasTo = true;
        } else if (key == "islocal" || key == "ignoretimescale" || key == "skipfirstframe") {
            auto* b = std::any_cast<bool>(&value);
            if (!b)
                bad(key, "true or false");
            else
                (key == "islocal"           ? e.isLocal
                 : key == "ignoretimescale" ? e.ignoreTimeScale
                                            : e.skipFirstFrame) = *b;
        } else if (key == "onstart" || key == "onupdate" || key == "oncomplete") {
            // The method, target and params keys each fill their own part of the same Callback, so
            // they may come in any order.
            Callback& cb = key == "onstart" ? e.onStart : key == "onupdate" ? e.onUpdate : e.onComplete;
            if (auto* s = std::any_cast<std::string>(&value))
                cb.method = *s;
            else
                bad(key, "a method name");
        } else if (key == "onstarttarget" || key == "onupdatetarget" || key == "oncompletetarget") {
            Callback& cb = key == "onstarttarget"    ? e.onStart
                           : key == "onupdatetarget" ? e.onUpdate
                                                     : e.onComplete;
            // The table must hold exactly a GameObject*; a pointer of another type does not match
            // the cast.
            if (auto* o = std::any_cast<GameObject*>(&value))
                cb.target = Handle<GameObject>(*o);
            else
                bad(key, "an object");
        } else if (key == "onstartparams" || key == "onupdateparams" || key == "oncompleteparams") {
            Callback& cb = key == "onstartparams"    ? e.onStart
                           : key == "onupdateparams" ? e.onUpdate
                                                     : e.onComplete;
            cb.hasParams = true;
            cb.params = value;
        } else {
            Log::Warning(where + ": unknown key \"" + key + "\"; ignored");
        }
    }
    // A value tween has no object property to read a missing end from, so both must be given.
    if (kind == Kind::Value && (!e.hasFrom || !hasTo)) {
        Log::Warning(where + ": a value tween needs \"from\" and \"to\"; nothing tweened");
        return;
    }
    if (kind != Kind::Value) {
        // Done after the loop because Current depends on isLocal. Axes that were not given keep
        // their value at launch: an object at (5, 6, 7) with only "y" = 100 heads for (5, 100, 7),
        // even if it moves during the delay. Single axes override "position" or "scale".
        if (!hasTo) e.to = Current(e, target);
        if (hasX) e.to.x = partial.x;
        if (hasY) e.to.y = partial.y;
        if (hasZ) e.to.z = partial.z;
    }
    Entries().push_back(std::move(e));
}

Vec3 iTween::Current(const Entry& e, GameObject* o) {
    switch (e.kind) {
        case Kind::Move:
            return e.isLocal ? o->LocalPosition() : o->Position();
        case Kind::Scale:
            return o->LocalScale();
        case Kind::Value:
            break;
    }
    return e.from;
}

// A value tween writes nothing to the object; its value leaves only through the onupdate message.
void iTween::Apply(Entry& e, GameObject* o, Vec3 v) {
    switch (e.kind) {
        case Kind::Move:
            if (e.isLocal)
                o->SetLocalPosition(v);
            else
                o->SetPosition(v);
            break;
        case Kind::Scale:
            o->SetLocalScale(v);
            break;
        case Kind::Value:
            break;
    }
}

void iTween::Send(const Callback& cb, GameObject* object, const Message* value) {
    if (cb.method.empty()) return;
    // An unset target means the tweened object. A target that was set but has been destroyed gets
    // nothing, with no fallback.
    GameObject* receiver = cb.target.Id().IsNull() ? object : cb.target.Get();
    if (!receiver) return;
    // Params from the table win over the tween's own value; with neither, the message is empty.
    receiver->SendMessage(cb.method, cb.hasParams ? cb.params : (value ? *value : Message{}));
}

void iTween::Tick() {
    auto& entries = Entries();
    const Clock& clock = Clock::Main();
    g_ticking = true;
    // Tweens started by a callback wait for the next frame.
    const size_t count = entries.size();
    // Walks by index because a callback may add entries and so move the vector's storage; pointers
    // into it are fetched again after each Send that is followed by more work on the entry.
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].stopped) continue;
        GameObject* o = entries[i].object.Get();
        if (!o) {
            entries[i].stopped = true;
            continue;
        }
        // An inactive object pauses its tween: neither the delay nor the elapsed time counts on.
        if (!o->ActiveInHierarchy()) continue;
        const float dt =
            static_cast<float>(entries[i].ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime());
        Entry* e = &entries[i];
        // The frame that completes the delay does not start the tween, and its surplus is dropped:
        // with a delay of 0.1 and frames of 0.06, waited reaches 0.12 in the second frame and the
        // tween starts in the third.
        if (e->waited < e->delay) {
            e->waited += dt;
            continue;
        }
        if (!e->started) {
            e->started = true;
            // Read after the delay, so the tween leaves from where the object is now, not from
            // where it was at launch.
            if (e->kind != Kind::Value) e->from = Current(*e, o);
            Send(e->onStart, o, nullptr);
            e = &entries[i];  // a callback may have added tweens
            // The onstart method may have stopped this tween or destroyed its object.
            if (e->stopped || !e->object.Get()) continue;
            // onstart has been sent, but this frame's time is not counted; movement begins next
            // frame from elapsed 0.
            if (e->skipFirstFrame) continue;
        }
        e->elapsed += dt;
        // A time of 0 gives t = 1 and so finishes in this frame. At t = 1 the end value is used as
        // it stands, without easing, so it is hit exactly.
        const float t = e->time > 0 ? std::min(1.0f, e->elapsed / e->time) : 1.0f;
        Vec3 v = t >= 1 ? e->to
                        : Vec3{Easing::Apply(e->ease, e->from.x, e->to.x, t),
                               Easing::Apply(e->ease, e->from.y, e->to.y, t),
                               Easing::Apply(e->ease, e->from.z, e->to.z, t)};
        // Applied before onupdate is sent, so the receiver sees the object already at its new
        // value.
        Apply(*e, o, v);
        const Message value = e->isFloat ? Message(v.x) : Message(v);
        // Copied because the receiver may launch a tween, which can move the entries while Send
        // still uses the callback.
        const Callback onUpdate = e->onUpdate;
        Send(onUpdate, o, &value);
        e = &entries[i];
        // A tween stopped by its own onupdate does not send oncomplete.
        if (e->stopped) continue;
        if (t >= 1) {
            // Marked before oncomplete is sent, so Count no longer includes this tween when the
            // receiver starts the next one.
            e->stopped = true;
            const Callback onComplete = e->onComplete;
            if (GameObject* still = e->object.Get()) Send(onComplete, still, nullptr);
        }
    }
    g_ticking = false;
    std::erase_if(entries, [](const Entry& e) { return e.stopped; });
}

// Inside a Tick the entries are only marked, since erasing would shift the indices the walk relies
// on; Tick erases them at its end.
void iTween::Stop(GameObject* target) {
    const Handle<GameObject> h(target);
    for (Entry& e : Entries())
        if (e.object == h) e.stopped = true;
    // Outside a tick the stopped entries go at once.
    if (!g_ticking) std::erase_if(Entries(), [](const Entry& e) { return e.stopped; });
}

void iTween::StopAll() {
    for (Entry& e : Entries()) e.stopped = true;
    if (!g_ticking) Entries().clear();
}

// A null target counts the tweens of all objects. Stopped entries may still be listed during a
// Tick and are left out.
size_t iTween::Count(const GameObject* target) {
    size_t n = 0;
    for (const Entry& e : Entries())
        if (!e.stopped && (!target || e.object.Id() == target->Id())) ++n;
    return n;
}

void iTween::Reset() {
    g_ticking = false;
    Entries().clear();
}

}  // namespace engine
