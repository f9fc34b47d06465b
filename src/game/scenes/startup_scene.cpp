/*
 * Builds the start-up screen in one pass and leaves the stages of the start to the components it
 * creates. The services that outlive the scene come first, then one root screen, and the title,
 * the panels and the splash component all hang from that screen. The splash component is made
 * before the panels, because their buttons call into it, and it receives its references to them at
 * the very end. The version check shares its object and owns the update window's main button. The
 * privacy text and the painted skyline are prepared by helpers while the widgets are being built.
 */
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
    // The current language is tried first and English second, so a missing or unreadable
    // translation costs just one more read. With English as the current language the same file is
    // tried twice, which changes nothing.
    for (const std::string& language : {ui::Localization::language(), std::string("en")}) {
        try {
            if (auto text = ReadFile(DataRoot::File("text/privacy_" + language + ".txt"))) return *text;
        } catch (const std::exception& e) {
            // An exception from one language is logged and the loop goes on, so a bad file cannot
            // stop the scene from being built.
            log::Warn("[Startup] the privacy text in '{}' could not be read: {}", language, e.what());
        }
    }
    // With neither file readable the panel still appears, with an empty text.
    return {};
}

/// A dusk sky over a city's skyline, drawn once: the start-up screens sit on it.
std::shared_ptr<const ui::Image> Backdrop() {
    // The lambda runs on the first call alone; later builds of the scene share the same image
    // instead of painting its 131,072 pixels again.
    static std::shared_ptr<const ui::Image> image = [] {
        auto made = std::make_shared<ui::Image>();
        made->width = 512;
        made->height = 256;
        made->rgba.resize(static_cast<size_t>(made->width) * made->height * 4);
        const Color top = Color::Hex(0x0B1422FF), horizon = Color::Hex(0x3A4E6BFF), glow = Color::Hex(0xC8894AFF);
        const Color city = Color::Hex(0x0A0F18FF), window = Color::Hex(0xF2B24CFF);
        for (int x = 0; x < made->width; ++x) {
            // Blocks of buildings of varied height; a few lit windows.
            int block = x / 23;
            // Heights are fractions of the picture, fixed by the block number so that the skyline
            // is the same on every run. Block 2: 2 * 7919 % 13 = 4, so 0.12 + 0.16 * 4 / 12 =
            // 0.173, and the extra for every fifth block makes it 0.293.
            float height = 0.12f + 0.16f * static_cast<float>((block * 7919) % 13) / 12.0f;
            if (block % 5 == 2) height += 0.12f;
            for (int y = 0; y < made->height; ++y) {
                float v = static_cast<float>(y) / static_cast<float>(made->height - 1);  // 0 at the top
                // Both blends give the horizon colour at v = 0.75, so no seam shows where they
                // meet. At v = 0.375 the sky is halfway between top and horizon.
                Color c = v < 0.75f ? Lerp(top, horizon, v / 0.75f) : Lerp(horizon, glow, (v - 0.75f) / 0.25f);
                float fromBottom = 1 - v;
                if (fromBottom < height) {
                    c = city;
                    // Windows are single pixels on a grid of columns 2, 8, 14 and 20 of a block
                    // and every ninth row; the last term thins them out without a random source.
                    // At x = 14, y = 238 the sum is 4480, which leaves 0 when divided by 7, so
                    // that one is lit.
                    bool lit = (x % 23) % 6 == 2 && y % 9 == 4 && ((x * 31 + y * 17) % 7) < 2;
                    // The top 0.02 of a building, about five rows, stays dark so that no window
                    // touches the roof line.
                    if (lit && fromBottom < height - 0.02f) c = window;
                }
                // Rows run from the top down with four bytes per pixel: x = 1, y = 1 starts at
                // byte (512 + 1) * 4 = 2052.
                uint8_t* px = &made->rgba[(static_cast<size_t>(y) * made->width + x) * 4];
                px[0] = static_cast<uint8_t>(c.r * 255);
                px[1] = static_cast<uint8_t>(c.g * 255);
                px[2] = static_cast<uint8_t>(c.b * 255);
                px[3] = 255;
            }
        }
        return std::shared_ptr<const ui::Image>(std::move(made));
    }();
    return image;
}

/// The objects every later scene relies on; each is kept across loads and made only once.
void KeptServices() {
    // Building this scene again must not make a second store, hence the check before creating one.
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
    // The 2:1 picture gives up its proportions to cover the whole screen at any aspect ratio.
    Sprite("Backdrop")
        .Picture(Backdrop())
        .With([](ui::Sprite& s) { s.preserveAspect = false; })
        .Stretch()
        .Build(&screen->transform());
    Label("GameTitle")
        .Key("startup.title")
        .FontSize(ui::theme::kHugeSize * 1.15f)
        .Bold()
        .Centered()
        .At({0.5f, 1}, {0, -16})
        .Size(900, 64)
        .Build(&screen->transform());
    Label("Tagline")
        .Key("startup.tagline")
        .Dim()
        .FontSize(ui::theme::kSmallSize)
        .Centered()
        .At({0.5f, 1}, {0, -84})
        .Size(900, 28)
        .Build(&screen->transform());

    Ref<SplashScene> splash;
    Ref<Object> root = Object::Create("SplashScene", &screen->transform());
    splash = root->Add<SplashScene>();
    // The button handlers below capture this plain pointer, so the component must exist before the
    // privacy panel is built and must live as long as its buttons can be pressed.
    SplashScene* s = splash.Get();

    // The text is read once, here, so a later change of language does not replace it. Its label is
    // 560 high in a view of 236, which leaves 324 to scroll.
    Ref<Object> privacy =
        Panel("PrivacyPanel")
            .Size(900, 460)
            .Pos(0, -60)
            .Title("privacy.title", "shield")
            .Children(Scroll(Label("PrivacyText")
                                 .Text(PrivacyText())
                                 .Wrap()
                                 .Align(ui::Align::Start, ui::Align::Start)
                                 .Size(820, 560),
                             "PrivacyScroll")
                          // Clear of the title above and the buttons below, so no line runs under them.
                          .At({0.5f, 0.5f}, {0, 22})
                          .Size(820, 236),
                      Row("PrivacyButtons")
                          .At({0.5f, 0}, {0, 28})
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

    // Empty until the panel below is built; Into then stores the bar here, ready to be handed to
    // the splash component.
    Ref<ui::ProgressBar> bar;
    Ref<Object> loading =
        Panel("LoadingPanel")
            .Clear()
            .Stretch()
            .Children(Label("LoadingText").Key("loading").Centered().At({0.5f, 0}, {0, 150}).Size(600, 48),
                      Progress("LoadingBar").At({0.5f, 0}, {0, 100}).Size(720, 28).Into(bar))
            .Build(&screen->transform());

    // The button gets its handler after the window is built: the handler needs the version
    // component, and that component needs the finished window.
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
                                // The window is looked up by name at the click, because its
                                // reference is not yet assigned while its own children are being
                                // described. If it is gone, the click does nothing.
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

    // These references are filled last because the panels did not exist when the component was
    // added.
    splash->privacyGO = privacy;
    splash->loginGo = login;
    splash->loadingGO = loading;
    splash->sliderDegeri = bar;
    // The three panels start hidden, as the update window already does through its builder; the
    // splash component holds the references needed to show them.
    Hide(privacy, login, loading);
}

}  // namespace fv
