#include "match/ui/GroundView.h"

#include <cmath>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/MatchRequests.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/TextResources.h"

using namespace Halvex::Cricket::Engine;

namespace {
constexpr const char* kLog = "GroundView";
constexpr int kMaxFieldOptCount = 10;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}
}  // namespace

void GroundView::Awake() {
    const GS* gs = GS::Inst;
    HandTyp hand = HandTyp::RIGHTY;
    if (gs && gs->curInningInfo) {
        hand = gs->curInningInfo->isMyBatting && gs->userInfo ? gs->userInfo->handTyp : gs->curInningInfo->OppHandTyp;
    }
    Side = std::string(EnumName(hand));
    if (gs && (gs->gameMode == GameMode::Practice || gs->gameMode == GameMode::Endless)) {
        fildID = platform::Random::Range(1, 10);
    }
}

void GroundView::Start() {
    const GS* gs = GS::Inst;
    ShowDirectionPointer(gs && gs->curInningInfo && gs->curInningInfo->isMyBatting);
    LoadFilding(fildID);
}

std::optional<std::vector<platform::Vector2>> GroundView::ParsePreset(std::string_view text) {
    std::vector<platform::Vector2> places;
    while (static_cast<int>(places.size()) < kFielders && !text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const std::optional<float> x = platform::ParseFloat(Trim(line.substr(0, comma)));
        const std::optional<float> z = platform::ParseFloat(Trim(line.substr(comma + 1)));
        if (!x || !z || !std::isfinite(*x) || !std::isfinite(*z)) return std::nullopt;
        places.push_back({*x, *z});
    }
    if (static_cast<int>(places.size()) < kFielders) return std::nullopt;
    return places;
}

void GroundView::LoadFilding(int id) {
    fildID = id;
    platform::Prefs::SetInt("FILD_ID", id);
    const std::string name = "FildingPos/" + Side + "_" + std::to_string(id);
    const std::optional<std::string> text = platform::TextResources::Load(name);
    if (!text) {
        platform::LogWarning(kLog, "field preset " + name + " is missing; the field stays");
        return;
    }
    const auto places = ParsePreset(*text);
    if (!places) {
        platform::LogWarning(kLog, "field preset " + name + " is not nine x,z lines; the field stays");
        return;
    }
    for (int i = 0; i < kFielders && i < static_cast<int>(_tranPlayers.size()); ++i) {
        platform::Transform* fielder = _tranPlayers[static_cast<std::size_t>(i)].get();
        if (!fielder) continue;
        const platform::Vector2 place = (*places)[static_cast<std::size_t>(i)];
        fielder->SetPosition({place.x, fielder->position().y, place.y});
    }
    CricketEventManager::PlayerTakePos("Dir");
}

void GroundView::LoadFilding() { LoadFilding(fildID); }

void GroundView::UpdateFieldID() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    const MatchData& inning = *gs->curInningInfo;
    if (inning.isBlockField || !inning.isPlayingRobot || !inning.isMyBatting) return;
    if (gs->gameMode == GameMode::Online) {
        fildID = platform::Random::Range(1, kMaxFieldOptCount + 1);
        // Both clients load it when the server passes the choice back.
        MatchRequests::Relay({{"ev", "field"}, {"id", fildID}});
    } else if (gs->gameMode == GameMode::Practice || gs->gameMode == GameMode::Endless) {
        fildID = platform::Random::Range(1, kMaxFieldOptCount + 1);
    }
}

void GroundView::SetAreaHighlighter(std::string type) {
    areaHighlighter = type == "Loft" || type == "Stroke" ? std::move(type) : std::string();
}
