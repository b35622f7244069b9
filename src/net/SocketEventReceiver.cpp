/*
 * Turns each message the link raises into handler calls by walking the registered row arrays and
 * comparing codes. The arrays are shared by the whole program, while the pause clock and resume
 * counter belong to the component. Owners add their rows before messages arrive, and Awake then
 * subscribes ReceiveData to the link. The handlers write to the profile, the global state, the
 * remote settings and the stored preferences, and some go on to load the lobby. A value that
 * cannot be read throws, and ReceiveData catches it and ends that message.
 */
#include "net/SocketEventReceiver.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/LoginProcess.h"
#include "net/MatchHooks.h"
#include "net/ReceiverRows.h"
#include "net/Request.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"

using Halvex::Cricket::Engine::HandTyp;
using Halvex::Cricket::Engine::UserCurSatus;
using platform::Json;
using receiver_rows::Global;
using receiver_rows::HideBusy;
using receiver_rows::InScene;
using receiver_rows::Profile;
using receiver_rows::ReadCountText;
using receiver_rows::ShowBusy;

namespace {

constexpr const char* kLog = "SocketEventReceiver";

int ModeValue() {
    // Without a global state the mode counts as 0, which is outside the range 1 to 3 that
    // CricketServerMode accepts.
    return GS::Inst ? static_cast<int>(GS::Inst->gameMode) : 0;
}

// The player's kit code: dress colour, pattern id, pattern colour, accessory colour, skin colour.
void ApplyUserKit(const Json& data) {
    // Both checks come before the first assignment, so a bad kit leaves the old one whole. Four
    // entries throw, and so does a pattern such as "x"; entries after the fifth are ignored.
    const Json& pdc = platform::ReadArray(data, "pdc");
    if (pdc.size() < 5) throw platform::FieldError("pdc", "has fewer than five entries");
    if (!platform::ParseInt(GS::GetTrimmed(pdc[1])))
        throw platform::FieldError("pdc", "holds a pattern that is no number");
    auto& kit = Profile().PlayerCustInfo;
    kit.jourcyClr = GS::GetTrimmed(pdc[0]);
    kit.patternID = GS::GetTrimmed(pdc[1]);
    kit.patternClr = GS::GetTrimmed(pdc[2]);
    kit.accessoryClr = GS::GetTrimmed(pdc[3]);
    kit.skinClr = GS::GetTrimmed(pdc[4]);
}

void SendIdentification() {
    // A known user id wins and resumes the session with "RLR". Without one, the stored session
    // kind chooses the sign-up request, and a kind other than "FB" or "GUEST" sends nothing.
    const std::string id = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    if (!id.empty()) {
        SendBuiltRequest(SocketEventManager::RLR());
        return;
    }
    const std::string session = LoginProcess::Inst ? LoginProcess::Inst->Session : std::string();
    if (session == "FB") SendBuiltRequest(SocketEventManager::FBSignup());
    if (session == "GUEST") SendBuiltRequest(SocketEventManager::GuestSignUp());
}

// The rows whose handlers need only the core and the link; every other folder adds its own.
const std::array kCoreRows {
    RECEIVER_ROW("user_data", Any, Event, self.SetUserData(a)), RECEIVER_ROW("config", Any, Event, self.OnConfig(a)),
        RECEIVER_ROW("RC", Any, None, self.OnIdentifyAgain()), RECEIVER_ROW("CO", Any, None, HideBusy()),
        RECEIVER_ROW("NWCR", Any, Event, self.OnNetworkError(a)),
        RECEIVER_ROW("updateCoins", Menu, Event, self.OnUpdateCoins(a)),
        RECEIVER_ROW("CNC", Any, Data, Global().UpdateChallengeNotificationCounter(a)),
        RECEIVER_ROW("Mmn", Any, Data,
                     if (TimerController* t = TimerController::Inst; t && !t->isRunningMMN) t->OnReceiveMMN(a)),
        RECEIVER_ROW("MBR", Any, Data, receiver_rows::OnInst(&TimerController::OnReceiveMagicBoxTimerFromServer, a)),
        RECEIVER_ROW("IDR", Any, Code, self.Acknowledge(a)), RECEIVER_ROW("BRBR", Any, Code, self.Acknowledge(a)),
        RECEIVER_ROW("BRJR", Any, Code, self.Acknowledge(a)), RECEIVER_ROW("BAR", Any, Code, self.Acknowledge(a)),
        RECEIVER_ROW("UBR", Any, Code, self.Acknowledge(a)), RECEIVER_ROW("CACR", Any, EventText, self.Acknowledge(a)),
        RECEIVER_ROW("PCBUYR", Any, EventText, self.Acknowledge(a)), RECEIVER_DROP("RE"), RECEIVER_DROP("SGR"),
        RECEIVER_DROP("CBR"), RECEIVER_DROP("BCTR"), RECEIVER_DROP("FS"), RECEIVER_DROP("FUR"), RECEIVER_DROP("GETIFR"),
        RECEIVER_DROP("INVITER"),
};

// The owners' row arrays in registration order, the core's first.
std::vector<std::span<const SocketEventReceiver::Row>>& Owners() {
    // Built at the first call, so the core's rows are in place before the first owner's array is
    // appended, whatever the order of registration.
    static std::vector<std::span<const SocketEventReceiver::Row>> owners{kCoreRows};
    return owners;
}

}  // namespace

