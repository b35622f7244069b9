// The lobby headless for the kit editor, profile, quests, leaderboard and challenge screens: booted into "Menu" with a
// signed-in player ("me", Asha, 1,000 coins), server messages handed to the dispatcher as they would arrive, and the
// requests the screens sent.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GS.h"
#include "net/SocketEventReceiver.h"
#include "net/TimerController.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "support/GameWorld.h"

namespace social_test {

class ScreensWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        platform::GameObject::Create("Timers")->AddComponent<TimerController>();
        TimerController::RegisterMethods();
        platform::Prefs::SetInt("HELP", 1);
        // The dispatcher the link feeds, kept across scenes as the game's own.
        if (SocketEventReceiver::Inst == nullptr) {
            platform::GameObject* link = platform::GameObject::Create("Receiver");
            platform::DontDestroyOnLoad(link);
            link->AddComponent<SocketEventReceiver>();
        }
        ASSERT_TRUE(game.GoTo("Menu"));
        game.world().RunFor(1.5);
        GS& gs = game.gs();
        gs.userInfo->ID = "me";
        gs.userInfo->name = "Asha";
        gs.CoinsCount = 1000;
    }
    // A server message {"en": code, "data": data}, plus top-level keys when given.
    void Receive(const std::string& code, platform::Json data, platform::Json top = platform::Json::object()) {
        top["en"] = code;
        top["data"] = std::move(data);
        SocketEventReceiver::Inst->ReceiveData(top);
    }
    std::size_t Sent(const char* code) const { return game.SentWithCode(code).size(); }
    platform::Json Last(const char* code) const {
        const auto all = game.SentWithCode(code);
        return all.empty() ? platform::Json() : all.back()["data"];
    }
    void Run(double seconds) { game.world().RunFor(seconds); }

    testing_support::GameWorld game;
};

}  // namespace social_test
