// A plain match camera that shows when its tag is raised: enabled exactly when its object's name is the raised
// tag's name. While the winner's pan (WININGCAM) is live it slides sideways and keeps the striker in view.
// Contract: main thread. Listens to the camera switch while enabled.
#pragma once

#include "core/Enumerations.h"
#include "platform/graphics/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class CameraSetter : public platform::Behaviour {
public:
    static constexpr float kPanSpeed = 5.f;

    platform::Handle<platform::Camera> _cam;
    Halvex::Cricket::Engine::CameraTAG camtag = Halvex::Cricket::Engine::CameraTAG::NONE;
    platform::Handle<platform::Transform> trans;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetCamera(Halvex::Cricket::Engine::CameraTAG tag);

    // Whether a camera object of this name shows under this tag (NONE shows none).
    static bool Shows(const platform::GameObject& cameraObject, Halvex::Cricket::Engine::CameraTAG tag);
};
