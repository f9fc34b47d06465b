#pragma once
// The campaign on the main menu: the level select of 27 levels (one toggle each, open up to the
// highest unlocked), the difficulty with its reward, the completion reward screen, and the
// offline start of the chosen level, which writes the keys the level scene reads and makes an
// offline room whose map is the level's scene.
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace fv {

namespace ui {
class Toggle;
class Label;
class ProgressBar;
class Button;
class Widget;
}  // namespace ui

class SinglePlayer : public Component {
public:
    static inline Ref<SinglePlayer> Static;

    static constexpr int LEVELS_PER_SCENE = 3;
    static constexpr int TOTAL_SCENES = 9;
    static constexpr int TOTAL_LEVELS = 27;

    // Test mode overwrites "SingleLevelLast" at start-up; nothing a player reaches turns it on.
    bool testMode = false;
    int testLevel = 0;

    std::vector<Ref<ui::Toggle>> singleMaps;
    Ref<Object> loadingBarGO;
    Ref<ui::Label> loadingText;
    Ref<ui::ProgressBar> loadingBarUISlider;
    Ref<Object> singlePlayerEkrani, girisEkrani, levelSelectPanel, odulAlEkrani;
    bool odulAldi = false;
    int lastMapDevelopment = TOTAL_SCENES;
    Ref<Object> underDevelopment, mapPanel;
    std::vector<Ref<Object>> gunIconAtMenu, gunIconAtMap, gunIconAtGetGun;
    std::vector<Ref<ui::Widget>> difficulty;
    Ref<ui::Label> zorlukText;
    std::vector<std::string> levelSceneNames;
    Color completedLevelColor{0.55f, 0.55f, 0.55f, 1};
    Color activeLevelColor{1, 1, 1, 1};

    int zorlukLevel = 0;
    int lastMap = 0;
    float loadingFloat = 0;

    void Awake() override { Static = Ref<SinglePlayer>(this); }
    void Start() override;

    void SinglePlayerEkraniAc();
    void Back();
    void StartSinglePlayer();
    void OduluAl();
    void UnderDevelopmentOK();
    void TestPastLevel();

    void OdulKontrol();
    void MapToggleDuzenle();
    void GiftGunIconDuzenle();
    std::string GetLevelSceneName(int level) const;

private:
    Routine SingleBaslat(int level);
    Routine Loading();
};

/// Builds the campaign's screens beside the menu's entry panel and returns the component.
SinglePlayer& BuildSinglePlayerScreens(Transform& screen, Ref<Object> entry);

}  // namespace fv
