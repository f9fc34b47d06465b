#pragma once
// The match scene's shared state: one-shot input requests that the touch buttons raise for the
// soldier, the current match controller, the own team and mode, view settings, list sizes, default
// key bindings and the per-run masking constant. Values start once per run and carry over scenes.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/immediate.h"

#include <array>
#include <string>

namespace fv {

class RoomController;

struct KeyBinding {
    const char* action;
    const char* key;  // the input layer's key name
};

/// The look that the immediate-mode windows start from: the skin's label and button, its font
/// size and its scroll view's background.
struct GuiSkin {
    ui::im::Style label;
    ui::im::Style button{0, {1, 1, 1, 1}, {0.5f, 0.5f}};
    float labelFontSize = 20;
    Color scrollViewBackground{0.118f, 0.153f, 0.2f, 0.9f};
};

class GameSettings {
public:
    static inline Vec2 moveDirection{0, 0};  // stick, each axis -1..1
    static inline Vec2 lookDirection{0, 0};  // look drag this frame, each axis -5.5..5.5
    static inline bool mobileFiring = false;
    static inline bool mobileReloading = false;
    static inline bool mobileAiming = false;
    static inline bool mobileJumping = false;
    static inline int switchWeaponIndex = 1;  // 1 primary, 2 secondary, 3 special
    static inline bool refillingAmmo = true;
    static inline Ref<RoomController> rc;
    static inline float defaultFOV = 60;
    static inline float currentFOV = 60;
    static inline float mouseSensitivity = 1.5f;
    static inline int ourTeam = 0;
    static inline std::string currentGameMode;
    static inline bool menuOpened = false;
    static inline float currentFPS = 0;
    static inline bool isFiring = false;  // the own soldier's automatic weapon fires this frame
    static inline std::string errorText;
    static inline int actionReportsLimit = 3;
    static inline int chatMessagesLimit = 9;
    static inline bool updateActionReports = false;
    static inline bool updateChatMessages = false;
    static inline std::string teamAName = "Team A";
    static inline std::string teamBName = "Team B";
    static inline Color drawColor{0.254f, 1, 0.395f, 1};
    static inline Color customRedColor{0.858f, 0.352f, 0.388f, 1};
    static inline Color otherPlayerGUIBoxColor{1, 1, 1, 0.5f};

    // The styles of the immediate-mode windows (buy menu, options, chat, scoreboard, the menu's room
    // windows); plain until SetupGUIStyles fills them.
    static inline GuiSkin guiSkin;
    static inline ui::im::Style closeButtonStyle;
    static inline ui::im::Style roomBrowserHeadersStyle;
    static inline ui::im::Style createRoomOptionsStyle;
    static inline ui::im::Style hudInfoStyle;
    static inline ui::im::Style buyMenuButtonStyle;

    static constexpr int kReloadKey = 5;
    static constexpr int kHealthKey = 17;
    static const std::array<KeyBinding, 18> playerKeys;

    /// The masking constant, drawn once per run from 1111111..9999998 on first use. In-memory cash,
    /// prices and ammunition are held as offsets from it; it is never saved or sent.
    static int cnst();

    static std::string ColorToHex(Color color);  // "RRGGBB"
    static Color HexToColor(const std::string& hex);
};

/// Fills GameSettings' window styles from a skin and the close button's two looks when it wakes.
class SetupGUIStyles : public Component {
public:
    GuiSkin guiSkin;
    Color closeIcon{0.17f, 0.21f, 0.27f, 0.95f};      // the close button at rest
    Color closeIconHover{0.898f, 0.282f, 0.302f, 1};  // and under the pointer

    void Awake() override;
};

}  // namespace fv
