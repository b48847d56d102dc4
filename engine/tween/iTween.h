#pragma once
// iTween is the table-driven tween helper: a tween is described by a key/value table ("time",
// "delay", "easetype", "position", "scale", "from", "to", "islocal", "onstart", "onupdate",
// "oncomplete" with their "...target" and "...params", "ignoretimescale", "skipfirstframe") and
// runs on its target object in the frame's tweens phase. Callbacks are messages sent by method
// name to a target object (the tweened object unless given) with a boxed parameter; a value
// tween's update message carries the value itself. A tween whose object is destroyed is dropped
// untouched; a key it does not know or a value of the wrong type is logged and ignored.
// Use: iTween::MoveTo(obj, iTween::Hash("position", Vec3{0, 100, 0}, "time", 0.25f,
//                                       "easetype", "easeOutQuint", "oncomplete", "OnMoveEnd"));

#include <any>
#include <cctype>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/Handle.h"
#include "engine/objects/Message.h"
#include "engine/tween/Easing.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;

class iTween {
  public:
    using Args = std::map<std::string, std::any>;
    enum class Kind { Move, Scale, Value };

    // Builds a table from alternating keys and values; keys are case-insensitive.
    template <class... T>
    static Args Hash(T&&... keysAndValues) {
        static_assert(sizeof...(T) % 2 == 0, "Hash takes key/value pairs");
        Args args;
        AddPairs(args, std::forward<T>(keysAndValues)...);
        return args;
    }

    static void MoveTo(GameObject* target, const Args& args);
    static void ScaleTo(GameObject* target, const Args& args);
    // Tweens a float or a 3D vector from "from" to "to"; the value reaches the "onupdate" method.
    static void ValueTo(GameObject* target, const Args& args);
    // Stops every tween of the object (no callbacks run), or every tween of all objects.
    static void Stop(GameObject* target);
    static void StopAll();
    [[nodiscard]] static size_t Count(const GameObject* target = nullptr);

    static void Tick();
    static void Reset();

  private:
    struct Callback {
        std::string method;
        Handle<GameObject> target;
        bool hasParams = false;
        Message params;
    };
    struct Entry {
        Kind kind = Kind::Move;
        Handle<GameObject> object;
        Vec3 from{}, to{};
        bool hasFrom = false;
        bool isFloat = false;
        bool isLocal = false;
        float time = 1;
        float delay = 0;
        EaseType ease = EaseType::EaseOutExpo;
        bool ignoreTimeScale = false;
        bool skipFirstFrame = false;
        Callback onStart, onUpdate, onComplete;
        float elapsed = 0;
        float waited = 0;
        bool started = false;
        bool stopped = false;
    };

    template <class V, class... Rest>
    static void AddPairs(Args& args, const char* key, V&& value, Rest&&... rest) {
        std::string k(key);
        for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if constexpr (std::is_convertible_v<V, const char*>)
            args[k] = std::string(value);
        else
            args[k] = std::any(std::forward<V>(value));
        if constexpr (sizeof...(Rest) > 0) AddPairs(args, std::forward<Rest>(rest)...);
    }

    static void Launch(Kind kind, GameObject* target, const Args& args);
    static void Send(const Callback& cb, GameObject* object, const Message* value);
    static Vec3 Current(const Entry& e, GameObject* o);
    static void Apply(Entry& e, GameObject* o, Vec3 v);
    static std::vector<Entry>& Entries();
};

}  // namespace engine
