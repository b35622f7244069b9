/*
 * Builds UI objects in code from plain definition structs, and paints simple sprites for them.
 * Canvas makes a root, and the other builders hang a child with a RectTransform under the parent
 * they are given, so a screen is put together from the top down. Panel and Canvas return the
 * object itself, while Label, Image and Button return the component a caller goes on to change.
 * The file keeps no state of its own between calls.
 */
#include "scenes/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace kit {
namespace {

platform::GameObject* Rect(platform::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           bool active) {
    platform::GameObject* object = platform::GameObject::Create(name, parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    if (!active) object->SetActive(false);
    return object;
}

// Clamps before scaling because converting a float outside the byte range is undefined; the added
// 0.5 rounds to nearest, so 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t Byte(float channel) {
    const float clamped = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
    return static_cast<std::uint8_t>(clamped * 255.f + 0.5f);
}

}  // namespace

platform::GameObject* Canvas(const CanvasDef& def) {
    platform::GameObject* object = platform::GameObject::Create(def.name);
    object->AddComponent<platform::Canvas>()->sortingOrder = def.sortingOrder;
    object->AddComponent<platform::RectTransform>();
    if (def.group) object->AddComponent<platform::CanvasGroup>();
    if (def.keepAcrossScenes) platform::DontDestroyOnLoad(object);
    return object;
}

platform::GameObject* Panel(platform::GameObject& parent, const PanelDef& def) {
    platform::GameObject* object = platform::GameObject::Create(def.name, parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    // A stretched panel ignores def.size and def.at.
    if (def.stretch) {
        rect->Stretch();
    } else {
        rect->sizeDelta = def.size;
        rect->SetAnchoredPosition(def.at);
    }
    if (def.scale != 1.f) rect->SetLocalScale(platform::Vector3(def.scale));
    // Without a colour the panel gets no Image, and def.raycast then has no effect: it is a bare
    // container for layout.
    if (def.color) {
        auto* image = object->AddComponent<platform::Image>();
        image->color = *def.color;
        image->raycastTarget = def.raycast;
    }
    if (!def.active) object->SetActive(false);
    return object;
}

platform::Text* Label(platform::GameObject& parent, const LabelDef& def) {
    platform::GameObject* object = Rect(parent, def.name, def.at, def.size, true);
    auto* label = object->AddComponent<platform::Text>();
    label->alignment = def.alignment;
    label->fontSize = def.fontSize;
    label->color = def.color;
    label->raycastTarget = def.raycast;
    label->SetText(def.text);
    if (!def.active) object->SetActive(false);
    return label;
}

platform::Image* Image(platform::GameObject& parent, const ImageDef& def) {
    platform::GameObject* object = Rect(parent, def.name, def.at, def.size, true);
    auto* image = object->AddComponent<platform::Image>();
    image->color = def.color;
    image->sprite = def.sprite;
    image->type = def.type;
    image->fillMethod = def.fillMethod;
    image->raycastTarget = def.raycast;
    if (def.fillAmount != 1.f) image->SetFillAmount(def.fillAmount);
    if (!def.active) object->SetActive(false);
    return image;
}

platform::Button* Button(platform::GameObject& parent, const ButtonDef& def) {
    platform::GameObject* object = Rect(parent, def.name, def.at, def.size, true);
    object->AddComponent<platform::Image>()->color = def.color;
    auto* button = object->AddComponent<platform::Button>();
    // With no target, def.method and def.argument are ignored, and the caller can still add a
    // listener to the returned button.
    if (def.target != nullptr) {
        button->onClick.AddListener(platform::Handle<platform::Component>(def.target), def.method, def.argument);
    }
    // The caption is a child as large as the button, so it is hidden along with it when def.active
    // is false.
    if (!def.caption.empty()) {
        Label(*object,
              {.name = def.name + "Caption", .text = def.caption, .size = def.size, .fontSize = def.captionSize});
    }
    if (!def.active) object->SetActive(false);
    return button;
}

std::shared_ptr<platform::Sprite> SolidPicture(const std::string& name, platform::Color color) {
    return platform::Sprite::FromTexture(
        platform::Texture::Solid(8, 8, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a), name));
}

// Paints a ring, or a full disc when inner is 0 or less. inner is a fraction of the outer radius:
// 0.5 puts the inner edge 16 texels from the centre. At 1 or more nothing is visible, as no texel
// passes both edges.
std::shared_ptr<platform::Sprite> RingPicture(const std::string& name, platform::Color color, float inner) {
    constexpr int kSide = 64;
    const auto paint = [color, inner](std::span<std::uint8_t> rgba) {
        constexpr float kHalf = kSide * 0.5f;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The texel's distance from the centre, in texels, against the two edges.
                const float r = std::hypot(static_cast<float>(x) + 0.5f - kHalf, static_cast<float>(y) + 0.5f - kHalf);
                // Coverage falls from 1 to 0 over the last texel before the edge, which smooths
                // the outline.
                const float outside = std::clamp(kHalf - r, 0.f, 1.f);
                // A disc needs its own case: the formula would leave the four centre texels, at r
                // of about 0.71, partly transparent.
                const float inside = inner > 0.f ? std::clamp(r - inner * kHalf, 0.f, 1.f) : 1.f;
                std::uint8_t* texel = &rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
                texel[0] = Byte(color.r);
                texel[1] = Byte(color.g);
                texel[2] = Byte(color.b);
                // The smaller coverage wins. With inner 0.5, texel (48, 32) has r of about 16.51,
                // so outside is 1, inside about 0.51, and alpha is about half the colour's. The
                // colour is written even at zero alpha, so filtering at the edge blends in no
                // other tint.
                texel[3] = Byte(color.a * std::min(outside, inside));
            }
        }
    };
    return platform::Sprite::FromTexture(platform::Texture::Painted(kSide, kSide, paint, name));
}

}  // namespace kit
