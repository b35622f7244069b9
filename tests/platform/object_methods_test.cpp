// Methods by name: what animation events, scene-bound buttons and delayed calls go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<std::string> gCalls;

// The four methods cover the parameter kinds a call by name can meet: none, int, float and string.
// Each writes the value it received, so a conversion can be seen in the log.
class Fielder : public Behaviour {
public:
    void ThrowBack() { gCalls.push_back("Fielder.ThrowBack"); }
    void OnOutAction(int kind) { gCalls.push_back("Fielder.OnOutAction " + std::to_string(kind)); }
    void OnHitShot(float force) { gCalls.push_back("Fielder.OnHitShot " + std::to_string(force)); }
    void OnResetFilder(const std::string& clip) { gCalls.push_back("Fielder.OnResetFilder " + clip); }
};

// It shares the method name ThrowBack with Fielder but has no common base with it except
// Behaviour, so one message has two unrelated receivers.
class AnimEventsHandler : public Behaviour {
public:
    void ThrowBack() { gCalls.push_back("AnimEventsHandler.ThrowBack"); }
};

class Window : public Behaviour {
public:
    void RequestData() { gCalls.push_back("Window.RequestData"); }
};
class ListWindow : public Window {};  // inherits the registered method

class MethodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Methods are registered by class and name together, so ThrowBack can stand for a
        // different function in each class.
        Methods::Register<Fielder>("ThrowBack", &Fielder::ThrowBack);
        Methods::Register<Fielder>("OnOutAction", &Fielder::OnOutAction);
        Methods::Register<Fielder>("OnHitShot", &Fielder::OnHitShot);
        Methods::Register<Fielder>("OnResetFilder", &Fielder::OnResetFilder);
        Methods::Register<AnimEventsHandler>("ThrowBack", &AnimEventsHandler::ThrowBack);
        Methods::Register<Window>("RequestData", &Window::RequestData);
    }

    TestWorld world;
    // The capture lasts as long as the test, so an unexpected line during any of its calls changes
    // the counts checked at the end.
    testing_support::LogCapture log;
};

TEST_F(MethodsTest, SendMessageReachesEveryComponentThatHasTheMethod) {
    GameObject* fielder = GameObject::Create("Fielder");
    fielder->AddComponent<Fielder>();
    fielder->AddComponent<AnimEventsHandler>();
    fielder->AddComponent<Window>();  // has no ThrowBack
    // The result is the number of components that had the method. They are called in the order
    // they were added.
    EXPECT_EQ(SendMessage(*fielder, "ThrowBack"), 2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Fielder.ThrowBack", "AnimEventsHandler.ThrowBack"}));
    EXPECT_EQ(SendMessage(*fielder, "Nothing"), 0);
    EXPECT_TRUE(log.Lines().empty());  // no receiver is not an error
}

TEST_F(MethodsTest, ArgumentsFitByKind) {
    struct Case {
        const char* method;
        MethodArg arg;
        bool delivered;
        const char* call;
    };
    // No argument gives an int parameter its 0. An int widens to a float, but text is not parsed
    // into a number and a number is not turned into text. The six decimals come from
    // std::to_string.
    const Case cases[] = {
        {"OnOutAction", MethodArg(3), true, "Fielder.OnOutAction 3"},
        {"OnOutAction", MethodArg(), true, "Fielder.OnOutAction 0"},
        {"OnHitShot", MethodArg(0.5f), true, "Fielder.OnHitShot 0.500000"},
        {"OnHitShot", MethodArg(2), true, "Fielder.OnHitShot 2.000000"},  // an int fits a float
        {"OnResetFilder", MethodArg("Dive"), true, "Fielder.OnResetFilder Dive"},
        {"ThrowBack", MethodArg(7), true, "Fielder.ThrowBack"},  // no parameter: the argument is ignored
        {"OnOutAction", MethodArg("one"), false, ""},
        {"OnResetFilder", MethodArg(1.5), false, ""},
    };
    GameObject* object = GameObject::Create("F");
    auto* fielder = object->AddComponent<Fielder>();
    for (const Case& c : cases) {
        // Emptying the list for each row means that a refused call must leave it empty and cannot
        // hide behind an earlier entry.
        gCalls.clear();
        EXPECT_EQ(Methods::Call(*fielder, c.method, c.arg), c.delivered) << c.method;
        if (c.delivered) {
            EXPECT_EQ(gCalls, std::vector<std::string>{c.call});
        } else {
            EXPECT_TRUE(gCalls.empty()) << c.method;
        }
    }
    EXPECT_EQ(log.Lines().size(), 2u);  // one line per mismatch
}

TEST_F(MethodsTest, DerivedClassesFindTheirBaseClassMethods) {
    auto* window = GameObject::Create("List")->AddComponent<ListWindow>();
    EXPECT_TRUE(Methods::Call(*window, "RequestData"));
    // The same lookup through the base class has to work for delayed calls. The first entry comes
    // from the direct call, the second from the timer, which is due just as the half second ends.
    window->Invoke("RequestData", 0.5f);
    world.RunFor(0.5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Window.RequestData", "Window.RequestData"}));
}

TEST_F(MethodsTest, InactiveObjectReceivesNoMessage) {
    GameObject* object = GameObject::Create("F");
    object->AddComponent<Fielder>();
    object->SetActive(false);
    // The component has the method, yet an inactive object counts no receivers.
    EXPECT_EQ(SendMessage(*object, "ThrowBack"), 0);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(MethodsTest, UnknownNameIsLoggedOnceForTheClass) {
    auto* fielder = GameObject::Create("F")->AddComponent<Fielder>();
    EXPECT_FALSE(Methods::Call(*fielder, "Missing"));
    EXPECT_FALSE(Methods::Call(*fielder, "Missing"));
    // Both calls return false but only the first is logged, so a bad name used in every frame does
    // not flood the log. The line gives the class and the method.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Fielder.Missing"), std::string::npos) << log.Lines()[0];
}

TEST_F(MethodsTest, AnErrorInTheMethodEndsOnlyThatCall) {
    class Thrower : public Behaviour {
    public:
        void Fail() { throw std::runtime_error("bad field"); }
    };
    Methods::Register<Thrower>("Fail", &Thrower::Fail);
    GameObject* object = GameObject::Create("T");
    object->AddComponent<Thrower>();
    object->AddComponent<Fielder>();
    // The registered name need not match the C++ name: "Fail" leads to ThrowBack here, which gives
    // the message a second receiver that works.
    Methods::Register<Fielder>("Fail", &Fielder::ThrowBack);
    // A method that throws still counts as reached. Its error is logged and the message goes on to
    // the next component.
    EXPECT_EQ(SendMessage(*object, "Fail"), 2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Fielder.ThrowBack"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("bad field"), std::string::npos);
}

}  // namespace
