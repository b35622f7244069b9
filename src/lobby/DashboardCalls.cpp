#include "lobby/DashboardCalls.h"

#include "lobby/MainDashBoard.h"
#include "net/AnotherLogin.h"
#include "core/NeighbourCalls.h"

namespace {

// Notes the call when the dashboard exists; false when there is none (the call does nothing then).
bool Reached(const char* call) {
    if (MainDashBoard::Inst == nullptr) return false;
    NeighbourCalls::Note(call);
    return true;
}

}  // namespace

void DashboardCalls::ShowAnotherLoginAlert() {
    if (Reached("MainDashBoard.ShowAnotherLoginAlert")) AnotherLogin::LogOutAndLeave(*MainDashBoard::Inst);
}

void DashboardCalls::ShowNotEnoughCoins(const platform::Json& /*e*/) {
    Reached("MainDashBoard.ShowNotEnoughCoins");
}

void DashboardCalls::ReferalDownloadAlert(std::int64_t /*bats*/) {
    Reached("MainDashBoard.ReferalDownloadAlert");
}

void DashboardCalls::ShowConformationMessage(AlertType /*typ*/) {
    Reached("MainDashBoard.ShowConformationMessage");
}

void DashboardCalls::OnChangeHandType() {
    Reached("MainDashBoard.OnChangeHandType");
}

void DashboardCalls::OnOpenScreen() {
    Reached("MainDashBoard.OnOpenScreen");
}
