#pragma once
// The match's screens on a simulated engine, with a save store in a fresh folder and the local
// player in an offline room, so the HUD reads and writes the owner's own properties for real.
#include "engine/input/input.h"
#include "engine/os/folders.h"
#include "engine/scene/scene.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/screens/match_ui.h"
#include "game/match/session/combo_manager.h"
#include "game/player/network/soldier_rules.h"
#include "services/rooms/rooms.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {

struct MatchHudTest : ::testing::Test {
    MatchHudTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        DataFolder::Choose(folder.path());
        ui::Ui::Reset();
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        ui::Localization::Load(FRONTVEIL_BUILD_DATA_DIR);  // the game's own texts, whatever a test before set
        ui::Localization::SetLanguage("en");
        ui::Ui::SetScreenSize(1280, 720);
        Input::SetScreenSize({1280, 720});
        Object::Create("SaveManager")->Add<SaveManager>();
        SaveManager::SetInt("Tutor", 1);  // the tutorial is behind this player
        rooms::Rooms::Attach(engine);
        auto& client = rooms::Rooms::client();
        client.SetOfflineMode(true);
        client.JoinOrCreateRoom("hud-test", {});
        Frames(2);
    }
    ~MatchHudTest() override {
        auto& client = rooms::Rooms::client();
        if (client.InRoom()) client.LeaveRoom();
        client.SetOfflineMode(false);
        Frames(2);
        ui::Ui::Reset();
        DataFolder::Forget();
    }

    /// Builds the screens and starts the controller, as the scoreboard's first step does.
    NGUI_Control& Start() {
        Object::Create("MatchScore")->Add<RewardSystem>();  // as the map scene makes it
        root = BuildMatchUi();
        hud = root->Get<NGUI_Control>();
        hud->SetEnabled(true);
        Frames(2);
        return *hud;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    static int Own(const char* key) { return NGUI_Control::ReadOwn(key, -999); }

    testing::TempFolder folder;
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<Object> root;
    Ref<NGUI_Control> hud;
};

}  // namespace fv
