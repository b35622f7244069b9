// Stand-in of AdminChat until the social screens build it (see NeighbourCalls): the support chat screen
// ("MESSAGE_ADMINR") and the bubbles added by live messages, kept in order. It counts as shown while its horizontal
// scale is above 0.
#pragma once

#include <string>
#include <vector>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/object/Published.h"

class AdminChat : public platform::Published<AdminChat> {
public:
    struct Bubble {
        bool mine = false;
        std::string text;
    };

    std::vector<Bubble> bubbles;

    bool IsShown() const { return transform()->localScale().x > 0.f; }
    void ReceivedChatDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("AdminChat.ReceivedChatDataFromServer");
    }
    void AddNewUserCell(const std::string& msg) { bubbles.push_back({true, msg}); }
    void AddNewOppCell(const std::string& msg) { bubbles.push_back({false, msg}); }
};