void SocketEventReceiver::AddRows(std::span<const Row> rows) {
    auto& owners = Owners();
    const bool known = std::any_of(owners.begin(), owners.end(), [&](std::span<const Row> owner) {
        // Arrays are compared by address and length, not by content: registering the same static
        // array twice is harmless, but an equal copy elsewhere would run its handlers a second
        // time.
        return owner.data() == rows.data() && owner.size() == rows.size();
    });
    if (!known) owners.push_back(rows);
}

std::vector<SocketEventReceiver::Row> SocketEventReceiver::Table() {
    std::vector<Row> table;
    // Copies the rows into a new vector, so a caller may change the result without touching the
    // registry.
    for (std::span<const Row> owner : Owners()) table.insert(table.end(), owner.begin(), owner.end());
    return table;
}

std::vector<SocketEventReceiver::Row> SocketEventReceiver::RowsOf(std::string_view code) {
    std::vector<Row> rows;
    for (std::span<const Row> owner : Owners()) {
        for (const Row& row : owner) {
            if (row.code == code) rows.push_back(row);
        }
    }
    return rows;
}

void SocketEventReceiver::ResetRows() {
    // Replaces the list by a single span; the owners' arrays themselves are untouched and can be
    // added again.
    Owners().assign(1, std::span<const Row>(kCoreRows));
}

bool SocketEventReceiver::Passes(Guard guard) {
    switch (guard) {
        case Guard::Any:
            return true;
        case Guard::Menu:
            return InScene("Menu");
        case Guard::Cricket:
            return InScene("Cricket");
        case Guard::CricketOrMenu:
            return InScene("Cricket") || InScene("Menu");
        case Guard::CricketServerMode: {
            const int mode = ModeValue();
            // Modes 1, 2 and 3 pass in the match scene; mode 4 fails there, and mode 2 fails in
            // the lobby.
            return InScene("Cricket") && mode >= 1 && mode <= 3;
        }
        case Guard::NotCricket:
            return !InScene("Cricket");
    }
    // Reached just for a value outside the enumeration, since every guard returns above; such a
    // row does not run.
    return false;
}

void SocketEventReceiver::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    // The subscription holds this object's address, so OnDestroy has to remove the same pair of
    // object and method.
    SocketHandler::OnSocketResponse.Subscribe(this, &SocketEventReceiver::ReceiveData);
}

void SocketEventReceiver::OnDestroy() {
    SocketHandler::OnSocketResponse.Unsubscribe(this, &SocketEventReceiver::ReceiveData);
}

void SocketEventReceiver::ReceiveData(const Json& e) {
    if (!platform::Has(e, "en")) return;
    const std::string code = GS::GetTrimmed(e["en"]);
    if (code.empty()) return;
    // The loops walk the live registry, so a handler must not call AddRows or ResetRows: changing
    // the vector would invalidate the iterators in use here.
    for (std::span<const Row> owner : Owners()) {
        for (const Row& row : owner) {
            // The guard is tested when its row is reached, not once per message, so a scene change
            // made by an earlier row counts for the later ones.
            if (row.code != code || row.action == nullptr || !Passes(row.guard)) continue;
            try {
                // Just Data rows get the inner value; a message without "data" throws inside the
                // try and ends like a failed handler.
                if (row.arg == Arg::Data) {
                    row.action(*this, platform::ReadValue(e, "data"));
                } else {
                    // The acknowledgements hand the whole message on: its code and its text are both read from it.
                    row.action(*this, e);
                }
            } catch (const std::exception& failure) {
                // The message ends here, as one handler would: the later rows of the code do not run.
                platform::LogWarning(kLog, "\"" + code + "\" ended early: " + failure.what());
                return;
            }
        }
    }
}

