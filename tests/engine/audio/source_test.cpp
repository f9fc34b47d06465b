// Listens to the real mix through OpenAL's loopback device.
#include "engine/audio/source.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fv {
namespace {

// A mono sine with a peak of 0.5. At one second, any whole number of hertz fits a whole number of
// waves, so the clip loops without a jump at the seam.
ClipRef Tone(float seconds, float hz = 440) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / 44100);
    return AudioClip::FromSamples("tone", std::move(s));
}

// The root mean square of each stereo channel over the time heard.
struct Loudness {
    float left = 0, right = 0;
    float both() const { return left + right; }
};

struct SourceTest : testing::Test {
    SourceTest() : engine(std::make_unique<SimulatedClock>()) {
        // Four voices keep the pool small enough for a test to fill. ADD_FAILURE is used because
        // gtest's ASSERT macros return from the function, which a constructor does not allow.
        if (!Audio::OpenLoopback(44100, 4)) ADD_FAILURE() << "no loopback device";
        listener = Object::Create("camera");
        listener->Add<AudioListener>();
    }
    // The master volume and the device are shared by all tests, so both are put back here. This
    // body runs before the members are destroyed, so the audio closes while the engine and its
    // objects still exist.
    ~SourceTest() override {
        Audio::SetVolume(1);
        Audio::Close();
    }

    // Makes a source that is set up but not started. It loops, so that a test can listen many
    // times without the tone running out. A blend of 1 places the sound in the world, 0 plays it
    // flat.
    AudioSource& Source(Vec3 at, float blend = 1) {
        auto object = Object::Create("source");
        object->transform().SetPosition(at);
        return object->AddWith<AudioSource>([&](AudioSource& s) {
            s.clip = tone;
            s.spatialBlend = blend;
            s.loop = true;
        });
    }

    // Frames the engine, lets the mixer glide to the new settings (it does so over one of its
    // updates, about 2,000 samples), then hears the next tenth of a second.
    Loudness Hear() {
        engine.Frame();
        // This first stretch is thrown away, so the glide from the old settings does not colour
        // the measurement. Each call to Hear thus moves the sound on by 2205 + 4410 samples, or
        // 0.15 s, which the tests of time and of one-shots count on.
        Audio::Render(2205);
        auto mix = Audio::Render(4410);
        Loudness l;
        // Samples are interleaved left, right, so 4410 frames fill 8820 floats and each channel's
        // sum is divided by 4410.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            l.left += mix[i] * mix[i];
            l.right += mix[i + 1] * mix[i + 1];
        }
        l.left = std::sqrt(l.left / 4410), l.right = std::sqrt(l.right / 4410);
        return l;
    }

    Engine engine;
    Ref<Object> listener;
    ClipRef tone = Tone(1);
};

TEST_F(SourceTest, AWorldSoundIsHeardFromItsSideAndFadesWithDistance) {
    auto& right = Source({5, 0, 0});
    right.Play();
    Loudness r = Hear();
    EXPECT_GT(r.right, 3 * r.left);
    right.transform().SetPosition({-5, 0, 0});
    Loudness l = Hear();
    EXPECT_GT(l.left, 3 * l.right) << "positions follow the transform every frame";

    // The source still stands at x = -5. Facing the other way, the listener has it on the right.
    listener->transform().SetEulerAngles({0, 180, 0});
    Loudness turned = Hear();
    EXPECT_GT(turned.right, 3 * turned.left) << "the listener's turn swaps the ears";

    listener->transform().SetEulerAngles({0, 0, 0});
    right.transform().SetPosition({0, 0, 2});
    float near = Hear().both();
    right.transform().SetPosition({0, 0, 8});
    float far = Hear().both();
    // From 2 to 8 is two doublings, so a quarter of the loudness remains.
    EXPECT_NEAR(far / near, 0.25f, 0.05f) << "halves with each doubling of distance";
}

TEST_F(SourceTest, AFlatSoundIgnoresPlaceAndABlendSitsBetween) {
    auto& flat = Source({0, 0, 40}, 0);
    flat.Play();
    Loudness f = Hear();
    flat.transform().SetPosition({30, 0, 0});
    Loudness moved = Hear();
    EXPECT_NEAR(moved.left, f.left, f.left * 0.05f);
    EXPECT_NEAR(moved.right, f.right, f.right * 0.05f);
    // A looping source would otherwise go on sounding under the measurement of the next one.
    flat.Stop();

    auto& half = Source({30, 0, 0}, 0.5f);
    half.Play();
    Loudness h = Hear();
    EXPECT_GT(h.right, h.left * 1.2f);
    EXPECT_GT(h.both(), f.both() * 0.4f) << "half of it is not faded by distance";
}

