// The ground mini-map: a top-down copy of the ground seen by its own orthographic camera. It carries the
// batsman's shot-direction pointer (aimed by touching the map when the automatic direction is off), closes the
// direction choice before each delivery and hands the shot over, places the nine fielders from the field
// presets ("FildingPos/RIGHTY_n" and "LEFTY_n", n 1..10, nine "x,z" lines), lets the robot change its field,
// blinks the map and the pointer, and shows the ball's dot and the loft or stroke target area.
// Contract: main thread. Published in GroundView::Inst. The map polls the primary touch (PrimaryTouch) every
// frame while its camera is on and the local player bats. A preset that is missing or is not nine pairs of
// finite numbers, or a number outside 1..10, leaves the field as it was (logged).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"

class GroundView : public platform::Published<GroundView> {
public:
    static constexpr int kFielders = 9;
    static constexpr float kTouchDistance = 1000.f;

    // Scene references, in declaration order.
    platform::Handle<platform::Transform> regionPointer;
    platform::Handle<platform::GameObject> Tilt;
    platform::Handle<platform::GameObject> AreaHighlighterLoft;
    platform::Handle<platform::GameObject> AreaHighlighterStroke;
    platform::Handle<platform::MeshRenderer> BallDot;
    platform::Handle<platform::MeshRenderer> RendGroundMap;  // its object "GroundMap" carries the touch box
    platform::Handle<platform::MeshRenderer> rendDirectionPointer;
    std::vector<platform::Handle<platform::Transform>> _tranPlayers;  // the nine fielders, in preset line order
    std::string Side = "RIGHTY";
    bool isFingerTapped = false;
    int fildID = 1;
    platform::Handle<platform::Camera> cam;
    platform::Color GroundMapColor = platform::Color::white;
    platform::Color directionPointerColor = platform::Color::white;

    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Places the fielders by preset `id` of the batting hand and turns them to the centre.
    void LoadFilding(int id);
    // Places them again by the current preset.
    void LoadFilding();
    // After the umpire's decision the robot may move its field (only while the local user bats against it).
    void UpdateFieldID();
    void ShowDirectionPointer(bool val);
    void EnableRegSelector(bool val);
    // Closes the direction choice before the delivery and commits the direction.
    void DisableRegSelector();
    // Hands the shot over to the shot configuration.
    void SetDisable();
    platform::Routine BlinkGroundMap(int count);
    platform::Routine BlinkDirectionPointer(int count);
    void SetInFront(bool val);
    // The map camera on or off.
    void Set(bool val);
    void SetBallDot(bool val);
    void SetAreaHighlighter(std::string type);
    // Writes the current field as preset `id` (the scene editor's tool); only an existing file is replaced.
    void SaveFilding(int id);
    void RotatePointer(float val);
    void ResetPointer();
    // Turns the pointer about the vertical to point along `direction`.
    void PointAlong(platform::Vector3 direction);
    // The camera's orthographic size for a screen of this aspect (width / height).
    static float ViewSizeFor(float aspect);
    void ReSizeView();

    // The nine (x, z) places of a preset text, or nothing when it is not nine pairs of finite numbers.
    static std::optional<std::vector<platform::Vector2>> ParsePreset(std::string_view text);
    // The map point under a screen point, when the touch ray meets the map's box within reach.
    std::optional<platform::Vector3> MapPointAt(glm::vec2 screenPos) const;

    // For tests and the renderer: whether the pointer and the ball's dot show.
    bool isDirectionPointerShown() const;
    bool isBallDotShown() const;

private:
    bool AimingAllowed() const;
    // Aims the pointer and the shot at the touch when it is on the map.
    bool AimAt(glm::vec2 screenPos);
    platform::Routine Blink(platform::Handle<platform::MeshRenderer> renderer, platform::Color captured, float endAlpha,
                            int count);
};
