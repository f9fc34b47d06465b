/*
 * Gives the driver the words that reach into the game: a picture, the saved values, the own
 * soldier's state, a scene load and the match's commands. AddDriveCommands checks argument counts
 * and scene names and leaves the rest to the helpers above it. A source's reader answers with JSON
 * text, or with nothing when there is no such value at the moment. Writes go through SaveManager's
 * setters, while reads look at its records directly, because the record's kind decides how the
 * value is written as JSON.
 */
#include "game/scenes/drive_commands.h"

#include "engine/input/window.h"
#include "engine/os/launch.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/match_drive.h"
#include "game/player/fps_controller.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

namespace fv {

namespace {

/// A saved value as JSON, by the kind of its record; null when there is none.
std::optional<std::string> SavedValue(const std::string& key) {
    if (!SaveManager::HasKey(key)) return std::nullopt;
    auto sm = SaveManager::Instance();
    // Without a login the values sit in a cache of their own, so the list is chosen afresh on each
    // read.
    Profile::Records* list = sm->Logined() ? sm->data() : &sm->dataCacheForNotLoginedUser;
    if (!list) return std::nullopt;
    for (auto& record : *list) {
        if (!record || record->key != key) continue;
        // Kind 1 is a whole number and 2 a float; anything else is read as text and dumped with
        // quotes and escapes, so a saved 5 and a saved "5" stay distinct.
        switch (record->valueT) {
            case 1: return std::to_string(record->GetValueAsType<int>());
            case 2: return nlohmann::json(record->GetValueAsType<float>()).dump();
            default: return nlohmann::json(record->GetValueAsType<std::string>()).dump();
        }
    }
    return std::nullopt;
}

drive::Reply SetSaved(const std::string& key, const std::string& json) {
    auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) return drive::Reply::Error("not JSON: " + json);
    if (!SaveManager::Instance()) return drive::Reply::Error("no save store yet");
    // Integers are asked for first because is_number is true for them as well. 5 is saved as an
    // int, 5.0 as a float and "5" as a text; true, null, lists and objects are refused before
    // anything is saved.
    if (value.is_number_integer()) {
        SaveManager::SetInt(key, value.get<int>());
    } else if (value.is_number()) {
        SaveManager::SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
        SaveManager::SetString(key, value.get<std::string>());
    } else {
        return drive::Reply::Error("a saved value is a number or a text");
    }
    SaveManager::Save();  // as the game saves after a change that matters: to the files and the backend
    return drive::Reply::Ok();
}

/// The driver's window and renderer, made at the first picture: until then nothing is drawn.
/// They belong to the engine and go with it.
struct Pictures {
    explicit Pictures(Engine&) {
        const Launch& launch = Launch::Current();
        window = Window::Open({.width = launch.width, .height = launch.height, .offscreen = true});
        renderer = std::make_unique<Renderer>(*window);
    }
    // The renderer was made on *window, so it has to go first. The member order below gives the
    // same result; this line keeps it if that order changes.
    ~Pictures() { renderer.reset(); }
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

drive::Reply Shot(drive::Driver& driver, const drive::Args& args) {
    if (args.size() != 1) return drive::Reply::Error("usage: shot FILE.png");
    // Has to be asked before Layer, which makes the missing Pictures.
    bool first = !driver.engine().FindLayer<Pictures>();
    Pictures& pictures = driver.engine().Layer<Pictures>();
    if (first) driver.Frames(1);  // the UI hands its draw list to a renderer only once one exists
    SubmitParticles(*pictures.renderer);
    pictures.renderer->Screenshot(args[0]);
    return drive::Reply::Ok(args[0]);
}

/// The own soldier's state as JSON: x, y, z, clip, reserve, weapon (its number), hp, state.
std::optional<std::string> SoldierValue(const std::string& key) {
    auto soldier = Object::FindWithTag(tags::kPlayer);
    if (!soldier) return std::nullopt;
    Vec3 p = soldier->transform().position();
    if (key == "x") return nlohmann::json(p.x).dump();
    if (key == "y") return nlohmann::json(p.y).dump();
    if (key == "z") return nlohmann::json(p.z).dump();
    if (key == "stick") return nlohmann::json(GameSettings::moveDirection.y).dump();
    if (key == "state") {
        auto fc = soldier->Get<FPSController>();
        return fc ? std::optional<std::string>(std::to_string(fc->movementState)) : std::nullopt;
    }
    if (key == "hp") {
        auto pn = soldier->Get<PlayerNetwork>();
        return pn ? std::optional<std::string>(std::to_string(pn->currentHP)) : std::nullopt;
    }
    // The keys above work without a weapon; the ones below need one in hand. An unknown key is
    // refused only at the end, once a weapon is held, and answers nothing before that.
    auto weapons = soldier->Get<PlayerWeapons>();
    if (!weapons || !weapons->currentSelectedWeapon) return std::nullopt;
    FPSWeapon& w = *weapons->currentSelectedWeapon;
    if (key == "clip") return std::to_string(w.Clip());
    if (key == "reserve") return std::to_string(w.Reserve());
    if (key == "weapon") return std::to_string(weapons->globalWeaponIndex);
    throw std::invalid_argument("soldier knows x, y, z, stick, clip, reserve, weapon, hp and state");
}

}  // namespace

void AddDriveCommands(drive::Driver& driver) {
    driver.Add("shot", "shot FILE.png", Shot);
    // A reader can return only a value or nothing, so it reports a wrong count by throwing; the
    // writer has a reply to put it in.
    driver.AddSource("save", {[](const drive::Args& keys) -> std::optional<std::string> {
                                  if (keys.size() != 1) throw std::invalid_argument("save takes one key");
                                  return SavedValue(keys[0]);
                              },
                              [](const drive::Args& keys, const std::string& json) {
                                  if (keys.size() != 1) return drive::Reply::Error("save takes one key");
                                  return SetSaved(keys[0], json);
                              }});
    // The empty second function leaves this source without a writer: the soldier's state can be
    // read but not set.
    driver.AddSource("soldier", {[](const drive::Args& keys) -> std::optional<std::string> {
                                     if (keys.size() != 1) throw std::invalid_argument("soldier takes one key");
                                     return SoldierValue(keys[0]);
                                 },
                                 {}});
    driver.Add("load scene", "load scene NAME", [](drive::Driver& d, const drive::Args& a) {
        if (a.size() != 1) throw std::invalid_argument("usage: load scene NAME");
        // The name is tested before Load, so an unknown one leaves the current scene alone. After
        // a load one frame runs before the reply, so the next command comes after that frame.
        if (!Scenes::Has(a[0])) return drive::Reply::Error("no scene is named " + a[0]);
        Scenes::Load(a[0]);
        d.Frames(1);
        return drive::Reply::Ok();
    });
    AddMatchDriveCommands(driver);
    // tap, type, buttons, texts and until shown are the driver's own (tools/drive/ui_commands.cpp).
}

}  // namespace fv
