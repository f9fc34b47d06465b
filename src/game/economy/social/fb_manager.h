#pragma once
// The social network's account panel (social network: "FB"): its own status line, log in and log
// out, and the signed-in player's name and picture, asked of the social network's client directly
// rather than through FacebookManager. One lives for the run: it is made the first time the social
// menu opens it and is kept across scene loads; a second one that wakes removes itself.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <memory>
#include <string>

namespace fv {

namespace social {
struct GraphResult;
struct LoginResult;
}  // namespace social

class FB_Manager : public Component {
public:
    static inline Ref<FB_Manager> Static;

    Ref<ui::Label> fbStatu, oyuncuIsmi;
    Ref<ui::Sprite> profilResmi;
    Ref<Object> logInButton, logOutButton;
    Ref<Object> panel;                           // what Open shows
    std::shared_ptr<const ui::Image> nullPhoto;  // the picture while logged out

    /// The live panel, made with its widgets when there is none.
    static Ref<FB_Manager> Instance();

    void Awake() override;

    void FB_Login();
    void FB_Logout();
    /// Shows the panel with the client's present state.
    void Open();
    void Close();

    /// Asks for the name and the picture when logged in, and shows the buttons that fit.
    void ShowLoginState();

private:
    void OnInit();
    void OnLogin(const social::LoginResult& result);
    void OnName(const social::GraphResult& result);
    void OnPicture(const social::GraphResult& result);
    void ShowPicture(const std::shared_ptr<const ui::Image>& image);
};

}  // namespace fv
