#pragma once
// The scoreboard on the match controller's object. When the scene starts it wakes the match HUD
// and chooses the local player's side (the smaller one, at random on a tie; against the computer
// the side drawn by the ghost pick) before the first respawn. The controller then enables it
// exactly while its `showScoreBoard` is set; each opening fills both team tables once, most kills
// first, from the controller's player lists: the own row in green, bots by their room entries,
// everyone else by their player properties. Changes while it stays open show at the next opening.
#include "engine/ui/widget.h"
#include "game/match/room/room_controller.h"

namespace fv {

class NGUI_Control;
class PlayerInfo;

class Scoreboard : public ScoreboardWindow {
public:
    Ref<NGUI_Control> ngui_controlScript;
    bool scoreboardTemizleA = true, scoreboardTemizleB = true;
    bool ghostMode = false, singleMode = false;
    int masterTeamID = 0;

    void Start() override;
    void OnEnable() override;

    void ScoreboardWindowNGUI();
    void ScoreboardClose();
    void TeamA();
    void TeamB();
    void FFF_Join();
    void Options();
    void LeaveRoom();

    /// The side the automatic choice takes for these team sizes: the smaller, `coin` (1 or 2) on
    /// a tie.
    static int SmallerSide(int teamA, int teamB, int coin);

private:
    Routine NguiGecAc();
    Routine Refresh();
    Routine OtoSpawn();
    /// Against the computer the player's side is drawn: half the time the police, half the rebels.
    Routine GhostModeControl();
    void FillTable(const std::vector<Ref<Object>>& list, const Ref<ui::Widget>& table, bool& clear, bool teamA);
    bool started_ = false;
    int ghostPick_ = 0;  // the side the ghost pick took, 1 or 2; 0 until it has drawn
};

/// Installs the match's screens: the scoreboard on every match controller made from now on, and
/// "UI Root" with every screen in the scene being built.
Ref<Object> InstallMatchHud();

}  // namespace fv
