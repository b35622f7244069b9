/*
 * Relays calls to the published dashboard and records each under its name. Each method asks
 * Reached first, which notes the call only if a dashboard exists, so a dropped call leaves no
 * note.
 */
#include "lobby/DashboardCalls.h"

#include "core/NeighbourCalls.h"
#include "lobby/MainDashBoard.h"

namespace {

// Notes the call when the dashboard exists; false when there is none (the call does nothing then).
bool Reached(const char* call) {
    // Callers use MainDashBoard::Inst without a further check, so a true result has to mean that
    // it is set.
    if (MainDashBoard::Inst == nullptr) return false;
    NeighbourCalls::Note(call);
    return true;
}

}  // namespace

void DashboardCalls::ShowAnotherLoginAlert() {
    if (Reached("MainDashBoard.ShowAnotherLoginAlert")) MainDashBoard::Inst->ShowAnotherLoginAlert();
}

void DashboardCalls::ShowNotEnoughCoins(const platform::Json& e) {
    if (Reached("MainDashBoard.ShowNotEnoughCoins")) MainDashBoard::Inst->ShowNotEnoughCoins(e);
}

void DashboardCalls::ReferalDownloadAlert(std::int64_t bats) {
    if (Reached("MainDashBoard.ReferalDownloadAlert")) MainDashBoard::Inst->ReferalDownloadAlert(bats);
}

void DashboardCalls::ShowConformationMessage(AlertType typ) {
    if (Reached("MainDashBoard.ShowConformationMessage")) MainDashBoard::Inst->ShowConformationMessage(typ);
}

void DashboardCalls::OnChangeHandType() {
    if (Reached("MainDashBoard.OnChangeHandType")) MainDashBoard::Inst->OnChangeHandType();
}

void DashboardCalls::OnOpenScreen() {
    if (Reached("MainDashBoard.OnOpenScreen")) MainDashBoard::Inst->OnOpenScreen();
}
