/*
 * Builds one overlay layer in code and shows dialogs, short toasts and a loading screen on it.
 * Init creates the layer on first use and keeps it across scene changes. Dialogs and toasts come
 * from two pools that grow when nothing is free: isUseable marks a free entry, the show calls
 * clear it, and Close sets it again. Sibling order decides what draws on top, so the code that
 * takes an entry also reorders the layer.
 */
#include "game/core/screens/dialog_system.h"

#include "engine/ui/tween.h"

namespace fv {

using namespace ui::build;

namespace {

constexpr int kLayerOrder = 900;
// Heights above the centre: a toast rises from 357 to 438, rests there, and leaves upwards to 551.
constexpr float kToastStart = 357, kToastRest = 438, kToastGone = 551;
// The toast's positions are given on a screen 1080 units high; its frame scales them to ours.
constexpr float kToastFrameScale = ui::theme::kReferenceHeight / 1080.0f;

// The result is not yet in its idle state: the caller must Close it before it counts as a free
// pool entry.
Ref<Dialog> BuildDialog(Transform& parent) {
    Ref<Dialog> dialog;
    Ref<ui::Label> title, body;
    Ref<ui::Button> b1, b2, b3;
    Ref<Object> root = Panel("Dialog")
                           .Blocker()
                           .Children(Panel("Window").Size(760, 420).Children(
                               Label("Title").Title().Centered().At({0.5f, 1}, {0, -52}).Size(680, 56).Into(title),
                               Label("Body").Centered().Wrap().At({0.5f, 0.5f}, {0, 24}).Size(680, 190).Into(body),
                               Row("Buttons")
                                   .At({0.5f, 0}, {0, 64})
                                   .Size(700, ui::theme::kTarget)
                                   .Spacing(16)
                                   .AlignItems(ui::Align::Middle)
                                   .Children(Button("Button1").Primary().Size(220, ui::theme::kTarget).Into(b1),
                                             Button("Button2").Size(220, ui::theme::kTarget).Into(b2),
                                             Button("Button3").Size(220, ui::theme::kTarget).Into(b3))))
                           .Build(&parent);
    dialog = root->Add<Dialog>();
    dialog->Title = title;
    dialog->Body = body;
    dialog->Button1 = b1;
    dialog->Button2 = b2;
    dialog->Button3 = b3;
    return dialog;
}

// The font size is divided by the frame's scale, so that after scaling the text shows at kBodySize
// like other body text.
Ref<Notify> BuildNotify(Transform& frame) {
    Ref<ui::Label> content;
    Ref<ui::Panel> box;
    Ref<Object> root =
        Panel("Notify")
            .Card()
            .At({0.5f, 0.5f}, {0, kToastStart})
            .Size(400, 96)
            .Into(box)
            .Children(
                Label("Content").Centered().FontSize(ui::theme::kBodySize / kToastFrameScale).Stretch(16).Into(content))
            .Build(&frame);
    Ref<Notify> notify = root->Add<Notify>();
    notify->Content = content;
    return notify;
}

}  // namespace

// Hands the dialog back to the pool. A Ref kept after this may soon show someone else's dialog,
// since TakeDialog reuses the first free one.
void Dialog::Close() {
    isUseable = true;
    gameObject().SetActive(false);
}

void Notify::Close() {
    isUseable = true;
    gameObject().SetActive(false);
}

// Notify animates through _rectTransform, so this must run once for each toast before it is handed
// out.
void Notify::CacheComponents() {
    _rectTransform = Get<ui::Widget>();
}

void DialogSystemLoadingRotator::Update() {
    // Unscaled time keeps the spinner turning when game time is slowed or stopped.
    transform().Rotate({0, 0, -RotateSpeed * Time::unscaledDeltaTime()});
}

void NGUIRaycastBlocker::Awake() {
    SetInstance();
    SetActive(false);
}

// The building order is the first drawing order: dialog, toasts, loading area. The first dialog
// and toast are made here, so neither pool is ever empty, and TakeNotify relies on that.
void DialogSystem::Init() {
    if (_instance) return;
    Ref<Object> area;
    Ref<ui::Label> comment;
    Ref<ui::Widget> frame;
    Ref<Object> layer = Screen("DialogSystem").Order(kLayerOrder).Build();
    Object::DontDestroyOnLoad(*layer);
    auto& system = layer->Add<DialogSystem>();
    _instance = Ref<DialogSystem>(system);

    system.DialogList.push_back(BuildDialog(layer->transform()));
    Ref<Object> frameObject = Panel("ToastFrame").Clear().Size(1920, 1080).Build(&layer->transform());
    frameObject->transform().SetLocalScale({kToastFrameScale, kToastFrameScale, 1});
    system.NotifyList.push_back(BuildNotify(frameObject->transform()));
    area = Panel("LoadingArea")
               .Blocker()
               .Children(Icon("autorenew", "Spinner").Size(96, 96).Pos(0, 40).Tint(ui::theme::kAccent),
                         Label("LoadingComment").Centered().At({0.5f, 0.5f}, {0, -48}).Size(900, 60).Into(comment))
               .Build(&layer->transform());
    if (auto spinner = area->transform().Find("Spinner")) spinner->gameObject().Add<DialogSystemLoadingRotator>();
    system.LoadingArea = area;
    system.LoadingCommentText = comment;
    area->SetActive(false);
    system.DialogList[0]->Close();
    system.NotifyList[0]->Close();
    system.NotifyList[0]->CacheComponents();
}

Ref<DialogSystem> DialogSystem::Instance() {
    Init();
    return _instance;
}

void DialogSystem::ShowLoading(const std::string& comment) {
    auto system = Instance();
    system->LoadingCommentText->SetText(comment);
    system->LoadingArea->SetActive(true);
    if (auto blocker = NGUIRaycastBlocker::Instance()) blocker->SetActive(true);
}

// Calls are not counted: one HideLoading ends the screen however many times ShowLoading was
// called.
void DialogSystem::HideLoading() {
    auto system = Instance();
    system->LoadingArea->SetActive(false);
    if (auto blocker = NGUIRaycastBlocker::Instance()) blocker->SetActive(false);
}

// A dialog counts from Open until its Close; toasts and the loading screen don't count.
bool DialogSystem::IsAnyActiveDialog() const {
    return std::any_of(DialogList.begin(), DialogList.end(), [](const Ref<Dialog>& d) { return d && !d->isUseable; });
}

// The dialog returned is still marked free; Open marks it used. Taking two without opening the
// first would give the same one twice.
Ref<Dialog> DialogSystem::TakeDialog() {
    for (auto& dialog : DialogList) {
        if (dialog && dialog->isUseable) return dialog;
    }
    Ref<Dialog> copy = BuildDialog(transform());
    copy->transform().SetAsLastSibling();
    copy->Close();
    DialogList.push_back(copy);
    LoadingArea->transform().SetAsLastSibling();  // the overlay stays above every dialog
    return copy;
}

Ref<Notify> DialogSystem::TakeNotify() {
    // The toast frame is not stored anywhere, so it is reached as the parent of the first toast.
    Transform& frame = NotifyList[0]->transform().parent()->gameObject().transform();
    for (auto& notify : NotifyList) {
        if (notify && notify->isUseable) {
            // Puts the newest toast above those still on screen.
            notify->transform().SetAsLastSibling();
            frame.SetAsLastSibling();  // toasts draw above the loading area too
            return notify;
        }
    }
    Ref<fv::Notify> copy = BuildNotify(frame);
    copy->Close();
    copy->CacheComponents();
    NotifyList.push_back(copy);
    frame.SetAsLastSibling();
    return copy;
}

// Shows a toast and returns at once; the sequence closes it later. The slide in and fade in take
// 0.45 seconds together, the rest 2 and the exit 0.23, about 2.68 in all.
Ref<Notify> DialogSystem::Notify(const std::string& content) {
    Ref<fv::Notify> toast = Instance()->TakeNotify();
    toast->isUseable = false;
    toast->Content->SetText(content);
    Ref<ui::Widget> box = toast->_rectTransform;
    // A reused toast was left at kToastGone, so position and alpha are set back before it is
    // shown.
    box->alpha = 0;
    box->SetAnchorPosY(kToastStart);
    toast->gameObject().SetActive(true);
    // The box follows the text: a text 300 wide gives a box of 350.
    box->SetSizeDeltaX(toast->Content->PreferredWidth() + 50);
    ui::Sequence()
        .Append(ui::MoveY(box, kToastRest, 0.35f))
        .Join(ui::Fade(box, 1, 0.45f))
        .AppendInterval(2)
        .Append(ui::MoveY(box, kToastGone, 0.23f))
        .Join(ui::Fade(box, 0, 0.13f))
        .OnComplete([toast] {
            // Only this Close frees the toast for TakeNotify.
            if (toast) toast->Close();
        })
        .Play();
    return toast;
}

// Fills a free dialog and shows it. At most three buttons are used; further entries in the list
// are ignored.
Ref<Dialog> DialogSystem::Open(bool autoClose, const std::string& title, const std::string& body,
                               std::vector<std::pair<std::string, Action>> buttons) {
    Ref<Dialog> dialog = TakeDialog();
    dialog->Title->SetText(title);
    dialog->Body->SetText(body);
    Ref<ui::Button> all[3] = {dialog->Button1, dialog->Button2, dialog->Button3};
    std::string* texts[3] = {&dialog->Button1Text, &dialog->Button2Text, &dialog->Button3Text};
    // All three buttons are set each time, because a reused dialog still has its last captions and
    // handlers. With one entry, the first button is filled and the other two are blanked and
    // hidden.
    for (int i = 0; i < 3; ++i) {
        bool used = i < static_cast<int>(buttons.size());
        *texts[i] = used ? buttons[i].first : "";
        all[i]->caption.text = *texts[i];
        all[i]->caption.key.clear();
        all[i]->clicked.Clear();
        SetShown(all[i], used);
        if (!used) continue;
        Action action = buttons[i].second;
        all[i]->SetOnClick(ui::Handler{"DialogButton" + std::to_string(i + 1), [dialog, action, autoClose] {
                                           // The action runs while this dialog is still marked
                                           // used, so a dialog opened inside it comes from another
                                           // pool entry and is not shut by the Close that follows.
                                           if (action) action();
                                           if (autoClose && dialog) dialog->Close();
                                       }});
    }
    dialog->isUseable = false;
    dialog->gameObject().SetActive(true);
    return dialog;
}

// Has no buttons, so nothing on it can close it: the caller must keep the Ref and call Close.
Ref<Dialog> DialogSystem::ShowDialog(bool autoClose, const std::string& title, const std::string& body) {
    return Instance()->Open(autoClose, title, body, {});
}

Ref<Dialog> DialogSystem::ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                     const std::string& button1, Action onClick1) {
    return Instance()->Open(autoClose, title, body, {{button1, std::move(onClick1)}});
}

// Labels come first, then the actions in the same order. An empty action is allowed, and the
// button then only closes the dialog if autoClose is set.
Ref<Dialog> DialogSystem::ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                     const std::string& button1, const std::string& button2, Action onClick1,
                                     Action onClick2) {
    return Instance()->Open(autoClose, title, body, {{button1, std::move(onClick1)}, {button2, std::move(onClick2)}});
}

Ref<Dialog> DialogSystem::ShowDialog(bool autoClose, const std::string& title, const std::string& body,
                                     const std::string& button1, const std::string& button2, const std::string& button3,
                                     Action onClick1, Action onClick2, Action onClick3) {
    return Instance()->Open(
        autoClose, title, body,
        {{button1, std::move(onClick1)}, {button2, std::move(onClick2)}, {button3, std::move(onClick3)}});
}

// Runs no button actions, so code waiting for an answer gets none. Toasts and the loading screen
// stay.
void DialogSystem::CloseAllDialogs() {
    for (auto& dialog : Instance()->DialogList) {
        if (dialog) dialog->Close();
    }
}

}  // namespace fv
