// The OpenAL side of sound: the device, the voice pool, and the per-frame placement of voices.
// OpenAL is told nothing of the world: every voice is placed relative to the listener, as a
// direction only, and its distance fade is worked out here, so that 2D, 3D and the blends between
// them follow one rule. OpenAL's space is right-handed (forward is -z); ours is left-handed.
#include "engine/audio/audio.h"

#include "engine/audio/source.h"
#include "engine/audio/voices.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fv {

namespace {

// One slot of the pool. The source belongs to the slot and outlives single plays: Release empties
// the slot but keeps the source, and Close deletes it. The other fields describe the current play
// and mean something while busy is set.
struct Voice {
    ALuint source = 0;  // 0: a silent voice (no device)
    bool busy = false;
    bool main = false;
    bool loop = false;
    // Set by the owner's own pause. It is kept apart from State::paused, and a voice is heard when
    // both are clear.
    bool paused = false;
    const AudioSource* owner = nullptr;
    // Expires with the owner, so it must be checked through OwnerGone before owner is
    // dereferenced.
    std::weak_ptr<char> ownerToken;
    Vec3 point{0};
    ClipRef clip;
    int variant = 0;
    float volumeScale = 1;
    float pitchScale = 1;
    // A lower number is more important: FreeVoice gives up the highest number first.
    int priority = 128;
    uint64_t serial = 0;
    double position = 0;  // seconds into the clip, kept for silent voices
    float audible = 0;    // the gain it was last given
};

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;  // an open was attempted: do not retry (and log) on every play
    bool loopback = false;
    int generation = 0;  // grows with every device, so that clips know when their buffers died
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<Voice> voices;
    float volume = 1;
    bool paused = false;
    uint64_t serial = 0;
};

// Never destroyed: clips held in statics may still hand back buffers at exit.
State& S() {
    static State* state = new State;
    return *state;
}

// Overwrites the slots without deleting their sources, so an existing pool has to go through Close
// first. The context must already be set, or the voices come out silent.
void MakeVoices(int count) {
    auto& s = S();
    s.voices.assign(static_cast<size_t>(std::max(1, count)), Voice{});
    if (!s.context) return;
    for (auto& v : s.voices) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            // When the device runs out of sources, this slot and those after it keep source 0 and
            // run as silent voices.
            break;
        }
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
    }
}

// Takes over the device: on failure it is closed here, and the shared state is written after both
// context calls have succeeded.
bool UseDevice(ALCdevice* device, const ALCint* attributes, int voices, bool loopback) {
    auto& s = S();
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    s.device = device;
    s.context = context;
    s.loopback = loopback;
    ++s.generation;
    alDistanceModel(AL_NONE);
    MakeVoices(voices);
    return true;
}

// The order matters. OpenAL refuses to change the buffer of a playing source, so it is stopped
// first. The buffer is detached before the clip is dropped, because the last reference may run
// ~AudioClip, and a buffer still attached to a source cannot be deleted.
void Release(Voice& v) {
    if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.busy = false;
    v.paused = false;
    v.owner = nullptr;
    v.ownerToken.reset();
    v.clip.reset();
}

ALint StateOf(const Voice& v) {
    ALint state = AL_STOPPED;
    if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
}

// Whether a busy voice is still sounding (or waiting to, while paused).
bool Sounding(const Voice& v) {
    if (!v.busy) return false;
    if (!v.source) return true;
    // A source that has not been started is in AL_INITIAL, not AL_STOPPED, so a voice begun during
    // a global pause counts as sounding and keeps its slot.
    return StateOf(v) != AL_STOPPED;
}

bool OwnerGone(const Voice& v) {
    // An ownerless voice holds an empty token, which also reads as expired, so the owner pointer
    // is tested first.
    return v.owner && v.ownerToken.expired();
}

// With minDistance 2, maxDistance 10 and a distance of 6, linear gives 1 - 4/8 = 0.5 and the other
// mode 2/6 = 0.33. From 10 outwards linear stays at 0, while the other mode holds at 2/10 = 0.2.
float DistanceGain(const AudioSource& source, float distance) {
    float lo = std::max(0.001f, source.minDistance);
    float hi = std::max(lo, source.maxDistance);
    float d = std::clamp(distance, lo, hi);
    // When both limits are equal there is no range to divide by, and the gain stays 1.
    if (source.rolloffMode == Rolloff::Linear) return hi > lo ? 1 - (d - lo) / (hi - lo) : 1;
    return lo / d;
}

