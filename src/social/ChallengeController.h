// The challenges window, turn-based ("TB": my turn "MT", their turn "TT" and results "GR" in three tabs) or
// real-time ("RT": the results only). It asks for each tab's list ("MT", "TT", "PLR"), starts a new challenge of
// one or three overs through the bet screen and the matchmaking screen, accepts ("MTS") and rejects ("CAC") for its
// rows, opens players' profiles, and shows the server's challenge counts in two badges.
// Contract: main thread. A list window (GenericWindow) published in ChallengeController::Inst while it is open; the
// scene's templates "ChallengeModePrebf" ("TB") and "RTChallengeModePrebf" ("RT") build it (the dashboard's
// challenge cards open it).
#pragma once

#include <array>
#include <string>

#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ChallengeController : public platform::Published<ChallengeController, GenericWindow>,
                            public IRequestDataToServer {
public:
    struct ButtonsInfo {
        platform::Handle<platform::Image> Icon;
        platform::Handle<platform::Text> Lbl;
    };

    std::string cType;
    std::array<platform::Handle<platform::Button>, 2> newChallengsBtn;
    platform::Handle<platform::GameObject> MTNoticObj, CTNoticObj;
    platform::Handle<platform::Text> MTCounterTxt, CTCounterTxt;
    std::array<ButtonsInfo, 3> Buttons;
    bool iscanSwitchList = true;

    static void RegisterMethods();

    void Start() override;
    void RequestDataToServer() override;
    void OnSwitchList(const std::string& list);
    void LoadRealTimeChallengeResult();
    void ResetClickControll();
    void HeighLightButton(int id);
    void RequestMyTurnsDataToServer();
    void RequestTheirTurnsDataToServer();
    void RequestCompletedTurnsDataToServer();
    void OnReceivedMTData(const platform::Json& data);
    void OnReceivedTTData(const platform::Json& data);
    void OnReceivedGOData(const platform::Json& data);
    void OnButtonClick(const std::string& arg);
    void OpenBetCoinSelector(int ovr);
    void StartChallenge(int ovr);
    void OpenProfile(const std::string& userID);
    void OnAcceptChallenge(const std::string& tableId);
    void OnRejectChallenge(const std::string& tableId);
    void UpdateChallengeNotificCounter();
    void OnCloseScreen();

protected:
    void Creation() override {
        makeRequest = this;
        iscanSwitchList = true;
        GenericWindow::Creation();
    }
    void EnableStep() override;
    void DisableStep() override;
};
