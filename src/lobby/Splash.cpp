/*
 * Plays the logo as one coroutine that starts tweens and waits beside them. The waits, not the
 * ends of the tweens, decide when the next step comes, so the durations here have to be matched by
 * hand. Fades and growth work through handles and skip a picture that is not there.
 */
#include "lobby/Splash.h"

#include <vector>

#include "core/GS.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {

// The picture's alpha (and that of the lettering drawn on it) to 0 over `seconds`, whatever the time scale.
void FadeOut(const platform::Handle<platform::Image>& picture, float seconds) {
    platform::Image* image = picture.get();
    if (image == nullptr) return;
    // The letters are gathered once, as handles, so one destroyed during the fade is skipped; from
    // the first step they take on the picture's own alpha.
    std::vector<platform::Handle<platform::Text>> letters;
    for (platform::Text* text : image->gameObject()->GetComponentsInChildren<platform::Text>())
        letters.emplace_back(text);
    platform::Tween::Value(*image->gameObject(), image->color.a, 0.f, seconds, [picture, letters](float a) {
        if (platform::Image* i = picture.get()) i->color.a = a;
        for (const auto& letter : letters) {
            if (platform::Text* t = letter.get()) t->color.a = a;
        }
    }).SetIgnoreTimeScale(true);
}

void GrowTo(const platform::Handle<platform::RectTransform>& rect, float scale) {
    if (platform::RectTransform* r = rect.get()) {
        // Only x and y grow; the depth scale is kept.
        const platform::Vector3 now = r->transform()->localScale();
        platform::Tween::Scale(*r->gameObject(), {scale, scale, now.z}, 1.f).SetEase(platform::Ease::OutExpo);
    }
}

}  // namespace

void Splash::Start() {
    StartCoroutine(Run());
}

platform::Routine Splash::Run() {
    GrowTo(LogoIcon, 1.f);
    co_await platform::WaitForSecondsRealtime{2.f};
    FadeOut(ImgLogoIcon, 0.3f);
    GrowTo(Logo, 3.f);
    // This fade lasts 0.4 s while the wait below is 0.3 s, so it is still running when the next
    // scene is asked for.
    FadeOut(ImgLogo, 0.4f);
    if (platform::Image* line = div.get()) line->gameObject()->SetActive(false);
    co_await platform::WaitForSecondsRealtime{0.3f};
    if (GS* gs = GS::Inst) {
        gs->LoadNextScene("Loading");
    } else {
        platform::LogError("Splash", "no global state; the game cannot go on");
    }
}
