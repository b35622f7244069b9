// What the link and the start-up are given by the program (or a test) before the first scene: the HTTP client,
// the maker of the socket client, the server addresses and the social identity service's address.
// Contract: main thread. Until installed, HTTP requests fail as transport failures and there is no socket client
// (the link logs and drops what it would send). PumpAll delivers HTTP and social SDK completions; the program
// installs it as an engine pump (the socket client is pumped by SocketHandler itself).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/socketio/SocketIo.h"
#include "platform/web/HttpClient.h"

struct ServerAddresses {
    // The game server's HTTP base addresses by server type, each ending in "/".
    std::string local = "https://127.0.0.1:7443/";
    std::string dev = "https://127.0.0.1:7443/";
    std::string live = "https://127.0.0.1:7443/";
};

class NetServices {
public:
    using TransportMaker = std::function<std::unique_ptr<platform::SocketIo>()>;

    static void SetHttp(std::shared_ptr<platform::HttpClient> http);
    static platform::HttpClient& Http();
    static std::shared_ptr<platform::HttpClient> HttpShared();

    static void SetTransportMaker(TransportMaker maker);
    // A new socket client, or null when none can be made.
    static std::unique_ptr<platform::SocketIo> MakeTransport();

    static void SetAddresses(ServerAddresses addresses);
    static const ServerAddresses& Addresses();

    // The social identity service's address, ending in "/" (the token check goes there).
    static void SetGraphUrl(std::string url);
    static const std::string& GraphUrl();

    // Delivers finished HTTP requests and due social SDK callbacks.
    static void PumpAll();

    // Back to nothing installed (test isolation).
    static void Reset();
};
