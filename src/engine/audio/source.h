#pragma once
// AudioSource plays clips from its object's place; AudioListener, on the camera, is where they are
// heard from. A source has one main voice (Play) and any number of one-shots layered over it
// (PlayOneShot); all follow the source's transform, volume and pitch until they end, and all stop
// when the source is stopped, disabled or destroyed. `spatialBlend` 0 plays a sound flat in both
// ears at full volume; 1 places it in the world, fading with distance; between them mixes the two.
#include "engine/audio/clip.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace fv {

enum class Rolloff {
    Logarithmic,  // natural: halves with each doubling of distance beyond minDistance
    Linear,       // straight down to silence at maxDistance
};

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloffMode = Rolloff::Logarithmic;
    /// 0 is the most important, 256 the least; a play may take the voice of a less important one.
    int priority = 128;

    /// Plays `clip` from the start on the main voice, cutting what it played before.
    void Play();
    /// Layers `clip` over whatever plays, once, at `volumeScale` of the source's volume.
    void PlayOneShot(const ClipRef& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    /// True while the main voice or any one-shot is playing (a paused one counts).
    bool isPlaying() const;
    /// Seconds into the main voice's clip; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class AudioListener : public Component {
public:
    /// The listener that is heard through: the most recently enabled one.
    static Ref<AudioListener> active();
    /// The master volume, 0..1 (the same as Audio::SetVolume).
    static void SetVolume(float volume);
    static float volume();

    void OnEnable() override;
    void OnDisable() override;
    /// Everything falls quiet while the application is paused (sent to the background).
    void OnApplicationPause(bool paused) override;
};

/// Plays a clip once at a point in the world, fully positional, with nothing to follow.
void PlayClipAtPoint(const ClipRef& clip, Vec3 position, float volume = 1);

}  // namespace fv
