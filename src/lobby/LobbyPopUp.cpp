/*
 * Closes lobby pop-ups by shrinking their box and destroying the object after a delay.
 */
#include "lobby/LobbyPopUp.h"

#include "core/SoundManager.h"
#include "lobby/MainDashBoard.h"
#include "lobby/PopUpScale.h"
#include "platform/object/GameObject.h"

namespace LobbyPopUp {

void Close(platform::Behaviour& popUp, const platform::Handle<platform::RectTransform>& box, float destroyAfter,
           bool ignoreTimeScale) {
    const platform::RectTransform* rect = box.get();
    // Starts from the present size, so a box closed while still growing does not jump to full size
    // first.
    const float from = rect ? rect->localScale().x : 1.f;
    PopUpScale::Tween(box, from, 0.f, ignoreTimeScale);
    platform::Destroy(popUp.gameObject(), destroyAfter);
}

void Answer(platform::Behaviour& popUp, const platform::Handle<platform::RectTransform>& box, const std::string& arg,
            const std::string& pressOn, const std::string& dashboardArg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (arg == pressOn) {
        // The dashboard may refuse the press, for instance while isCanClick is false; the pop-up
        // closes all the same.
        if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->OnButtonClick(dashboardArg);
    }
    Close(popUp, box, 1.f);
}

}  // namespace LobbyPopUp
