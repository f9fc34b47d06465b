/*
 * Builds the login panel from code and turns its button presses into calls on the login manager.
 * Build creates the widgets and wires them to the component; Start then shows the sign-in area and
 * fills in the remembered credentials. A press on sign-in or sign-up reads the fields and runs the
 * matching check, and either shows the first problem as a toast or passes the values on. Both
 * areas sit on one panel, and Slide swaps them while that panel is moved aside.
 */
#include "game/core/login/login_ui_manager.h"

#include "engine/base/text.h"
#include "engine/ui/builder.h"
#include "game/core/login/login_manager.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/screens/screen_fader.h"

namespace fv {

using namespace ui::build;

namespace {

// The number comes from kMinimumPassword, so the message follows the constant; at 6 it reads "at
// least [b]6[/b] characters".
std::string PasswordTooShort() {
    return fmt::format("Your password must be at least [b]{}[/b] characters", LoginUIManager::kMinimumPassword);
}

}  // namespace

// Accepts ASCII letters, digits, underscore and space, and refuses an empty text. The test goes
// byte by byte, so an accented letter fails on its UTF-8 bytes: "Ann_1" passes, "José" does not.
bool LoginUIManager::IsUsername(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// Asks less than sign-up does: the username only has to be non-empty, and its length and
// characters are left unchecked. The checks stop at the first problem, so the player sees one
// toast at a time.
std::optional<std::string> LoginUIManager::SignInProblem(const std::string& username, const std::string& password) {
    if (username.empty()) {
        log::Debug("User name can't be empty, please write your username");
        return "Username can't be empty, please write your username";
    }
    if (password.empty()) {
        log::Debug("Password can't be empty, please write your password");
        return "Password can't be empty, please write your password";
    }
    // Five characters are refused and six accepted, the same limit as kMinimumPassword sets for
    // sign-up. A change to that constant has to be repeated here.
    if (text::Length(password) <= 5) return PasswordTooShort();
    return std::nullopt;
}

// The order decides which complaint is shown. With "abc" and "abd" as the two passwords, the
// player hears about the length first and about the mismatch only once the password is long
// enough.
std::optional<std::string> LoginUIManager::SignUpProblem(const std::string& username, const std::string& password,
                                                         const std::string& repeated) {
    if (username.empty()) return "Username is empty";
    if (password.empty()) return "Password is empty";
    if (repeated.empty()) return "Re-password is empty";
    // The cast keeps the comparison between signed values, since kMinimumPassword is an int.
    if (static_cast<int>(text::Length(password)) < kMinimumPassword) return PasswordTooShort();
    if (repeated != password) return "Passwords doesn't match.";
    // Length is tested before the character set, so "Jo!" is reported as too short, not as
    // containing a forbidden character.
    if (text::Length(username) < 4) return "Username need have at least 4 or more characters length.";
    if (!IsUsername(username)) return "Username contain not allowed characters.";
    return std::nullopt;
}

// Expects the references set by Build: the two input fields are used without a test. Build leaves
// both areas visible, and this is where the sign-up area is first hidden.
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
    // The references point at the fields' own text; LoginAsRilvex copies both values into its
    // callbacks, so the pending request does not depend on the fields.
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

// Going to sign-up drops the remembered credentials, so the next Start prefills nothing. The text
// already in the sign-in fields stays and is there again after Back, while the sign-up fields
// start empty on each visit.
void LoginUIManager::OnClickGoToSignUpPanelButtonOnRilvexLogin() {
    LoginManager::ForgetRemembered();
    ResetRilvexSignUpAreaUI();
    Slide(true);
}

void LoginUIManager::OnClickBackButtonOnRilvexLogin() {
    Slide(false);
}

// Moves the panel to x = -135, swaps the areas there, and moves it back to 0. The configured
// duration applies to each half, so the default of 0.2 gives 0.4 seconds in all.
void LoginUIManager::Slide(bool toSignUp) {
    // A slide still running is stopped first, otherwise two sequences would move the same panel.
    // The new one sets both areas explicitly, so the last button pressed decides which is shown.
    slide_.Kill();
    Ref<ui::Widget> panel = rilvexLoginPanelTransform;
    Ref<LoginUIManager> self(this);
    float half = rilvexLoginAreaTweenDuration;
    ui::Ease ease = rilvexLoginAreaTweenEase;
    slide_ = ui::Sequence()
                 .Append(ui::MoveX(panel, -135, half, ease))
                 .AppendCallback([self, toSignUp] {
                     // The callback runs later, when the component may already have gone.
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

namespace {

// `masked` picks both the length limit and the hidden display: passwords take up to 32 characters,
// usernames up to 24. `into` receives the finished input field, which Build later hands to the
// component.
InputSpec Field(const char* name, const char* placeholder, bool masked, float height, Ref<ui::InputField>& into) {
    InputSpec made = TextField(name).Placeholder(placeholder).Limit(masked ? 32 : 24).Size(600, height).Into(into);
    if (masked) made.Masked();
    return made;
}

// `key` names the text to show, while `name` is the widget's own name. The width matches Field, so
// buttons and inputs line up in one column.
ButtonSpec Action(const char* name, const char* key, const ui::Handler& handler, float height) {
    return Button(name).Key(key).Size(600, height).OnClick(handler);
}

}  // namespace

// The component is added to the root before the widgets are made, because the button handlers need
// its address. The references are copied into it at the end, after the panel has been built.
Ref<Object> LoginUIManager::Build(Transform& parent) {
    Ref<ui::Panel> panel;
    Ref<ui::InputField> inUser, inPassword, upUser, upPassword, upRepeat;
    Ref<Object> root = Panel("LoginPanel").Clear().Stretch().Build(&parent);
    auto& manager = root->Add<LoginUIManager>();
    LoginUIManager* m = &manager;
    // Pairs a handler name with a member function. The plain pointer it captures belongs to a
    // component on the root, and the buttons using it are built beneath that same root.
    auto handler = [m](const char* name, void (LoginUIManager::*method)()) {
        return ui::Handler{name, [m, method] { (m->*method)(); }};
    };
    auto title = [](const char* key) {
        return Label("Title").Key(key).Title().Centered().At({0.5f, 1}, {0, -22}).Size(600, 48);
    };
    // The height has to hold the rows plus the gaps between them. Sign-in needs 76 + 76 + 84 + 2 ×
    // 12 = 260, and sign-up 3 × 60 + 72 + 3 × 6 = 270; adding or resizing a row means changing the
    // height passed in.
    auto fields = [](float top, float height, float spacing) {
        return Column("Fields").At({0.5f, 1}, {0, top}).Pivot({0.5f, 1}).Size(600, height).Spacing(spacing);
    };
    Panel("RilvexLoginPanel")
        .Size(680, 440)
        .Pos(0, -10)
        .Into(panel)
        .Children(Panel("SignInArea")
                      .Clear()
                      .Stretch()
                      .Children(title("login.title"),
                                fields(-84, 260, 12)
                                    .Children(Field("SignInUserName", "login.user", false, 76, inUser),
                                              Field("SignInPassword", "login.password", true, 76, inPassword),
                                              Action("SignIn", "login.sign_in",
                                                     handler("OnClickSignInButtonOnRilvexLogin",
                                                             &LoginUIManager::OnClickSignInButtonOnRilvexLogin),
                                                     84)
                                                  .Primary()),
                                Action("GoToSignUp", "login.create_account",
                                       handler("OnClickGoToSignUpPanelButtonOnRilvexLogin",
                                               &LoginUIManager::OnClickGoToSignUpPanelButtonOnRilvexLogin),
                                       72)
                                    .Style(ui::Button::Style::Ghost)
                                    .At({0.5f, 0}, {0, 12})),
                  Panel("SignUpArea")
                      .Clear()
                      .Stretch()
                      .Children(title("login.create_account"),
                                fields(-80, 270, 6)
                                    .Children(Field("SignUpUserName", "login.user", false, 60, upUser),
                                              Field("SignUpPassword", "login.password", true, 60, upPassword),
                                              Field("SignUpRePassword", "login.repeat_password", true, 60, upRepeat),
                                              Action("SignUp", "login.sign_up",
                                                     handler("OnClickSignUpButtonOnRilvexLogin",
                                                             &LoginUIManager::OnClickSignUpButtonOnRilvexLogin),
                                                     72)
                                                  .Primary()),
                                Action("Back", "menu.back",
                                       handler("OnClickBackButtonOnRilvexLogin",
                                               &LoginUIManager::OnClickBackButtonOnRilvexLogin),
                                       72)
                                    .Icon("arrow_back")
                                    .Style(ui::Button::Style::Ghost)
                                    .At({0.5f, 0}, {0, 12})))
        .Build(&root->transform());
    // Attached to the root, not to the sliding panel, so the guest and social buttons stay in
    // place during a slide and can be used from either area. Two buttons of 420 and a gap of 24
    // take 864 of the 900 width.
    Row("OtherLogins")
        .At({0.5f, 0}, {0, 16})
        .Size(900, ui::theme::kTarget)
        .Spacing(24)
        .AlignItems(ui::Align::Middle)
        .Children(Button("Guest")
                      .Key("login.guest")
                      .Icon("person")
                      .Size(420, ui::theme::kTarget)
                      .OnClick(handler("OnClickLoginAsGuestButton", &LoginUIManager::OnClickLoginAsGuestButton)),
                  Button("Social")
                      .Key("login.social")
                      .Icon("groups")
                      .Size(420, ui::theme::kTarget)
                      .OnClick(handler("OnClickLoginAsFacebookButton", &LoginUIManager::OnClickLoginAsFacebookButton)))
        .Build(&root->transform());
    manager.rilvexLoginPanelTransform = panel;
    // The areas are looked up by the names given to them above, and the result is used without a
    // test, so a renamed area must be renamed here too.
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
