#include "game/scenes/startup_scene.h"

#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "game/core/games_service.h"
#include "game/core/login/login_manager.h"
#include "game/core/login/login_ui_manager.h"
#include "game/core/login/splash_scene.h"
#include "game/core/save_manager.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/screens/screen_fader.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"

namespace fv {

using namespace ui::build;

namespace {

/// The privacy text in the current language, falling back to English.
std::string PrivacyText() {
    for (const std::string& language : {ui::Localization::language(), std::string("en")}) {
        try {
            if (auto text = ReadFile(DataRoot::File("text/privacy_" + language + ".txt"))) return *text;
        } catch (const std::exception&) {
        }
    }
    return {};
}

/// The objects every later scene relies on; each is kept across loads and made only once.
void KeptServices() {
    if (!SaveManager::Exists()) {
        auto store = Object::Create("SaveManager");
        Object::DontDestroyOnLoad(*store);
        store->Add<SaveManager>();
    }
    if (!ScreenFader::Exists()) ScreenFader::Create();
    if (!GPS_AKI::Static) Object::Create("GPS_AKI")->Add<GPS_AKI>();
    DialogSystem::Init();
    GameAds::Keep();
}

}  // namespace

void BuildStartupScene(SceneBuild&) {
    KeptServices();
    SoundController::Furnish(*Object::Create("SoundController"));
    Object::Create("LoginManager")->Add<LoginManager>();

    Ref<Object> screen = Screen("StartupScreen").Build();
    Panel("Backdrop").Style(ui::Panel::Style::Clear).Stretch().Build(&screen->transform());
    Column("TitleBlock")
        .At({0.5f, 1}, {0, -60})
        .Pivot({0.5f, 1})
        .Size(900, 150)
        .Spacing(4)
        .Children(Label("GameTitle")
                      .Key("startup.title")
                      .FontSize(ui::theme::kHugeSize * 1.6f)
                      .Bold()
                      .Centered()
                      .Size(900, 96),
                  Label("Tagline").Key("startup.tagline").Dim().Centered().Size(900, 40))
        .Build(&screen->transform());

    Ref<SplashScene> splash;
    Ref<Object> root = Object::Create("SplashScene", &screen->transform());
    splash = root->Add<SplashScene>();
    SplashScene* s = splash.Get();

    Ref<Object> privacy =
        Panel("PrivacyPanel")
            .Size(900, 500)
            .Pos(0, -40)
            .Title("privacy.title", "shield")
            .Children(Scroll(Label("PrivacyText")
                                 .Text(PrivacyText())
                                 .Wrap()
                                 .Align(ui::Align::Start, ui::Align::Start)
                                 .Size(820, 560),
                             "PrivacyScroll")
                          .At({0.5f, 0.5f}, {0, 10})
                          .Size(820, 290),
                      Row("PrivacyButtons")
                          .At({0.5f, 0}, {0, 60})
                          .Size(820, ui::theme::kTarget)
                          .Spacing(20)
                          .AlignItems(ui::Align::Middle)
                          .Children(Button("ReadPolicy")
                                        .Key("privacy.read")
                                        .Icon("open_in_new")
                                        .Size(360, ui::theme::kTarget)
                                        .OnClick(ui::Handler{"ReadPolicy", [s] { s->ReadPolicy(); }}),
                                    Button("AcceptPrivacy")
                                        .Key("privacy.accept")
                                        .Primary()
                                        .Size(400, ui::theme::kTarget)
                                        .OnClick(ui::Handler{"AcceptPrivacy", [s] { s->AcceptPrivacy(); }})))
            .Build(&screen->transform());

    Ref<Object> login = LoginUIManager::Build(screen->transform());

    Ref<ui::ProgressBar> bar;
    Ref<Object> loading =
        Panel("LoadingPanel")
            .Clear()
            .Stretch()
            .Children(Label("LoadingText").Key("loading").Centered().At({0.5f, 0}, {0, 150}).Size(600, 48),
                      Progress("LoadingBar").At({0.5f, 0}, {0, 100}).Size(720, 28).Into(bar))
            .Build(&screen->transform());

    Ref<ui::Button> updateButton;
    Ref<Object> update =
        Panel("UpdatePopUp")
            .Blocker()
            .Children(
                Panel("UpdateWindow")
                    .Size(640, 300)
                    .Title("startup.update_title", "system_update")
                    .Children(
                        Row()
                            .At({0.5f, 0}, {0, 60})
                            .Size(560, ui::theme::kTarget)
                            .Spacing(16)
                            .AlignItems(ui::Align::Middle)
                            .Children(Button("Later").Key("startup.later").Size(240, ui::theme::kTarget).OnClick([] {
                                if (auto found = Object::Find("UpdatePopUp")) found->SetActive(false);
                            }),
                                      Button("UpdateGame")
                                          .Key("startup.update")
                                          .Primary()
                                          .Size(280, ui::theme::kTarget)
                                          .Into(updateButton))))
            .Hidden()
            .Build(&screen->transform());
    auto& version = root->AddWith<VersionControl>([&](VersionControl& v) { v.updatePopUp = update; });
    VersionControl* v = &version;
    updateButton->SetOnClick(ui::Handler{"UpdateGame", [v] { v->UpdateGame(); }});

    splash->privacyGO = privacy;
    splash->loginGo = login;
    splash->loadingGO = loading;
    splash->sliderDegeri = bar;
    Hide(privacy, login, loading);
}

}  // namespace fv
