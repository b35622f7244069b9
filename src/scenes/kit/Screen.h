// The scene kit, UI pieces: a screen reads like the list of what it holds. Each piece is made under a parent
// from a plain definition struct with defaults; fill only what differs, by name:
//
//     GameObject* canvas = kit::Canvas({.name = "LobbyCanvas", .sortingOrder = 10});
//     GameObject* box = kit::Panel(*canvas, {.name = "AlertBoxObj", .size = {600.f, 300.f}, .scale = 0.f});
//     hud.ExitAlertMsg = kit::Label(*box, {.name = "ExitAlertMsg", .at = {0.f, 60.f}, .size = {560.f, 120.f}});
//     kit::Button(*box, {.name = "OK", .caption = "OK", .at = {-120.f, -90.f}, .target = &hud,
//                        .method = "OnClickAlertBtn", .argument = "OK"});
//
// Positions are anchored positions in the canvas's reference pixels (centre anchors, y up). Labels and images
// let touches through unless asked (.raycast = true); panels with a colour and buttons catch them. A piece made
// hidden (.scale = 0.f) or inactive (.active = false) is there for its screen to show later.
// Contract: main thread, while a scene is being built (or a template instantiated). A button's target must be
// a component whose method is registered by name (platform::Methods) before the button is clicked.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/graphics/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class Button;
class Component;
class Sprite;
}  // namespace platform

namespace kit {

// A screen-space canvas, a root of the scene.
struct CanvasDef {
    std::string name{};
    int sortingOrder = 0;
    bool keepAcrossScenes = false;
    bool group = false;  // with a CanvasGroup, to fade or block the whole canvas
};
platform::GameObject* Canvas(const CanvasDef& def);

// A rectangle that holds other pieces; drawn when it has a colour.
struct PanelDef {
    std::string name{};
    glm::vec2 at{0.f, 0.f};
    glm::vec2 size{100.f, 100.f};
    bool stretch = false;  // fills its parent instead of `at` and `size`
    float scale = 1.f;     // 0: made hidden
    std::optional<platform::Color> color{};
    bool raycast = true;  // with a colour: whether it catches touches
    bool active = true;
};
platform::GameObject* Panel(platform::GameObject& parent, const PanelDef& def);

// A line of text.
struct LabelDef {
    std::string name{};
    std::string text{};
    glm::vec2 at{0.f, 0.f};
    glm::vec2 size{200.f, 40.f};
    int fontSize = 22;
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
    platform::Color color = platform::Color::white;
    bool raycast = false;
    bool active = true;
};
platform::Text* Label(platform::GameObject& parent, const LabelDef& def);

// A picture, or a plain tinted rectangle without a sprite; optionally partly filled.
struct ImageDef {
    std::string name{};
    glm::vec2 at{0.f, 0.f};
    glm::vec2 size{100.f, 100.f};
    platform::Color color = platform::Color::white;
    std::shared_ptr<platform::Sprite> sprite{};
    platform::Image::Type type = platform::Image::Type::Simple;
    platform::Image::FillMethod fillMethod = platform::Image::FillMethod::Radial360;
    float fillAmount = 1.f;
    bool raycast = false;
    bool active = true;
};
platform::Image* Image(platform::GameObject& parent, const ImageDef& def);

// A button: a coloured rectangle with an optional caption (a label named `name` + "Caption"), calling
// `method` on `target` with `argument` when clicked (no call when there is no target).
struct ButtonDef {
    std::string name{};
    std::string caption{};
    glm::vec2 at{0.f, 0.f};
    glm::vec2 size{160.f, 60.f};
    platform::Color color{0.1f, 0.35f, 0.75f, 0.9f};
    int captionSize = 22;
    platform::Component* target = nullptr;
    std::string method{};
    platform::MethodArg argument{};
    bool active = true;
};
platform::Button* Button(platform::GameObject& parent, const ButtonDef& def);

// A plain picture of one colour, for screens whose art is not drawn yet.
std::shared_ptr<platform::Sprite> SolidPicture(const std::string& name, platform::Color color);
// A round picture of one colour: a ring from `inner` (a share of the outer radius, 0 for a disc) out to the edge,
// see-through inside it and in the corners, its edges softened over about a texel. Painted when first drawn.
std::shared_ptr<platform::Sprite> RingPicture(const std::string& name, platform::Color color, float inner);

}  // namespace kit
