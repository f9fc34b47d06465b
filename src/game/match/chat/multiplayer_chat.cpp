/*
 * Sends chat lines to the room and keeps received ones newest first, each with a countdown.
 * SendChat drops blank text and issues the remote call; Receive looks up the sender and passes
 * name and team to SendChatRemote, which filters team chat, strips tags and stores the line. New
 * and expired lines raise GameSettings::updateChatMessages.
 */
#include "game/match/chat/multiplayer_chat.h"

#include "engine/base/math.h"
#include "game/core/game_settings.h"
#include "game/match/room/room_controller.h"
#include "services/rooms/net_view.h"

#include <algorithm>
#include <cctype>

namespace fv {

using rooms::Rooms;

void MultiplayerChat::Start() {
    rc = Get<RoomController>();
    chatState = ChatState::None;
    GameSettings::updateChatMessages = true;
}

void MultiplayerChat::Chat() {
    chatState = ChatState::Public;
    StartRoutine(ClearInput());
}

void MultiplayerChat::TeamChat() {
    chatState = ChatState::Team;
    StartRoutine(ClearInput());
}

Routine MultiplayerChat::ClearInput() {
    GameSettings::updateChatMessages = true;
    // Waiting for the end of the frame also discards characters that reach pendingInput during the
    // frame that opened the chat.
    co_await EndOfFrame{};
    pendingInput.clear();
}

void MultiplayerChat::SendChat_NGUI(const std::string& gelenText) {
    SendChat(Rooms::client().nickname(), gelenText, rc ? rc->ourTeam : 0, chatState == ChatState::Team);
}

void MultiplayerChat::SendChat(const std::string& ourName, const std::string& text, int team, bool isTeamChat) {
    // Empty text passes this test too. The unsigned char parameter matters for non-ASCII bytes,
    // since isspace is undefined for negative values.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return;
    if (rc && rc->view) rc->view->RPC(match::calls::kSendChatRemote, net::Target::All, ourName, text, team, isTeamChat);
}

void MultiplayerChat::Receive(int senderActor, const std::string& text, bool isTeamChat) {
    const rooms::Player* sender = Rooms::client().FindPlayer(senderActor);
    if (!sender) return;
    // Name and team come from the room's record of the sender, with team 0 when none is set.
    SendChatRemote(sender->nickname, text, sender->props.Get<int>(match::player::kTeam).Or(0), isTeamChat);
}

void MultiplayerChat::SendChatRemote(const std::string& senderName, const std::string& text, int senderTeam,
                                     bool isTeamChat) {
    int ourTeam = rc ? rc->ourTeam : GameSettings::ourTeam;
    if (isTeamChat && senderTeam != ourTeam) return;
    messages.insert(messages.begin(), Message{senderName, senderTeam, StripTags(text), isTeamChat ? "[T]" : "", 25});
    // One line goes in per call, so removing one from the back, the oldest, is enough to hold the
    // limit.
    if (static_cast<int>(messages.size()) > GameSettings::chatMessagesLimit) messages.pop_back();
    GameSettings::updateChatMessages = true;
}

void MultiplayerChat::Update() {
    float dt = Time::deltaTime();
    for (Message& m : messages) {
        if (m.timer > 0) {
            m.timer -= dt;
        } else if (m.timer != -1) {
            // -1 marks a line as expired so the flag is raised once; the line itself stays until
            // newer ones push it out.
            m.timer = -1;
            GameSettings::updateChatMessages = true;
        }
    }
}

std::string MultiplayerChat::StripTags(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // A '<' with no '>' after it is kept as text: "<b>hi</b>" becomes "hi", while "a < b"
            // is unchanged.
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace fv
