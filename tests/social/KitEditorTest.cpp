// The kit editor headless: the catalogue on the grid, the Buy/Save rule, purchases (refused or paid), the saved
// kit and what closing leaves on the player's kit.
#include <string>

#include "lobby/MainDashBoard.h"
#include "lobby/NotEnoughCoinsPopUp.h"
#include "platform/graphics/Material.h"
#include "platform/ui/PointerEventData.h"
#include "social/ColorCell.h"
#include "social/KitPreview.h"
#include "social/PatternCell.h"
#include "social/PlayerCustomization.h"
#include "social/ScreensWorld.h"

using platform::Json;
using social_test::ScreensWorld;

namespace {

// One item of the catalogue as the server words it: the owned flag and the price are text, and the
// flag is "True" with a capital but "false" without.
Json Item(const std::string& id, const std::string& code, bool owned, int price) {
    return Json{
        {"_id", id}, {"code", code}, {"isPurchased", owned ? "True" : "false"}, {"price", std::to_string(price)}};
}

// The server's kit data: two owned and one priced item per colour category, patterns 1 owned and 2 to 4 priced.
Json KitData() {
    Json list = Json::array();
    // The place in this list is the category number used by Pick, the tabs and the cart: d is 0, p
    // is 1, c is 2, a is 3 and s is 4.
    for (const char* prefix : {"d", "p", "c", "a", "s"}) {
        Json items = Json::array();
        const bool pattern = std::string(prefix) == "p";
        const int count = pattern ? 4 : 3;
        for (int i = 1; i <= count; ++i) {
            const std::string code = pattern ? "" : (i == 1 ? "#1565C0" : (i == 2 ? "#C62828" : "#2E7D32"));
            // The second colour is owned and still has a price of 500, so ownership and not a zero
            // price must decide between Buy and Save.
            items.push_back(
                Item(prefix + std::to_string(i), code, pattern ? i == 1 : i < 3, i == 1 ? 0 : (pattern ? 750 : 500)));
        }
        list.push_back(items);
    }
    // pdc holds the worn kit by value, with a pattern number at index 1 among the colours; pdcid
    // holds the same kit by item id. Both follow the category order.
    return Json{{"list", list},
                {"pdc", Json::array({"#1565C0", "1", "#1565C0", "#1565C0", "#1565C0"})},
                {"pdcid", Json::array({"d1", "p1", "c1", "a1", "s1"})}};
}

class KitEditor : public ScreensWorld {
protected:
    // Opens the editor from the given dashboard button and feeds it the catalogue. The steps come
    // before the data, because the editor must exist to receive it.
    void Open(const char* button) {
        MainDashBoard::Inst->OnButtonClick(button);
        game.world().Step(2);
        ASSERT_NE(PlayerCustomization::Inst, nullptr);
        Receive("AVDR", KitData());
        game.world().Step();
    }
    PlayerCustomization& editor() { return *PlayerCustomization::Inst; }
    // at() throws on a bad index instead of reading past the grid. The cell belongs to the
    // category on show, so fetch it again after a change of tab.
    ColorCell& Cell(std::size_t i) { return *editor().list.at(i).get(); }
    // The tab is switched first because the grid holds one category at a time. Cells count from 0:
    // Pick(3, 2) takes the third item of category 3, a3.
    void Pick(int category, std::size_t cell) {
        editor().OnBtnClick(category);
        Cell(cell).OnClick();
    }
    // Tells whether the button can be pressed; it buys nothing. Save() below works the same way.
    bool Buy() const { return PlayerCustomization::Inst->BuyBtn->interactable; }
    bool Save() const { return PlayerCustomization::Inst->SaveBtn->interactable; }
    // Reads the player's own dress material and not the editor's state, so it shows what is really
    // worn.
    platform::Color DressColour() { return game.gs().P_rend_dress[1]->color(); }
};

TEST_F(KitEditor, OpensOnThePatternTabFromThePatternButtonAndShowsWhatIsForSale) {
    Open("PATRN");
    EXPECT_EQ(Sent("AVD"), 1u);
    EXPECT_EQ(editor().curselection, 1);
    for (int i = 0; i < PlayerCustomization::kCategories; ++i) {
        EXPECT_EQ(editor().Options[static_cast<std::size_t>(i)]->color, i == 1 ? editor().selected : editor().normal)
            << "tab " << i;
    }
    ASSERT_EQ(editor().list.size(), 4u);
    // The grid stores its cells as ColorCell; the cast gives null if the pattern tab was filled
    // with plain colour cells.
    auto* owned = dynamic_cast<PatternCell*>(&Cell(0));
    auto* priced = dynamic_cast<PatternCell*>(&Cell(2));
    ASSERT_TRUE(owned && priced);
    EXPECT_FALSE(owned->PriseObj->activeSelf());
    EXPECT_EQ(owned->id->text(), "1") << "an owned pattern shows its number large";
    EXPECT_TRUE(priced->PriseObj->activeSelf());
    EXPECT_EQ(priced->priseTxt->text(), "750");
    EXPECT_EQ(priced->idSmall->text(), "3");
    EXPECT_TRUE(owned->IsPulsing()) << "the worn pattern pulses";
    // The worn kit is unchanged, so there is nothing to buy and nothing to save.
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Save());
}

