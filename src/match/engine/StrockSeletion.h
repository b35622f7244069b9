// The shot: fixed before the delivery (angle, catch style, stroke from the shot table, relayed to a human
// opponent) and launched when the bat meets the ball; on the fielding client of a live match the relayed
// shot and hit are replayed. Relayed values are checked (finite, in range) before anything is applied; a
// sub-event that fails is dropped with a log line.
// Contract: main thread. Published in StrockSeletion::Inst while the match scene lives.
#pragma once

#include "platform/json/Json.h"
#include "platform/math/Math.h"
#include "platform/object/Published.h"

class StrockSeletion : public platform::Published<StrockSeletion> {
public:
    float ShotAngle = 5.f;
    bool isDummyShot = false;
    bool isShotReceived = false;
    platform::Vector3 BallHitPos{0.f};
    platform::Vector3 receivedVel{0.f};

    static void RegisterMethods();

    void ConfigureShot();
    void HitShot();
    void ModifyShotDirection();
    void LaunchShot();
    void LaunchShotTraining();
    void SendHitShotLive(platform::Vector3 vel);
    void ReceiveShotConfig(const platform::Json& data);
    void OnReceiveShotTiming(const platform::Json& data);
    void OnReceiveHitShotLive(const platform::Json& data);

private:
    void StartGroundCamera();
};
