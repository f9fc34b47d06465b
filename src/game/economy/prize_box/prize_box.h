#pragma once
// Two free rewards of the menu. The prize box: every won match adds one to "Prize"; when the wins
// reach the box's target (1, 3, 5, 7 by box level, then 1 again) the box opens for 5 to 9 gold and
// 300 to 499 cash, and a video box may follow, paid after a watched video. The install bonus: 5000
// cash, once, when the promoted app is found installed. Each box pays once: the count and the
// level are written before the wallet pays and saves.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <string>

namespace fv {

namespace prize_box {

inline constexpr const char* kPrize = "Prize";
inline constexpr const char* kPrizeLVL = "PrizeLVL";
inline constexpr const char* kDownloadPrize = "DownloadPrize";
inline constexpr int kInstallBonus = 5000;

/// Wins a box of `level` needs: 2 * level + 1 for the levels 0 to 3; other levels keep `current`.
int Target(int level, int current);
/// The level after a box: 0, 1, 2, 3, then 0 again; other levels stay.
int NextLevel(int level);

}  // namespace prize_box

class BoxPrizeSystem : public Component {
public:
    static inline Ref<BoxPrizeSystem> Static;

    Ref<ui::ProgressBar> prizeSlider;
    Ref<ui::Label> prizeText, goldText, cashText, goldTextVideo, cashTextVideo;
    Ref<Object> getPrizeButton, openBoxEkrani, girisEkrani, maskot, perde;
    Ref<Object> closeBox, openBox, openFreeBoxEkrani, closedVideoBox, openedVideoBox;
    Ref<ui::Button> openButton, collectButton, acceptVideoButton, collectVideoButton;
    int prizeLevel = 0;
    int anlikDurum = 1;
    int hedef = 3;
    int gelenGold = 0, gelenCash = 0;
    bool boxOpened = false;    // a regular box is open and not yet paid
    bool videoOpened = false;  // a video box is open and not yet paid

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Progress();
    /// Open or collect, by what is open.
    void ShowButtons();
    /// What the box screen says of the wins: how many are missing, or that the box may open.
    std::string Hint() const;
    void PrizeEkraniniAc();
    void PrizeEkraniKapa();
    void OpenBox();
    void GetPrize();
    void AcceptFreeCase();
    void CancelFreeCase();
    void OpenFreeCase();
    void GetPrizeFree();

    static Ref<BoxPrizeSystem> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde);

private:
    void Draw();
    void BackToMenu();
    Routine OfferVideoBox();
};

/// The install bonus and the promotion icon of the other app.
class AppInstalledCheck : public Component {
public:
    std::string bundleID;   // the promoted app's id; from the settings when empty
    std::string storeLink;  // the app store's address; from the settings when empty
    Ref<Object> iconGO;
    bool odulVerildi = false;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void CheckAppIsInstalled();
    bool IsAppInstalled(const std::string& id);
    void GoToDownload();
    /// The store's details page of the app: STORE/store/apps/details?id=ID.
    std::string DetailsPage() const;
};

}  // namespace fv
