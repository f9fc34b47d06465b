#pragma once
// Room chat: a message goes by one remote call to every client; each receiver takes the sender's
// name and side from the room (never from the message), drops another side's team messages,
// strips markup and keeps the newest nine, each for 25 s. Texts are shown literally.
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace fv {

class RoomController;

class MultiplayerChat : public Component {
public:
    enum class ChatState { None = 0, Public = 1, Team = 2 };
    struct Message {
        std::string senderName;
        int senderTeamID = 0;
        std::string text;
        std::string isTeamChat;  // "[T]" for a team message
        float timer = 25;        // -1 once expired
    };

    Ref<RoomController> rc;
    ChatState chatState = ChatState::None;
    std::vector<Message> messages;  // newest first
    std::string pendingInput;

    void Start() override;
    void Update() override;

    void Chat();
    void TeamChat();
    void SendChat_NGUI(const std::string& gelenText);
    void SendChat(const std::string& ourName, const std::string& text, int team, bool isTeamChat);
    /// A message as it arrived, with the real sender's actor number.
    void Receive(int senderActor, const std::string& text, bool isTeamChat);
    /// The same with the sender's name and side already known.
    void SendChatRemote(const std::string& senderName, const std::string& text, int senderTeam, bool isTeamChat);

    /// The text without any "<...>" markup.
    static std::string StripTags(const std::string& text);

private:
    Routine ClearInput();
};

}  // namespace fv