void SocketEventReceiver::SetUserData(const Json& e) {
    // Both lookups throw when their object is missing, before anything is stored, so a reply that
    // comes too early changes nothing.
    GS& gs = Global();
    auto& profile = Profile();
    const Json& data = platform::ReadObject(e, "data");
    // The session token comes first: a later bad key must not lose the way back in.
    if (platform::Has(data, "tok")) {
        platform::ProtectedStore::SetString(SocketHandler::kSessionTokenKey, platform::ReadText(data, "tok"));
    }
    // "guest" becomes "GUEST" and any other text becomes "FB", the two kinds that the
    // identification code compares with.
    const std::string kind = platform::ReadText(data, "ult") == "guest" ? "GUEST" : "FB";
    // A non-empty "SSN" marks a stored login: from here on the link's reconnect routine probes the
    // server, and pauses and resumes are counted.
    platform::Prefs::SetString("SSN", kind);
    if (LoginProcess* login = LoginProcess::Inst) login->Session = kind;
    profile.ID = platform::ReadText(data, "id");
    profile.name = platform::ReadText(data, "un");
    profile.PicUrl = platform::ReadText(data, "pp");
    // The balance is kept twice, as text here and as a number in gs.CoinsCount below. A reply with
    // 1500 gives "1500" and 1500, and both must change together.
    profile.coins = ReadCountText(data, "coins");
    profile.Run = platform::ReadText(data, "run");
    profile.Notific = ReadCountText(data, "noticount");
    profile.Inbox = ReadCountText(data, "inboxcount");
    const int hand = platform::ReadInt(data, "ht");
    // The value is checked before the cast, so that handTyp holds no value other than 0 or 1; a 2
    // throws and the old hand stays.
    if (hand != 0 && hand != 1) throw platform::FieldError("ht", "is not a batting hand");
    profile.handTyp = static_cast<HandTyp>(hand);
    gs.ShareURL = platform::ReadText(data, "rfl");
    profile.Frndz = platform::ReadText(data, "friend");
    profile.RateUs = platform::ReadInt(data, "rateus");
    profile.isFeedBackSent = platform::ReadBool(data, "feedback");
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    profile.isFBLiked = platform::ReadBool(data, "fblike");
    // A bad kit throws here: the fields above keep their new values, but the dress code, the push
    // setting, the numeric balance and the scene decision below are not reached.
    ApplyUserKit(data);
    gs.UpdateUserDressCode(data);
    platform::Prefs::SetString("NOTI", platform::ReadBool(data, "pushflag") ? "ON" : "OFF");
    gs.CoinsCount = platform::ReadInt64(data, "coins");
    platform::LogInfo(kLog, "signed in");

    if (gs.isCanRejoin) return;  // the server follows with "RLRR"
    if (gs.userCurstate == UserCurSatus::Game) {
        const int mode = static_cast<int>(gs.gameMode);
        // A sign-in during a game of modes 1 to 3 clears the previous match and goes to the lobby.
        // Modes 4 to 6 go there just when PrevMatch is 0 or less: mode 5 with PrevMatch 2 stays in
        // the match, mode 5 with 0 leaves it.
        if (mode >= 1 && mode <= 3) {
            gs.SetPrevMatch(0);
            gs.LoadNextScene("Menu");
        } else if (mode >= 4 && mode <= 6 && gs.PrevMatch <= 0) {
            gs.LoadNextScene("Menu");
        }
        return;
    }
    // In the lobby no scene load follows, so the busy indicator that the link put up has to be
    // taken down here.
    if (InScene("Menu")) {
        HideBusy();
    } else {
        gs.LoadNextScene("Menu");
    }
}

