// The component on every player picture: downloads a picture by address (completed with the storage prefix when
// it has no "https"), shows a turning spinner while the first download runs, and puts the picture into its
// image; it can also take a picture already in memory. The newest request decides the picture: a download that
// finishes after a later request was made is ignored.
// Contract: main thread. Disabling the component stops its downloads (the spinner keeps its visibility); an
// address given while it is disabled is ignored. A picture on the object tagged "ProfilePic" also becomes the
// player's picture.
#pragma once

#include <cstdint>
#include <string>

#include "core/Picture.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class IMGLoader : public platform::Behaviour {
public:
    // Fields in declaration order; icon and preloader are set in the scene.
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::Image> preloader;
    platform::Handle<platform::RectTransform> _rectLoader;
    bool isLoaded = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void LoadIMG(const std::string& url);
    void LoadIMG(const Halvex::Cricket::Engine::Picture& sprite);
    void ShowPreLoader(bool show);

private:
    platform::Routine Download(std::string url, std::uint64_t request);
    std::uint64_t latest_ = 0;
};
