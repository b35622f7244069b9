// The global state: the one component that lives for the whole run (kept across scene loads) and holds the
// player's profile, the opponent, the innings, the match kind, lobby navigation, per-ball values, the robot's
// skill, the shot table, the kit materials, badge counters and every flag one screen leaves for another.
// Contract: main thread only. Published in GS::Inst from creation until destruction; made in two phases
// (creation publishes the default picture, the device description and the hash table; start makes the records).
// Every scene change goes through LoadNextScene, which passes through the scene "Wait".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/CricketEvent.h"
#include "core/Enumerations.h"
#include "core/HTHRequestInfo.h"
#include "core/IActionResponse.h"
#include "core/MatchData.h"
#include "core/NameHash.h"
#include "core/OppData.h"
#include "core/Picture.h"
#include "core/RobotProbInfo.h"
#include "core/UserData.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Texture.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class ShotConfig;

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

struct ChallengeNotificCounter {
    int MTCounter = 0;  // "mtc"
    int CTCounter = 0;  // "cptdc"
};

struct QuestNotificCounter {
    int DQCounter = 0;  // "dqc"
    int LQCounter = 0;  // "lqc"
};

class GS : public platform::Published<GS> {
public:
    using MaterialRef = std::shared_ptr<platform::Material>;
    using MaterialList = std::vector<MaterialRef>;
    using TextureList = std::vector<std::shared_ptr<platform::Texture>>;

    // Fields in declaration order (Inst comes from Published<GS>).
    Halvex::Cricket::Engine::UIScreen PrevScreen = Halvex::Cricket::Engine::UIScreen::None;
    Halvex::Cricket::Engine::Picture defaultimage;  // set in the scene
    MaterialRef P_Bat;
    MaterialRef P_Gloves;
    TextureList TextureDress;         // by pattern id; entry 0 is the plain kit
    TextureList TextureDressPattern;  // alpha maps by pattern id
    MaterialRef T_dress;
    MaterialRef T_dressPattern;
    MaterialRef T_accessory;
    MaterialRef T_accessoryAlpha;
    MaterialRef T_skin;
    MaterialRef T_Bat;
    MaterialRef T_Gloves;
    MaterialList P_rend_dress;  // 0: pattern-coloured base, 1: dress-coloured layer masked by the pattern
    MaterialList P_rend_pads;
    MaterialList P_rend_accessory;
    MaterialList P_rend_skin;
    MaterialList O_rend_dress;
    MaterialList O_rend_pads;
    MaterialList O_rend_accessory;
    MaterialList O_rend_skin;
    std::shared_ptr<Halvex::Cricket::Engine::MatchData> curInningInfo;
    std::shared_ptr<Halvex::Cricket::Engine::MatchData> prevInningInfo;
    std::shared_ptr<Halvex::Cricket::Engine::UserData> userInfo;
    std::shared_ptr<Halvex::Cricket::Engine::OppData> OppInfo;
    Halvex::Cricket::Engine::GameMode gameMode = Halvex::Cricket::Engine::GameMode::Online;
    Halvex::Cricket::Engine::UserCurSatus userCurstate = Halvex::Cricket::Engine::UserCurSatus::None;
    Halvex::Cricket::Engine::HTHRequestInfo HthChallange;
    Halvex::Cricket::Engine::HTHRequestInfo HthChallangePlaying;
    IActionResponseRef CellActionHandler;
    std::optional<platform::Json> ResData;
    std::optional<platform::Json> NwErrorInfo;
    std::optional<platform::Json> NECInfo;
    std::shared_ptr<Halvex::Cricket::Engine::RobotProbInfo> robotProbInfo;
    std::shared_ptr<Halvex::Cricket::Engine::NameHash> nameHash;
    ChallengeNotificCounter challengeNotificCounter;
    QuestNotificCounter questNotificCounter;
    std::shared_ptr<ShotConfig> shotConfig;
    Halvex::Cricket::Engine::HandTyp HandTypBeforeTraining = Halvex::Cricket::Engine::HandTyp::RIGHTY;
    std::vector<std::vector<int>> robotProbInfoLocalBat;
    std::vector<std::vector<int>> robotProbInfoLocalBowl;
    std::vector<int> ShotsWithFootWork;
    std::string NextScene = "Menu";
    bool isAcceptReqFromPlaying = false;
    bool isCanRejoin = false;
    bool isBackTOChallenge = false;
    bool isCanDisplayAdOnDashboard = false;
    bool isCanStartQuickPlayFromTutorial = false;
    int PrevMatch = 0;
    int AutoPlayId = 0;
    std::int64_t CoinsCount = 0;
    std::string ShareURL = "";
    bool isCanTouchUI = true;
    bool isCanRePlay = false;
    bool isResultDecrared = false;
    bool isQuitManually = false;
    bool isTossSelPending = false;
    bool isReceivedNwError = false;
    bool isReceivedNotEnoughBat = false;
    bool isCanStartNewMatch = false;
    bool isBackThroughHome = false;
    bool isLastBallOfING = false;
    bool isLastBallOfOver = false;
    bool isOneBounce = false;
    bool isEventConformed = false;
    float UIClickThresholdTime = 25.f;
    float SixDist = 0.f;
    float BowlSpeed = 0.f;
    std::string CurBetCoin;
    std::string TableId;
    int CatchGestureID = 1;
    int SlideFactor = 0;
    int winGesterId = 0;
    int KeeperStanceID = 0;
    int LBWApealID = 3;
    int BKFieldID = 1;
    int CutID = 0;
    int OnePitchID = 0;
    int LegByeHitDirAngle = 0;
    int BatsmanDiveID = 0;
    int BowlerPickID = 0;
    int OutGestureID = 1;
    int EntryGestureID = 1;
    int GroundTxtDispID = 0;
    Halvex::Cricket::Engine::ShotType receivedShotType = Halvex::Cricket::Engine::ShotType::Loft;
    int receivedBowlingSide = 0;
    int receivedFieldID = 0;
    int receivedBallTimer = 0;
    int lostBatsCount = -1;
    std::string FPRR_ID;
    std::string BFRR_ID;
    float PauseTime = 0.f;

