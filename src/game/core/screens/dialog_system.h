#pragma once
// The dialog layer, kept across scene loads: modal dialogs with a title, a body and up to three
// buttons; toasts that slide in, stay two seconds and slide out; and a loading overlay with a
// comment, a spinning icon and an input blocker. Dialogs and toasts are pooled and the pools grow
// when every element is busy.
#include "engine/ui/builder.h"
#include "game/core/singleton_component.h"

#include <functional>
#include <string>
#include <vector>

namespace fv {

class Dialog : public Component {
public:
    Ref<ui::Label> Title, Body;
    std::string Button1Text, Button2Text, Button3Text;
    Ref<ui::Button> Button1, Button2, Button3;
    bool isUseable = true;

    void Close();
};

class Notify : public Component {
public:
    Ref<ui::Label> Content;
    Ref<ui::Widget> _rectTransform;
    bool isUseable = true;

    void Close();
    void CacheComponents();
};

/// Turns the loading overlay's icon, on real time.
class DialogSystemLoadingRotator : public Component {
public:
    float RotateSpeed = 200;
    void Update() override;
};

/// A full-screen object of a scene that swallows touches while the loading overlay shows.
class NGUIRaycastBlocker : public SingletonComponent<NGUIRaycastBlocker> {
public:
    Ref<Object> blocker;
    bool Active() const { return blocker && blocker->activeSelf(); }
    void SetActive(bool active) { SetShown(blocker, active); }
    void Awake() override;
};

class DialogSystem : public Component {
public:
    using Action = std::function<void()>;

    std::vector<Ref<Dialog>> DialogList;
    std::vector<Ref<fv::Notify>> NotifyList;
    Ref<Object> LoadingArea;
    Ref<ui::Label> LoadingCommentText;

    static void Init();
    static Ref<DialogSystem> Instance();
    static void ShowLoading(const std::string& comment);
    static void HideLoading();
    static Ref<fv::Notify> Notify(const std::string& content);
    static Ref<Dialog> ShowDialog(bool autoClose, const std::string& title, const std::string& body);
    static Ref<Dialog> ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                  const std::string& button1, Action onClick1);
    static Ref<Dialog> ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                  const std::string& button1, const std::string& button2, Action onClick1,
                                  Action onClick2);
    static Ref<Dialog> ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                  const std::string& button1, const std::string& button2, const std::string& button3,
                                  Action onClick1, Action onClick2, Action onClick3);
    static void CloseAllDialogs();
    bool IsAnyActiveDialog() const;

private:
    static inline Ref<DialogSystem> _instance;
    Ref<Dialog> TakeDialog();
    Ref<fv::Notify> TakeNotify();
    Ref<Dialog> Open(bool autoClose, const std::string& title, const std::string& body,
                     std::vector<std::pair<std::string, Action>> buttons);
};

}  // namespace fv
