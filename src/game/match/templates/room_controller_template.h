#pragma once
// The match controller's template "_RoomController": the controller with its NetView (view 100 on
// every client), the chat, the buy menu, the options window and an audio source. The match's
// screens and the bots add their own components to it (the scoreboard, the bot spawner) through
// AddRoomControllerPart before the first match.
#include <functional>

namespace fv {

class Object;

inline constexpr const char* kRoomControllerTemplate = "_RoomController";

void RegisterRoomControllerTemplate();
/// Another component for every copy of the template, added after the controller's own.
void AddRoomControllerPart(std::function<void(Object& root)> part);

}  // namespace fv
