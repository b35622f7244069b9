// The game's process-wide state, put back to a clean start: the event hubs' handlers, the link's statics and
// counters, the remote configuration values, the stand-ins' call log and flags, the social SDK, the envelope key
// and fresh in-memory preferences and protected storage. The headless harnesses call it when they are made and
// when they end, so one test never sees another's leftovers.
// Contract: main thread, with no engine running.
#pragma once

namespace testing_support {

void ResetProcessState();

}  // namespace testing_support
