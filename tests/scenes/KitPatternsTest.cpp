// The kit's patterns: pattern n's alpha map shows exactly its first n bands, and every pattern the kit editor sells
// reaches both sides' kit materials in the match (no fall-back to the plain kit).
#include <gtest/gtest.h>

#include <string>

#include "core/GS.h"
#include "platform/graphics/Material.h"
#include "platform/json/Json.h"
#include "scenes/KitPatterns.h"
#include "support/GameWorld.h"

using platform::Material;

namespace {

// The alpha of the texel at (u, v), shares of the shirt from its top-left corner.
int AlphaAt(const platform::Texture& map, float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(map.width()));
    const int y = static_cast<int>(v * static_cast<float>(map.height()));
    return map.pixels()[static_cast<std::size_t>((y * map.width() + x) * 4 + 3)];
}

}  // namespace

TEST(KitPatterns, PatternNShowsItsFirstNBandsAndNothingElse) {
    // A point inside each band and inside no other, and one on the plain shirt.
    const float inBand[KitPatterns::kPatterns][2] = {{0.5f, 0.35f}, {0.238f, 0.5f}, {0.5f, 0.75f}, {0.762f, 0.5f}};
    for (int n = 0; n <= KitPatterns::kPatterns + 1; ++n) {
        SCOPED_TRACE("pattern " + std::to_string(n));
        const auto map = KitPatterns::AlphaMap(n);
        ASSERT_NE(map, nullptr);
        for (int band = 0; band < KitPatterns::kPatterns; ++band) {
            EXPECT_EQ(AlphaAt(*map, inBand[band][0], inBand[band][1]), band < n ? 255 : 0) << "band " << band + 1;
        }
        EXPECT_EQ(AlphaAt(*map, 0.05f, 0.05f), 0) << "the plain shirt";
    }
}

TEST(KitPatterns, EveryPatternOnSaleReachesBothSidesKitsInTheMatch) {
    testing_support::GameWorld game;
    game.Boot();
    GS* gs = GS::Inst;
    ASSERT_NE(gs, nullptr);
    ASSERT_EQ(gs->TextureDressPattern.size(), static_cast<std::size_t>(KitPatterns::kPatterns + 1));
    for (int n = 1; n <= KitPatterns::kPatterns; ++n) {
        SCOPED_TRACE("pattern " + std::to_string(n));
        const platform::Json code{{"pdc", {"#C62828", std::to_string(n), "#FFFFFF", "#0D47A1", "#E0AC69"}}};
        gs->UpdateUserDressCode(code);
        gs->UpdateOpponentDressCode(code);
        for (const GS::MaterialList* dress : {&gs->P_rend_dress, &gs->O_rend_dress}) {
            EXPECT_EQ((*dress)[1]->GetTexture(Material::kAlphaMap),
                      gs->TextureDressPattern[static_cast<std::size_t>(n)]);
            EXPECT_EQ((*dress)[1]->GetTexture(Material::kMainTex), gs->TextureDress[static_cast<std::size_t>(n)]);
            EXPECT_NE((*dress)[1]->GetTexture(Material::kAlphaMap), gs->TextureDressPattern[0]);
        }
    }
}
