#pragma once
// Ghost mode: an offline match of the player against bots of this client alone. `Spawner` makes
// them from the bot templates when the player picks a side, names them, outlines them and colours
// their labels as friend or foe, makes a destroyed bot anew 2 s after it is gone (a fallen one
// comes back by itself, like a room's bot), and keeps the mode's two scores: `ghostDeath` counts
// the bots of the other side that fell, `ghostKill` the fallen of the player's side (its bots and
// the player). `RakipIsimB` is a ghost bot's name label.
#include "engine/render/material.h"
#include "engine/scene/scene.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fv {
class WorldLabel;
}

namespace fv::RilvexAI {

class Spawner : public Component {
public:
    static inline Ref<Spawner> Static;

    /// Each side's outline: its "_OutlineColor" and its width "_Outline". The bots of a side wear
    /// copies of their materials that carry it, so one change recolours them all.
    std::shared_ptr<Material> teamAmaterial, teamBmaterial;
    /// Lets `TeamNewUpdate` hold the player's place with `bosOyuncu`.
    bool ghostModeTest = false;
    std::vector<std::string> olusanNamesA, olusanNamesB;
    std::vector<std::string> teamAplayers, teamBplayers;  // template names, by index
    std::vector<Ref<Object>> teamAplayersCurrent, teamBplayersCurrent;
    std::vector<Ref<Transform>> teamApos, teamBpos;
    Ref<Object> bosOyuncu;  // an empty stand-in for the player in its side's last place
    int gelenPos = 0;
    bool ghostMode = false;
    bool singleMode = false;
    int teamAsayisi = 0, teamBsayisi = 0;
    int ghostKill = 0;
    int ghostDeath = 0;
    int ghostTeamID = 0;  // 1: the player took team A; 0: team B

    void Awake() override;
    void Start() override;

    /// The player picked team A (1) or team B (0).
    void RakipOlustur(int teamID);
    void Resetle();
    void RakipNameColorUpdate();
    /// A soldier has been set up: the last place of the player's side is the player's, held by
    /// `bosOyuncu` so that the respawn watch makes no bot there.
    void TeamNewUpdate();
    /// The player's side is the other side's enemy: a fallen player scores for it.
    void PlayerDied() { ++ghostKill; }

private:
    void IsimVer();
    void Count(const Object& bot);
    void Create(bool teamA, size_t i, bool foe);
    void Place(bool teamA, size_t i);
    void Outline(Object& bot, bool teamA);
    void SetOutlineColor(bool teamA, Color colour);
    Routine OleniYarat();
    bool watching_ = false;
    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> outlined_[2];  // by side: worn copies
    std::set<const Material*> copies_;
};

class RakipIsimB : public Component {
public:
    static inline Ref<RakipIsimB> Static;
    Ref<WorldLabel> nameText;
    int teamID = 0;
    bool singleMode = false;

    void Awake() override;
    void IsimColor();
};

}  // namespace fv::RilvexAI
