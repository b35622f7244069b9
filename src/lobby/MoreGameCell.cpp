/*
 * Shows one game as a tile and carries a tap to its store page. The list fills in the title and
 * store id and starts LoadIcon, which swaps the spinner for the downloaded picture. isLoaded links
 * that routine to Update: while it is false the spinner turns.
 */
#include "lobby/MoreGameCell.h"

#include <algorithm>

#include "net/NetServices.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/sdk/QueryText.h"

void MoreGameCell::RegisterMethods() {
    platform::Methods::Register<MoreGameCell>("OnClickIcon", &MoreGameCell::OnClickIcon);
    platform::Methods::Register<MoreGameCell>("CloseTopParent", &MoreGameCell::CloseTopParent);
}

void MoreGameCell::Awake() {
    _rectLoader = preloader;
}

void MoreGameCell::Update() {
    if (isLoaded) return;
    // A fixed step per frame.
    if (platform::RectTransform* spinner = _rectLoader.get()) spinner->transform()->Rotate({0.f, 0.f, -2.f});
}

// The address is taken by value because the routine outlives the caller's temporary string.
platform::Routine MoreGameCell::LoadIcon(std::string url) {
    url.erase(std::remove(url.begin(), url.end(), '\\'), url.end());
    platform::HttpRequestHandle request = NetServices::Http().DownloadImage(url);
    co_await platform::WaitFor{[&request] { return request->done(); }};
    const platform::WebImage* picture = request->error() ? nullptr : request->image();
    if (picture == nullptr) co_return;  // the spinner keeps turning
    isLoaded = true;
    if (platform::Image* icon = Icon.get()) {
        icon->sprite = platform::Sprite::FromTexture(
            platform::Texture::Create(picture->width, picture->height, picture->rgba), {0.5f, 0.5f});
        icon->color = {1.f, 1.f, 1.f, 1.f};
    }
    if (platform::RectTransform* spinner = _rectLoader.get()) platform::Destroy(spinner->gameObject());
}

void MoreGameCell::SetTitle(const std::string& val) {
    if (platform::Text* title = Title.get()) title->SetText(val);
}

void MoreGameCell::OnClickIcon() {
    platform::Native::Instance()->OpenUrl(kStorePage + platform::EncodeQueryValue(bundleId));
    Invoke("CloseTopParent", 0.2f);
}

// MoreGames sets TopParent to the pop-up's own rectangle, so the whole pop-up closes, not just
// this tile.
void MoreGameCell::CloseTopParent() {
    if (platform::RectTransform* top = TopParent.get()) platform::Destroy(top->gameObject());
}
