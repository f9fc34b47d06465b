#include "game/core/login/login_ui_manager.h"

#include "engine/base/text.h"
#include "engine/ui/builder.h"
#include "game/core/login/login_manager.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/screens/screen_fader.h"

namespace fv {

using namespace ui::build;

namespace {

std::string PasswordTooShort() {
    return fmt::format("Your password must be at least [b]{}[/b] characters", LoginUIManager::kMinimumPassword);
}

}  // namespace

bool LoginUIManager::IsUsername(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> LoginUIManager::SignInProblem(const std::string& username, const std::string& password) {
    if (username.empty()) {
        log::Debug("User name can't be empty, please write your username");
        return "Username can't be empty, please write your username";
    }
    if (password.empty()) {
        log::Debug("Password can't be empty, please write your password");
        return "Password can't be empty, please write your password";
    }
    if (text::Length(password) <= 5) return PasswordTooShort();
    return std::nullopt;
}

std::optional<std::string> LoginUIManager::SignUpProblem(const std::string& username, const std::string& password,
                                                         const std::string& repeated) {
    if (username.empty()) return "Username is empty";
    if (password.empty()) return "Password is empty";
    if (repeated.empty()) return "Re-password is empty";
    if (static_cast<int>(text::Length(password)) < kMinimumPassword) return PasswordTooShort();
    if (repeated != password) return "Passwords doesn't match.";
    if (text::Length(username) < 4) return "Username need have at least 4 or more characters length.";
    if (!IsUsername(username)) return "Username contain not allowed characters.";
    return std::nullopt;
}

void LoginUIManager::Start() {
    ScreenFader::Fade(false);
    if (rilvexLoginPanelTransform) rilvexLoginPanelTransform->position.x = 0;
    Show(rilvexLoginSignInArea);
    Hide(rilvexLoginSignUpArea);
    rilvexLoginSignInAreaUsernameInput->SetText(LoginManager::RememberedUser());
    rilvexLoginSignInAreaPasswordInput->SetText(LoginManager::RememberedPassword());
}

void LoginUIManager::OnClickSignInButtonOnRilvexLogin() {
    const std::string& user = rilvexLoginSignInAreaUsernameInput->text();
    const std::string& password = rilvexLoginSignInAreaPasswordInput->text();
    if (auto problem = SignInProblem(user, password)) {
        DialogSystem::Notify(*problem);
        return;
    }
    if (auto login = LoginManager::Instance()) login->LoginAsRilvex(user, password);
}

void LoginUIManager::OnClickSignUpButtonOnRilvexLogin() {
    const std::string& user = rilvexLoginSignUpAreaUsernameInput->text();
    const std::string& password = rilvexLoginSignUpAreaPasswordInput->text();
    const std::string& repeated = rilvexLoginSignUpAreaRePasswordInput->text();
    if (auto problem = SignUpProblem(user, password, repeated)) {
        DialogSystem::Notify(*problem);
        return;
    }
    if (auto login = LoginManager::Instance()) login->RegisterAsRilvex(user, password);
}

void LoginUIManager::OnClickGoToSignUpPanelButtonOnRilvexLogin() {
    LoginManager::ForgetRemembered();
    ResetRilvexSignUpAreaUI();
    Slide(true);
}

void LoginUIManager::OnClickBackButtonOnRilvexLogin() {
    Slide(false);
}

void LoginUIManager::Slide(bool toSignUp) {
    slide_.Kill();
    Ref<ui::Widget> panel = rilvexLoginPanelTransform;
    Ref<LoginUIManager> self(this);
    float half = rilvexLoginAreaTweenDuration;
    ui::Ease ease = rilvexLoginAreaTweenEase;
    slide_ = ui::Sequence()
                 .Append(ui::MoveX(panel, -135, half, ease))
                 .AppendCallback([self, toSignUp] {
                     if (!self) return;
                     SetShown(self->rilvexLoginSignInArea, !toSignUp);
                     SetShown(self->rilvexLoginSignUpArea, toSignUp);
                 })
                 .Append(ui::MoveX(panel, 0, half, ease))
                 .Play();
}

void LoginUIManager::OnClickLoginAsGuestButton() {
    if (auto login = LoginManager::Instance()) login->LoginAsGuest();
}

void LoginUIManager::OnClickLoginAsFacebookButton() {
    if (auto login = LoginManager::Instance()) login->LoginAsFacebook();
}

void LoginUIManager::ResetRilvexSignInAreaUI() {
    rilvexLoginSignInAreaUsernameInput->SetText("");
    rilvexLoginSignInAreaPasswordInput->SetText("");
}

void LoginUIManager::ResetRilvexSignUpAreaUI() {
    rilvexLoginSignUpAreaUsernameInput->SetText("");
    rilvexLoginSignUpAreaPasswordInput->SetText("");
    rilvexLoginSignUpAreaRePasswordInput->SetText("");
}

Ref<Object> LoginUIManager::Build(Transform& parent) {
    Ref<ui::Panel> panel;
    Ref<ui::InputField> inUser, inPassword, upUser, upPassword, upRepeat;
    Ref<Object> root = Panel("LoginPanel").Clear().Stretch().Build(&parent);
    auto& manager = root->Add<LoginUIManager>();
    auto* m = &manager;
    Panel("RilvexLoginPanel")
        .Size(680, 560)
        .Pos(0, -20)
        .Into(panel)
        .Children(
            Panel("SignInArea")
                .Clear()
                .Stretch()
                .Children(
                    Label("Title").Key("login.title").Title().Centered().At({0.5f, 1}, {0, -50}).Size(600, 56),
                    Column("Fields")
                        .At({0.5f, 1}, {0, -100})
                        .Pivot({0.5f, 1})
                        .Size(600, 320)
                        .Spacing(16)
                        .Children(Input("UserName").Placeholder("login.user").Limit(24).Size(600, 80).Into(inUser),
                                  Input("Password")
                                      .Placeholder("login.password")
                                      .Masked()
                                      .Limit(32)
                                      .Size(600, 80)
                                      .Into(inPassword),
                                  Button("SignIn")
                                      .Key("login.sign_in")
                                      .Primary()
                                      .Size(600, 88)
                                      .OnClick(ui::Handler{"OnClickSignInButtonOnRilvexLogin",
                                                           [m] { m->OnClickSignInButtonOnRilvexLogin(); }})),
                    Button("GoToSignUp")
                        .Key("login.create_account")
                        .Style(ui::Button::Style::Ghost)
                        .At({0.5f, 0}, {0, 56})
                        .Size(600, 72)
                        .OnClick(ui::Handler{"OnClickGoToSignUpPanelButtonOnRilvexLogin",
                                             [m] { m->OnClickGoToSignUpPanelButtonOnRilvexLogin(); }})),
            Panel("SignUpArea")
                .Clear()
                .Stretch()
                .Children(
                    Label("Title").Key("login.create_account").Title().Centered().At({0.5f, 1}, {0, -50}).Size(600, 56),
                    Column("Fields")
                        .At({0.5f, 1}, {0, -96})
                        .Pivot({0.5f, 1})
                        .Size(600, 360)
                        .Spacing(12)
                        .Children(Input("UserName").Placeholder("login.user").Limit(24).Size(600, 76).Into(upUser),
                                  Input("Password")
                                      .Placeholder("login.password")
                                      .Masked()
                                      .Limit(32)
                                      .Size(600, 76)
                                      .Into(upPassword),
                                  Input("RePassword")
                                      .Placeholder("login.repeat_password")
                                      .Masked()
                                      .Limit(32)
                                      .Size(600, 76)
                                      .Into(upRepeat),
                                  Button("SignUp")
                                      .Key("login.sign_up")
                                      .Primary()
                                      .Size(600, 88)
                                      .OnClick(ui::Handler{"OnClickSignUpButtonOnRilvexLogin",
                                                           [m] { m->OnClickSignUpButtonOnRilvexLogin(); }})),
                    Button("Back")
                        .Key("menu.back")
                        .Icon("arrow_back")
                        .Style(ui::Button::Style::Ghost)
                        .At({0.5f, 0}, {0, 56})
                        .Size(600, 72)
                        .OnClick(ui::Handler{"OnClickBackButtonOnRilvexLogin",
                                             [m] { m->OnClickBackButtonOnRilvexLogin(); }})))
        .Build(&root->transform());
    Row("OtherLogins")
        .At({0.5f, 0}, {0, 70})
        .Size(900, 88)
        .Spacing(24)
        .AlignItems(ui::Align::Middle)
        .Children(Button("Guest")
                      .Key("login.guest")
                      .Icon("person")
                      .Size(420, 88)
                      .OnClick(ui::Handler{"OnClickLoginAsGuestButton", [m] { m->OnClickLoginAsGuestButton(); }}),
                  Button("Social")
                      .Key("login.social")
                      .Icon("groups")
                      .Size(420, 88)
                      .OnClick(ui::Handler{"OnClickLoginAsFacebookButton", [m] { m->OnClickLoginAsFacebookButton(); }}))
        .Build(&root->transform());
    manager.rilvexLoginPanelTransform = panel;
    manager.rilvexLoginSignInArea = Ref<Object>(panel->transform().Find("SignInArea")->gameObject());
    manager.rilvexLoginSignUpArea = Ref<Object>(panel->transform().Find("SignUpArea")->gameObject());
    manager.rilvexLoginSignInAreaUsernameInput = inUser;
    manager.rilvexLoginSignInAreaPasswordInput = inPassword;
    manager.rilvexLoginSignUpAreaUsernameInput = upUser;
    manager.rilvexLoginSignUpAreaPasswordInput = upPassword;
    manager.rilvexLoginSignUpAreaRePasswordInput = upRepeat;
    return root;
}

}  // namespace fv