void SocketEventReceiver::OnConfig(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    // Collected in a local list first, so a short kit throws while the old dress list is still
    // complete. The settings after it are written one by one: a bad "SIX_PROB" leaves the new
    // S3_URL and coin values in place.
    std::vector<std::vector<std::string>> dress;
    for (const Json& kit : platform::ReadArray(data, "rdc")) {
        if (!kit.is_array() || kit.size() < 5)
            throw platform::FieldError("rdc", "holds a kit of fewer than five texts");
        std::vector<std::string> codes;
        // Entries beyond the fifth are kept too; five is just the minimum.
        for (const Json& entry : kit) codes.push_back(GS::GetTrimmed(entry));
        dress.push_back(std::move(codes));
    }
    HalvexConfig::robotDress = std::move(dress);
    HalvexConfig::S3URL = platform::ReadText(data, "S3_URL");
    HalvexConfig::COIN_COLLECT_INTERVAL = platform::ReadInt(data, "COINS_COLLECT_TIMER");
    HalvexConfig::COIN_INTERVAL_COUNT = platform::ReadInt(data, "COINS_COLLECT_COUNT");
    HalvexConfig::INVITE_FRIEND_BONUS = platform::ReadInt(data, "SHARE_COINS_BONUS");
    HalvexConfig::COIN_PER_INTERVEL = platform::ReadInt(data, "TIME_INTERVAL_COINS");
    HalvexConfig::SIX_PROB = platform::ReadInt(data, "SIX_PROB");
    HalvexConfig::FBLIKE = platform::ReadText(data, "FBLIKE");
    HalvexConfig::FBShareBaner = platform::ReadText(data, "FBShareBanner");
    HalvexConfig::MoreApps_iOS = platform::ReadText(data, "MOREAPP_IOS");
    HalvexConfig::MoreApps_Android = platform::ReadText(data, "MOREAPP_ANDROID");
    gs.SetRobotProbInfoLocal(data);
    // The advert chances follow in the lobby's own row.
}

void SocketEventReceiver::OnIdentifyAgain() {
    // The indicator goes down again with a "CO" message, or with the profile reply when the lobby
    // is active.
    ShowBusy();
    SendIdentification();
}

void SocketEventReceiver::OnNetworkError(const Json& e) {
    GS& gs = Global();
    // The flag and the details go into the global state because the scene change outlasts this
    // handler; both are set before the load, so the lobby can find them.
    gs.isReceivedNwError = true;
    gs.NwErrorInfo = platform::ReadValue(e, "data");
    gs.LoadNextScene("Menu");
}

void SocketEventReceiver::OnUpdateCoins(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    // Text and number are updated together, as after sign-in; the number is what the listeners of
    // UpdateCoins receive.
    Profile().coins = ReadCountText(data, "coins");
    gs.CoinsCount = platform::ReadInt64(data, "coins");
    CricketEventManager::UpdateCoins(gs.CoinsCount);
}

// ---- pause and resume ----

void SocketEventReceiver::OnApplicationPause(bool paused) {
    // Without a stored login neither the pause time nor the count changes, so time spent on the
    // sign-in screen is ignored.
    if (platform::Prefs::GetString("SSN", "").empty()) return;
    if (paused) {
        // Real time, not game time, so the span also counts when the game clock is stopped or
        // scaled.
        pt = platform::Time::realtimeSinceStartup();
        return;
    }
    ++fc;
    HandleOnAppFocus();
}

void SocketEventReceiver::HandleOnAppFocus() {
    // The first resume is the one the engine reports at start-up (or the first after a first sign-in).
    if (fc < 2 || platform::Prefs::GetString("SSN", "").empty()) return;
    GS& gs = Global();
    gs.PauseTime = platform::Time::realtimeSinceStartup() - pt;
    if (InScene("Cricket") && MatchHooks::resumeInMatch) MatchHooks::resumeInMatch();
    // A pause at 100 s and a resume at 107.5 s give 7.5, which closes the link in the lobby;
    // exactly 5 keeps it. Once the transport reports the close, the link's reconnect routine takes
    // over.
    if (InScene("Menu") && gs.PauseTime > 5.f) {
        if (SocketHandler* link = SocketHandler::Inst) link->Close();
    }
}

void SocketEventReceiver::Acknowledge(const Json& e) {
    GS& gs = Global();
    // The pointer is taken before the reset, which empties the handle that it came from.
    IActionResponse* waiting = gs.CellActionHandler.get();
    if (waiting == nullptr) return;
    // Delivered once: the row that waited has its answer.
    gs.CellActionHandler.Reset();
    // Called after the reset, so a new waiting handler set during this call is not wiped.
    waiting->OnActionResponse(e);
}