TEST_F(KitEditor, UnownedPicksOfferBuyAndOwnedPicksOfferSaveAndEveryPickIsWornAtOnce) {
    Open("JRSY");
    Pick(0, 2);
    EXPECT_TRUE(Buy());
    EXPECT_FALSE(Save());
    EXPECT_EQ(DressColour(), GS::HascodeToColor("#2E7D32")) << "the preview and the kit show the pick";
    EXPECT_TRUE(Cell(2).IsPulsing());
    EXPECT_FALSE(Cell(0).IsPulsing());
    // The owned d2 takes the place of the unpaid d3 in the same category, so nothing is left to
    // pay for and Buy gives way to Save.
    Pick(0, 1);
    EXPECT_FALSE(Buy());
    EXPECT_TRUE(Save());
    EXPECT_EQ(DressColour(), GS::HascodeToColor("#C62828"));
    Pick(1, 2);
    EXPECT_EQ(editor().SeldressPatternID, "3") << "pattern cell 3 is pattern number 3";
    EXPECT_EQ(editor().curCartItems[1], "p3") << "and item 2 of the pattern list";
    EXPECT_EQ(editor().dress->pattern, 3);
}

TEST_F(KitEditor, APaidPurchaseOwnsEveryBoughtItemAndSavingSendsTheChosenKit) {
    Open("JRSY");
    Pick(0, 2);
    Pick(3, 2);
    editor().OnBuy();
    ASSERT_EQ(Sent("PCBUY"), 1u);
    EXPECT_EQ(Last("PCBUY")["info"], Json::array({"d3", "a3"})) << "the cart in category order";
    // Both buttons are off while the purchase waits for its answer.
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Save());
    // The new balance is set before the answer, since the coin text is refreshed when the answer
    // is handled.
    game.gs().CoinsCount = 200;
    // The update flag sits at the top level beside "en", so the whole message is written out here.
    SocketEventReceiver::Inst->ReceiveData(Json{{"en", "PCBUYR"}, {"update", "true"}});
    game.world().Step();
    EXPECT_FALSE(Cell(2).PriseObj->activeSelf()) << "the cell on show lost its price";
    EXPECT_EQ(editor().coinsTxt->text(), "200");
    EXPECT_TRUE(editor().colorInfo[0][2].isPurchased) << "the other category's item is owned too";
    EXPECT_TRUE(Save());
    EXPECT_FALSE(Buy());
    // Changing the tab fills the grid again from the stored items, which proves that d3 is owned
    // in the data and not just repainted.
    editor().OnBtnClick(0);
    EXPECT_FALSE(Cell(2).PriseObj->activeSelf());
    editor().OnSave();
    ASSERT_EQ(Sent("PCSAVE"), 1u);
    // Saving sends values and not ids: the colours of d3 and a3 at places 0 and 3, and the worn
    // kit's values in the other three.
    EXPECT_EQ(Last("PCSAVE")["info"], Json::array({"#2E7D32", "1", "#1565C0", "#2E7D32", "#1565C0"}));
    EXPECT_FALSE(Save());
}

