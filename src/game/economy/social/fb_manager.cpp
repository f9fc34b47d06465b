/*
 * Builds the account card's widgets, hands them to a component, and lets that component ask
 * SocialClient for the sign-in, name and picture to put on them. Button handlers and client
 * replies reach the component through a Ref that is tested first, since either may come after it
 * is gone. ShowLoginState is the common step: it runs when initialization ends, after a successful
 * login and on opening, and reads the client's state anew. The name and picture follow later
 * through OnName and OnPicture. Login and logout also update FacebookManager, which the rest of
 * the game reads.
 */
#include "game/economy/social/fb_manager.h"

#include "engine/base/log.h"
#include "engine/ui/builder.h"
#include "engine/ui/theme.h"
#include "game/core/sound_controller.h"
#include "game/economy/social/facebook_manager.h"
#include "services/social/social_client.h"

namespace fv {

using namespace ui::build;
using social::SocialClient;

namespace {

constexpr int kPanelOrder = 850;  // over the menu, under the dialogs and the social sign-in sheet

// A null Ref is passed over, so callers need not check which widgets exist.
void Show(const Ref<Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(const Ref<ui::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

// Static is not set here but in Awake, which runs as the component is added at the end. The screen
// is built under root, the same object Awake marks to outlive scene loads, so the widgets and the
// component stay together.
Ref<FB_Manager> FB_Manager::Instance() {
    if (Static) return Static;
    Ref<Object> root = Object::Create("FB_Manager");
    struct Parts {
        Ref<ui::Label> status, name;
        Ref<ui::Sprite> picture;
        Ref<ui::Button> logIn, logOut;
        Ref<ui::Panel> panel;
    } p;
    // The component is added after its widgets exist, so that it wakes with them in place; the
    // buttons find it on the kept object.
    Ref<Object> screen = Screen("FB_ManagerScreen").Order(kPanelOrder).Build(&root->transform());
    // Turns a member function into a handler. It holds root instead of the component, because the
    // component does not exist yet when the buttons are made; the lookup happens at each press and
    // does nothing if root or the component is gone.
    auto call = [root](void (FB_Manager::*run)()) {
        return [root, run] {
            if (!root) return;
            if (auto self = root->Get<FB_Manager>()) (self.Get()->*run)();
        };
    };
    auto button = [&call](const char* name, const char* key, const char* icon, void (FB_Manager::*run)(),
                          Ref<ui::Button>& into) {
        return Button(name)
            .Key(key)
            .Icon(icon)
            .At({0.5f, 0}, {0, 36})
            .Pivot({0.5f, 0})
            .Size(320, ui::theme::kTarget)
            .OnClick(ui::Handler{name, call(run)})
            .Into(into);
    };
    // The panel starts hidden, and Open is what shows it. The shade is a blocker stretched with
    // the panel, and the card with its widgets sits beside it as a second child.
    Panel("FB_ManagerPanel")
        .Clear()
        .Stretch()
        .Into(p.panel)
        .Hidden()
        .Children(Panel("FB_ManagerShade").Blocker(),
                  Panel("FB_ManagerCard")
                      .Size(700, 420)
                      .Title("social.account_title", "manage_accounts")
                      .Close(ui::Handler{"FB_ManagerClose", call(&FB_Manager::Close)})
                      .Children(Sprite("ProfilResmi")
                                    .At({0, 1}, {40, -110})
                                    .Pivot({0, 1})
                                    .Size(128, 128)
                                    .Radius(12)
                                    .Into(p.picture),
                                Label("OyuncuIsmi")
                                    .Title()
                                    .Literal()
                                    .At({0, 1}, {200, -120})
                                    .Pivot({0, 1})
                                    .Size(460, 50)
                                    .Into(p.name),
                                Label("FbStatu")
                                    .Literal()
                                    .Dim()
                                    .Wrap()
                                    .At({0, 1}, {200, -180})
                                    .Pivot({0, 1})
                                    .Size(460, 80)
                                    .Into(p.status),
                                // One of the two at a time, in the same place.
                                button("FB_Login", "social.login", "login", &FB_Manager::FB_Login, p.logIn).Primary(),
                                button("FB_Logout", "social.logout", "logout", &FB_Manager::FB_Logout, p.logOut)))
        .Build(&screen->transform());
    // The fields are filled inside AddWith so that Awake, and an initialization reply that comes
    // at once, already find the labels and buttons to write to.
    auto& manager = root->AddWith<FB_Manager>([&](FB_Manager& f) {
        f.fbStatu = p.status;
        f.oyuncuIsmi = p.name;
        f.profilResmi = p.picture;
        f.logInButton = Ref<Object>(&p.logIn->gameObject());
        f.logOutButton = Ref<Object>(&p.logOut->gameObject());
        f.panel = Ref<Object>(&p.panel->gameObject());
    });
    return Ref<FB_Manager>(&manager);
}

// The first instance to wake claims Static. A later one destroys its whole object and must return
// before the steps below, or it would be kept across loads and start the client a second time.
void FB_Manager::Awake() {
    if (!Static) {
        Static = Ref<FB_Manager>(this);
    } else if (Static.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    SocialClient& client = SocialClient::Current();
    // Only an uninitialized client is started here, and OnInit then activates the app. One that is
    // already running just needs the activation; the widgets are brought up to date by Open.
    if (!client.IsInitialized()) {
        Ref<FB_Manager> self(this);
        client.Init([self] {
            if (self) self->OnInit();
        });
    } else {
        client.ActivateApp();
    }
}

// Runs whether or not initialization worked, so the state is asked of the client again. After a
// failure the status line says so and the buttons are still set to match.
void FB_Manager::OnInit() {
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized()) {
        client.ActivateApp();
    } else {
        log::Info("[FB_Manager] Failed to Initialize the Facebook SDK");
        SetText(fbStatu, "Failed to Initialize the Facebook SDK");
    }
    ShowLoginState();
}

// The buttons change at once, while the name and picture wait for their replies. Until then the
// old texts stay on the card.
void FB_Manager::ShowLoginState() {
    SocialClient& client = SocialClient::Current();
    bool in = client.IsLoggedIn();
    if (in) {
        Ref<FB_Manager> self(this);
        client.Graph("/me?friends=name", social::HttpMethod::Get, {}, [self](const social::GraphResult& r) {
            if (self) self->OnName(r);
        });
        client.Graph("me/picture?type=square&height=128&width=128", social::HttpMethod::Get, {},
                     [self](const social::GraphResult& r) {
                         if (self) self->OnPicture(r);
                     });
    } else {
        // Logged out there is nothing to ask for, so the name is blanked and nullPhoto shown,
        // which hides the sprite when none has been given.
        SetText(oyuncuIsmi, "");
        ShowPicture(nullPhoto);
    }
    Show(logInButton, !in);
    Show(logOutButton, in);
}

void FB_Manager::FB_Login() {
    Click();
    Ref<FB_Manager> self(this);
    SocialClient::Current().LogInWithReadPermissions({"public_profile"}, [self](const social::LoginResult& r) {
        if (self) self->OnLogin(r);
    });
}

// An error or a cancelled login ends here with a line of status and leaves FacebookManager and the
// buttons as they were. Cancelling is recognized by the client still being logged out, not by a
// flag in the result.
void FB_Manager::OnLogin(const social::LoginResult& r) {
    SocialClient& client = SocialClient::Current();
    if (!r.error.empty()) {
        log::Info("[FB_Manager] {}", r.error);
        SetText(fbStatu, r.error);
        return;
    }
    if (!client.IsLoggedIn()) {
        log::Info("User cancelled login");
        SetText(fbStatu, "User cancelled login");
        return;
    }
    log::Info("[FB_Manager] {}", r.userId);
    // Stands only until the name reply, which writes over the same line.
    SetText(fbStatu, "Your user id is " + r.userId);
    for (const std::string& permission : r.permissions) log::Info("[FB_Manager] {}", permission);
    // The rest of the game hears of it as of any other login.
    Ref<FacebookManager> manager = FacebookManager::Instance();
    manager->IsLoggedIn = true;
    manager->GetProfile();
    ShowLoginState();
}

void FB_Manager::OnName(const social::GraphResult& r) {
    if (!r.error.empty()) return SetText(fbStatu, r.error);
    auto it = r.resultDictionary.find("name");
    // A reply without a name counts as an empty one, which clears the name label.
    std::string name = it != r.resultDictionary.end() ? it->second : std::string();
    SetText(fbStatu, "Name: " + name);
    SetText(oyuncuIsmi, name);
}

// A failed or empty reply leaves the picture that is already shown.
void FB_Manager::OnPicture(const social::GraphResult& r) {
    if (r.error.empty() && r.texture) ShowPicture(r.texture);
}

// A null image hides the sprite's object, and a later image brings it back.
void FB_Manager::ShowPicture(const std::shared_ptr<const ui::Image>& image) {
    if (!profilResmi) return;
    profilResmi->kind = ui::Sprite::Kind::Picture;
    profilResmi->image = image;
    profilResmi->gameObject().SetActive(image != nullptr);
}

// The client signs out first, then FacebookManager forgets the player, then the card is reset. The
// buttons are set directly, with no further question to the client.
void FB_Manager::FB_Logout() {
    Click();
    SocialClient::Current().LogOut();
    FacebookManager::Instance()->LoggedOut();
    SetText(fbStatu, "");
    SetText(oyuncuIsmi, "");
    ShowPicture(nullPhoto);
    Show(logInButton, true);
    Show(logOutButton, false);
}

void FB_Manager::Open() {
    Click();
    Show(panel, true);
    ShowLoginState();
}

void FB_Manager::Close() {
    Click();
    Show(panel, false);
}

}  // namespace fv
