/*
 * Equips a scene object with audio sources and library clips, then plays its sounds by request.
 * Furnish does the building; Start publishes the component as Static and applies the saved volume.
 * Nearly all Play methods end in swithAudioSources, which chooses between the two one-shot
 * sources. The music has its own source and running volume, stepped by a routine that the next
 * fade stops and replaces.
 */
#include "game/core/sound_controller.h"

#include "game/core/save_manager.h"

namespace fv {

namespace {

/// Which library sound each of the player's clips is.
struct ClipSlot {
    // A pointer to member lets one loop in Furnish fill differently named fields from a table row.
    ClipRef SoundController::* field;
    const char* sound;
};

// A new clip needs its field in the class and a row here; without the row Furnish leaves the field
// empty. Two fields may share a sound, as victory and zafer do.
constexpr ClipSlot kClips[] = {
    {&SoundController::clickSound, "ui_press"},
    {&SoundController::negative, "ui_negative"},
    {&SoundController::registerCash, "register_cash"},
    {&SoundController::ammoPickUp, "pickup_ammo"},
    {&SoundController::armorPickUp, "pickup_armor"},
    {&SoundController::health, "pickup_health"},
    {&SoundController::rank, "rank_up"},
    {&SoundController::rankStarDown, "rank_down"},
    {&SoundController::casino, "casino"},
    {&SoundController::coinSeveral, "coins_several"},
    {&SoundController::hitmarker, "hit_marker"},
    {&SoundController::hitmarker_head, "hit_marker_head"},
    {&SoundController::gem, "gem"},
    {&SoundController::tutor, "tutor_step"},
    {&SoundController::screenshot, "screenshot"},
    {&SoundController::victory, "victory"},
    {&SoundController::defeat, "defeat"},
    {&SoundController::draw, "draw"},
    {&SoundController::kill, "kill"},
    {&SoundController::armory, "armory"},
    {&SoundController::equip, "equip"},
    {&SoundController::roundEnd, "round_end"},
    {&SoundController::time, "clock_tick"},
    {&SoundController::lvlUp, "level_up"},
    {&SoundController::odul, "reward_sting"},
    {&SoundController::headShot, "headshot"},
    {&SoundController::firstBlood, "first_blood"},
    {&SoundController::hediye, "gift"},
    {&SoundController::spin, "spin_tick"},
    {&SoundController::metalHit, "impact_metal"},
    {&SoundController::upgrade, "upgrade_success"},
    {&SoundController::upgradeFailed, "upgrade_failed"},
    {&SoundController::openingCase, "case_open"},
    {&SoundController::spray, "spray"},
    {&SoundController::gameOver, "game_over"},
    {&SoundController::zafer, "victory"},
    {&SoundController::singleplayerEnd, "level_complete"},
    {&SoundController::coinHitSound, "coin"},
};

// An unknown name costs a warning and gives an empty clip, which swithAudioSources later skips, so
// a gap in the library means silence for that sound.
ClipRef Library(const char* name) {
    if (!AudioClip::Exists(name)) {
        log::Warn("[SoundController] no sound named {} in the library", name);
        return nullptr;
    }
    return AudioClip::Find(name);
}

Ref<AudioSource> AddSource(Object& parent, const char* name) {
    auto child = Object::Create(name, &parent.transform());
    return Ref<AudioSource>(child->Add<AudioSource>());
}

void SetVolume(const Ref<AudioSource>& source, float volume) {
    if (source) source->volume = volume;
}

}  // namespace

// Sources go on child objects and the music source loops. Volumes are not set here; the one-shot
// pair gets the saved one in Start.
SoundController& SoundController::Furnish(Object& object) {
    auto& player = object.Add<SoundController>();
    player.audioSources = {AddSource(object, "OneShotA"), AddSource(object, "OneShotB")};
    player.backgroundGameEnd = AddSource(object, "Music");
    player.backgroundGameEnd->loop = true;
    for (const auto& slot : kClips) player.*slot.field = Library(slot.sound);
    // Slot 0 takes "streak_2" and slot 7 takes "streak_9", so an index is the streak length less
    // two.
    for (int i = 0; i < 8; ++i) player.combolar[i] = Library(("streak_" + std::to_string(i + 2)).c_str());
    player.kills = {Library("kill_announcer")};
    player.starts = {Library("round_start")};
    player.sayac = {Library("countdown"), Library("countdown"), Library("countdown")};
    return player;
}

float SoundController::EffectsVolume() {
    // Until a player has started, the saved value answers, or full volume when none was saved.
    return Static ? Static->kayitliVolume : SaveManager::GetFloat("Ses", 1.0f);
}

void SoundController::Start() {
    // The player that starts last takes over Static, so a new scene's player replaces the earlier
    // one.
    Static = Ref<SoundController>(this);
    float v = SaveManager::GetFloat("Ses", 1.0f);
    // The music's running volume begins at the chosen level, so a first fade down starts from
    // there and not from 1.
    kayitliVolume = backgroundSoundVolume = v;
    SesAyarlari(v);
}

// Furnish puts the music source in neither list, so a change here reaches the effects at once and
// leaves the music's level to the methods that play or fade it.
void SoundController::SesAyarlari(float gelenValue) {
    kayitliVolume = gelenValue;
    for (auto& source : ayarlanacakKaynaklar) SetVolume(source, gelenValue);
    for (auto& source : audioSources) SetVolume(source, gelenValue);
}

// The first source is preferred while idle. When it is busy the clip goes to the second, without a
// check whether that one is playing too.
void SoundController::swithAudioSources(const ClipRef& clip) {
    Guard("SoundController::swithAudioSources", [&] {
        if (audioSources.empty()) return;
        if (audioSources[0] && audioSources[0]->isPlaying()) {
            // With a single source, a clip that arrives while it is busy is dropped.
            if (audioSources.size() < 2) return;
            if (audioSources[1] && clip) audioSources[1]->PlayOneShot(clip);
            return;
        }
        if (audioSources[0] && clip) audioSources[0]->PlayOneShot(clip);
    });
}

void SoundController::swithAudioSourcesStop(const ClipRef&) {
    if (audioSources.size() < 2) return;
    Ref<AudioSource> other = audioSources[0] && audioSources[0]->isPlaying() ? audioSources[1] : audioSources[0];
    if (!other) return;
    other->volume = kayitliVolume;
    other->Stop();
}

void SoundController::PlayKillAnnouncer() {
    // The empty check comes first because an empty list has no index to draw.
    if (!kills.empty()) swithAudioSources(kills[Random::Range(0, static_cast<int>(kills.size()))]);
}

void SoundController::PlayStart() {
    if (!starts.empty()) swithAudioSources(starts[Random::Range(0, static_cast<int>(starts.size()))]);
}

void SoundController::PlayCombo(int ComboInt) {
    // Valid indexes are 0 to 7; a longer streak plays nothing rather than the last clip.
    if (ComboInt >= 0 && ComboInt < static_cast<int>(combolar.size())) swithAudioSources(combolar[ComboInt]);
}

void SoundController::PlaySayac() {
    // Counts down through the slots: from the initial 2, three calls play slots 2, 1 and 0, and
    // later calls are silent until sayacInt is set again.
    if (sayacInt >= 0 && sayacInt < static_cast<int>(sayac.size())) swithAudioSources(sayac[sayacInt]);
    --sayacInt;
}

void SoundController::SwitchOn(const Ref<AudioSource>& source, bool on) {
    if (source) source->SetEnabled(on);
}

void SoundController::PlayGameOver() {
    SwitchOn(carEngine, false);
    swithAudioSources(gameOver);
}

void SoundController::PlayZafer() {
    SwitchOn(carEngine, false);
    swithAudioSources(zafer);
}

void SoundController::playCoinHit() {
    // Uses the source found on this component's own object, not the one-shot pair; without one the
    // call does nothing.
    if (auto own = Get<AudioSource>(); own && coinHitSound) own->PlayOneShot(coinHitSound);
}

void SoundController::PlaySingleplayerEndMusic() {
    // Matches the running volume to the level set on the source below, so a later fade starts from
    // what is heard.
    backgroundSoundVolume = kayitliVolume;
    if (!backgroundGameEnd) return;
    backgroundGameEnd->volume = kayitliVolume;
    backgroundGameEnd->clip = singleplayerEnd;
    if (singleplayerEnd) backgroundGameEnd->PlayOneShot(singleplayerEnd);
}

void SoundController::BackgroundMusic_Singleplayer(bool play) {
    // Two fades must not run together: both step backgroundSoundVolume, and one up with one down
    // would cancel out.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeMusic(play), "BackgroundMusic_Singleplayer");
}

// Moves 0.01 about every 0.01 seconds, so a fade from 0.5 to silence takes around 51 steps, a
// little over half a second. The first step is taken before any wait.
Routine SoundController::FadeMusic(bool play) {
    for (;;) {
        backgroundSoundVolume += play ? 0.01f : -0.01f;
        // The running volume ends a fade down just below 0, which is its stop signal; only the
        // value given to the source is held at 0.
        if (backgroundGameEnd) backgroundGameEnd->volume = std::max(0.0f, backgroundSoundVolume);
        if (play ? backgroundSoundVolume > kayitliVolume : backgroundSoundVolume < 0) co_return;
        co_await Seconds(0.01f);
    }
}

// Clips already set on the weapon win over the library. A sound the library lacks leaves the field
// empty, without the warning that Library gives.
void SilahSes::Awake() {
    if (!sarjozCikar && AudioClip::Exists("reload_mag_out")) sarjozCikar = AudioClip::Find("reload_mag_out");
    if (!sarjorTak && AudioClip::Exists("reload_mag_in")) sarjorTak = AudioClip::Find("reload_mag_in");
    if (!sarjorKilit && AudioClip::Exists("reload_bolt")) sarjorKilit = AudioClip::Find("reload_bolt");
}

void SilahSes::PlaySarjorCikar() {
    // The sound goes through the scene's player and its volume; with no player registered the
    // weapon stays silent.
    if (SoundController::Static) SoundController::Static->swithAudioSources(sarjozCikar);
}
void SilahSes::PlaySarjorTak() {
    if (SoundController::Static) SoundController::Static->swithAudioSources(sarjorTak);
}
void SilahSes::PlaySarjorKilit() {
    if (SoundController::Static) SoundController::Static->swithAudioSources(sarjorKilit);
}

}  // namespace fv