struct Listener {
    Vec3 position{0};
    Quat inverse{1, 0, 0, 0};
};

// With no active listener the pose is the world origin without rotation, so sounds can still be
// placed.
Listener ListenerPose() {
    Listener l;
    if (auto active = AudioListener::active()) {
        l.position = active->transform().position();
        l.inverse = glm::inverse(active->transform().rotation());
    }
    return l;
}

// Reads the owner's transform and settings afresh on each call, so changes to them reach a sound
// already playing. The caller must have ruled out a dead owner.
void Place(Voice& v, const Listener& listener) {
    auto& s = S();
    const AudioSource* owner = v.owner;
    Vec3 world = owner ? owner->transform().position() : v.point;
    float blend = owner ? Clamp01(owner->spatialBlend) : 1;
    float gain = s.volume * v.volumeScale;
    float pitch = v.pitchScale;
    Vec3 relative = listener.inverse * (world - listener.position);
    float distance = Magnitude(relative);
    if (owner) {
        gain *= owner->mute ? 0 : std::max(0.0f, owner->volume);
        // A blend of 0 ignores distance. With a blend of 0.5 and a distance gain of 0.4 the factor
        // is 0.7.
        gain *= Lerp(1.0f, DistanceGain(*owner, distance), blend);
        pitch *= owner->pitch;
    } else {
        // A sound at a bare point has no distance settings: it is at full gain within one unit and
        // falls as 1/distance, so 4 units give 0.25.
        gain /= std::max(1.0f, distance);
    }
    // Stored before the silent voice returns, since FreeVoice compares this value for voices with
    // and without a source.
    v.audible = gain;
    if (!v.source) return;
    const Vec3 ahead = axis::forward;
    Vec3 direction = distance > 1e-4f ? relative / distance : ahead;
    Vec3 pan = Lerp(ahead, direction, blend);
    // A sound directly behind at blend 0.5 cancels out against straight ahead and leaves no
    // direction to normalize. Up is used then, which favours neither ear.
    pan = Magnitude(pan) > 1e-3f ? Normalized(pan) : axis::up;
    alSource3f(v.source, AL_POSITION, pan.x, pan.y, -pan.z);
    alSourcef(v.source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    // OpenAL rejects a pitch of zero or less, so such values are raised to 0.01.
    alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
}

// Returns the first slot that is free or can be freed, and otherwise steals one. The pointer leads
// into the pool's vector and is good until the pool is rebuilt or closed.
Voice* FreeVoice(int priority) {
    auto& s = S();
    for (auto& v : s.voices) {
        if (v.busy && (!Sounding(v) || OwnerGone(v))) Release(v);
        if (!v.busy) return &v;
    }
    // The least important, then the quietest, then the oldest.
    Voice* victim = nullptr;
    for (auto& v : s.voices) {
        if (!victim || v.priority > victim->priority ||
            (v.priority == victim->priority &&
             (v.audible < victim->audible || (v.audible == victim->audible && v.serial < victim->serial)))) {
            victim = &v;
        }
    }
    // Equal priority may steal. A request of 128 takes a voice of 128 or 200, but gets null if the
    // least important voice is at 64.
    if (!victim || victim->priority < priority) return nullptr;
    Release(*victim);
    return victim;
}

// The callback may release the voice it is given, since that does not resize the pool. A null
// owner matches the ownerless voices.
template <typename F>
void ForOwner(const AudioSource* owner, F&& f) {
    for (auto& v : S().voices) {
        if (v.busy && v.owner == owner) f(v);
    }
}

}  // namespace

bool Audio::Open(int voices) {
    auto& s = S();
    if (s.device || s.tried) return s.device != nullptr;
    s.tried = true;
    if (UseDevice(alcOpenDevice(nullptr), nullptr, voices, false)) {
        const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
        log::Info("[Audio] playing on {} with {} voices", name ? name : "the default device", voices);
        return true;
    }
    log::Info("[Audio] no output device: the game runs silently");
    // The pool is built even without a device, so that plays find slots and run on engine time.
    MakeVoices(voices);
    return false;
}

