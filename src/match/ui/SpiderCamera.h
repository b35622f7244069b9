// The spider camera, as far as the match engine needs it so far: the viewpoint it goes to and whether it
// stays looking at an end. Published in SpiderCamera::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"

class SpiderCamera : public platform::Published<SpiderCamera> {
public:
    platform::Handle<platform::Transform> target;
    std::string end;
    bool isCanStay = false;
};
