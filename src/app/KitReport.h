// A test tool: what each side's figures wear in a live match. In each innings, once the server's first verdict has
// reached the ball in play (every figure is on the field and dressed by then), it prints one line
//   kits: {"batting": SIDE, "fielding": SIDE, "inning": 1 or 2}
// with SIDE = {"player": the side's user id, "mine": whether it is this device's side, "figures": how many figures
// were read, "kits": the different kits they wear}. A kit is [dress colour, pattern number, pattern colour,
// accessory colour, skin colour], as a kit code is written ("#RRGGBB" colours, the pattern as decimal text), read
// back from what the renderer draws each figure in (its FigureKit): the shirt layer's colour, the pattern whose
// alpha map masks that layer ("?" for a map the game does not hold), the base layer's colour, the accessory's and
// the skin's. A figure not dressed yet counts as the kit ["", "", "", "", ""].
// The batting side is the striker and the non-striker; the fielding side the bowler, the keeper and the fielders.
// Contract: main thread; Act() once per frame after the frame ran.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GS.h"
#include "core/MatchData.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/NonStriker.h"
#include "match/players/PlayerDress.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/HighLightEffect.h"
#include "platform/graphics/ColorUtility.h"
#include "platform/graphics/FigureKit.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace kit_report {

class KitReport {
public:
    void Act() {
        const std::size_t scenes = platform::SceneManager::History().size();
        if (scenes != scenes_) {
            scenes_ = scenes;
            printed_ = false;
        }
        const GS* gs = GS::Inst;
        const HighLightEffect* banner = HighLightEffect::Inst;
        if (printed_ || gs == nullptr || !gs->curInningInfo || !gs->userInfo || banner == nullptr ||
            banner->verdicts < 1 || platform::SceneManager::ActiveSceneName() != "Cricket") {
            return;
        }
        printed_ = true;
        const Halvex::Cricket::Engine::MatchData& inning = *gs->curInningInfo;
        const std::string mine = gs->userInfo->ID;
        const std::string& other = inning.OppID;
        std::vector<PlayerDress*> batting{Dress(BatsMan::Inst), Dress(NonStriker::Inst)};
        std::vector<PlayerDress*> fielding{Dress(Bowler::Inst), Dress(WicketKeeper::Inst)};
        for (platform::GameObject* object : platform::GameObject::FindGameObjectsWithTag("Player")) {
            if (const Fielder* fielder = object->GetComponent<Fielder>()) fielding.push_back(fielder->_pd.get());
        }
        platform::Json line = platform::Json::object();
        // The innings last: the line must not read as a ball of the ball log ('{"inning"' begins those).
        line["batting"] = Side(*gs, batting, inning.isMyBatting ? mine : other, inning.isMyBatting);
        line["fielding"] = Side(*gs, fielding, inning.isMyBatting ? other : mine, !inning.isMyBatting);
        line["inning"] = inning.isSecondInning ? 2 : 1;
        std::printf("kits: %s\n", line.dump().c_str());
        std::fflush(stdout);
    }

private:
    template <class T>
    static PlayerDress* Dress(const T* figure) {
        return figure ? figure->_pd.get() : nullptr;
    }

    static std::string Colour(const GS::MaterialList& list, std::size_t i) {
        if (i >= list.size() || !list[i]) return {};
        return "#" + platform::ColorUtility::ToHtmlStringRGB(list[i]->color());
    }

    // The kit one figure is drawn in.
    static platform::Json Worn(const GS& gs, PlayerDress& dress) {
        const platform::FigureKit* figure = dress.gameObject()->GetComponent<platform::FigureKit>();
        if (figure == nullptr || figure->dress.size() < 2) return platform::Json{"", "", "", "", ""};
        std::string pattern = "?";
        const auto alpha = figure->dress[1] ? figure->dress[1]->GetTexture(platform::Material::kAlphaMap) : nullptr;
        const auto& maps = gs.TextureDressPattern;
        if (const auto at = std::find(maps.begin(), maps.end(), alpha); at != maps.end()) {
            pattern = std::to_string(at - maps.begin());
        }
        return platform::Json{Colour(figure->dress, 1), pattern, Colour(figure->dress, 0), Colour(figure->accessory, 0),
                              Colour(figure->skin, 0)};
    }

    static platform::Json Side(const GS& gs, const std::vector<PlayerDress*>& figures, const std::string& player,
                               bool mine) {
        platform::Json kits = platform::Json::array();
        int count = 0;
        for (PlayerDress* dress : figures) {
            if (dress == nullptr) continue;
            ++count;
            platform::Json kit = Worn(gs, *dress);
            if (std::find(kits.begin(), kits.end(), kit) == kits.end()) kits.push_back(std::move(kit));
        }
        return platform::Json{{"player", player}, {"mine", mine}, {"figures", count}, {"kits", kits}};
    }

    std::size_t scenes_ = 0;
    bool printed_ = false;
};

}  // namespace kit_report