TEST_F(SourceTest, SilenceAtVolumeZeroMuteAndMasterVolume) {
    auto& s = Source({1, 0, 0});
    s.Play();
    float loud = Hear().both();
    // The later comparison with half of this value would prove nothing if the source were nearly
    // silent to begin with.
    ASSERT_GT(loud, 0.05f);
    s.volume = 0;
    EXPECT_LT(Hear().both(), 1e-4f);
    // Each cause of silence is undone before the next is tried, so that only one is at work in
    // each measurement.
    s.volume = 1;
    s.mute = true;
    EXPECT_LT(Hear().both(), 1e-4f);
    s.mute = false;
    Audio::SetVolume(0);
    EXPECT_LT(Hear().both(), 1e-4f);
    Audio::SetVolume(0.5f);
    EXPECT_NEAR(Hear().both(), loud * 0.5f, loud * 0.05f);
    EXPECT_TRUE(s.isPlaying()) << "a silent source still plays";
}

TEST_F(SourceTest, OneShotsLayerAndEnd) {
    auto& s = Source({0, 0, 1}, 0);
    s.loop = false;
    // As long as one call to Hear, 0.15 s, so the clip is sure to be over only after the second
    // call.
    auto blip = Tone(0.15f, 880);
    s.PlayOneShot(blip);
    s.PlayOneShot(blip);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(Audio::voicesInUse(), 2) << "one-shots on one source each have a voice";
    Hear();
    Hear();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(Hear().both(), 1e-4f);
    EXPECT_EQ(Audio::voicesInUse(), 0);

    // There is no source to ask here, so the voice count shows that the sound has ended and given
    // its voice back.
    PlayClipAtPoint(blip, {3, 0, 0});
    Loudness at = Hear();
    EXPECT_GT(at.right, 3 * at.left);
    Hear();
    EXPECT_EQ(Audio::voicesInUse(), 0);
}

TEST_F(SourceTest, PlayPauseTimeAndTheSourcesEnd) {
    auto& s = Source({0, 0, 1});
    s.Play();
    Hear();
    float t = s.time();
    EXPECT_NEAR(t, 0.15f, 0.02f);
    s.Pause();
    EXPECT_LT(Hear().both(), 1e-4f);
    // Hear rendered another 0.15 s in between, so an unchanged time shows that the position stands
    // still during a pause.
    EXPECT_NEAR(s.time(), t, 0.01f);
    EXPECT_TRUE(s.isPlaying()) << "a paused source is still playing";
    s.UnPause();
    EXPECT_GT(Hear().both(), 0.05f);
    // The engine's pause is separate from the source's own: it silences a source that was never
    // paused, and lifting it needs no UnPause.
    engine.SetPaused(true);
    EXPECT_LT(Hear().both(), 1e-4f) << "the application in the background is silent";
    engine.SetPaused(false);
    EXPECT_GT(Hear().both(), 0.05f);
    s.SetTime(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 0.02f);
    s.Play();
    // Read with no render in between, so the time shows the restart itself. The source was playing
    // at 0.5 s until then.
    EXPECT_LT(s.time(), 0.02f) << "Play starts again from the top";

    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Set while the object is inactive, so that the activation below is what starts the sound.
    s.playOnAwake = true;
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "plays on enable";
    Object::Destroy(Ref<Object>(&s.gameObject()));
    EXPECT_LT(Hear().both(), 1e-4f);
    EXPECT_EQ(Audio::voicesInUse(), 0);
}

TEST_F(SourceTest, AFullPoolGivesWayOnlyToMoreImportantSounds) {
    std::vector<AudioSource*> ambient;
    for (int i = 0; i < 4; ++i) {
        // The distances run from 1 to 4, which makes the last source the quietest of four with
        // equal priority.
        ambient.push_back(&Source({0, 0, 1 + static_cast<float>(i)}));
        ambient.back()->priority = 200;
        ambient.back()->Play();
    }
    auto& quiet = Source({0, 0, 1});
    // A higher number means less important: 250 loses against the 200 of the playing sources,
    // while the 10 further down wins.
    quiet.priority = 250;
    quiet.Play();
    EXPECT_FALSE(quiet.isPlaying()) << "less important than everything playing";

    auto& shot = Source({0, 0, 1});
    shot.priority = 10;
    shot.Play();
    EXPECT_TRUE(shot.isPlaying());
    EXPECT_FALSE(ambient[3]->isPlaying()) << "the quietest of the least important gives way";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ambient[static_cast<size_t>(i)]->isPlaying());
}

TEST_F(SourceTest, EveryVoiceOfTheGamesPoolIsHeard) {
    // The mixer is asked for as many sources as the pool holds and its spares; one short would
    // leave the last voices playing in silence. Tones of distinct pitches add up in power, so twice the voices
    // sound about 1.41 times as loud.
    ASSERT_TRUE(Audio::OpenLoopback(44100, 32));
    std::vector<AudioSource*> voices;
    auto start = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto& s = Source({0, 0, 1}, 0);
            // The pitch follows the number of voices so far, not i, so the second batch does not
            // repeat the first. The 32 tones run from 200 to 1347 Hz in steps of 37.
            s.clip = Tone(1, 200 + 37 * static_cast<float>(voices.size()));
            // Even if all peaks met, 32 * 0.05 * 0.5 = 0.8 stays below full scale, so clipping
            // does not bend the ratio measured below.
            s.volume = 0.05f;
            s.Play();
            voices.push_back(&s);
        }
    };
    start(16);
    float half = Hear().both();
    start(16);
    float full = Hear().both();
    EXPECT_EQ(Audio::voicesInUse(), 32);
    EXPECT_GT(half, 0.01f);
    EXPECT_NEAR(full / half, std::sqrt(2.0f), 0.12f);
}

