// The state of the server link, as the per-frame step of SocketHandler reads it.
#pragma once

#include <cstdint>

enum class SocketState : std::int32_t {
    None = 0,        // created, or Create ran
    Close = 1,       // the socket client reported "close"
    Connecting = 2,  // the reconnect routine's probe succeeded and a connect is under way
    Open = 3,        // the socket client reported "open"
    Running = 4,     // a "res" was decrypted or a "pong" arrived
    Error = 5,       // the socket client reported "error"
    CallRLR = 6,     // never entered
    SignUp = 7,      // the identification of an opened connection went out (or none was due)
    Logout = 8,      // never entered
};

// Open, Running and SignUp: the states in which the link counts as connected.
constexpr bool IsConnectedState(SocketState state) {
    return state == SocketState::Open || state == SocketState::Running || state == SocketState::SignUp;
}

const char* SocketStateName(SocketState state);
