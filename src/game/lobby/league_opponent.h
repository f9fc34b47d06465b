#pragma once
// The league opponent view (a Turkish name: "league system") of the "VS" start: it draws an
// opponent country and name, shows a search, then the opponent's card, and stores the name as
// "rakip0", which the match gives its first bot. The tutorial's start draws one the same way.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace fv {

class LigSistemi : public Component {
public:
    static inline Ref<LigSistemi> Static;

    Ref<Object> startToPlayGo;  // the view before a search
    Ref<Object> searchingGO;    // the search under way
    Ref<Object> rakipGO;        // the opponent's card
    Ref<ui::Label> rakipIsim;
    Ref<ui::Sprite> rakipBayrak;
    int rakipRandom = 0;  // the drawn country number

    void Awake() override;
    void OnDestroy() override;

    /// Draws the opponent, shows it on the card and stores its name; returns the name.
    std::string RakipBul();
    void Searching();
    void SearchingBitir();
    void Reset();
};

}  // namespace fv
