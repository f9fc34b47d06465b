#pragma once
// Between AudioSource and the voice pool (audio.cpp). Not for game code.
#include "engine/audio/clip.h"
#include "engine/base/math.h"

namespace fv {

class AudioSource;

namespace voices {

struct Request {
    ClipRef clip;
    const AudioSource* owner = nullptr;  // null: a one-shot at `point`
    bool main = false;
    bool loop = false;
    float volumeScale = 1;
    Vec3 point{0};
    int priority = 128;
};

/// Starts a voice; false when the pool is full of more important ones.
bool Start(const Request& request);
void Stop(const AudioSource* owner, bool mainOnly);
void Pause(const AudioSource* owner, bool paused);
bool Playing(const AudioSource* owner);
float MainTime(const AudioSource* owner);
void SetMainTime(const AudioSource* owner, float seconds);

}  // namespace voices
}  // namespace fv
