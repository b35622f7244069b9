/*
 * Keeps the installed network services in one shared record that the static accessors read and
 * replace. The HTTP client is the one entry with a fallback, created on first use.
 */
#include "net/NetServices.h"

#include "platform/sdk/SocialSdk.h"
#include "platform/web/FakeHttp.h"

namespace {

struct Installed {
    std::shared_ptr<platform::HttpClient> http;
    NetServices::TransportMaker maker;
    ServerAddresses addresses;
    std::string graphUrl = "https://127.0.0.1:7443/graph/";
};

Installed& State() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static Installed installed;
    return installed;
}

}  // namespace

void NetServices::SetHttp(std::shared_ptr<platform::HttpClient> http) {
    State().http = std::move(http);
}

// The reference is borrowed: SetHttp or Reset may destroy the client behind it. Use HttpShared to
// keep the client alive.
platform::HttpClient& NetServices::Http() {
    return *HttpShared();
}

std::shared_ptr<platform::HttpClient> NetServices::HttpShared() {
    // An empty table: every request fails like an unreachable server.
    if (!State().http) State().http = std::make_shared<platform::FakeHttp>();
    return State().http;
}

void NetServices::SetTransportMaker(TransportMaker maker) {
    State().maker = std::move(maker);
}

std::unique_ptr<platform::SocketIo> NetServices::MakeTransport() {
    return State().maker ? State().maker() : nullptr;
}

void NetServices::SetAddresses(ServerAddresses addresses) {
    State().addresses = std::move(addresses);
}

const ServerAddresses& NetServices::Addresses() {
    return State().addresses;
}

void NetServices::SetGraphUrl(std::string url) {
    State().graphUrl = std::move(url);
}

const std::string& NetServices::GraphUrl() {
    return State().graphUrl;
}

void NetServices::PumpAll() {
    // Polling does not create the fallback client; with none there is nothing to deliver.
    if (State().http) State().http->Poll();
    platform::Social::Instance()->Poll();
}

void NetServices::Reset() {
    State() = Installed{};
}