bool Audio::OpenLoopback(int frequency, int voices) {
    Close();
    auto& s = S();
    s.tried = true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        // With tried already set, a failed loopback leaves a silent pool, and the next play does
        // not open the default device instead.
        MakeVoices(voices);
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Pairs of name and value, ended by a 0. HRTF is turned off so that the mix is not filtered
    // for headphones.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!open || !s.render || !UseDevice(open(nullptr), attributes, voices, true)) {
        MakeVoices(voices);
        return false;
    }
    return true;
}

void Audio::OpenSilent(int voices) {
    Close();
    // Marks the open as attempted, which keeps Start from opening the default device.
    S().tried = true;
    MakeVoices(voices);
}

// Sources go while their context is still current. The context is then made non-current before it
// is destroyed, and the device is closed last.
void Audio::Close() {
    auto& s = S();
    for (auto& v : s.voices) {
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
    // Two floats per frame: 480 frames return 960 values.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    s.render(s.device, out.data(), frames);
    return out;
}

void Audio::SetVolume(float volume) {
    S().volume = Clamp01(volume);
    // Applies the new volume to the busy voices now instead of at the end of the frame.
    Update();
}

float Audio::volume() {
    return S().volume;
}

void Audio::SetPaused(bool paused) {
    auto& s = S();
    if (s.paused == paused) return;
    s.paused = paused;
    for (auto& v : s.voices) {
        // Voices paused by their owner are skipped both ways, so lifting the global pause does not
        // wake them.
        if (!v.busy || v.paused || !v.source) continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

bool Audio::paused() {
    return S().paused;
}

void Audio::Update() {
    auto& s = S();
    bool any = false;
    for (auto& v : s.voices) any |= v.busy;
    if (!any) return;
    // Unscaled time, because slow motion does not slow the device's mixing and silent voices
    // should last as long as audible ones.
    float dt = Engine::Exists() ? Engine::Current().unscaledDeltaTime : 0;
    Listener listener = ListenerPose();
    for (auto& v : s.voices) {
        if (!v.busy) continue;
        // Must come before Place, which dereferences the owner.
        if (OwnerGone(v) || !Sounding(v)) {
            Release(v);
            continue;
        }
        // A voice without a source has no device to advance it, so its clock is kept here. For a
        // clip of 2 s at position 1.9, a step of 0.2 gives 2.1: a looping voice wraps to 0.1, any
        // other is released.
        if (!v.source && !v.paused && !s.paused) {
            v.position += static_cast<double>(dt) * v.pitchScale * (v.owner ? v.owner->pitch : 1.0f);
            float length = v.clip->length(v.variant);
            if (v.position >= length) {
                if (!v.loop) {
                    Release(v);
                    continue;
                }
                // An empty clip restarts at 0, as fmod by zero would give NaN.
                v.position = length > 0 ? std::fmod(v.position, static_cast<double>(length)) : 0;
            }
        }
        Place(v, listener);
    }
}

void Audio::Attach() {
    if (!Engine::Exists()) return;
    Engine::Current().AddHook(Step::EndOfFrame, "audio", [] { Audio::Update(); }, 100);
}

int Audio::voiceCount() {
    return static_cast<int>(S().voices.size());
}

int Audio::voicesInUse() {
    int n = 0;
    // Counts without releasing, so a finished voice leaves this count before Update returns it to
    // the pool.
    for (auto& v : S().voices) n += Sounding(v) && !OwnerGone(v);
    return n;
}

void Audio::StopAll() {
    for (auto& v : S().voices) {
        if (v.busy) Release(v);
    }
}

unsigned AudioClip::Buffer(int variant) const {
    auto& s = S();
    if (!s.context || variant < 0 || variant >= variantCount()) return 0;
    if (bufferGeneration_ != s.generation) {
        buffers_.assign(variants_.size(), 0);  // those of an earlier device died with it
        bufferGeneration_ = s.generation;
    }
    // A reference into the cache: the 0 written after a failed upload makes the next call try
    // again.
    ALuint& buffer = buffers_[static_cast<size_t>(variant)];
    if (buffer) return buffer;
    const auto& samples = variants_[static_cast<size_t>(variant)];
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        log::Warn("[Audio] could not load the clip {} into the device", name_);
        buffer = 0;
    }
    return buffer;
}

AudioClip::~AudioClip() {
    auto& s = S();
    // Buffer names are small numbers that a later device may hand out again, so they are deleted
    // only under the generation that made them.
    if (!s.context || bufferGeneration_ != s.generation) return;
    for (ALuint b : buffers_) {
        if (b) alDeleteBuffers(1, &b);
    }
}

namespace voices {

bool Start(const Request& r) {
    auto& s = S();
    if (!r.clip || r.clip->variantCount() == 0) return false;
    if (!s.tried) Audio::Open();
    Audio::Attach();
    // Done before FreeVoice, so the slot of the source's previous main sound can be taken again
    // without stealing one.
    if (r.main) Stop(r.owner, true);
    Voice* v = FreeVoice(r.priority);
    if (!v) {
        log::Debug("[Audio] every voice is busy with more important sounds: {} is not played", r.clip->name());
        return false;
    }
    // The slot still carries values from its last play, so each field that Release leaves alone is
    // set here.
    v->busy = true;
    v->main = r.main;
    v->loop = r.loop;
    v->paused = false;
    v->owner = r.owner;
    v->ownerToken = r.owner ? r.owner->Token() : std::weak_ptr<char>();
    v->point = r.point;
    v->clip = r.clip;
    v->variant = r.clip->variantCount() > 1 ? Random::Range(0, r.clip->variantCount()) : 0;
    v->pitchScale = r.clip->pitchJitter() > 0 ? 1 + Random::Range(-r.clip->pitchJitter(), r.clip->pitchJitter()) : 1;
    // Jitter only lowers the volume: 0.2 scales it by something between 0.8 and 1.
    v->volumeScale = r.volumeScale * (r.clip->volumeJitter() > 0 ? 1 - Random::Range(0.0f, r.clip->volumeJitter()) : 1);
    v->priority = r.priority;
    v->serial = ++s.serial;
    v->position = 0;
    if (v->source) {
        ALuint buffer = r.clip->Buffer(v->variant);
        if (!buffer) {
            Release(*v);
            return false;
        }
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v->source, AL_LOOPING, r.loop ? AL_TRUE : AL_FALSE);
    }
    // Placed before it is played, so that the first samples mixed already have the right gain and
    // direction.
    Place(*v, ListenerPose());
    // During a global pause the source stays unstarted, and SetPaused(false) plays it.
    if (v->source && !s.paused) alSourcePlay(v->source);
    return true;
}

void Stop(const AudioSource* owner, bool mainOnly) {
    ForOwner(owner, [&](Voice& v) {
        if (!mainOnly || v.main) Release(v);
    });
}

void Pause(const AudioSource* owner, bool paused) {
    ForOwner(owner, [&](Voice& v) {
        if (v.paused == paused) return;
        v.paused = paused;
        // The flag is recorded above even when the device is not touched. SetPaused reads it later
        // to decide which voices to resume.
        if (!v.source || S().paused) return;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    });
}

// Paused voices count as playing, because Sounding is true for them.
bool Playing(const AudioSource* owner) {
    bool playing = false;
    ForOwner(owner, [&](Voice& v) { playing |= Sounding(v); });
    return playing;
}

// Gives 0 when the owner has no main voice sounding.
float MainTime(const AudioSource* owner) {
    float t = 0;
    ForOwner(owner, [&](Voice& v) {
        if (!v.main || !Sounding(v)) return;
        if (!v.source) {
            t = static_cast<float>(v.position);
            return;
        }
        ALfloat offset = 0;
        alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
        t = offset;
    });
    return t;
}

void SetMainTime(const AudioSource* owner, float seconds) {
    ForOwner(owner, [&](Voice& v) {
        if (!v.main) return;
        float length = v.clip->length(v.variant);
        // Stops a millisecond short of the end, since OpenAL rejects an offset beyond the data: 5
        // s into a 2 s clip becomes 1.999. A clip shorter than that millisecond gives 0.
        float at = std::clamp(seconds, 0.0f, std::max(0.0f, length - 0.001f));
        v.position = at;
        if (v.source) alSourcef(v.source, AL_SEC_OFFSET, at);
    });
}

}  // namespace voices
}  // namespace fv
