// The voice pool and the per-frame placement of voices. OpenAL is told nothing of the world: every
// voice is placed relative to the listener, as a direction only, and its distance fade is worked out
// here, so that 2D, 3D and the blends between them follow one rule. OpenAL's space is right-handed
// (forward is -z); ours is left-handed.
#include "engine/audio/voices.h"

#include "engine/audio/audio.h"
#include "engine/audio/openal.h"
#include "engine/audio/source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace fv {

using namespace openal;

namespace {

// Lets a voice go: at once when it is silent anyway, else through a fade.
void Let(Voice& v) {
    // A paused, sourceless or nearly silent voice has nothing to fade and gives its slot back at
    // once.
    bool audible = v.source && !v.paused && !S().paused && v.audible > 1e-4f && StateOf(v) == AL_PLAYING;
    if (!audible) {
        Release(v);
        return;
    }
    // The slot stays busy while the sound dies away; FreeVoice or Update releases it once FadeDone
    // says so.
    alSourcef(v.source, AL_GAIN, 0);
    v.fading = true;
    v.fadeStart = MixClock();
    // Without its owner the fading voice no longer answers to that owner's Stop, Pause or Playing.
    v.owner = nullptr;
    v.ownerToken.reset();
}

// A source that has stopped by itself counts as done too, however little of the fade has passed.
bool FadeDone(const Voice& v) {
    return StateOf(v) != AL_PLAYING || MixClock() - v.fadeStart >= kFadeSeconds;
}

// With a minimum of 1 and a maximum of 5, distance 3 gives 1 - 2/4 = 0.5 under Linear and 1/3
// otherwise. Past the maximum Linear is silent, while the other curve holds at 1/5. Equal bounds
// give 1 under Linear, which avoids dividing by zero.
float DistanceGain(const AudioSource& source, float distance) {
    float lo = std::max(0.001f, source.minDistance);
    float hi = std::max(lo, source.maxDistance);
    float d = std::clamp(distance, lo, hi);
    if (source.rolloffMode == Rolloff::Linear) return hi > lo ? 1 - (d - lo) / (hi - lo) : 1;
    return lo / d;
}

struct Listener {
    Vec3 position{0};
    Quat inverse{1, 0, 0, 0};
};

// With no active listener the pose stays at the origin, unrotated.
Listener ListenerPose() {
    Listener l;
    if (auto active = AudioListener::active()) {
        l.position = active->transform().position();
        l.inverse = glm::inverse(active->transform().rotation());
    }
    return l;
}

// Works out gain, pitch and direction afresh from the owner's present settings, so it can be
// called at any time and as often as needed. A voice without an owner sits at its own point, fully
// 3D.
void Place(Voice& v, const Listener& listener) {
    auto& s = S();
    const AudioSource* owner = v.owner;
    Vec3 world = owner ? owner->transform().position() : v.point;
    float blend = owner ? Clamp01(owner->spatialBlend) : 1;
    float gain = s.volume * v.volumeScale;
    float pitch = v.pitchScale;
    Vec3 relative = listener.inverse * (world - listener.position);
    float distance = Magnitude(relative);
    // The main voice follows a change of the owner's loop flag while it plays; other voices keep
    // the flag they were started with.
    if (owner && v.main && v.loop != owner->loop) {
        v.loop = owner->loop;
        if (v.source) alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    }
    if (owner) {
        gain *= owner->mute ? 0 : std::max(0.0f, owner->volume);
        gain *= Lerp(1.0f, DistanceGain(*owner, distance), blend);
        pitch *= owner->pitch;
    } else {
        // One-shots have no distance settings: full gain within one unit, then the inverse of the
        // distance, so a quarter at 4 units.
        gain /= std::max(1.0f, distance);
    }
    if (v.paused) gain = 0;
    // Kept before the source check, since FreeVoice ranks voices by it whether they have a source
    // or not.
    v.audible = gain;
    if (!v.source) return;
    const Vec3 ahead = axis::forward;
    Vec3 direction = distance > 1e-4f ? relative / distance : ahead;
    // Blend 0 puts the sound straight ahead wherever it is in the world; blend 1 uses its true
    // direction.
    Vec3 pan = Lerp(ahead, direction, blend);
    // A sound directly behind at blend 0.5 cancels against forward and leaves no direction; up
    // stands in, favouring neither side.
    pan = Magnitude(pan) > 1e-3f ? Normalized(pan) : axis::up;
    alSource3f(v.source, AL_POSITION, pan.x, pan.y, -pan.z);
    alSourcef(v.source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
}

// Finds a slot for a new voice, or null. A larger priority number means less important. Dead
// voices are cleared first, so that they don't count against the limit or get picked as victims.
Voice* FreeVoice(int priority) {
    auto& s = S();
    int live = 0;
    for (auto& v : s.voices) {
        if (v.fading && FadeDone(v)) Release(v);
        if (Live(v) && !Sounding(v)) Release(v);
        if (Live(v) && OwnerGone(v)) Let(v);
        live += Live(v);
    }
    if (live >= s.limit) {
        // The least important, then the quietest, then the oldest.
        Voice* victim = nullptr;
        for (auto& v : s.voices) {
            if (!Live(v)) continue;
            if (!victim || v.priority > victim->priority ||
                (v.priority == victim->priority &&
                 (v.audible < victim->audible || (v.audible == victim->audible && v.serial < victim->serial)))) {
                victim = &v;
            }
        }
        // The victim must be no more important than the newcomer. With the pool full of 128s, a
        // request at 128 replaces one of them, and a request at 200 is refused.
        if (!victim || victim->priority < priority) return nullptr;
        // The victim may still be fading in its slot, so the search below looks for any free slot,
        // not for the victim's.
        Let(*victim);
    }
    Voice* oldestFade = nullptr;
    for (auto& v : s.voices) {
        if (!v.busy) return &v;
        if (v.fading && (!oldestFade || v.fadeStart < oldestFade->fadeStart)) oldestFade = &v;
    }
    if (!oldestFade) return nullptr;
    Release(*oldestFade);  // every spare is fading: the one nearest silence gives way
    return oldestFade;
}

template <typename F>
void ForOwner(const AudioSource* owner, F&& f) {
    for (auto& v : S().voices) {
        if (Live(v) && v.owner == owner) f(v);
    }
}

}  // namespace

// Live voices are placed again right away, so the new volume doesn't wait for the next Update.
void Audio::SetVolume(float volume) {
    S().volume = Clamp01(volume);
    Listener listener = ListenerPose();
    for (auto& v : S().voices) {
        if (Live(v) && !OwnerGone(v)) Place(v, listener);
    }
}

float Audio::volume() {
    return S().volume;
}

void Audio::SetPaused(bool paused) {
    auto& s = S();
    if (s.paused == paused) return;
    s.paused = paused;
    for (auto& v : s.voices) {
        // A voice paused by its owner is passed over, so that resuming all audio doesn't start it.
        if (!Live(v) || v.paused || !v.source) continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

bool Audio::paused() {
    return S().paused;
}

// Moves each voice on by one frame. Voices that are fading, finished or orphaned are dealt with
// first and never reach Place, which would turn a fading voice up again or read an owner that is
// gone.
void Audio::Update() {
    auto& s = S();
    bool any = false;
    for (auto& v : s.voices) any |= v.busy;
    if (!any) return;
    float dt = Engine::Exists() ? Engine::Current().unscaledDeltaTime : 0;
    Listener listener = ListenerPose();
    for (auto& v : s.voices) {
        if (!v.busy) continue;
        if (v.fading) {
            if (FadeDone(v)) Release(v);
            continue;
        }
        if (!Sounding(v)) {
            Release(v);
            continue;
        }
        if (OwnerGone(v)) {
            Let(v);
            continue;
        }
        // Second half of Pause: the gain went down when it was called, and the source is stopped
        // here once the fade time has passed.
        if (v.pausing && MixClock() - v.fadeStart >= kFadeSeconds) {
            alSourcePause(v.source);
            alSourcef(v.source, AL_SEC_OFFSET, v.pausedAt);  // resume where it was asked to stop
            v.pausing = false;
        }
        // A voice without a source keeps its own time, so it still ends or loops when it should.
        // At pitch 2 a frame of 0.02 s moves it by 0.04 s; a looping 3 s clip that reaches 3.2
        // goes on from 0.2.
        if (!v.source && !v.paused && !s.paused) {
            v.position += static_cast<double>(dt) * v.pitchScale * (v.owner ? v.owner->pitch : 1.0f);
            float length = v.clip->length(v.variant);
            if (v.position >= length) {
                if (!v.loop) {
                    Release(v);
                    continue;
                }
                v.position = length > 0 ? std::fmod(v.position, static_cast<double>(length)) : 0;
            }
        }
        Place(v, listener);
    }
}

int Audio::voiceCount() {
    return S().limit;
}

int Audio::voicesInUse() {
    int n = 0;
    for (auto& v : S().voices) n += Live(v) && Sounding(v) && !OwnerGone(v);
    return n;
}

// Cuts every busy voice off, fading ones included, without the fade that Let gives.
void Audio::StopAll() {
    for (auto& v : S().voices) {
        if (v.busy) Release(v);
    }
}

namespace voices {

// Returns false for a missing or empty clip, a full pool or a buffer that can't be had.
bool Start(const Request& r) {
    auto& s = S();
    if (!r.clip || r.clip->variantCount() == 0) return false;
    if (!s.tried) Audio::Open();
    Audio::Attach();
    // A source has one main voice at a time, so the previous one is let go; its other voices play
    // on. This happens even if no slot is then found.
    if (r.main) Stop(r.owner, true);
    Voice* v = FreeVoice(r.priority);
    if (!v) {
        log::Debug("[Audio] every voice is busy with more important sounds: {} is not played", r.clip->name());
        return false;
    }
    v->busy = true;
    v->main = r.main;
    v->loop = r.loop;
    v->paused = false;
    v->owner = r.owner;
    v->ownerToken = r.owner ? r.owner->Token() : std::weak_ptr<char>();
    v->point = r.point;
    v->clip = r.clip;
    v->variant = r.clip->variantCount() > 1 ? Random::Range(0, r.clip->variantCount()) : 0;
    // Pitch varies both ways, volume only downwards: a jitter of 0.2 gives a pitch of 0.8 to 1.2
    // but a volume of 0.8 to 1 times the requested scale.
    v->pitchScale = r.clip->pitchJitter() > 0 ? 1 + Random::Range(-r.clip->pitchJitter(), r.clip->pitchJitter()) : 1;
    v->volumeScale = r.volumeScale * (r.clip->volumeJitter() > 0 ? 1 - Random::Range(0.0f, r.clip->volumeJitter()) : 1);
    v->priority = r.priority;
    // Grows with each start, which is how FreeVoice tells the older of two otherwise equal voices.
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
    // Gain, pitch and direction must be set before playing, or the first samples would sound with
    // the slot's previous settings.
    Place(*v, ListenerPose());
    if (v->source && !s.paused) alSourcePlay(v->source);
    return true;
}

void Stop(const AudioSource* owner, bool mainOnly) {
    ForOwner(owner, [&](Voice& v) {
        if (!mainOnly || v.main) Let(v);
    });
}

void Pause(const AudioSource* owner, bool paused) {
    ForOwner(owner, [&](Voice& v) {
        if (v.paused == paused) return;
        v.paused = paused;
        // Read before the fade, because the source runs on while it goes quiet.
        if (v.source && paused) alGetSourcef(v.source, AL_SEC_OFFSET, &v.pausedAt);
        // While all audio is paused only the flag changes; SetPaused reads it on resuming to
        // decide whether this voice plays.
        if (!v.source || S().paused) return;
        if (paused) {
            // Turned down first, held once silent: a pause never clicks.
            v.pausing = true;
            v.fadeStart = MixClock();
        } else if (v.pausing) {
            // Resumed before the fade ended: the source was never stopped, so it is enough to call
            // off the stop and restore the gain.
            v.pausing = false;
        } else {
            alSourcePlay(v.source);
        }
        Place(v, ListenerPose());  // the gain glides to or from silence
    });
}

bool Playing(const AudioSource* owner) {
    bool playing = false;
    ForOwner(owner, [&](Voice& v) { playing |= Sounding(v); });
    return playing;
}

float MainTime(const AudioSource* owner) {
    float t = 0;
    ForOwner(owner, [&](Voice& v) {
        if (!v.main || !Sounding(v)) return;
        if (!v.source) {
            t = static_cast<float>(v.position);
            return;
        }
        // A paused voice reports where the pause was asked for, not where the fading source has
        // got to. With no main voice sounding the result is 0.
        ALfloat offset = v.pausedAt;
        if (!v.paused) alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
        t = offset;
    });
    return t;
}

void SetMainTime(const AudioSource* owner, float seconds) {
    ForOwner(owner, [&](Voice& v) {
        if (!v.main) return;
        float length = v.clip->length(v.variant);
        // Stays a millisecond short of the end: asking for 5 s in a 2 s clip gives 1.999. A clip
        // of no length gives 0.
        float at = std::clamp(seconds, 0.0f, std::max(0.0f, length - 0.001f));
        // Both stored times are set, as MainTime reads one for a voice without a source and the
        // other for a paused one.
        v.position = at;
        v.pausedAt = at;
        if (v.source) alSourcef(v.source, AL_SEC_OFFSET, at);
    });
}

}  // namespace voices
}  // namespace fv
