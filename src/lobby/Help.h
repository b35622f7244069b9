// The lobby's help screen: how to play, and two ways to practise: a super-over practice match or the net practice.
// Contract: main thread. Made from its template by the settings window.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

namespace platform {
class ScrollRect;
}  // namespace platform

class Help : public platform::Behaviour {
public:
    platform::Handle<platform::ScrollRect> scrollRect;

    static void RegisterMethods();
    void Start() override;
    void OnPlayClick();
    void OnNetPractice();
    void OnClose();
};
