#pragma once
// The login panel of the start-up scene: a sign-in and a sign-up area for the game's own account
// that share one sliding panel, and the guest and social-network buttons. It checks what was typed,
// complains in toasts, and hands valid values to the login manager.
#include "engine/ui/fields.h"
#include "engine/ui/tween.h"
#include "game/core/singleton_component.h"

#include <string>

namespace fv {

class LoginUIManager : public SingletonComponent<LoginUIManager> {
public:
    Ref<ui::Widget> rilvexLoginPanelTransform;
    Ref<Object> rilvexLoginSignInArea, rilvexLoginSignUpArea;
    Ref<ui::InputField> rilvexLoginSignInAreaUsernameInput, rilvexLoginSignInAreaPasswordInput;
    Ref<ui::InputField> rilvexLoginSignUpAreaUsernameInput, rilvexLoginSignUpAreaPasswordInput,
        rilvexLoginSignUpAreaRePasswordInput;
    float rilvexLoginAreaTweenDuration = 0.2f;
    ui::Ease rilvexLoginAreaTweenEase = ui::Ease::InOutQuad;

    static constexpr int kMinimumPassword = 6;

    /// Builds the panel under `parent` and returns the object that carries this component.
    static Ref<Object> Build(Transform& parent);

    void Start() override;

    void OnClickSignInButtonOnRilvexLogin();
    void OnClickGoToSignUpPanelButtonOnRilvexLogin();
    void OnClickSignUpButtonOnRilvexLogin();
    void OnClickBackButtonOnRilvexLogin();
    void OnClickLoginAsGuestButton();
    void OnClickLoginAsFacebookButton();
    void ResetRilvexSignInAreaUI();
    void ResetRilvexSignUpAreaUI();
    static bool IsUsername(const std::string& text);

    /// The first complaint about a sign-in or a sign-up, or none when it may go ahead.
    static std::optional<std::string> SignInProblem(const std::string& username, const std::string& password);
    static std::optional<std::string> SignUpProblem(const std::string& username, const std::string& password,
                                                    const std::string& repeated);

private:
    void Slide(bool toSignUp);
    ui::TweenHandle slide_;
};

}  // namespace fv
