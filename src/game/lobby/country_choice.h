#pragma once
// The country picker (a Turkish name: "country choice"). It opens by itself while no country is
// stored, shows one flag button per country, and keeps the menu's own flag up to date.
#include "engine/scene/component.h"
#include "engine/ui/controls.h"

#include <vector>

namespace fv {

class UlkeSecim : public Component {
public:
    static inline Ref<UlkeSecim> Static;

    Ref<Object> ulkeSecPanel;                             // the picker
    Ref<Object> girisPanelGO;                             // the menu's entry panel
    Ref<Object> perde;                                    // the curtain behind the picker
    Ref<ui::Sprite> bayrakSprite;                         // the player's flag on the entry panel
    std::vector<Ref<ui::Sprite>> nationOyuncuBayraklari;  // the player's flag on the nation views
    Ref<Object> maskot;                                   // the menu's mascot, back once a flag is chosen
    int ulkeInt = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UlkeSecimAc();
    /// A flag button: stores its country and closes the picker.
    void BayrakSec(int country);
    /// Shows the stored country (0 while none is stored) on the menu's flags, the flag pole's too.
    void RefreshFlag();
    /// Every flag of the player on the nation views shows country `bayrakInt`.
    void OyuncuNationYerlestir(int bayrakInt);
};

}  // namespace fv
