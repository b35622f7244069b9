/*
 * Checks how a kit code becomes the colours and textures of the materials that the players wear.
 * GS holds shared materials for the player's side (P_), the opponent (O_) and the see-through look
 * (T_); the update methods rewrite the first two, and PlayerDress puts a set on a model's
 * renderers. Renderers hold the shared materials themselves, so a new code shows without dressing
 * the model again, unless a part wears its own copies. The robot's kits sit in the static
 * HalvexConfig, outside the scene, and are cleared by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GS.h"
#include "match/players/PlayerDress.h"
#include "match/players_batsmen_scene.h"
#include "net/HalvexConfig.h"
#include "platform/graphics/Texture.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using platform::Color;
using platform::Json;
using platform::Material;

namespace {

// The tolerance absorbs rounding but not a wrong byte: one step of a colour channel is 1/255,
// about 0.0039.
void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

// Returns the colour by value, so one kept from before an update is not altered by it. In a dress
// list, index 0 is the pattern material and 1 the dress itself.
Color ColourOf(const GS::MaterialList& list, std::size_t index) {
    return list[index]->GetColor(Material::kColor);
}

// A second pattern beside the plain kit.
void AddPatternOne(GS& gs) {
    // Both lists grow together because one pattern number indexes both: 1 must find a dress
    // texture and its alpha map.
    gs.TextureDress.push_back(platform::Texture::Solid(4, 4, 10, 20, 30, 255, "dress_1"));
    gs.TextureDressPattern.push_back(platform::Texture::Solid(4, 4, 255, 255, 255, 128, "pattern_1"));
}

// The five entries of a code go by position: dress colour, pattern number, pattern colour,
// accessory, skin.
Json Player(Json pdc) {
    return Json{{"pdc", std::move(pdc)}};
}

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kNothing{0.f, 0.f, 0.f, 0.f};

}  // namespace

TEST(KitColour, HtmlColourTextsAndNamesParseAnythingElseIsTransparentBlack) {
    struct Case {
        const char* text;
        Color colour;
    };
    // Three and four digits are short forms with each digit doubled, so #0f0 is #00FF00. Eight
    // digits end with alpha: 80 is 128 of 255, about 0.502. Five digits, a letter beyond F or a
    // missing # do not parse.
    const Case cases[] = {
        {"#FF0000", kRed},    {"#0f0", kGreen},      {"#0000FF80", {0.f, 0.f, 1.f, 128.f / 255.f}},
        {"#FFFF", kWhite},    {"white", kWhite},     {"blue", kBlue},
        {"#12345", kNothing}, {"#GGGGGG", kNothing}, {"tartan", kNothing},
        {"", kNothing},       {"FF0000", kNothing},
    };
    for (const Case& c : cases) ExpectColour(GS::HascodeToColor(c.text), c.colour, c.text);
}

TEST(KitCode, PlayersCodeColoursHisSharedKitWithItsPattern) {
    BatsmenScene scene;
    GS& gs = scene.gs();
    AddPatternOne(gs);
    const Color opponentBefore = ColourOf(gs.O_rend_dress, 1);
    // Entries may come as texts or as bare values.
    gs.UpdateUserDressCode(Player(Json::array({"#FF0000", 1, "#00FF00", "\"#0000FF\"", "white"})));
    // The first entry lands on material 1 and the third on material 0. The accessory text carries
    // its own quotation marks, which must be dropped before it parses as blue.
    ExpectColour(ColourOf(gs.P_rend_dress, 1), kRed, "dress");
    ExpectColour(ColourOf(gs.P_rend_dress, 0), kGreen, "pattern colour");
    ExpectColour(ColourOf(gs.P_rend_accessory, 0), kBlue, "accessory");
    ExpectColour(ColourOf(gs.P_rend_skin, 0), kWhite, "skin");
    EXPECT_EQ(gs.P_rend_dress[0]->GetTexture(Material::kMainTex), gs.TextureDress[1]);
    EXPECT_EQ(gs.P_rend_dress[1]->GetTexture(Material::kMainTex), gs.TextureDress[1]);
    EXPECT_EQ(gs.P_rend_dress[1]->GetTexture(Material::kAlphaMap), gs.TextureDressPattern[1]);
    ExpectColour(ColourOf(gs.O_rend_dress, 1), opponentBefore, "the opponent's kit stays");
}

TEST(KitCode, PlainPatternAndPatternsWithoutATextureGiveThePlainKit) {
    // With two textures loaded, 0 is the plain kit, 7 runs past the end and -2 lies before the
    // start; all three have to end at index 0.
    for (const char* pattern : {"0", "7", "-2"}) {
        BatsmenScene scene;
        GS& gs = scene.gs();
        AddPatternOne(gs);
        gs.UpdateOpponentDressCode(Player(Json::array({"#00FF00", pattern, "#FF0000", "#FF0000", "#FF0000"})));
        EXPECT_EQ(gs.O_rend_dress[1]->GetTexture(Material::kMainTex), gs.TextureDress[0]) << pattern;
        EXPECT_EQ(gs.O_rend_dress[1]->GetTexture(Material::kAlphaMap), gs.TextureDressPattern[0]) << pattern;
        ExpectColour(ColourOf(gs.O_rend_dress, 1), kGreen, pattern);
    }
}

TEST(KitCode, ColourThatDoesNotParseMakesOnlyItsPartTransparent) {
    BatsmenScene scene;
    GS& gs = scene.gs();
    // Five entries and a numeric pattern make the code well formed, so it is accepted although two
    // of its colours do not parse.
    gs.UpdateUserDressCode(Player(Json::array({"#FF0000", "0", "#12345", "no colour", "#0000FF"})));
    ExpectColour(ColourOf(gs.P_rend_dress, 1), kRed, "dress");
    ExpectColour(ColourOf(gs.P_rend_dress, 0), kNothing, "pattern colour");
    ExpectColour(ColourOf(gs.P_rend_accessory, 0), kNothing, "accessory");
    ExpectColour(ColourOf(gs.P_rend_skin, 0), kBlue, "skin");
}

TEST(KitCode, MalformedCodeIsRefusedBeforeAnyPartChanges) {
    // The refusals in turn: no pdc field, a text instead of a list, four entries instead of five,
    // and a pattern that is not a number.
    const Json players[] = {
        Json::object(),
        Player("#FF0000"),
        Player(Json::array({"#FF0000", "1", "#FF0000", "#FF0000"})),
        Player(Json::array({"#FF0000", "stripes", "#FF0000", "#FF0000", "#FF0000"})),
    };
    for (const Json& player : players) {
        BatsmenScene scene;
        GS& gs = scene.gs();
        // Green is set first because the codes above carry red: a refusal that came after the
        // dress was written would show here.
        gs.P_rend_dress[1]->SetColor(Material::kColor, kGreen);
        EXPECT_THROW(gs.UpdateUserDressCode(player), platform::FieldError) << player.dump();
        ExpectColour(ColourOf(gs.P_rend_dress, 1), kGreen, player.dump());
    }
}

TEST(KitCode, RobotWearsARandomConfiguredKitAlwaysInThePlainPattern) {
    BatsmenScene scene;
    GS& gs = scene.gs();
    AddPatternOne(gs);
    // Both kits ask for pattern 1 and a texture for it exists, so ending at texture 0 shows that
    // the robot's pattern number is ignored.
    HalvexConfig::robotDress = {{"#FF0000", "1", "#FF0000", "#FF0000", "#FF0000"},
                                {"#00FF00", "1", "#0000FF", "white", "#0000FF"}};
    scene.random().ForceInts({1});
    gs.UpdateRobotDressCodeLocal();
    ExpectColour(ColourOf(gs.O_rend_dress, 1), kGreen, "dress");
    ExpectColour(ColourOf(gs.O_rend_dress, 0), kBlue, "pattern colour");
    ExpectColour(ColourOf(gs.O_rend_accessory, 0), kWhite, "accessory");
    ExpectColour(ColourOf(gs.O_rend_skin, 0), kBlue, "skin");
    EXPECT_EQ(gs.O_rend_dress[1]->GetTexture(Material::kMainTex), gs.TextureDress[0]);
    // robotDress is static and outlives the scene, so kits left in it would reach tests that run
    // later in this process.
    HalvexConfig::robotDress.clear();
}

TEST(KitCode, WithoutUsableRobotKitsTheOpponentKeepsHisKit) {
    // No kits at all, then one kit of three entries, too short to use. Neither may throw, unlike a
    // malformed code for the player.
    const std::vector<std::vector<std::vector<std::string>>> configurations = {{}, {{"#FF0000", "0", "#FF0000"}}};
    for (const auto& kits : configurations) {
        BatsmenScene scene;
        GS& gs = scene.gs();
        gs.O_rend_dress[1]->SetColor(Material::kColor, kGreen);
        HalvexConfig::robotDress = kits;
        gs.UpdateRobotDressCodeLocal();
        ExpectColour(ColourOf(gs.O_rend_dress, 1), kGreen, std::to_string(kits.size()));
    }
    HalvexConfig::robotDress.clear();
}

TEST(KitOnTheField, BattingSideWearsTheBattersKitAndAWrittenKitShowsAtOnce) {
    for (const bool myBatting : {true, false}) {
        BatsmenScene scene({.myBatting = myBatting});
        GS& gs = scene.gs();
        const GS::MaterialList& batting = myBatting ? gs.P_rend_dress : gs.O_rend_dress;
        EXPECT_EQ(BatsMan::Inst->_pd->rend_dress->sharedMaterials(), batting);
        EXPECT_EQ(NonStriker::Inst->_pd->rend_dress->sharedMaterials(), batting);
        const Json code = Player(Json::array({"#0000FF", "0", "#0000FF", "#0000FF", "#0000FF"}));
        if (myBatting) {
            gs.UpdateUserDressCode(code);
        } else {
            gs.UpdateOpponentDressCode(code);
        }
        // The striker is not dressed again after the update: the colour reaches him because his
        // renderer holds the same material objects as GS.
        ExpectColour(BatsMan::Inst->_pd->rend_dress->sharedMaterials()[1]->GetColor(Material::kColor), kBlue,
                     "striker");
    }
}

TEST(KitOnTheField, SeeThroughKitIsOwnCopiesAndTheSidesKitPutsTheSharedOnesBack) {
    BatsmenScene scene;
    GS& gs = scene.gs();
    PlayerDress& dress = *BatsMan::Inst->_pd;
    dress.MakeBatsmanTransperent();
    const auto names = [](const platform::Renderer& r) {
        std::vector<std::string> found;
        for (const auto& m : r.sharedMaterials()) found.push_back(m->name());
        return found;
    };
    EXPECT_EQ(names(*dress.rend_dress), (std::vector<std::string>{"T_dressPattern (Instance)", "T_dress (Instance)"}));
    EXPECT_EQ(names(*dress.rend_skin_face), std::vector<std::string>{"T_skin (Instance)"});
    EXPECT_EQ(names(*dress.rend_accessory),
              (std::vector<std::string>{"T_accessory (Instance)", "T_accessoryAlpha (Instance)"}));
    // The see-through pads borrow the accessory's material, but as a copy: the name matches while
    // the pointer differs.
    EXPECT_EQ(names(*dress.rend_pads), std::vector<std::string>{"T_accessory (Instance)"});
    EXPECT_NE(dress.rend_pads->sharedMaterial(), gs.T_accessory);
    dress.ApplyPlayerAllColor();
    EXPECT_EQ(dress.rend_dress->sharedMaterials(), gs.P_rend_dress);
    EXPECT_EQ(dress.rend_skin_hand->sharedMaterials(), gs.P_rend_skin);
    EXPECT_EQ(dress.rend_skin_face->sharedMaterials(), gs.P_rend_skin);
    EXPECT_EQ(dress.rend_accessory->sharedMaterials(), gs.P_rend_accessory);
    EXPECT_EQ(dress.rend_pads->sharedMaterials(), gs.P_rend_pads);
    EXPECT_FALSE(dress.rend_dress->usesOwnCopies());
}

TEST(KitOnTheField, OneGroupOfPartsTakesTheOwnKit) {
    struct Case {
        DressTyp part;
        bool dress, pads, accessory, skin;
    };
    const Case cases[] = {
        {DressTyp::Jursy, true, false, false, false},
        {DressTyp::Accessory, false, true, true, false},
        {DressTyp::Skin, false, false, false, true},
        {static_cast<DressTyp>(9), false, false, false, false},
    };
    for (const Case& c : cases) {
        // With the other side batting, the striker starts in the opponent's materials, so a part
        // that equals a P_ list got it from ApplyColor.
        BatsmenScene scene({.myBatting = false});
        GS& gs = scene.gs();
        PlayerDress& dress = *BatsMan::Inst->_pd;
        dress.ApplyColor(c.part);
        const int part = static_cast<int>(c.part);
        EXPECT_EQ(dress.rend_dress->sharedMaterials() == gs.P_rend_dress, c.dress) << part;
        EXPECT_EQ(dress.rend_pads->sharedMaterials() == gs.P_rend_pads, c.pads) << part;
        EXPECT_EQ(dress.rend_accessory->sharedMaterials() == gs.P_rend_accessory, c.accessory) << part;
        EXPECT_EQ(dress.rend_skin_hand->sharedMaterials() == gs.P_rend_skin, c.skin) << part;
        EXPECT_EQ(dress.rend_skin_face->sharedMaterials() == gs.P_rend_skin, c.skin) << part;
    }
}

TEST(KitOnTheField, ModelWithoutPadsOrAccessoryTakesEveryOtherPart) {
    BatsmenScene scene;
    GS& gs = scene.gs();
    platform::GameObject* model = platform::GameObject::Create("BareModel");
    auto* dress = model->AddComponent<PlayerDress>();
    // Only the dress renderer is assigned, so the four calls below have to pass over the parts
    // this model lacks.
    dress->rend_dress = model->AddComponent<platform::SkinnedMeshRenderer>();
    dress->ApplyOpponentAllColor();
    dress->MakeBatsmanTransperent();
    dress->ApplyColor(DressTyp::Accessory);
    // Comes last so that the end state is known: it must replace both the opponent's kit and the
    // see-through copies.
    dress->ApplyPlayerAllColor();
    EXPECT_EQ(dress->rend_dress->sharedMaterials(), gs.P_rend_dress);
}
