// The sound device: the default output, a loopback device for listening to the mix, or none; and
// the clips' buffers on it. With no device, voices still exist and run silently.
#include "engine/audio/audio.h"
#include "engine/audio/openal.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace fv {
namespace openal {

State& S() {
    static State* state = new State;
    return *state;
}

void MakeVoices(int count) {
    auto& s = S();
    s.limit = std::max(1, count);
    // The size depends on the context: a count of 32 gives 40 slots with a device and 32 without,
    // since silent voices have no wave to fade. limit stays at 32 either way.
    s.voices.assign(static_cast<size_t>(s.limit) + (s.context ? kSpareSources : 0), Voice{});
    if (!s.context) return;
    for (auto& v : s.voices) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            break;
        }
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
    }
}

// Cuts the sound off with no glide. Both fade flags are cleared too, so that the slot's next play
// does not begin as a fading one.
void Release(Voice& v) {
    if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.busy = false;
    v.paused = false;
    v.fading = false;
    v.pausing = false;
    v.owner = nullptr;
    v.ownerToken.reset();
    v.clip.reset();
}

ALint StateOf(const Voice& v) {
    ALint state = AL_STOPPED;
    if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
}

bool Sounding(const Voice& v) {
    if (!v.busy) return false;
    // Without a source there is no state to ask for, so a busy silent voice counts as sounding
    // until it is released.
    if (!v.source) return true;
    return StateOf(v) != AL_STOPPED;
}

bool OwnerGone(const Voice& v) {
    return v.owner && v.ownerToken.expired();
}

// A fading voice is still busy, because its source is needed until the glide is over, but it no
// longer counts as live.
bool Live(const Voice& v) {
    return v.busy && !v.fading;
}

// A loopback device's time moves only when Render is called: 4410 frames at 44100 Hz are 0.1 s,
// exactly kFadeSeconds, however long the mixing took. The steady clock has an arbitrary start, so
// only differences between two readings mean anything.
double MixClock() {
    auto& s = S();
    if (s.loopback) return static_cast<double>(s.rendered) / s.frequency;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// Takes the attributes by value in order to extend them. Callers pass the list without its closing
// 0, which is added here; a 0 already in place would hide the entries that follow. For 32 voices
// it asks for 40 mono sources.
bool UseDevice(ALCdevice* device, std::vector<ALCint> attributes, int voices, bool loopback) {
    auto& s = S();
    if (!device) return false;
    // The mixer makes a voice for every source it may be asked for. It is told what the game uses:
    // the pool and its spares, all mono, and no effect sends, which make every voice larger.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, std::max(1, voices) + kSpareSources, ALC_STEREO_SOURCES, 0,
                                         ALC_MAX_AUXILIARY_SENDS, 0, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    static bool closesAtExit = false;
    // Registered once, however many devices are opened. The shared state is never destroyed, so no
    // destructor would close the device at exit.
    if (!closesAtExit) {
        closesAtExit = true;
        std::atexit([] { Audio::Close(); });
    }
    s.device = device;
    s.context = context;
    s.loopback = loopback;
    ++s.generation;
    alDistanceModel(AL_NONE);
    // Needs s.context set above, as it decides whether the voices get sources and spares.
    MakeVoices(voices);
    return true;
}

}  // namespace
}  // namespace openal

using namespace openal;

bool Audio::Open(int voices) {
    auto& s = S();
    // After a first attempt the stored outcome is returned and `voices` is ignored, until Close
    // clears tried.
    if (s.device || s.tried) return s.device != nullptr;
    s.tried = true;
    if (UseDevice(alcOpenDevice(nullptr), {}, voices, false)) {
        const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
        log::Info("[Audio] playing on {} with {} voices", name ? name : "the default device", voices);
        return true;
    }
    log::Info("[Audio] no output device: the game runs silently");
    MakeVoices(voices);
    return false;
}

bool Audio::OpenLoopback(int frequency, int voices) {
    Close();
    auto& s = S();
    s.tried = true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        MakeVoices(voices);
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY,
                                      frequency,
                                      ALC_HRTF_SOFT,
                                      ALC_FALSE};
    // MixClock divides the frames rendered by this rate, so it must match the one the device is
    // asked for.
    s.frequency = frequency;
    // If this fails render may stay set, but loopback is still false, and Render checks both.
    if (!open || !s.render || !UseDevice(open(nullptr), std::move(attributes), voices, true)) {
        MakeVoices(voices);
        return false;
    }
    return true;
}

void Audio::OpenSilent(int voices) {
    Close();
    S().tried = true;
    MakeVoices(voices);
}

void Audio::Close() {
    auto& s = S();
    for (auto& v : s.voices) {
        // Stopped at once without a glide, as the device that would mix it is about to go.
        Release(v);
        if (v.source) alDeleteSources(1, &v.source);
    }
    s.voices.clear();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.device = nullptr;
    s.context = nullptr;
    s.loopback = false;
    s.render = nullptr;
    s.tried = false;
    ++s.generation;
}

bool Audio::hasDevice() {
    return S().device != nullptr;
}

bool Audio::loopback() {
    return S().loopback;
}

std::vector<float> Audio::Render(int frames) {
    auto& s = S();
    if (!s.loopback || !s.render || frames <= 0) return {};
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    s.render(s.device, out.data(), frames);
    // Advances MixClock by what was just mixed; without it, time would stand still for a loopback
    // device.
    s.rendered += frames;
    return out;
}

void Audio::Attach() {
    if (!Engine::Exists()) return;
    Engine::Current().AddHook(Step::EndOfFrame, "audio", [] { Audio::Update(); }, 100);
}

unsigned AudioClip::Buffer(int variant) const {
    auto& s = S();
    if (!s.context || variant < 0 || variant >= variantCount()) return 0;
    // A clip can outlive the device it was first played on. The mismatch is noticed here on the
    // next use, and the buffers are then made anew one variant at a time.
    if (bufferGeneration_ != s.generation) {
        buffers_.assign(variants_.size(), 0);  // those of an earlier device died with it
        bufferGeneration_ = s.generation;
    }
    ALuint& buffer = buffers_[static_cast<size_t>(variant)];
    if (buffer) return buffer;
    const std::vector<int16_t>& pcm = variants_[static_cast<size_t>(variant)];
    alGenBuffers(1, &buffer);
    // The samples already have the device's format and go over unconverted. OpenAL takes its own
    // copy, so the buffer does not depend on the clip's memory.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        log::Warn("[Audio] could not load the clip {} into the device", name_);
        buffer = 0;
    }
    return buffer;
}

AudioClip::~AudioClip() {
    auto& s = S();
    // After Close there is no context to call into, and buffers of an earlier generation are no
    // longer this clip's to delete.
    if (!s.context || bufferGeneration_ != s.generation) return;
    for (ALuint b : buffers_) {
        if (b) alDeleteBuffers(1, &b);
    }
}

}  // namespace fv
