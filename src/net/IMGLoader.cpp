/*
 * Fetches a picture over HTTP in a coroutine and hands it to the icon image. Both LoadIMG
 * overloads raise latest_, and Download compares its own number with it after the wait, so raising
 * the counter is enough to make an older download drop its result. ShowPreLoader switches the
 * spinner's image on and off, and Update turns it just while that image is enabled.
 */
#include "net/IMGLoader.h"

#include "core/Constant.h"
#include "core/GS.h"
#include "net/NetServices.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/web/HttpRequest.h"

void IMGLoader::Awake() {
    if (platform::Image* spinner = preloader.get()) _rectLoader = spinner->rectTransform();
}

void IMGLoader::Update() {
    platform::Image* spinner = preloader.get();
    platform::RectTransform* rect = _rectLoader.get();
    if (spinner == nullptr || rect == nullptr || !spinner->enabled()) return;
    rect->transform()->Rotate(platform::vec3::forward, -2.f, platform::Space::Self);
}

void IMGLoader::OnDisable() {
    StopAllCoroutines();
}

void IMGLoader::ShowPreLoader(bool show) {
    if (platform::Image* spinner = preloader.get()) spinner->SetEnabled(show);
}

void IMGLoader::LoadIMG(const std::string& url) {
    if (!isActiveAndEnabled()) return;
    StartCoroutine(Download(Constant::CheckURLContain(url), ++latest_));
}

void IMGLoader::LoadIMG(const Halvex::Cricket::Engine::Picture& sprite) {
    ++latest_;  // a download still under way must not replace this picture
    if (platform::Image* image = icon.get()) image->sprite = sprite;
    ShowPreLoader(false);
}

platform::Routine IMGLoader::Download(std::string url, std::uint64_t request) {
    // isLoaded becomes true after the first successful download, so later ones replace the picture
    // without showing the spinner.
    ShowPreLoader(!isLoaded);
    platform::HttpRequestHandle download = NetServices::Http().DownloadImage(url);
    co_await platform::WaitFor{[&download] { return download->done(); }};
    // This test comes before the spinner is hidden: if request 1 ends while latest_ is 2, the
    // spinner must stay for request 2.
    if (request != latest_) co_return;
    ShowPreLoader(false);
    const platform::WebImage* picture = download->image();
    // A failed download leaves the old picture and isLoaded as they were.
    if (download->error() || picture == nullptr) co_return;
    std::shared_ptr<platform::Texture> texture =
        platform::Texture::Create(picture->width, picture->height, picture->rgba, "picture");
    if (!texture) co_return;
    isLoaded = true;
    Halvex::Cricket::Engine::Picture sprite = platform::Sprite::FromTexture(texture);
    if (platform::Image* image = icon.get()) image->sprite = sprite;
    if (CompareTag("ProfilePic") && GS::Inst && GS::Inst->userInfo) GS::Inst->userInfo->PP = sprite;
}
