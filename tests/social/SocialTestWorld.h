// The lobby headless with a signed-in player, for the social windows' tests: replies are handed to the dispatcher
// as the server would send them, and the rows of an open list are read back.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "social/ListCell.h"
#include "social/ListController.h"
#include "support/GameWorld.h"

namespace social_test {

class SocialWorld {
public:
    SocialWorld();
    testing_support::GameWorld game;

    void Receive(const platform::Json& message);
    void Reply(const std::string& code, platform::Json data);
    // The rows of `list` still there, in order.
    static std::vector<ListCell*> Rows(const ListController* list);
    // {"_id", "un", ...} rows for a reply.
    static platform::Json Players(const std::vector<std::string>& ids);
    void Run(double seconds);
};

}  // namespace social_test
