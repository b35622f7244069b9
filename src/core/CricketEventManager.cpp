/*
 * Empties the hub's static events one by one, so an event added to the class needs its own line
 * here as well.
 */
#include "core/CricketEventManager.h"

// A raise already under way holds its own snapshot of the handler list and still finishes with the
// old handlers.
void CricketEventManager::RemoveAllHandlers() {
    OnCheckReMatch.Clear();
    OnRematchTimeOut.Clear();
    OnUserPicLoaded.Clear();
    OnOppPicLoaded.Clear();
    OnSetCamera.Clear();
    OnPlayerTakePos.Clear();
    OnDisableAllPlayerCamera.Clear();
    OnSetBowlerPos.Clear();
    OnStartBowling.Clear();
    OnUpdateUserIcon.Clear();
    OnUpdateUserName.Clear();
    OnSwitchFielder.Clear();
    OnSetLocalNotification.Clear();
    OnSetFieldingTarget.Clear();
    OnResetPlayer.Clear();
    OnCheckForDive.Clear();
    OnPlayGestures.Clear();
    OnHitShot.Clear();
    OnResetPlayerAnim.Clear();
    OnDisplayWinGesture.Clear();
    OnUpdateNotificCounter.Clear();
    OnDisableCellsPC.Clear();
    OnDeSelectCellsPC.Clear();
    OnUpdateCoins.Clear();
    OnMoveFaceToPitch.Clear();
    OnCheckRejoin.Clear();
}
