/*
 * Turns a link state into fixed text; the returned literals have static storage and must not be
 * freed.
 */
#include "net/SocketState.h"

const char* SocketStateName(SocketState state) {
    switch (state) {
        case SocketState::None:
            return "None";
        case SocketState::Close:
            return "Close";
        case SocketState::Connecting:
            return "Connecting";
        case SocketState::Open:
            return "Open";
        case SocketState::Running:
            return "Running";
        case SocketState::Error:
            return "Error";
        case SocketState::CallRLR:
            return "CallRLR";
        case SocketState::SignUp:
            return "SignUp";
        case SocketState::Logout:
            return "Logout";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to SocketState.
    return "?";
}
