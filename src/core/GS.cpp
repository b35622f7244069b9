/*
 * Fills the global game state and carries it from match to match and scene to scene. Start creates
 * the profile, opponent, innings and robot records that later methods write through without a null
 * check, so server data must be applied after it. Robot skill reaches the same robotProbInfo by
 * two paths: straight from a server level, or from tables that are stored first and copied when a
 * row is chosen. Both turn a number into a threshold that falls as the number grows. Player,
 * opponent and robot kits all pass through one KitCode and are painted onto shared materials.
 */
#include "core/GS.h"

#include <string>

#include "core/ConfigValues.h"
#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/graphics/ColorUtility.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "GS";
// These counts are minimum lengths for both the server arrays and the local rows; entries beyond
// them are ignored.
constexpr std::size_t kBowlingEntries = 3;  // NB, WD, YK
constexpr std::size_t kBattingEntries = 7;  // Early, EGood, Perfect, LGood, Late, Loft, Stroke

// 100 - 0.3 x, computed in single precision step by step as the robot's tables were tuned.
float BowlingThreshold(float x) {
    // With x = 10 the steps give -60, about -0.6, about -3 and finally about 97. Merging them into
    // one factor can round differently and shift a threshold slightly.
    float t = x * -6.f;
    t = t * 0.01f;
    t = t * 5.f;
    return t + 100.f;
}

// The order of x is the column order of both "SD" and the local batting rows, so a reordering here
// affects both sources. An entry of 30 becomes a threshold of 70.
void StoreBatting(RobotProbInfo::Batting& batting, const int (&x)[kBattingEntries]) {
    batting.Early = 100 - x[0];
    batting.EGood = 100 - x[1];
    batting.Perfect = 100 - x[2];
    batting.LGood = 100 - x[3];
    batting.Late = 100 - x[4];
    batting.Loft = 100 - x[5];
    batting.Stroke = 100 - x[6];
}

// The entries of a table row or robot level array, checked for at least `needed` entries.
const platform::Json& ArrayOfAtLeast(const platform::Json& holder, std::string_view key, std::size_t needed) {
    const platform::Json& array = platform::ReadArray(holder, key);
    // Callers index fixed positions without further checks, so a short array has to stop here.
    if (array.size() < needed) throw platform::FieldError(key, "has too few entries");
    return array;
}

int ParseIntEntry(const platform::Json& value, std::string_view key) {
    // Going through text lets an entry be a JSON number or a quoted one: 12 and "12" both read as
    // 12.
    const std::optional<int> parsed = platform::ParseInt(GS::GetTrimmed(value));
    if (!parsed) throw platform::FieldError(key, "holds an entry that is not an integer");
    return *parsed;
}

float ParseFloatEntry(const platform::Json& value, std::string_view key) {
    const std::optional<float> parsed = platform::ParseFloat(GS::GetTrimmed(value));
    if (!parsed) throw platform::FieldError(key, "holds an entry that is not a number");
    return *parsed;
}

// One configuration table: each row as long as the first row, read through GetTrimmed.
void ReadTable(const platform::Json& data, std::string_view key, std::vector<std::vector<int>>& table) {
    // The old rows go before anything is read. An empty array therefore leaves the table empty,
    // and a bad entry throws with just the rows before it stored.
    table.clear();
    const platform::Json& rows = platform::ReadArray(data, key);
    if (rows.empty()) return;
    if (!rows[0].is_array()) throw platform::FieldError(key, "holds a row that is not an array");
    // The first row sets the width for the whole table. If it has 7 entries, a row of 5 gains two
    // zeros at its end and a row of 9 loses its last two.
    const std::size_t width = rows[0].size();
    for (const platform::Json& row : rows) {
        if (!row.is_array()) throw platform::FieldError(key, "holds a row that is not an array");
        if (row.size() > width) platform::LogWarning(kLog, std::string(key) + " row longer than the first; cut");
        // A padded zero later becomes a threshold of 100 in both batting and bowling.
        std::vector<int> entries(width, 0);
        for (std::size_t i = 0; i < width && i < row.size(); ++i) entries[i] = ParseIntEntry(row[i], key);
        table.push_back(std::move(entries));
    }
}

// Row `index` of a robot table when it exists with at least `width` entries; otherwise a log line and null.
const std::vector<int>* TableRow(const std::vector<std::vector<int>>& table, int index, std::size_t width,
                                 const char* what) {
    // The range tests must come before the width test, which already indexes the table.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size() ||
        table[static_cast<std::size_t>(index)].size() < width) {
        platform::LogWarning(kLog,
                             std::string("robot ") + what + " level " + std::to_string(index) + " is not in the table");
        return nullptr;
    }
    // The pointer refers into the table itself, so it is valid just until the table is read again.
    return &table[static_cast<std::size_t>(index)];
}

