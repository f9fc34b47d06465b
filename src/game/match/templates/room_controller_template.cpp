/*
 * Assembles the match controller object from a fixed set of components plus parts contributed by
 * other code. Registration stores only the builder; the list of parts is read each time a copy is
 * built.
 */
#include "game/match/templates/room_controller_template.h"

#include "engine/audio/source.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/chat/multiplayer_chat.h"
#include "game/match/options/options_settings.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/net_view.h"

#include <vector>

namespace fv {

namespace {

std::vector<std::function<void(Object&)>>& Parts() {
    // A local static is constructed on first use, so parts can be added even during static
    // initialisation.
    static std::vector<std::function<void(Object&)>> parts;
    return parts;
}

void BuildRoomController(Object& root) {
    root.AddWith<rooms::NetView>([](rooms::NetView& v) { v.viewId = match::kControllerView; });
    root.Add<AudioSource>();
    root.Add<RoomController>();
    root.Add<MultiplayerChat>();
    root.Add<BuyMenu>();
    root.Add<OptionsSettings>();
    for (auto& part : Parts()) part(root);
}

}  // namespace

void RegisterRoomControllerTemplate() {
    if (!Templates::Has(kRoomControllerTemplate)) Templates::Register(kRoomControllerTemplate, BuildRoomController);
}

void AddRoomControllerPart(std::function<void(Object& root)> part) {
    // Parts run in the order they were added, and a part added twice runs twice.
    Parts().push_back(std::move(part));
}

}  // namespace fv
