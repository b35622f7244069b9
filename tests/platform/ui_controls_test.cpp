/*
 * Builds small canvas scenes and works their controls as a player would, by taps, drags and typed
 * text, then checks the values of the controls and the events they raised. UiDriver finds its
 * target by object name, while Tap presses a point on the canvas whatever lies there. Most
 * listeners append to a list, so the tests see the number and order of notifications as well as
 * their content. The scroll and text tests build on a prepared scene from their own fixtures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/UiDriver.h"
#include "ui_test_scene.h"

namespace ui_test {
namespace {

using testing_support::UiDriver;

// Adds nothing to the scene fixture; it gives these tests a suite name and the two fixtures below
// a common base.
class UiControls : public UiScene {};

TEST_F(UiControls, FillAmountIsClampedToZeroOne) {
    GameObject* canvas = MakeCanvas();
    auto* ring = MakePanel("TimerRing", canvas, {0, 0, 10, 10})->GetComponent<Image>();
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0.f},
                 {1.7f, 1.f},
                 {0.f, 0.f},
                 {1.f, 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f},
                 {std::numeric_limits<float>::infinity(), 1.f}};
    for (const auto& c : cases) {
        // NaN compares false with everything, so a clamp made of plain comparisons can let it
        // through. The table asks for 0 there and for a full ring at infinity.
        ring->SetFillAmount(c.in);
        EXPECT_EQ(ring->fillAmount(), c.out) << c.in;
    }
}

class ScrollList : public UiControls {
protected:
    // A 200-high viewport showing a 1000-high list of rows from the top.
    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakePanel("ListView", canvas, {100, 100, 300, 200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = GameObject::Create("Content", view->transform())->AddComponent<RectTransform>();
        // Anchored along the whole top edge with the pivot at the top, the content is as wide as
        // the view and hangs 1000 down from it. With 200 in view, 800 remain to scroll, and the
        // positions below are fractions of that 800.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { changes.push_back(p); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> changes;
};

TEST_F(ScrollList, TopOfTheListIsVerticalOne) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.f) << "content as wide as the view";
}

TEST_F(ScrollList, SettingThePositionMovesTheContent) {
    // Zero is the end of the list. The y axis points up, so the lower edges of content and view,
    // both at y = 100, then coincide; half way the content sits 400 lower.
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(content->canvasRect().y, 100.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->canvasRect().y, 100.f - 400.f);
    // Clamped to 1, which still differs from 0.5 and therefore counts as the third change.
    scroll->SetVerticalNormalizedPosition(3.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[1].y, 0.5f);
}

TEST_F(ScrollList, DraggingUpRevealsLowerRowsAndStopsAtTheEnd) {
    // The pointer travels 200 up and the content follows it: 200 of 800 is a quarter, leaving
    // 0.75. The drag ends at y = 350, above the view's top edge at 300, and keeps scrolling out
    // there.
    ASSERT_TRUE(UiDriver::Drag("ListView", {250, 150}, {250, 350}).ok);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f - 200.f / 800.f);
    // Of the range 600 remain. Each of these four drags moves 180, together 720, so the last one
    // runs into the end and is cut off at 0.
    ASSERT_TRUE(UiDriver::Drag("ListView", {250, 110}, {250, 290}, 3).ok);
    ASSERT_TRUE(UiDriver::Drag("ListView", {250, 110}, {250, 290}, 3).ok);
    ASSERT_TRUE(UiDriver::Drag("ListView", {250, 110}, {250, 290}, 3).ok);
    ASSERT_TRUE(UiDriver::Drag("ListView", {250, 110}, {250, 290}, 3).ok);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollList, TappingARowInsideTheListStillClicks) {
    // The top 100 of the content, which is in view while the list stands at its start.
    GameObject* row = MakePanel("Row", content->gameObject(), {0, 900, 300, 100});
    bool clicked = false;
    row->AddComponent<Button>()->onClick.AddListener([&] { clicked = true; });
    ASSERT_TRUE(UiDriver::Tap("Row").ok);
    EXPECT_TRUE(clicked);
    clicked = false;
    // The same row with the pointer moving 60 before release: the gesture goes to the list, which
    // scrolls by 60 of 800, and the click is dropped.
    ASSERT_TRUE(UiDriver::DragBy("Row", {0, 60}).ok);
    EXPECT_FALSE(clicked) << "a drag over a row scrolls, it does not press the row";
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.f);
}

TEST_F(ScrollList, RowScrolledOutOfTheMaskedViewCannotBeTapped) {
    scroll->GetComponent<RectTransform>()->gameObject()->AddComponent<RectMask2D>();
    GameObject* row = MakePanel("FirstRow", content->gameObject(), {0, 900, 300, 100});
    bool clicked = false;
    row->AddComponent<Button>()->onClick.AddListener([&] { clicked = true; });
    // Scrolling by an eighth of 800 lifts the content by 100, which puts the row at y = 300 to
    // 400, right above the view's top edge.
    scroll->SetVerticalNormalizedPosition(0.875f);  // the row sits just above the view, still on screen
    ASSERT_EQ(row->GetComponent<RectTransform>()->canvasRect(), (Rect{100, 300, 300, 100}));
    // This point is inside the row's own rectangle but outside the mask, so the mask alone keeps
    // the button from being pressed.
    Tap({250, 350.f});
    EXPECT_FALSE(clicked);
    EXPECT_FALSE(UiDriver::Tap("FirstRow").ok);
}

TEST_F(UiControls, ToggleGroupKeepsOneOn) {
    GameObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Tab" + std::to_string(i);
        auto* t = MakePanel(name, canvas, {static_cast<float>(i) * 100.f, 0, 100, 50})->AddComponent<Toggle>();
        // The state is set silently, before the group and the listener are attached, so the event
        // list is still empty at the first tap.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The name is captured by copy because it ends with the loop round; the event list
        // outlives the loop and is captured by reference.
        t->onValueChanged.AddListener([&events, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
        tabs.push_back(t);
    }
    ASSERT_TRUE(UiDriver::Tap("Tab2").ok);
    // The old tab reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"Tab0 off", "Tab2 on"}));
    ASSERT_TRUE(UiDriver::Tap("Tab2").ok);
    EXPECT_TRUE(tabs[2]->isOn()) << "the only one on stays on";
    // From here on the group accepts having none on, so the same tap that was refused above now
    // switches the tab off.
    group->allowSwitchOff = true;
    ASSERT_TRUE(UiDriver::Tap("Tab2").ok);
    EXPECT_FALSE(group->AnyTogglesOn());
}

class TextEntry : public UiControls {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        GameObject* obj = MakePanel("NameInput", canvas, {0, 0, 300, 60});
        field = obj->AddComponent<InputField>();
        auto* shown = MakeRect("Text", obj, {0, 0, 300, 60})->AddComponent<Text>();
        // The text covers the whole field, so it is taken out of hit testing to let taps land on
        // the field's panel.
        shown->raycastTarget = false;
        field->textComponent = shown;
        field->onValueChanged.AddListener([this](const std::string& t) { changed.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // Somewhere to tap that is not the field, for taking the focus away.
        MakePanel("Elsewhere", canvas, {500, 500, 100, 100});
    }
    InputField* field = nullptr;
    std::vector<std::string> changed, ended;
};

TEST_F(TextEntry, ProgramSetTextNotifiesAndIsLimited) {
    field->characterLimit = 10;
    field->SetText("Captain Kirkland");
    EXPECT_EQ(field->text(), "Captain Ki");
    // Equal to the text already held, so it raises no change; that is why two notifications are
    // expected from three calls.
    field->SetText("Captain Ki");
    field->SetText("");
    EXPECT_EQ(changed, (std::vector<std::string>{"Captain Ki", ""}));
}

TEST_F(TextEntry, LimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    // Each of these characters takes two bytes in UTF-8. A limit of 3 applied to bytes would cut
    // the second one in half, whereas counting characters keeps three of them, six bytes.
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // four e-acute
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(TextEntry, TypingGoesToTheFocusedFieldAndEndsWhenFocusLeaves) {
    // No field has the focus yet, so the text goes nowhere and raises no change either.
    EventSystem::TextInput("ignored");
    EXPECT_TRUE(field->text().empty());
    ASSERT_TRUE(UiDriver::Tap("NameInput").ok);
    EXPECT_TRUE(field->isFocused());
    // A piece of text entered in one go gives one change notification, and the backspace gives
    // another. The end of editing is reported once, with the final text, when the tap elsewhere
    // takes the focus.
    EventSystem::TextInput("Rohan");
    EventSystem::Backspace();
    ASSERT_TRUE(UiDriver::Tap("Elsewhere").ok);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changed, (std::vector<std::string>{"Rohan", "Roha"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Roha"}));
}

TEST_F(TextEntry, TypedMarkupShowsLiterally) {
    field->SetText("<color=red>x</color>");
    const Text* shown = field->textComponent.get();
    // The field switches markup off on its text component, so tags entered by a player are shown
    // as typed and do not colour the text.
    EXPECT_FALSE(shown->supportRichText);
    EXPECT_EQ(shown->visibleText(), "<color=red>x</color>");
}

TEST_F(TextEntry, ContentTypeRefusesCharactersThatDoNotFit) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Filtering depends on position as well as on the character. An integer takes a minus only at
    // the front, so "-12a-3" loses the letter and the second minus; a decimal keeps its first
    // point only; a pin takes no minus at all.
    const Case cases[] = {{InputField::ContentType::IntegerNumber, "-12a-3", "-123"},
                          {InputField::ContentType::DecimalNumber, "1.5.2", "1.52"},
                          {InputField::ContentType::Pin, "12-34", "1234"},
                          {InputField::ContentType::Alphanumeric, "ab_c 9", "abc9"},
                          {InputField::ContentType::EmailAddress, "a b@c.d", "ab@c.d"},
                          {InputField::ContentType::Standard, "a\tb\nc", "abc"}};
    for (const Case& c : cases) {
        // Empties the field first, so that what was kept from the previous case does not mix with
        // this one.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->ActivateInputField();
        EventSystem::TextInput(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(TextEntry, PasswordShowsStarsAndReadOnlyRefusesTyping) {
    field->contentType = InputField::ContentType::Password;
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of the next part is one. The text has six characters in seven bytes, and the stars count
    // characters.
    field->SetText(
        "s\xC3\xA9"
        "cret");
    EXPECT_EQ(field->textComponent->text(), "******");
    field->readOnly = true;
    // Activating the field rules out missing focus as the reason why the typed text is refused.
    field->ActivateInputField();
    EventSystem::TextInput("x");
    EXPECT_EQ(field->text(),
              "s\xC3\xA9"
              "cret");
}

TEST_F(UiControls, DropdownOpensAndPicksAnItem) {
    GameObject* canvas = MakeCanvas();
    GameObject* obj = MakePanel("Topic", canvas, {100, 400, 200, 40});
    auto* dropdown = obj->AddComponent<Dropdown>();
    auto* caption = MakeRect("Label", obj, {0, 0, 200, 40})->AddComponent<Text>();
    dropdown->captionText = caption;
    // With nothing picked yet the first option is the current one, and the caption shows it at
    // once.
    dropdown->AddOptions({"Bug", "Idea", "Payment", "Other"});
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    EXPECT_EQ(caption->text(), "Bug");

    ASSERT_TRUE(UiDriver::Tap("Topic").ok);
    ASSERT_TRUE(dropdown->isExpanded());
    // Items count from zero, so 2 is the third option. Its rectangle is asked for once the list is
    // open.
    Tap(dropdown->itemRect(2).center());
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "Payment");

    ASSERT_TRUE(UiDriver::Tap("Topic").ok);
    // A tap away from the list closes it without choosing, so no second notification is recorded.
    Tap({1000, 50});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(picked, std::vector<int>{2});
    // Beyond the last of four options, so the value is clamped to index 3.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 3);
}

}  // namespace
}  // namespace ui_test
