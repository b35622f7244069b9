// What the owners of the dispatcher's rows share when they write them: the row macros (a row's handler is a
// block of code with `self`, the dispatcher, and `a`, the row's argument) and the small reads every handler
// needs. A missing global state or profile throws like a bad server value, so it ends only that message.
// Contract: main thread; for the files that register rows (net/SocketEventReceiver.cpp, */...Messages.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GS.h"
#include "net/Loading.h"
#include "net/SocketEventReceiver.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/object/Handle.h"
#include "platform/scene/SceneManager.h"

#define RECEIVER_ROW(code, guard, arg, body)                                    \
    SocketEventReceiver::Row {                                                  \
        code, SocketEventReceiver::Guard::guard, SocketEventReceiver::Arg::arg, \
            [](SocketEventReceiver& self, const platform::Json& a) {            \
                (void)self;                                                     \
                (void)a;                                                        \
                body;                                                           \
            }                                                                   \
    }
#define RECEIVER_DROP(code)                                                               \
    SocketEventReceiver::Row {                                                            \
        code, SocketEventReceiver::Guard::Any, SocketEventReceiver::Arg::Dropped, nullptr \
    }

namespace receiver_rows {

inline bool InScene(std::string_view scene) {
    return platform::SceneManager::ActiveSceneName() == scene;
}

inline GS& Global() {
    if (GS::Inst == nullptr) throw platform::MissingReference("the global state does not exist");
    return *GS::Inst;
}

inline Halvex::Cricket::Engine::UserData& Profile() {
    GS& gs = Global();
    if (!gs.userInfo) throw platform::MissingReference("the profile does not exist yet");
    return *gs.userInfo;
}

inline void ShowBusy() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}
inline void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

// A count read as decimal text and kept as the text of its value.
inline std::string ReadCountText(const platform::Json& holder, std::string_view key) {
    return std::to_string(platform::ReadInt64(holder, key));
}

// One more of a count kept as text; a kept value that is no number is ended like a bad server value.
inline std::string PlusOne(const std::string& count, std::string_view name) {
    const std::optional<std::int64_t> value = platform::ParseInt64(count);
    if (!value) throw platform::FieldError(name, "is not a number");
    return std::to_string(*value + 1);
}

// Calls `method` on the published instance of T with the argument, or does nothing when there is none.
template <class T, class... A>
void OnInst(void (T::*method)(A...), const platform::Json& arg) {
    if (T* target = T::Inst) {
        if constexpr (sizeof...(A) == 0) {
            (target->*method)();
        } else {
            (target->*method)(arg);
        }
    }
}

}  // namespace receiver_rows
