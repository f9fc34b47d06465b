#pragma once
// The sound output: one OpenAL device for the process and a fixed pool of voices shared by every
// AudioSource. When a play finds no free voice it takes the least important one, if that is no more
// important than itself (see AudioSource::priority); otherwise the play is dropped.
//
// Without an output device everything still "plays": voices run their course in engine time,
// silently, so game code that waits for a sound to end behaves the same. Nothing here throws for
// want of a device.
//
// Update runs once a frame (an engine hook at the end of the frame, added when the first source
// wakes): it moves voices with their sources' transforms relative to the AudioListener, applies
// volumes and distance, and hands finished voices back to the pool.
#include <vector>

namespace fv {

class Audio {
public:
    /// Opens the default output device if none is open yet. False when there is none.
    static bool Open(int voices = 32);
    /// Replaces the output with a loopback device that mixes only when Render asks: for tests and
    /// tools that listen to the mix.
    static bool OpenLoopback(int frequency = 44100, int voices = 32);
    /// Plays without any device, as on a machine that has none (a muted run, a test).
    static void OpenSilent(int voices = 32);
    /// Stops every voice and closes the device; the next play opens the default one again.
    static void Close();
    static bool hasDevice();
    static bool loopback();

    /// The next `frames` of the mix as interleaved stereo (left, right); loopback only, else empty.
    static std::vector<float> Render(int frames);

    /// The master volume over everything, 0..1.
    static void SetVolume(float volume);
    static float volume();
    static void SetPaused(bool paused);
    static bool paused();

    static void Update();
    /// Adds Update to the current engine's end of frame (again after an engine change).
    static void Attach();

    static int voiceCount();
    static int voicesInUse();
    static void StopAll();
};

}  // namespace fv
