// The server-choice reply as the start-up keeps it; all zero or false until the reply is read.
#pragma once

struct ServerConfig {
    float AV = 0.f;       // lowest application version allowed on Android
    float IV = 0.f;       // the same on iOS
    bool AFDNV = false;   // on Android an outdated version must update (no postponing)
    bool IFDNV = false;   // the same on iOS
    bool m_Mode = false;  // the server is in maintenance
    int removeAfter = 0;  // seconds of maintenance left
};
