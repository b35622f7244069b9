// One tile of the online-friends grid: the friend's number, name and picture; a tap invites the friend.
// Contract: main thread; made by OnLineFBFrndz from its template.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

namespace platform {
class Text;
}  // namespace platform
class IMGLoader;

class OnlineFrndCell : public platform::Behaviour {
public:
    platform::Handle<platform::Text> NumberTxt, NameTxt;
    platform::Handle<IMGLoader> Icon;  // the friend's picture
    std::string userID;
    std::string picUrl;

    static void RegisterMethods();
    void UpdateCellInfo(const std::string& no, const std::string& name, const std::string& ruserID,
                        const std::string& url);
    void OnButtonClick();
    void DestroyCell();
};