// One kit as its five texts say it: the colours as written and the pattern as a number.
struct KitCode {
    std::string dress;
    int pattern = 0;
    std::string patternColour;
    std::string accessory;
    std::string skin;
};

// The kit code of a player object, checked whole before anything is written.
KitCode ReadKitCode(const platform::Json& player) {
    const platform::Json& pdc = platform::ReadArray(player, "pdc");
    if (pdc.size() < 5) throw platform::FieldError("pdc", "has fewer than five entries");
    // Only the pattern is parsed here. The colours stay as text until WriteKit converts them, so a
    // malformed colour does not reject the kit.
    const std::optional<int> pattern = platform::ParseInt(GS::GetTrimmed(pdc[1]));
    if (!pattern) throw platform::FieldError("pdc", "holds a pattern that is no number");
    return {GS::GetTrimmed(pdc[0]), *pattern, GS::GetTrimmed(pdc[2]), GS::GetTrimmed(pdc[3]), GS::GetTrimmed(pdc[4])};
}

// Texture `id` of a pattern list; the plain kit (entry 0) for an id it does not hold.
std::shared_ptr<platform::Texture> PatternTexture(const GS::TextureList& list, int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < list.size()) return list[static_cast<std::size_t>(id)];
    // An empty list gives null, which WriteKit then passes on as the texture.
    return list.empty() ? nullptr : list.front();
}

void Colour(const GS::MaterialList& list, std::size_t index, const std::string& text) {
    // Missing or null material slots are skipped, so a kit with fewer materials still gets the
    // rest of its colours. Text that does not parse is still written, as transparent black.
    if (index < list.size() && list[index]) list[index]->SetColor(platform::Material::kColor, GS::HascodeToColor(text));
}

// Writes one side's shared kit: dress material 1 takes the dress colour over the pattern's alpha map, dress
// material 0 the pattern colour, accessory and skin material 0 their colours.
void WriteKit(const GS& gs, const GS::MaterialList& dress, const GS::MaterialList& accessory,
              const GS::MaterialList& skin, const KitCode& kit) {
    int pattern = kit.pattern;
    // One id picks both the dress texture and its alpha map, so it must exist in both lists. With
    // 12 textures and 10 maps, id 11 falls back to 0 for both rather than pairing a texture with
    // the wrong map.
    if (pattern < 0 || static_cast<std::size_t>(pattern) >= gs.TextureDress.size() ||
        static_cast<std::size_t>(pattern) >= gs.TextureDressPattern.size()) {
        // Id 0 can fail the test only when a list is empty; that case passes without a log line.
        if (pattern != 0) {
            platform::LogWarning(kLog, "kit pattern " + std::to_string(pattern) + " has no texture; plain kit");
        }
        pattern = 0;
    }
    Colour(dress, 1, kit.dress);
    // Both dress materials share the main texture; the alpha map below goes to material 1 alone.
    for (std::size_t i = 0; i < 2 && i < dress.size(); ++i) {
        if (dress[i]) dress[i]->SetTexture(platform::Material::kMainTex, PatternTexture(gs.TextureDress, pattern));
    }
    if (dress.size() > 1 && dress[1]) {
        dress[1]->SetTexture(platform::Material::kAlphaMap, PatternTexture(gs.TextureDressPattern, pattern));
    }
    Colour(dress, 0, kit.patternColour);
    Colour(accessory, 0, kit.accessory);
    Colour(skin, 0, kit.skin);
}

}  // namespace

void GS::Awake() {
    PrevScreen = UIScreen::None;
    Constant::DefaultImage = defaultimage;
    Constant::DVCInfo = Constant::DeviceDescription(platform::Device::Model(), platform::Device::TypeName());
    Constant::OSInfo = platform::Device::OperatingSystem();
    nameHash = std::make_shared<NameHash>();
    challengeNotificCounter = {};
    questNotificCounter = {};
    // LoadNextScene leaves its target in this object and then loads another scene, so the object
    // has to outlive the load.
    platform::DontDestroyOnLoad(gameObject());
}

