// Stand-in of Chat until the social screens build it (see NeighbourCalls): the one-to-one chat screen ("MESSAGER"),
// with its partner's id and the bubbles added by live messages, kept in order. It counts as shown while its horizontal
// scale is above 0.
#pragma once

#include <string>
#include <vector>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/object/Published.h"

class Chat : public platform::Published<Chat> {
public:
    struct Bubble {
        bool mine = false;
        std::string text;
    };
    struct Partner {
        std::string ID;
    };
    Partner OppInfo;  // the open chat's partner
    std::vector<Bubble> bubbles;

    bool IsShown() const { return transform()->localScale().x > 0.f; }
    void ReceivedChatDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Chat.ReceivedChatDataFromServer");
    }
    void AddNewUserCell(const std::string& msg) { bubbles.push_back({true, msg}); }
    void AddNewOppCell(const std::string& msg) { bubbles.push_back({false, msg}); }
};
