/*
 * Loads, applies and stores the menu's settings through SaveManager. MainSetting reads volumes and
 * sensitivity at start and writes all three back together from the sliders; GraphicManager passes
 * a level through the table below to the renderer, the effects and the toggles; LanguageSystem
 * maps an id to a language code. The stored graphics level decides what the toggles show, so it
 * has to be saved before they are refreshed.
 */
#include "game/lobby/settings.h"

#include "engine/base/log.h"
#include "engine/os/preferences.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/localization.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"

namespace fv {

namespace {

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

// A level missing from this table is ignored by both QualitySet and ToogleUpdate.
constexpr lobby::QualityLevel kLevels[] = {{-1, 0, false}, {0, 6, false}, {1, 4, true}};

/// The renderer's preset behind each preset number.
Quality PresetQuality(int preset) {
    // Presets other than 4 and 6, the Low level's 0 among them, end up as Quality::Low.
    return preset == 4 ? Quality::High : preset == 6 ? Quality::Middle : Quality::Low;
}

// Indexed by the saved language id, so existing entries must keep their places. A further language
// also needs the bound of 3 in LanguageSystem::Start raised.
constexpr const char* kLanguageCodes[] = {"en", "tr", "ru"};

}  // namespace

namespace lobby {

float SensitivityFromSlider(float slider) {
    // The floor is tested after scaling: a slider at 0.02 gives 0.06 and becomes 0.3, while 0.05
    // gives 0.15 and stays, so results between 0.1 and 0.3 do occur.
    float s = slider * 3;
    return s < 0.1f ? 0.3f : s;
}

const QualityLevel* FindQualityLevel(int level) {
    for (const auto& l : kLevels)
        if (l.level == level) return &l;
    // Null marks an unknown level; any other result points into the static table and stays valid.
    return nullptr;
}

}  // namespace lobby

void MainSetting::Start() {
    SettingLoad();
    optionID = SaveManager::GetInt(lobby::keys::kFireOption, 0);
    log::Info("optionID: {}", optionID);
    // Only 0 and 1 index the two toggles; another stored number leaves both as they were.
    if (optionID == 0 || optionID == 1) {
        if (fireOptions[optionID]) fireOptions[optionID]->SetOn(true, false);
    }
}

void MainSetting::SettingLoad() {
    music_value = SaveManager::GetFloat(lobby::keys::kMusicValue, 0.2f);
    if (musicSlader) musicSlader->SetValue(music_value, false);
    if (menuMusicSource) menuMusicSource->volume = music_value;
    sensitivity_value = SaveManager::GetFloat(lobby::keys::kSensitivityValue, 1.5f);
    GameSettings::mouseSensitivity = sensitivity_value;
    // Undoes the slider's factor of three: 1.5 puts it at 0.5. A sensitivity raised to the 0.3
    // floor comes back at 0.1, not where the player left the slider.
    if (sensitivitySlader) sensitivitySlader->SetValue(sensitivity_value / 3, false);
    sound_value = SaveManager::GetFloat(lobby::keys::kSes, 1.0f);
    if (soundSlader) soundSlader->SetValue(sound_value, false);
    if (SoundController::Static) SoundController::Static->SesAyarlari(sound_value);
}

void MainSetting::SettingSave() {
    Click();
    // Without its slider, music or sensitivity keeps the value in memory, whereas sound goes to 1.
    if (musicSlader) music_value = musicSlader->value();
    if (menuMusicSource) menuMusicSource->volume = music_value;
    if (sensitivitySlader) sensitivity_value = lobby::SensitivityFromSlider(sensitivitySlader->value());
    sound_value = soundSlader ? soundSlader->value() : 1.0f;
    SaveManager::SetFloat(lobby::keys::kMusicValue, music_value);
    SaveManager::SetFloat(lobby::keys::kSensitivityValue, sensitivity_value);
    SaveManager::SetFloat(lobby::keys::kSes, sound_value);
    GameSettings::mouseSensitivity = sensitivity_value;
    if (SoundController::Static) SoundController::Static->SesAyarlari(sound_value);
}

void MainSetting::AutoFire() {
    SaveManager::SetInt(lobby::keys::kFireOption, 0);
    if (fireOptions[0]) fireOptions[0]->SetOn(true, false);
}

void MainSetting::ManuelFire() {
    SaveManager::SetInt(lobby::keys::kFireOption, 1);
    if (fireOptions[1]) fireOptions[1]->SetOn(true, false);
}

void GraphicManager::Awake() {
    Instance = Ref<GraphicManager>(this);
}

void GraphicManager::OnDestroy() {
    // Cleared only while it still points here, so a newer manager whose Awake has already run
    // keeps its reference.
    if (Instance.Get() == this) Instance = {};
}

void GraphicManager::Start() {
    qualityLevel = SaveManager::GetInt(lobby::keys::kQualityLevel, 0);
    // Level 0, also the value when nothing is stored, is not applied at start: the renderer and
    // the effects stay as they are until the player chooses a level.
    if (qualityLevel != 0) QualitySet(qualityLevel);
    ToogleUpdate();
}

void GraphicManager::Choose(int level) {
    // Saved before it is applied, because QualitySet ends in ToogleUpdate, which reads the stored
    // level again; in the other order the toggles would show the previous choice.
    SaveManager::SetInt(lobby::keys::kQualityLevel, level);
    qualityLevel = level;
    QualitySet(level);
}

void GraphicManager::QualitySet(int level) {
    const lobby::QualityLevel* chosen = lobby::FindQualityLevel(level);
    if (!chosen) return;
    log::Info("[Settings] graphics level {}", level);
    if (Renderer* renderer = Renderer::Current()) {
        renderer->SetQuality(PresetQuality(chosen->preset));
        renderer->environment.fog = chosen->fog;
    }
    if (level == 1)
        OpenParticles();
    else
        CloseParticles();
    ToogleUpdate();
}

void GraphicManager::OpenParticles() {
    for (const auto& effect : graphicObjects) {
        if (!effect) continue;
        effect->SetActive(true);
        // An effect that its scene built hidden has not started playing yet.
        for (auto& system : effect->GetAllInChildren<ParticleSystem>(false)) system->Play();
    }
}

void GraphicManager::CloseParticles() {
    for (const auto& effect : graphicObjects)
        if (effect) effect->SetActive(false);
}

void GraphicManager::ToogleUpdate() {
    qualityLevel = SaveManager::GetInt(lobby::keys::kQualityLevel, 0);
    if (!lobby::FindQualityLevel(qualityLevel)) return;
    // Levels start at -1 and toggles at 0, so level -1 lights toggles[0] and level 1 lights
    // toggles[2].
    int on = qualityLevel + 1;
    for (int i = 0; i < 3; ++i)
        if (toggles[i]) toggles[i]->SetOn(i == on, false);
}

void LanguageSystem::Start() {
    if (!SaveManager::HasKey(lobby::keys::kLanguage)) return;  // keep the language the start-up chose
    languageID = SaveManager::GetInt(lobby::keys::kLanguage, 0);
    if (languageID >= 0 && languageID < 3) ui::Localization::SetLanguage(kLanguageCodes[languageID]);
}

void LanguageSystem::Choose(int id) {
    Click();
    languageID = id;
    // `id` must be 0, 1 or 2, which the three public methods pass as constants.
    ui::Localization::SetLanguage(kLanguageCodes[id]);
    SaveManager::SetInt(lobby::keys::kLanguage, id);
    // The next start shows its first screens in this language too.
    Preferences::Shared().SetString("Language", kLanguageCodes[id]);
}

}  // namespace fv