void GS::Start() {
    // Multi-touch and screen sleep do not exist on the desktop; the frame-rate target follows below.
    isReceivedNwError = false;
    isReceivedNotEnoughBat = false;
    isBackThroughHome = false;
    isLastBallOfING = false;
    isCanRePlay = false;
    isResultDecrared = false;
    isLastBallOfOver = false;
    userCurstate = UserCurSatus::None;
    lostBatsCount = -1;
    FPRR_ID = "";
    BFRR_ID = "";
    PauseTime = 0.f;
    isCanTouchUI = true;
    receivedBowlingSide = 0;
    AutoPlayId = 0;
    UIClickThresholdTime = 25.f;
    gameMode = GameMode::Online;

    // prevInningInfo is not created here; StartSecondInning fills it.
    userInfo = std::make_shared<UserData>();
    OppInfo = std::make_shared<OppData>();
    curInningInfo = std::make_shared<MatchData>();
    PrevMatch = platform::Prefs::GetInt("PrevMatch", 0);
    robotProbInfo = std::make_shared<RobotProbInfo>();
    // With both tables empty, choosing a local robot level logs a warning and changes nothing
    // until SetRobotProbInfoLocal has run.
    robotProbInfoLocalBat.clear();
    robotProbInfoLocalBowl.clear();
    ShotsWithFootWork.assign(Constant::ShotsWithFW.begin(), Constant::ShotsWithFW.end());
    if (platform::Engine* engine = platform::Engine::Current()) engine->SetTargetFrameRate(60);
}

MatchData* GS::CurrentInning() {
    // The pointer does not own the innings. StartNewMatch and StartSecondInning replace the
    // record, so fetch it again instead of keeping it across them.
    return Inst && Inst->curInningInfo ? Inst->curInningInfo.get() : nullptr;
}

GameMode GS::CurrentMode() {
    // None here means that no GS exists, which keeps it apart from the default mode, Online.
    return Inst ? Inst->gameMode : GameMode::None;
}

std::string GS::GetTrimmed(const platform::Json& value) {
    return platform::TextOf(value);
}

std::string GS::FormateCoins(std::int64_t coins) {
    // The magnitude as unsigned, so the most negative balance formats too.
    std::uint64_t magnitude = coins < 0 ? 0 - static_cast<std::uint64_t>(coins) : static_cast<std::uint64_t>(coins);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    // The first group takes the leftover digits: 1234567 has a lead of 1 and becomes 1,234,567. A
    // remainder of 0 means a full group of three, so 123456 gets no leading comma.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        grouped.push_back(',');
        grouped.append(digits, i, 3);
    }
    // The sign is added after grouping so that it is not counted as a digit.
    return coins < 0 ? "-" + grouped : grouped;
}

void GS::ScaleObj(platform::RectTransform& rect, glm::vec3 scale) {
    rect.SetLocalScale(scale);
}

void GS::ScaleObj(platform::GameObject& obj, glm::vec3 scale, float wait) {
    // Ignoring the time scale lets the tween and its delay run while game time is stopped.
    platform::Tween::Scale(obj, scale, 0.5f).SetDelay(wait).SetEase(platform::Ease::OutExpo).SetIgnoreTimeScale(true);
}

void GS::SetPrevMatch(int id) {
    PrevMatch = id;
    platform::Prefs::SetInt("PrevMatch", id);
}

void GS::LoadNextScene(const std::string& scene) {
    // The target must be stored before the load, because the loader in "Wait" reads it.
    NextScene = scene;
    platform::SceneManager::LoadScene("Wait");
}

void GS::UpdateChallengeNotificationCounter(const platform::Json& data) {
    challengeNotificCounter.MTCounter = platform::ReadInt(data, "mtc");
    challengeNotificCounter.CTCounter = platform::ReadInt(data, "cptdc");
    // This count goes to the profile, not to the badge structs, so userInfo must already exist.
    userInfo->AdminCount = platform::ReadInt(data, "fmc");
    questNotificCounter.DQCounter = platform::ReadInt(data, "dqc");
    questNotificCounter.LQCounter = platform::ReadInt(data, "lqc");
    // Raised last, so listeners find all five counts updated.
    CricketEventManager::UpdateNotificCounter();
}

void GS::StartNewMatch(GameMode mode, int Overs) {
    gameMode = mode;
    // A new record is made instead of clearing the old one, so code still sharing the old innings
    // keeps its values.
    curInningInfo = std::make_shared<MatchData>();
    curInningInfo->targetOvers = Overs;
    // The flag belongs to the innings the server last scored: a new match has had no ball yet.
    isLastBallOfING = false;

    OnStartNewMatch.Raise(mode, Overs);
    SetPrevMatch(1);
}

void GS::StartSecondInning() {
    // This shares the first innings rather than copying it, and must happen before curInningInfo
    // is replaced. A current innings has to exist.
    prevInningInfo = curInningInfo;
    auto second = std::make_shared<MatchData>();
    // Only the values copied here carry over; everything else starts at the MatchData defaults. A
    // new field that belongs to the whole match must be added to this list.
    second->targetOvers = prevInningInfo->targetOvers;
    second->isPlayingRobot = prevInningInfo->isPlayingRobot;
    second->OppName = prevInningInfo->OppName;
    second->OppID = prevInningInfo->OppID;
    second->OppHandTyp = prevInningInfo->OppHandTyp;
    second->isMyBatting = !prevInningInfo->isMyBatting;
    second->isSecondInning = true;
    curInningInfo = std::move(second);
    isLastBallOfING = false;
    // The scene change comes last, so the second innings is already in place when the new scene
    // starts.
    LoadNextScene("Cricket");
}

