#include "lobby/MainDashBoard.h"

#include <string>

#include "core/GS.h"
#include "net/SocketEventManager.h"

using Halvex::Cricket::Engine::GameMode;

namespace {

const char* OverTitle(int Overs, int threeOverFrom) {
    return Overs < threeOverFrom ? "SUPER OVER" : "THREE OVER";
}

}  // namespace

void MainDashBoard::Awake() {
    GS::OnStartNewMatch.Subscribe(this, &MainDashBoard::OnStartNewMatch);
}

void MainDashBoard::OnDestroy() {
    GS::OnStartNewMatch.Unsubscribe(this, &MainDashBoard::OnStartNewMatch);
}

void MainDashBoard::OnStartNewMatch(GameMode mode, int Overs) {
    platform::Text* title = TossSelectionDetailTxt.get();
    auto setTitle = [title](std::string text) {
        if (title) title->SetText(std::move(text));
    };
    switch (mode) {
        case GameMode::Online:
            setTitle(std::string("Play Live Match ") + OverTitle(Overs, 3));
            break;
        case GameMode::TBChallenge:
            setTitle(std::string("Turn base ") + OverTitle(Overs, 2) + " Challenge");
            break;
        case GameMode::RTChallenge:
            setTitle(std::string("Real time ") + OverTitle(Overs, 2) + " Challenge");
            break;
        case GameMode::Practice:
            SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
            if (Overs == 1)
                setTitle("Play SUPER OVER");
            else if (Overs == 3)
                setTitle("Play THREE OVER");
            else if (Overs == 5)
                setTitle("Play Five OVER");
            break;
        default:
            break;
    }
}