    // Creation: publishes the default picture, the device description and the hash table; survives scene loads.
    void Awake() override;
    // Start (every object of the first scene exists): the initial values and the records.
    void Start() override;

    // A server value as text without its surrounding double quotes (strings decoded, numbers as written).
    static std::string GetTrimmed(const platform::Json& value);
    // Coins with thousands grouped and no decimals ("#,##0"); a negative number keeps its sign.
    static std::string FormateCoins(std::int64_t coins);
    // Shows or hides a UI object by its scale at once.
    void ScaleObj(platform::RectTransform& rect, glm::vec3 scale);
    // Tweens an object's scale to `scale` over 0.5 s after `wait` seconds, ignoring the time scale.
    void ScaleObj(platform::GameObject& obj, glm::vec3 scale, float wait);
    // The match-in-progress marker, kept in the preferences so it survives a restart.
    void SetPrevMatch(int id);
    // The one way to change scene: remembers the target and loads "Wait", whose loader goes on to it.
    void LoadNextScene(const std::string& scene);
    // Badge counters from the "CNC" message data, then the hub's UpdateNotificCounter.
    void UpdateChallengeNotificationCounter(const platform::Json& data);

    // A new first innings of `Overs` overs in `mode`, OnStartNewMatch (the lobby's dashboard titles its panel),
    // and the match marker.
    void StartNewMatch(Halvex::Cricket::Engine::GameMode mode, int Overs);
    // Raised by StartNewMatch once the new innings exists, before the match marker is stored.
    static inline CricketEvent<Halvex::Cricket::Engine::GameMode, int> OnStartNewMatch;
    // The first innings becomes the previous one and a second innings with the sides swapped opens in "Cricket".
    void StartSecondInning();

    // A player's kit code "pdc" (dress colour, pattern id, pattern colour, accessory colour, skin colour) into
    // this device's player's shared kit materials, or into the opponent's; every model wearing that kit changes.
    // A code of fewer than five entries or a pattern that is no number throws a field error before anything is
    // written; a pattern id with no texture falls back to the plain kit (0).
    void UpdateUserDressCode(const platform::Json& player);
    void UpdateOpponentDressCode(const platform::Json& player);
    // A random robot kit of the remote configuration into the opponent's materials, always in the plain pattern;
    // with no robot kits yet (or a short one) the opponent keeps the kit it has.
    void UpdateRobotDressCodeLocal();
    // The colour of an HTML colour text ("#RGB", "#RRGGBB", ... or a colour name); (0, 0, 0, 0) when it does not
    // parse.
    static platform::Color HascodeToColor(const std::string& has);

    // The robot's thresholds from the server's robot level {"BD": [3 numbers], "SD": [7 integers]}.
    void SetRobotProbInfo(const platform::Json& level);
    // The configuration's robot tables ("SD_ARRAY", "BD_ARRAY"), replacing any earlier ones.
    void SetRobotProbInfoLocal(const platform::Json& data);
    // The robot's batting or bowling thresholds from one row of the configuration's tables.
    void SetRobotBattingProbInfoLocal(int batIndex);
    void SetRobotBowlingProbInfoLocal(int bowlIndex);
};