TEST_F(KitEditor, ARefusedPurchaseOwnsNothingAndBuyComesBackAfterTheShortOfCoinsMessage) {
    Open("JRSY");
    Pick(0, 2);
    editor().OnBuy();
    SocketEventReceiver::Inst->ReceiveData(Json{{"en", "PCBUYR"}, {"update", "false"}});
    game.world().Step();
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Save());
    EXPECT_FALSE(editor().colorInfo[0][2].isPurchased);
    EXPECT_EQ(editor().curCartItems[0], "d3") << "the cart stays";

    // Called directly although the button is off; the cart still holds d3, so there is something
    // to buy.
    editor().OnBuy();
    Receive("NEC", Json::object(), Json{{"msg", "You do not have enough coins."}});
    game.world().RunFor(1.0);
    NotEnoughCoinsPopUp* popUp = nullptr;
    platform::Transform* canvas = platform::GameObject::Find("LobbyCanvas")->transform();
    // The message is looked for among the canvas's direct children, as it is created while the
    // game runs.
    for (int i = 0; i < canvas->childCount(); ++i) {
        if (auto* p = canvas->GetChild(i)->gameObject()->GetComponent<NotEnoughCoinsPopUp>()) popUp = p;
    }
    ASSERT_NE(popUp, nullptr) << "the short-of-coins message is shown";
    // Closing the message is what brings Buy back; the refusal alone left it off.
    popUp->OnButtonClick("OK");
    EXPECT_TRUE(Buy()) << "the player may try again";
}

TEST_F(KitEditor, ClosingPutsTheSavedKitBackOnUnlessThePickWasSaved) {
    Open("JRSY");
    Pick(0, 2);
    // Closed with d3 neither bought nor saved, so the kit must return to the first colour.
    editor().CloseScreen();
    game.world().Step(2);
    EXPECT_EQ(PlayerCustomization::Inst, nullptr);
    EXPECT_EQ(DressColour(), GS::HascodeToColor("#1565C0")) << "an unpaid preview is not worn";
    EXPECT_NE(MainDashBoard::Inst, nullptr);

    Open("JRSY");
    Pick(0, 1);
    editor().OnSave();
    // The server's acknowledgement arrives before the screen closes, so the pick now counts as the
    // saved kit.
    Receive("PCSAVER", Json::object());
    editor().CloseScreen();
    game.world().Step(2);
    EXPECT_EQ(DressColour(), GS::HascodeToColor("#C62828")) << "the saved kit stays on";
}

TEST_F(KitEditor, ADragAcrossTurnsThePreviewButAnUpwardStepDoesNot) {
    Open("JRSY");
    platform::PointerEventData step;
    step.delta = {10.f, 0.f};
    editor().OnDrag(step);
    EXPECT_FLOAT_EQ(editor().dress->yaw, -10.f);
    // One unit of upward movement is enough to drop the whole step; otherwise the yaw would reach
    // -20.
    step.delta = {10.f, 1.f};
    editor().OnDrag(step);
    EXPECT_FLOAT_EQ(editor().dress->yaw, -10.f);
    // Nothing was picked, but OnSave still turns the model back, and the run below gives the turn
    // time to finish.
    editor().OnSave();
    game.world().RunFor(1.2);
    EXPECT_NEAR(editor().dress->yaw, 0.f, 0.01f) << "saving turns the model to the front";
}

TEST_F(KitEditor, KitDataOfTheWrongShapeIsDroppedAndTheEditorStaysUsable) {
    // The window is opened by hand because Open() would feed it good data first.
    MainDashBoard::Inst->OnButtonClick("JRSY");
    game.world().Step(2);
    const platform::Color before = DressColour();
    Json bad = KitData();
    // Leaves four categories where five are expected; the second message has a number in place of
    // the list.
    bad["list"].erase(bad["list"].begin());
    Receive("AVDR", bad);
    Receive("AVDR", Json{{"list", 3}});
    game.world().Step();
    ASSERT_NE(PlayerCustomization::Inst, nullptr);
    EXPECT_TRUE(editor().list.empty());
    editor().OnSelectColor(7);  // nothing to pick: nothing happens
    EXPECT_EQ(DressColour(), before) << "nothing of a dropped message is worn";
    Receive("AVDR", KitData());
    // A good message after the bad ones still fills the grid, with the three colours of category
    // 0.
    EXPECT_EQ(editor().list.size(), 3u);
}

}  // namespace
