#pragma once
// Inside the sound folder only: the one place where OpenAL's types meet ours. The device (device.cpp)
// and the voice pool (voices.cpp) share this state; nothing outside engine/audio includes it.
#include "engine/audio/clip.h"
#include "engine/base/math.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace fv {

class AudioSource;

namespace openal {

struct Voice {
    ALuint source = 0;  // 0: a silent voice (no device)
    bool busy = false;
    bool main = false;
    bool loop = false;
    bool paused = false;
    const AudioSource* owner = nullptr;
    std::weak_ptr<char> ownerToken;
    Vec3 point{0};
    ClipRef clip;
    int variant = 0;
    float volumeScale = 1;
    float pitchScale = 1;
    int priority = 128;
    uint64_t serial = 0;
    double position = 0;   // seconds into the clip, kept for silent voices
    float audible = 0;     // the gain it was last given
    bool fading = false;   // let go by its owner, gliding to silence before it stops
    bool pausing = false;  // paused by its owner, gliding to silence before the device holds it
    double fadeStart = 0;  // when the glide of either began
    float pausedAt = 0;    // seconds into the clip where it was paused
};

// A sound cut off mid-wave clicks, so a stopped voice is first turned down to nothing and only
// stopped once the mixer has glided there (it applies a change over one of its updates). Spare
// sources beyond the pool carry these fades, so a new sound never waits for one.
constexpr int kSpareSources = 8;
constexpr double kFadeSeconds = 0.1;

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;  // an open was attempted: do not retry (and log) on every play
    bool loopback = false;
    int generation = 0;  // grows with every device, so that clips know when their buffers died
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<Voice> voices;
    int limit = 0;  // voices that may sound at once; the rest of `voices` are spares for fades
    float volume = 1;
    bool paused = false;
    uint64_t serial = 0;
    int64_t rendered = 0;  // frames a loopback device has mixed: its clock
    int frequency = 44100;
};

/// Never destroyed: clips held in statics may still hand back buffers at exit.
State& S();

/// Fills the pool with `count` voices (and spares, with a device).
void MakeVoices(int count);
/// Frees a voice at once.
void Release(Voice& v);
ALint StateOf(const Voice& v);
/// Whether a busy voice is still sounding (or waiting to, while paused).
bool Sounding(const Voice& v);
bool OwnerGone(const Voice& v);
/// A busy voice that is not fading out.
bool Live(const Voice& v);
/// Seconds of mixing: the loopback device's own count, else the steady clock.
double MixClock();

}  // namespace openal
}  // namespace fv