// The largest jump between neighbouring samples of either channel: a click shows as one far above
// what the waves themselves take.
float LargestStep(const std::vector<float>& mix) {
    float step = 0;
    // Two back is the previous sample of the same channel, since left and right alternate. With
    // fewer than three samples the result is 0.
    for (size_t i = 2; i < mix.size(); ++i) step = std::max(step, std::abs(mix[i] - mix[i - 2]));
    return step;
}

TEST_F(SourceTest, StoppingPausingAndDestroyingGlideWithoutAClick) {
    auto& s = Source({0, 0, 1}, 0);
    s.volume = 1;
    s.Play();
    engine.Frame();
    Audio::Render(2205);
    auto before = Audio::Render(1037);  // stops mid-wave, not at a zero crossing
    // The waves' own steepest step is the yardstick; a cut from mid-wave to silence could jump far
    // more than the 1.2 times allowed below.
    float wave = LargestStep(before);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    auto after = Audio::Render(2205);
    // Puts the last frame heard before the stop, one sample per channel, in front of the new mix,
    // so that a jump right at the join is measured too.
    after.insert(after.begin(), before.end() - 2, before.end());
    EXPECT_LT(LargestStep(after), wave * 1.2f);
    engine.Frame();
    EXPECT_LT(Hear().both(), 1e-4f);

    s.Play();
    engine.Frame();
    Audio::Render(2205);
    before = Audio::Render(1037);
    s.Pause();
    after = Audio::Render(2205);
    after.insert(after.begin(), before.end() - 2, before.end());
    EXPECT_LT(LargestStep(after), wave * 1.2f) << "a pause glides out";
    engine.Frame();
    EXPECT_LT(Hear().both(), 1e-4f);
    s.UnPause();
    // The silence before it is not joined on here, so this measures the steps within the rising
    // sound alone.
    after = Audio::Render(2205);
    EXPECT_LT(LargestStep(after), wave * 1.2f) << "and back in";
    EXPECT_GT(Hear().both(), 0.05f);

    s.Play();
    engine.Frame();
    Audio::Render(2205);
    before = Audio::Render(1037);
    Object::Destroy(Ref<Object>(&s.gameObject()));
    // The engine moves on a frame before the mix is rendered, so the fade must still be heard
    // after the source was destroyed.
    engine.Frame();
    after = Audio::Render(2205);
    after.insert(after.begin(), before.end() - 2, before.end());
    EXPECT_LT(LargestStep(after), wave * 1.2f) << "a destroyed source fades too";
}

// Three voices start: the source's clip of 0.5 s, its one-shot of 0.1 s and the clip at a point,
// also 0.1 s. After 0.3 s only the first is left, and after 0.6 s it has ended as well. Render
// gives back nothing because there is no mix to hear.
TEST(SilentAudioTest, WithoutADeviceSoundsRunTheirCourseInEngineTime) {
    Engine engine(std::make_unique<SimulatedClock>());
    Audio::OpenSilent(4);
    auto object = Object::Create("source");
    auto& s = object->Add<AudioSource>();
    s.clip = Tone(0.5f);
    s.Play();
    s.PlayOneShot(Tone(0.1f));
    PlayClipAtPoint(Tone(0.1f), {1, 2, 3});
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(Audio::Render(100).empty());
    engine.RunFor(0.3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(Audio::voicesInUse(), 1);
    EXPECT_NEAR(s.time(), 0.3f, 0.05f);
    engine.RunFor(0.3);
    EXPECT_FALSE(s.isPlaying());
    Audio::Close();
}

// Whether a device exists depends on the machine, so either answer from Open passes as long as
// hasDevice agrees. Voices must be there in both cases, and a source must play and stop just the
// same.
TEST(DefaultDeviceTest, TheDefaultOutputOpensOrFallsSilentWithoutAFault) {
    Engine engine(std::make_unique<SimulatedClock>());
    // Starts from a closed state, whatever ran before in the same process.
    Audio::Close();
    bool device = Audio::Open();
    EXPECT_EQ(device, Audio::hasDevice());
    EXPECT_GT(Audio::voiceCount(), 0);
    auto object = Object::Create("source");
    auto& s = object->Add<AudioSource>();
    s.clip = Tone(0.2f);
    s.spatialBlend = 1;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    engine.RunFor(0.1);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    Audio::Close();
}

}  // namespace
}  // namespace fv
