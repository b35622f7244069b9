// The splash scene's logo: the emblem grows in, then the whole logo grows away and fades, and 2.3 s after the
// scene starts the game goes on to "Loading" (once). The waits are in real time.
// Contract: main thread; lives and dies with "Splash"; the fields are set in the scene.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class Splash : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> Logo;
    platform::Handle<platform::RectTransform> LogoIcon;
    platform::Handle<platform::Image> ImgLogo;
    platform::Handle<platform::Image> ImgLogoIcon;
    platform::Handle<platform::Image> div;

    void Start() override;

private:
    platform::Routine Run();
};