void GS::SetRobotProbInfo(const platform::Json& level) {
    // "BD" and "SD" are independent: a level without one of them keeps the thresholds already set
    // for that part.
    if (platform::Has(level, "BD")) {
        const platform::Json& bd = ArrayOfAtLeast(level, "BD", kBowlingEntries);
        RobotProbInfo::Bowling& bowling = robotProbInfo->bowlingProb;
        // Each bowling value is stored as soon as it is parsed, so a bad third entry throws after
        // the first two have changed.
        bowling.NB = BowlingThreshold(ParseFloatEntry(bd[0], "BD"));
        bowling.WD = BowlingThreshold(ParseFloatEntry(bd[1], "BD"));
        bowling.YK = BowlingThreshold(ParseFloatEntry(bd[2], "BD"));
    }
    if (platform::Has(level, "SD")) {
        const platform::Json& sd = ArrayOfAtLeast(level, "SD", kBattingEntries);
        int x[kBattingEntries];
        // All seven entries are parsed before any is stored, so a bad one leaves the batting
        // thresholds as they were.
        for (std::size_t i = 0; i < kBattingEntries; ++i) x[i] = ParseIntEntry(sd[i], "SD");
        StoreBatting(robotProbInfo->battingProb, x);
    }
}

void GS::SetRobotProbInfoLocal(const platform::Json& data) {
    // This only stores the tables; the robot's thresholds change when a row is selected. Batting
    // is read first, so an error there leaves the bowling table untouched.
    ReadTable(data, "SD_ARRAY", robotProbInfoLocalBat);
    ReadTable(data, "BD_ARRAY", robotProbInfoLocalBowl);
}

void GS::SetRobotBattingProbInfoLocal(int batIndex) {
    const std::vector<int>* row = TableRow(robotProbInfoLocalBat, batIndex, kBattingEntries, "batting");
    // A missing or short row keeps the robot's current thresholds.
    if (row == nullptr) return;
    int x[kBattingEntries];
    for (std::size_t i = 0; i < kBattingEntries; ++i) x[i] = (*row)[i];
    StoreBatting(robotProbInfo->battingProb, x);
}

void GS::SetRobotBowlingProbInfoLocal(int bowlIndex) {
    const std::vector<int>* row = TableRow(robotProbInfoLocalBowl, bowlIndex, kBowlingEntries, "bowling");
    if (row == nullptr) return;
    RobotProbInfo::Bowling& bowling = robotProbInfo->bowlingProb;
    // The integer 6x is converted first, then scaled in single precision.
    const auto threshold = [](int x) {
        // The rule is the same 100 - 0.3 x as in BowlingThreshold, so both sources share one
        // scale. An entry of 50 gives about -3, then -15, then 85.
        float t = static_cast<float>(6 * x) * -0.01f;
        t = t * 5.f;
        return t + 100.f;
    };
    bowling.NB = threshold((*row)[0]);
    bowling.WD = threshold((*row)[1]);
    bowling.YK = threshold((*row)[2]);
}

void GS::UpdateUserDressCode(const platform::Json& player) {
    WriteKit(*this, P_rend_dress, P_rend_accessory, P_rend_skin, ReadKitCode(player));
}

void GS::UpdateOpponentDressCode(const platform::Json& player) {
    WriteKit(*this, O_rend_dress, O_rend_accessory, O_rend_skin, ReadKitCode(player));
}

void GS::UpdateRobotDressCodeLocal() {
    const auto& kits = ConfigValues::robotDress;
    if (kits.empty()) {
        platform::LogWarning(kLog, "no robot kits yet; the opponent keeps its kit");
        return;
    }
    // The size is passed as the upper bound, so the index relies on Range excluding it: four kits
    // need an index from 0 to 3.
    const auto& row = kits[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(kits.size())))];
    // Entries up to row[4] are read below, so a shorter row must stop before any material changes.
    if (row.size() < 5) {
        platform::LogWarning(kLog, "robot kit of fewer than five entries; the opponent keeps its kit");
        return;
    }
    // The robot always wears the plain pattern; the row's pattern entry is not read.
    WriteKit(*this, O_rend_dress, O_rend_accessory, O_rend_skin, {row[0], 0, row[2], row[3], row[4]});
}

platform::Color GS::HascodeToColor(const std::string& has) {
    platform::Color colour{0.f, 0.f, 0.f, 0.f};
    // Failure returns a fresh zero colour, so nothing a failed parse may have written to colour
    // gets out. Its alpha of 0 means fully transparent, unlike opaque black.
    if (!platform::ColorUtility::TryParseHtmlString(has, colour)) return {0.f, 0.f, 0.f, 0.f};
    return colour;
}
