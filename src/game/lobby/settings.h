#pragma once
// The player's settings on the menu's settings screens: volumes and look sensitivity with the fire
// mode (MainSetting), the graphics level (GraphicManager) and the language (LanguageSystem). Each
// value is saved and applied at once; the match reads the same keys.
#include "engine/audio/source.h"
#include "engine/scene/component.h"
#include "engine/ui/controls.h"

#include <array>
#include <vector>

namespace fv {

namespace lobby::keys {
inline constexpr const char* kMusicValue = "music_value";
inline constexpr const char* kSes = "Ses";
inline constexpr const char* kSensitivityValue = "sensitivity_value";
inline constexpr const char* kFireOption = "FireOption";  // 0 automatic, 1 a fire button
inline constexpr const char* kQualityLevel = "qualityLevel";
inline constexpr const char* kLanguage = "Language";  // 0 English, 1 Turkish, 2 Russian
}  // namespace lobby::keys

namespace lobby {
/// The look sensitivity a slider position (0 to 1) stands for: three times it, and a slider pulled
/// to almost nothing gives 0.3 rather than a look that does not move.
float SensitivityFromSlider(float slider);

/// A graphics level and what it selects: the preset number (as the levels have always been
/// numbered: Mid 6, High 4) and whether the fog is drawn.
struct QualityLevel {
    int level;   // -1 Low, 0 Mid, 1 High
    int preset;  // 0, 6 or 4
    bool fog;
};
const QualityLevel* FindQualityLevel(int level);
}  // namespace lobby

class MainSetting : public Component {
public:
    Ref<ui::Slider> musicSlader, soundSlader, sensitivitySlader;
    Ref<AudioSource> menuMusicSource;            // may be absent
    std::array<Ref<ui::Toggle>, 2> fireOptions;  // automatic, manual
    float music_value = 0.2f, sound_value = 1, sensitivity_value = 1.5f;
    int optionID = 0;

    void Start() override;
    void SettingLoad();
    void SettingSave();
    void AutoFire();
    void ManuelFire();
};

class GraphicManager : public Component {
public:
    static inline Ref<GraphicManager> Instance;
    std::array<Ref<ui::Toggle>, 3> toggles;  // Low, Mid, High
    /// Effects that only the High level shows; they keep the state their scene gave them until a
    /// level is applied.
    std::vector<Ref<Object>> graphicObjects;
    int qualityLevel = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Low() { Choose(-1); }
    void Mid() { Choose(0); }
    void High() { Choose(1); }
    /// Shows the stored level on the toggles without applying it.
    void ToogleUpdate();
    void OpenParticles();
    void CloseParticles();

private:
    void Choose(int level);
    void QualitySet(int level);
};

class LanguageSystem : public Component {
public:
    int languageID = 0;
    void Start() override;
    void English() { Choose(0); }
    void Turkish() { Choose(1); }
    void Russian() { Choose(2); }

private:
    void Choose(int id);
};

}  // namespace fv
