/*
 * Switches one camera on or off by comparing its object's name with the raised tag, and moves it
 * while the winner's view is live.
 */
#include "match/ui/CameraSetter.h"

#include "core/CricketEventManager.h"
#include "match/players/BatsMan.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

bool CameraSetter::Shows(const platform::GameObject& cameraObject, CameraTAG tag) {
    return tag != CameraTAG::NONE && cameraObject.name() == EnumName(tag);
}

void CameraSetter::Awake() {
    _cam = GetComponent<platform::Camera>();
    trans = transform();
    camtag = CameraTAG::NONE;
}

void CameraSetter::OnEnable() {
    CricketEventManager::OnSetCamera.Subscribe(this, &CameraSetter::SetCamera);
}

// A tag raised while the component is disabled is missed, and camtag keeps its old value until the
// next one.
void CameraSetter::OnDisable() {
    CricketEventManager::OnSetCamera.Unsubscribe(this, &CameraSetter::SetCamera);
}

void CameraSetter::SetCamera(CameraTAG tag) {
    camtag = tag;
    // Switching the camera and not its object keeps this listener subscribed, so a later tag can
    // show it again.
    if (_cam) _cam->SetEnabled(Shows(*gameObject(), tag));
}

void CameraSetter::Update() {
    // Every listening setter stores the tag, so the enabled test is what keeps the hidden cameras
    // still.
    if (!_cam || !_cam->enabled() || camtag != CameraTAG::WININGCAM) return;
    platform::Transform& self = *transform();
    self.SetPosition(self.position() + self.right() * (kPanSpeed * platform::Time::deltaTime()));
    // The same point of the striker's shadow that the winning batsman keeps the camera on.
    if (const BatsMan* striker = BatsMan::Inst) {
        const platform::Transform* marker = striker->_shadowPointer ? striker->_shadowPointer.get()
                                            : striker->_shadow      ? striker->_shadow.get()
                                                                    : striker->transform();
        self.LookAt(*marker);
    }
}
