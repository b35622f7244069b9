// The game's static broadcast hub: 26 events, each with its raising operation. Components subscribe when they are
// enabled and unsubscribe when they are disabled, so a raise reaches only components alive in the scene.
// Contract: main thread; see CricketEvent for the raise, subscribe and unsubscribe rules.
#pragma once

#include <cstdint>
#include <string>

#include "core/CricketEvent.h"
#include "core/Enumerations.h"
#include "core/Picture.h"

// The events are static and live as long as the program, while a member-function subscription
// stores a bare pointer to its target. A component must therefore unsubscribe before it is
// destroyed, and must outlive a raise already under way, since that raise still calls the handlers
// in its snapshot. Raises are synchronous: the raising operation returns after the handlers have
// run, and with no subscriber it does nothing.
class CricketEventManager {
public:
    using CameraTAG = Halvex::Cricket::Engine::CameraTAG;
    using Picture = Halvex::Cricket::Engine::Picture;

    // Events, in declaration order.
    static inline CricketEvent<> OnCheckReMatch;
    static inline CricketEvent<> OnRematchTimeOut;
    // Carries no picture, so a handler has to obtain it elsewhere; the same holds for
    // OnOppPicLoaded.
    static inline CricketEvent<> OnUserPicLoaded;
    static inline CricketEvent<> OnOppPicLoaded;
    static inline CricketEvent<CameraTAG> OnSetCamera;
    // The text reaches the handlers by reference to the raiser's string, so a handler that needs
    // it after the raise must copy it.
    static inline CricketEvent<const std::string&> OnPlayerTakePos;
    static inline CricketEvent<> OnDisableAllPlayerCamera;
    static inline CricketEvent<> OnSetBowlerPos;
    static inline CricketEvent<> OnStartBowling;
    // The picture is passed by reference too, unlike the camera tag, which is passed by value.
    static inline CricketEvent<const Picture&> OnUpdateUserIcon;
    static inline CricketEvent<const std::string&> OnUpdateUserName;
    static inline CricketEvent<> OnSwitchFielder;
    static inline CricketEvent<bool> OnSetLocalNotification;
    static inline CricketEvent<> OnSetFieldingTarget;
    static inline CricketEvent<> OnResetPlayer;
    static inline CricketEvent<const std::string&> OnCheckForDive;
    // Both arguments have the same type, so a handler that takes them in the wrong order still
    // compiles; the order is nm, then gesture.
    static inline CricketEvent<const std::string&, const std::string&> OnPlayGestures;
    static inline CricketEvent<> OnHitShot;
    static inline CricketEvent<> OnResetPlayerAnim;
    static inline CricketEvent<const std::string&> OnDisplayWinGesture;
    // A bare signal without the count, in contrast to OnUpdateCoins, which hands over its number.
    static inline CricketEvent<> OnUpdateNotificCounter;
    static inline CricketEvent<const std::string&> OnDisableCellsPC;
    static inline CricketEvent<const std::string&> OnDeSelectCellsPC;
    // The 64-bit amount keeps values beyond the 32-bit range, such as 3000000000, intact; a
    // handler with an int parameter would narrow them.
    static inline CricketEvent<std::int64_t> OnUpdateCoins;
    static inline CricketEvent<const std::string&> OnMoveFaceToPitch;
    static inline CricketEvent<> OnCheckRejoin;

    // Raising operations; each passes its arguments unchanged to the handlers.
    static void CheckForReMatch() { OnCheckReMatch.Raise(); }
    static void RematchTimeOut() { OnRematchTimeOut.Raise(); }
    static void UserPicLoaded() { OnUserPicLoaded.Raise(); }
    static void OppPicLoaded() { OnOppPicLoaded.Raise(); }
    static void SetCamera(CameraTAG TAG) { OnSetCamera.Raise(TAG); }
    // A string literal may be passed: the temporary string made from it lives until the raise has
    // returned.
    static void PlayerTakePos(const std::string& type) { OnPlayerTakePos.Raise(type); }
    static void DisableAllPlayerCamera() { OnDisableAllPlayerCamera.Raise(); }
    static void SetBowlerPosition() { OnSetBowlerPos.Raise(); }
    static void StartBowling() { OnStartBowling.Raise(); }
    static void UpdateUserIcon(const Picture& sprite) { OnUpdateUserIcon.Raise(sprite); }
    static void UpdateUserName(const std::string& nm) { OnUpdateUserName.Raise(nm); }
    static void SwitchFielder() { OnSwitchFielder.Raise(); }
    static void SetLocalNotification(bool val) { OnSetLocalNotification.Raise(val); }
    static void SetFieldingTarget() { OnSetFieldingTarget.Raise(); }
    static void ResetPlayer() { OnResetPlayer.Raise(); }
    static void CheckForDive(const std::string& nm) { OnCheckForDive.Raise(nm); }
    // Handlers of all targets receive the call, as the hub does not filter by nm; a handler meant
    // for one name has to compare it itself.
    static void PlayGestures(const std::string& nm, const std::string& gesture) { OnPlayGestures.Raise(nm, gesture); }
    static void HitShot() { OnHitShot.Raise(); }
    static void ResetPlayerAnimations() { OnResetPlayerAnim.Raise(); }
    static void DisplayWinGesture(const std::string& typ) { OnDisplayWinGesture.Raise(typ); }
    static void UpdateNotificCounter() { OnUpdateNotificCounter.Raise(); }
    static void DisableCellPC(const std::string& val) { OnDisableCellsPC.Raise(val); }
    static void DeselectCellPC(const std::string& val) { OnDeSelectCellsPC.Raise(val); }
    static void UpdateCoins(std::int64_t coins) { OnUpdateCoins.Raise(coins); }
    static void MoveFaceToPitch(const std::string& val) { OnMoveFaceToPitch.Raise(val); }
    static void CheckForRejoin() { OnCheckRejoin.Raise(); }

    // Drops every handler of every event (test isolation and shutdown).
    static void RemoveAllHandlers();
};
