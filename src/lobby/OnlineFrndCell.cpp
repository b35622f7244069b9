/*
 * Shows one friend and, on a tap, records him as the opponent in the global match before the
 * server is asked for a game. The game mode picks the request: one path leaves the next step to
 * the server's answer, the other puts up the waiting notice straight away.
 */
#include "lobby/OnlineFrndCell.h"

#include "core/Enumerations.h"
#include "core/GS.h"
#include "lobby/TossSelectionPool.h"
#include "net/IMGLoader.h"
#include "net/Loading.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/Text.h"

using Halvex::Cricket::Engine::GameMode;

void OnlineFrndCell::RegisterMethods() {
    platform::Methods::Register<OnlineFrndCell>("OnButtonClick", &OnlineFrndCell::OnButtonClick);
}

void OnlineFrndCell::UpdateCellInfo(const std::string& no, const std::string& name, const std::string& ruserID,
                                    const std::string& url) {
    if (platform::Text* number = NumberTxt.get()) number->SetText(no);
    if (platform::Text* label = NameTxt.get()) label->SetText(name);
    userID = ruserID;
    picUrl = url;
    // Without a picture address the icon keeps the image it has.
    if (IMGLoader* icon = Icon.get(); icon && !url.empty()) icon->LoadIMG(url);
}

void OnlineFrndCell::OnButtonClick() {
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->curInningInfo) return;
    const platform::Text* label = NameTxt.get();
    gs->HthChallange.Name = label ? label->text() : std::string();
    // Stored before the request goes out, since OnLineFBFrndz reads the id back from here when it
    // builds "FPR".
    gs->curInningInfo->OppID = userID;
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    const int gt = static_cast<int>(gs->gameMode);
    const std::string overs = std::to_string(gs->curInningInfo->targetOvers);
    platform::Json data = platform::Json::object();
    data["rUserId"] = userID;
    data["speed"] = NetworkCheck::Speed;
    if (gs->gameMode == GameMode::Online || gs->gameMode == GameMode::RTChallenge) {
        data["type"] = overs;
        data["coins"] = gs->CurBetCoin;
        data["gt"] = gt;
        SendRequest("FR", std::move(data));
    } else if (gs->gameMode == GameMode::TBChallenge) {
        data["coins"] = gs->CurBetCoin;
        data["gt"] = gt;
        data["type"] = overs;
        SendRequest("AFPR", std::move(data));
        if (TossSelectionPool* pool = TossSelectionPool::Inst) {
            // OnOpenScreen resets the choices and hides the friends grid but does not touch the
            // waiting flag, so the notice set here survives it.
            pool->ShowWaitingProcess(true);
            pool->OnOpenScreen();
        }
    }
}

void OnlineFrndCell::DestroyCell() {
    platform::Destroy(gameObject());
}
