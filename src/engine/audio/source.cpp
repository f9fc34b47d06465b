/*
 * Passes the calls of sources and listeners on to the voices and to Audio. A source keeps no
 * playing state itself: it hands over `this` as owner, and later calls find its voices by that
 * pointer. This is why both disabling and destroying it stop them.
 */
#include "engine/audio/source.h"

#include "engine/audio/audio.h"
#include "engine/audio/voices.h"

namespace fv {

void AudioSource::Play() {
    if (!clip) return;
    // Only the main voice takes the source's `loop`; one-shots are started without it.
    voices::Start({.clip = clip, .owner = this, .main = true, .loop = loop, .priority = priority});
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    voices::Start({.clip = oneShot, .owner = this, .volumeScale = volumeScale, .priority = priority});
}

void AudioSource::Stop() {
    voices::Stop(this, false);
}

void AudioSource::Pause() {
    voices::Pause(this, true);
}

void AudioSource::UnPause() {
    voices::Pause(this, false);
}

bool AudioSource::isPlaying() const {
    return voices::Playing(this);
}

float AudioSource::time() const {
    return voices::MainTime(this);
}

void AudioSource::SetTime(float seconds) {
    voices::SetMainTime(this, seconds);
}

void AudioSource::Awake() {
    Audio::Attach();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

namespace {

// One reference shared by all listeners, created on first use.
Ref<AudioListener>& ActiveListener() {
    static Ref<AudioListener> active;
    return active;
}

}  // namespace

Ref<AudioListener> AudioListener::active() {
    return ActiveListener();
}

void AudioListener::SetVolume(float volume) {
    Audio::SetVolume(volume);
}

float AudioListener::volume() {
    return Audio::volume();
}

void AudioListener::OnEnable() {
    ActiveListener() = Ref<AudioListener>(this);
    Audio::Attach();
}

void AudioListener::OnDisable() {
    // Only the active listener clears the reference: if B was enabled after A, disabling A leaves
    // B active.
    if (ActiveListener() == this) ActiveListener().Reset();
}

void AudioListener::OnApplicationPause(bool paused) {
    Audio::SetPaused(paused);
}

void PlayClipAtPoint(const ClipRef& clip, Vec3 position, float volume) {
    if (!clip) return;
    // Started without an owner, at a fixed point.
    voices::Start({.clip = clip, .volumeScale = volume, .point = position});
}

}  // namespace fv
