// The ground mini-map, as far as the match engine needs it so far: the field presets that place the nine
// fielders ("FildingPos/RIGHTY_n" and "LEFTY_n", nine "x,z" lines), the direction pointer, the ball dot and
// the robot's field choice. Published in GroundView::Inst. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"

class GroundView : public platform::Published<GroundView> {
public:
    static constexpr int kFielders = 9;

    platform::Handle<platform::Transform> regionPointer;
    std::vector<platform::Handle<platform::Transform>> _tranPlayers;  // the nine fielders, in preset line order
    std::string Side = "RIGHTY";
    int fildID = 1;
    bool isDirectionPointerShown = false;
    bool isBallDotShown = false;
    std::string areaHighlighter;  // "Loft", "Stroke" or empty

    void Awake() override;
    void Start() override;

    // Places the fielders by preset `id` of the batting hand and turns them to the centre.
    void LoadFilding(int id);
    // Places them again by the current preset.
    void LoadFilding();
    // After the umpire's decision the robot may move its field (only while the local user bats against it).
    void UpdateFieldID();
    void ShowDirectionPointer(bool val) { isDirectionPointerShown = val; }
    void SetBallDot(bool val) { isBallDotShown = val; }
    void SetAreaHighlighter(std::string type);

    // The nine (x, z) places of a preset text, or nothing when it is not nine pairs of finite numbers.
    static std::optional<std::vector<platform::Vector2>> ParsePreset(std::string_view text);
};
