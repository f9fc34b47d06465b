#include "game/scenes/drive_commands.h"

#include "engine/ui/driver.h"
#include "game/core/save_manager.h"
#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

namespace fv {

namespace {

drive::Reply FromUi(const ui::driver::Result& result) {
    return result.ok ? drive::Reply::Ok(result.value) : drive::Reply::Error(result.value);
}

/// A saved value as JSON, by the kind of its record; null when there is none.
std::optional<std::string> SavedValue(const std::string& key) {
    if (!SaveManager::HasKey(key)) return std::nullopt;
    auto sm = SaveManager::Instance();
    Profile::Records* list = sm->Logined() ? sm->data() : &sm->dataCacheForNotLoginedUser;
    if (!list) return std::nullopt;
    for (auto& record : *list) {
        if (!record || record->key != key) continue;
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
    if (value.is_number_integer()) {
        SaveManager::SetInt(key, value.get<int>());
    } else if (value.is_number()) {
        SaveManager::SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
        SaveManager::SetString(key, value.get<std::string>());
    } else {
        return drive::Reply::Error("a saved value is a number or a text");
    }
    return drive::Reply::Ok();
}

}  // namespace

void AddDriveCommands(drive::Driver& driver) {
    driver.AddSource("save", {[](const drive::Args& keys) -> std::optional<std::string> {
                                  if (keys.size() != 1) throw std::invalid_argument("save takes one key");
                                  return SavedValue(keys[0]);
                              },
                              [](const drive::Args& keys, const std::string& json) {
                                  if (keys.size() != 1) return drive::Reply::Error("save takes one key");
                                  return SetSaved(keys[0], json);
                              }});
    driver.Add("tap", "tap WHAT", [](drive::Driver& d, const drive::Args& args) {
        if (args.size() != 1) return drive::Reply::Error("usage: tap WHAT");
        return FromUi(ui::driver::Tap(args[0], [&d] { d.Frames(1); }));
    });
    driver.Add("type", "type TEXT", [](drive::Driver&, const drive::Args& args) {
        if (args.size() != 1) return drive::Reply::Error("usage: type TEXT");
        return FromUi(ui::driver::Type(args[0]));
    });
    driver.Add("buttons", "buttons",
               [](drive::Driver&, const drive::Args&) { return drive::Reply::Ok(ui::driver::Buttons()); });
    driver.Add("texts", "texts",
               [](drive::Driver&, const drive::Args&) { return drive::Reply::Ok(ui::driver::Texts()); });
    driver.Add("until shown", "until shown WHAT [SECONDS]",
               [](drive::Driver& d, const drive::Args& args) -> drive::Reply {
                   if (args.empty() || args.size() > 2) return drive::Reply::Error("usage: until shown WHAT [SECONDS]");
                   double seconds = args.size() == 2 ? drive::Driver::Number(args[1], "SECONDS") : 30;
                   std::string what = args[0];
                   if (d.WaitFor([&] { return ui::driver::Shown(what); }, seconds)) return drive::Reply::Ok();
                   return drive::Reply::Error(what + " not shown within " +
                                              (args.size() == 2 ? args[1] : std::string("30")) + " s");
               });
}

}  // namespace fv
