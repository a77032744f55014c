#pragma once
// Sound out: while started, the audio sources' plays, one-shots, stops, pauses and volumes reach a sound
// device (WAV and OGG files). Without a device the recording mixer alone runs, as headless.
namespace Engine {

class SoundOut {
public:
    // False (logged) when no device opens; the recording mixer stays.
    static bool Start();
    static void Stop();
    static bool active();
    // Channels playing now (for tests).
    static int playingChannels();
};

}  // namespace Engine
