/*
 * Lays out one clickable button per room, with five text cells placed by hand along its width, and
 * leaves the selection itself to the callback passed in.
 */
#include "game/lobby/screens/room_row.h"

#include "engine/ui/builder.h"
#include "game/lobby/room_rules.h"

namespace fv::lobby {

using namespace ui::build;

Ref<Object> BuildRoomRow(Transform& parent, const net::RoomInfo& room, int ping, bool selected,
                         std::function<void()> select) {
    // A room that lacks the property yields an empty cell.
    auto text = [&](const char* key) { return room.props.Get<std::string>(key).Or(""); };
    // Cells are anchored at the left edge and spaced ten units apart: the name spans 20 to 300, so
    // the mode starts at 310.
    auto cell = [](const char* name, const std::string& value, float x, float width) {
        return Label(name).Text(value).Literal().At({0, 0.5f}, {x, 0}).Pivot({0, 0.5f}).Size(width, 48);
    };
    return Button("RoomRow:" + room.name)
        .Text("")
        .Style(selected ? ui::Button::Style::Primary : ui::Button::Style::Normal)
        .Size(840, 72)
        .OnClick(ui::Handler{"SelectRow", std::move(select)})
        .Children(cell("RoomNameText", room.name, 20, 280), cell("GameModeText", text(kGameMode), 310, 90),
                  cell("PlayersText", PlayersText(room.players), 410, 90), cell("Map", text(kMapName), 510, 200),
                  cell("Ping", std::to_string(ping) + " ms", 720, 110))
        .Build(&parent);
}

}  // namespace fv::lobby
