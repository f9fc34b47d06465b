#pragma once
// The scene's player of interface and announcement sounds. Every scene holds one, reached through
// SoundController::Static; it plays one-shots on a pair of sources so that two can overlap, keeps
// the effects volume the player chose (saved as "Ses") and fades the music of single-player fights.
#include "engine/audio/source.h"
#include "engine/scene/scene.h"

#include <array>
#include <vector>

namespace fv {

class SoundController : public Component {
public:
    static inline Ref<SoundController> Static;

    std::vector<Ref<AudioSource>> audioSources;          // the one-shot pair
    std::vector<Ref<AudioSource>> ayarlanacakKaynaklar;  // further sources that follow the volume
    Ref<AudioSource> backgroundGameEnd;                  // the music source
    Ref<AudioSource> tiktok;
    Ref<AudioSource> carEngine;
    float kayitliVolume = 1;
    float backgroundSoundVolume = 1;

    std::array<ClipRef, 8> combolar;
    std::vector<ClipRef> kills, starts;
    std::array<ClipRef, 3> sayac;
    int sayacInt = 2;
    ClipRef clickSound, negative, registerCash, ammoPickUp, armorPickUp, health, rank, rankStarDown, casino,
        coinSeveral, hitmarker, hitmarker_head, gem, tutor, screenshot, victory, defeat, draw, kill, armory, equip,
        roundEnd, time, lvlUp, odul, headShot, firstBlood, hediye, spin, metalHit, upgrade, upgradeFailed, openingCase,
        spray, gameOver, zafer, singleplayerEnd, coinHitSound;

    /// Gives an object the sources and the library's clips a scene's sound player needs.
    static SoundController& Furnish(Object& object);
    /// The effects volume for components that play their own sounds.
    static float EffectsVolume();

    void Start() override;

    void swithAudioSources(const ClipRef& clip);
    void swithAudioSourcesStop(const ClipRef& clip);
    void SesAyarlari(float gelenValue);
    /// Fades the music up (true) or down; a new fade replaces one that is running.
    void BackgroundMusic_Singleplayer(bool play);
    void PlaySingleplayerEndMusic();

    void PlayClickSound() { swithAudioSources(clickSound); }
    void PlayNegative() { swithAudioSources(negative); }
    void PlayRegisterCash() { swithAudioSources(registerCash); }
    void PlayPickUpAmmo() { swithAudioSources(ammoPickUp); }
    void PlayPickUpArmor() { swithAudioSources(armorPickUp); }
    void PlayHealth() { swithAudioSources(health); }
    void PlayRank() { swithAudioSources(rank); }
    void PlayRankStartDown() { swithAudioSources(rankStarDown); }
    void PlayCasino() { swithAudioSources(casino); }
    void PlayCoinSeveral() { swithAudioSources(coinSeveral); }
    void PlayHitMarker() { swithAudioSources(hitmarker); }
    void PlayHitMarker_Head() { swithAudioSources(hitmarker_head); }
    void PlayGem() { swithAudioSources(gem); }
    void PlayOdul() { swithAudioSources(odul); }
    void PlayTutor() { swithAudioSources(tutor); }
    void PlayKillAnnouncer();
    void PlayKill() { swithAudioSources(kill); }
    void PlayCombo(int ComboInt);
    void PlayHeadShot() { swithAudioSources(headShot); }
    void PlayStart();
    void PlayVictory() { swithAudioSources(victory); }
    void PlayDefeat() { swithAudioSources(defeat); }
    void PlayDraw() { swithAudioSources(draw); }
    void PlayTime() { swithAudioSources(time); }
    void PlayLvlUp() { swithAudioSources(lvlUp); }
    void PlayArmory() { swithAudioSources(armory); }
    void PlayEquip() { swithAudioSources(equip); }
    void PlayRoundEnd() { swithAudioSources(roundEnd); }
    void PlayOpenCase() { swithAudioSources(openingCase); }
    void PlayGorevTamam() {}
    void PlaySarjorCikar(const ClipRef& clip) { swithAudioSources(clip); }
    void PlaySarjorTak(const ClipRef& clip) { swithAudioSources(clip); }
    void PlaySarjorKilit(const ClipRef& clip) { swithAudioSources(clip); }
    void PlayMetalHit() { swithAudioSources(metalHit); }
    void PlayUpgrade() { swithAudioSources(upgrade); }
    void PlayUpgradeFailed() { swithAudioSources(upgradeFailed); }
    void PlaySpray() { swithAudioSources(spray); }
    void PlayScreenShot() { swithAudioSources(screenshot); }
    void PlayFirstBlood() { swithAudioSources(firstBlood); }
    void PlayHediye() { swithAudioSources(hediye); }
    void PlaySpin() { swithAudioSources(spin); }
    void PlaySayac();
    void PlayGameOver();
    void PlayZafer();
    void playCoinHit();
    void EndGameMusicPlay() { SwitchOn(backgroundGameEnd, true); }
    void EndGameMusicStop() { SwitchOn(backgroundGameEnd, false); }
    void TicTok() { SwitchOn(tiktok, true); }
    void TicTokSon() { SwitchOn(tiktok, false); }

private:
    Routine FadeMusic(bool play);
    static void SwitchOn(const Ref<AudioSource>& source, bool on);
    RoutineHandle fade_;
};

/// On weapon models: hands the reload animation's magazine sounds to the scene's sound player.
class SilahSes : public Component {
public:
    ClipRef sarjozCikar, sarjorTak, sarjorKilit;
    void Awake() override;
    void PlaySarjorCikar();
    void PlaySarjorTak();
    void PlaySarjorKilit();
};

}  // namespace fv
