#pragma once

namespace ambrel {

// One sound-server sink held in READY while the library is started. Every PulseAudio sink of a
// process shares one client main loop, made when the first goes to READY and freed when the last
// goes back to NULL; in GStreamer 1.22 the threads of a graph being torn down may still lock and
// unlock it after that, which aborts the process. Held, the loop outlives every player's sink.
// READY connects a client of the server and opens no stream.
class SinkLoopHold
{
public:
    // Holds a sink of the first device whose sinks are the sound server's; nothing when none is,
    // or when the server does not answer. Call after the device list is built.
    static void Take();
    // Sets it back to NULL and lets it go.
    static void Drop();
};

} // namespace ambrel
