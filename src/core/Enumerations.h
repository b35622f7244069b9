// Every enumeration of the game's data model. Member names and values are part of external formats (sent to the
// server, shown on screen, compared with scene object names), so both are fixed exactly, letter case included.
// EnumName / EnumFromName / EnumFromValue (EnumNames.h) convert between members and their texts and integers.
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace Halvex::Cricket::Engine {

// The kind of match (`GS.gameMode`); travels as the integer "gt"
enum class GameMode : std::int32_t {
    Online = 1,
    TBChallenge = 2,
    RTChallenge = 3,
    Practice = 4,
    Endless = 5,
    Training = 6,
    None = -1,
};

template <>
struct EnumTable<GameMode> {
    static constexpr std::array<EnumEntry<GameMode>, 7> entries{{
        {GameMode::Online, "Online"},
        {GameMode::TBChallenge, "TBChallenge"},
        {GameMode::RTChallenge, "RTChallenge"},
        {GameMode::Practice, "Practice"},
        {GameMode::Endless, "Endless"},
        {GameMode::Training, "Training"},
        {GameMode::None, "None"},
    }};
};

// The lobby screen to return to (`GS.PrevScreen`); the values skip 4
enum class UIScreen : std::int32_t {
    None = 0,
    Dashboard = 1,
    Inbox = 2,
    Notific = 3,
    Profile = 5,
    Avatar = 6,
    PlayerCust = 7,
    BetCoins = 8,
    Buddies = 9,
    Leaderboard = 10,
    setting = 11,
    Help = 12,
    FeedBack = 13,
    Chat = 14,
    AdminChat = 15,
    Challenge = 16,
    FreeCoins = 17,
    InviteFriends = 18,
    NotEnoughCoins = 19,
    Quests = 20,
};

template <>
struct EnumTable<UIScreen> {
    static constexpr std::array<EnumEntry<UIScreen>, 20> entries{{
        {UIScreen::None, "None"},
        {UIScreen::Dashboard, "Dashboard"},
        {UIScreen::Inbox, "Inbox"},
        {UIScreen::Notific, "Notific"},
        {UIScreen::Profile, "Profile"},
        {UIScreen::Avatar, "Avatar"},
        {UIScreen::PlayerCust, "PlayerCust"},
        {UIScreen::BetCoins, "BetCoins"},
        {UIScreen::Buddies, "Buddies"},
        {UIScreen::Leaderboard, "Leaderboard"},
        {UIScreen::setting, "setting"},
        {UIScreen::Help, "Help"},
        {UIScreen::FeedBack, "FeedBack"},
        {UIScreen::Chat, "Chat"},
        {UIScreen::AdminChat, "AdminChat"},
        {UIScreen::Challenge, "Challenge"},
        {UIScreen::FreeCoins, "FreeCoins"},
        {UIScreen::InviteFriends, "InviteFriends"},
        {UIScreen::NotEnoughCoins, "NotEnoughCoins"},
        {UIScreen::Quests, "Quests"},
    }};
};

// Where the player is (`GS.userCurstate`)
enum class UserCurSatus : std::int32_t {
    Lobby = 0,
    Game = 1,
    Logout = 2,
    None = 3,
};

template <>
struct EnumTable<UserCurSatus> {
    static constexpr std::array<EnumEntry<UserCurSatus>, 4> entries{{
        {UserCurSatus::Lobby, "Lobby"},
        {UserCurSatus::Game, "Game"},
        {UserCurSatus::Logout, "Logout"},
        {UserCurSatus::None, "None"},
    }};
};

// The kind of login
enum class LoginType : std::int32_t {
    Guest = 0,
    FB = 1,
    None = 2,
};

template <>
struct EnumTable<LoginType> {
    static constexpr std::array<EnumEntry<LoginType>, 3> entries{{
        {LoginType::Guest, "Guest"},
        {LoginType::FB, "FB"},
        {LoginType::None, "None"},
    }};
};

// Batting hand; the value travels as "ht", the name is shown and names the field presets
enum class HandTyp : std::int32_t {
    RIGHTY = 0,
    LEFTY = 1,
};

template <>
struct EnumTable<HandTyp> {
    static constexpr std::array<EnumEntry<HandTyp>, 2> entries{{
        {HandTyp::RIGHTY, "RIGHTY"},
        {HandTyp::LEFTY, "LEFTY"},
    }};
};

// The camera to show; a camera switches on when the raised name equals its object's name
enum class CameraTAG : std::int32_t {
    PITCHCAM = 0,
    STUMPCAM = 1,
    BOWLED = 2,
    UMPIRE = 3,
    KEEPER = 4,
    BOWLER = 5,
    BATSMAN = 6,
    ENTRYOUT = 7,
    SCORECAM = 8,
    SPIDERCAM = 9,
    WININGCAM = 10,
    WINCAM1 = 11,
    LED = 12,
    NONE = 13,
};

template <>
struct EnumTable<CameraTAG> {
    static constexpr std::array<EnumEntry<CameraTAG>, 14> entries{{
        {CameraTAG::PITCHCAM, "PITCHCAM"},
        {CameraTAG::STUMPCAM, "STUMPCAM"},
        {CameraTAG::BOWLED, "BOWLED"},
        {CameraTAG::UMPIRE, "UMPIRE"},
        {CameraTAG::KEEPER, "KEEPER"},
        {CameraTAG::BOWLER, "BOWLER"},
        {CameraTAG::BATSMAN, "BATSMAN"},
        {CameraTAG::ENTRYOUT, "ENTRYOUT"},
        {CameraTAG::SCORECAM, "SCORECAM"},
        {CameraTAG::SPIDERCAM, "SPIDERCAM"},
        {CameraTAG::WININGCAM, "WININGCAM"},
        {CameraTAG::WINCAM1, "WINCAM1"},
        {CameraTAG::LED, "LED"},
        {CameraTAG::NONE, "NONE"},
    }};
};

// The ball is in play, finished, or in the bowler's hand
enum class BallState : std::int32_t {
    Active = 0,
    Dead = 1,
    InHand = 2,
};

template <>
struct EnumTable<BallState> {
    static constexpr std::array<EnumEntry<BallState>, 3> entries{{
        {BallState::Active, "Active"},
        {BallState::Dead, "Dead"},
        {BallState::InHand, "InHand"},
    }};
};

// Runs off the ball (value = runs; there is no five)
enum class BallType : std::int32_t {
    Dot = 0,
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Six = 6,
};

template <>
struct EnumTable<BallType> {
    static constexpr std::array<EnumEntry<BallType>, 6> entries{{
        {BallType::Dot, "Dot"},
        {BallType::One, "One"},
        {BallType::Two, "Two"},
        {BallType::Three, "Three"},
        {BallType::Four, "Four"},
        {BallType::Six, "Six"},
    }};
};

// Wide, no-ball or none; the name is sent
enum class BallExtraType : std::int32_t {
    wd = 0,
    nb = 1,
    none = 2,
};

template <>
struct EnumTable<BallExtraType> {
    static constexpr std::array<EnumEntry<BallExtraType>, 3> entries{{
        {BallExtraType::wd, "wd"},
        {BallExtraType::nb, "nb"},
        {BallExtraType::none, "none"},
    }};
};

// Byes; the name is sent as "bye"
enum class RunExtraType : std::int32_t {
    none = 0,
    bye = 1,
    legbye = 2,
};

template <>
struct EnumTable<RunExtraType> {
    static constexpr std::array<EnumEntry<RunExtraType>, 3> entries{{
        {RunExtraType::none, "none"},
        {RunExtraType::bye, "bye"},
        {RunExtraType::legbye, "legbye"},
    }};
};

// How the batsman is out (`w` is bowled); the name is sent as "wkt"
enum class WicketType : std::int32_t {
    w = 0,
    caught = 1,
    lbw = 2,
    runout = 3,
    notout = 4,
    none = 5,
};

template <>
struct EnumTable<WicketType> {
    static constexpr std::array<EnumEntry<WicketType>, 6> entries{{
        {WicketType::w, "w"},
        {WicketType::caught, "caught"},
        {WicketType::lbw, "lbw"},
        {WicketType::runout, "runout"},
        {WicketType::notout, "notout"},
        {WicketType::none, "none"},
    }};
};

// Lofted or ground shot
enum class ShotType : std::int32_t {
    Loft = 0,
    Stroke = 1,
    Defensive = 2,
    None = -1,
};

template <>
struct EnumTable<ShotType> {
    static constexpr std::array<EnumEntry<ShotType>, 4> entries{{
        {ShotType::Loft, "Loft"},
        {ShotType::Stroke, "Stroke"},
        {ShotType::Defensive, "Defensive"},
        {ShotType::None, "None"},
    }};
};

// The eight directions of the ground mini-map; `Top` is declared first
enum class ShotRegionType : std::int32_t {
    Top = 7,
    TopRight = 0,
    Right = 1,
    BottomRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    Left = 5,
    TopLeft = 6,
};

template <>
struct EnumTable<ShotRegionType> {
    static constexpr std::array<EnumEntry<ShotRegionType>, 8> entries{{
        {ShotRegionType::Top, "Top"},
        {ShotRegionType::TopRight, "TopRight"},
        {ShotRegionType::Right, "Right"},
        {ShotRegionType::BottomRight, "BottomRight"},
        {ShotRegionType::Bottom, "Bottom"},
        {ShotRegionType::BottomLeft, "BottomLeft"},
        {ShotRegionType::Left, "Left"},
        {ShotRegionType::TopLeft, "TopLeft"},
    }};
};

// The delivery's swing
enum class SwingType : std::int32_t {
    SharpLeft = 0,
    Left = 1,
    Straight = 2,
    Right = 3,
    SharpRight = 4,
};

template <>
struct EnumTable<SwingType> {
    static constexpr std::array<EnumEntry<SwingType>, 5> entries{{
        {SwingType::SharpLeft, "SharpLeft"},
        {SwingType::Left, "Left"},
        {SwingType::Straight, "Straight"},
        {SwingType::Right, "Right"},
        {SwingType::SharpRight, "SharpRight"},
    }};
};

// Pace or spin
enum class BowlingType : std::int32_t {
    Faster = 0,
    Spiner = 1,
};

template <>
struct EnumTable<BowlingType> {
    static constexpr std::array<EnumEntry<BowlingType>, 2> entries{{
        {BowlingType::Faster, "Faster"},
        {BowlingType::Spiner, "Spiner"},
    }};
};

// The side of the stumps the bowler delivers from
enum class BowlingSide : std::int32_t {
    Left = 0,
    Right = 1,
};

template <>
struct EnumTable<BowlingSide> {
    static constexpr std::array<EnumEntry<BowlingSide>, 2> entries{{
        {BowlingSide::Left, "Left"},
        {BowlingSide::Right, "Right"},
    }};
};

// The bowling input steps
enum class BowlingControllerStatus : std::int32_t {
    None = 0,
    Init = 1,
    Force = 2,
    Spin = 3,
    Pitch = 4,
    AllSet = 5,
};

template <>
struct EnumTable<BowlingControllerStatus> {
    static constexpr std::array<EnumEntry<BowlingControllerStatus>, 6> entries{{
        {BowlingControllerStatus::None, "None"},
        {BowlingControllerStatus::Init, "Init"},
        {BowlingControllerStatus::Force, "Force"},
        {BowlingControllerStatus::Spin, "Spin"},
        {BowlingControllerStatus::Pitch, "Pitch"},
        {BowlingControllerStatus::AllSet, "AllSet"},
    }};
};

// Shot timing; shown by name, with `EGood` and `LGood` both shown as "Good"
enum class BatsmanHitSelType : std::int32_t {
    Early = 2,
    EGood = 1,
    Perfect = 0,
    LGood = -1,
    Late = -2,
};

template <>
struct EnumTable<BatsmanHitSelType> {
    static constexpr std::array<EnumEntry<BatsmanHitSelType>, 5> entries{{
        {BatsmanHitSelType::Early, "Early"},
        {BatsmanHitSelType::EGood, "EGood"},
        {BatsmanHitSelType::Perfect, "Perfect"},
        {BatsmanHitSelType::LGood, "LGood"},
        {BatsmanHitSelType::Late, "Late"},
    }};
};

// Tutorial hint kinds
enum class HelpType : std::int32_t {
    PitchMarkDrag = 0,
    BatsManAdjust = 1,
    BallForce = 2,
    BallSpin = 3,
    HitShot = 4,
    None = 5,
};

template <>
struct EnumTable<HelpType> {
    static constexpr std::array<EnumEntry<HelpType>, 6> entries{{
        {HelpType::PitchMarkDrag, "PitchMarkDrag"},
        {HelpType::BatsManAdjust, "BatsManAdjust"},
        {HelpType::BallForce, "BallForce"},
        {HelpType::BallSpin, "BallSpin"},
        {HelpType::HitShot, "HitShot"},
        {HelpType::None, "None"},
    }};
};

// Kit part
enum class DressTyp : std::int32_t {
    Jursy = 0,
    Accessory = 1,
    Skin = 2,
};

template <>
struct EnumTable<DressTyp> {
    static constexpr std::array<EnumEntry<DressTyp>, 3> entries{{
        {DressTyp::Jursy, "Jursy"},
        {DressTyp::Accessory, "Accessory"},
        {DressTyp::Skin, "Skin"},
    }};
};

// Robot difficulty; kept for the data model
enum class DifficultyType : std::int32_t {
    Easy = 0,
    Medium = 1,
    Expert = 2,
};

template <>
struct EnumTable<DifficultyType> {
    static constexpr std::array<EnumEntry<DifficultyType>, 3> entries{{
        {DifficultyType::Easy, "Easy"},
        {DifficultyType::Medium, "Medium"},
        {DifficultyType::Expert, "Expert"},
    }};
};

// The timing label shown for a shot: both good timings read "Good".
constexpr std::string_view HitSelDisplayName(BatsmanHitSelType typ) {
    if (typ == BatsmanHitSelType::EGood || typ == BatsmanHitSelType::LGood) return "Good";
    return EnumName(typ);
}

}  // namespace Halvex::Cricket::Engine
