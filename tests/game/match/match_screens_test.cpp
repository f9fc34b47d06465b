// Every screen of the match at a phone's and a wide phone's shape, in three languages: nothing
// drawn leaves the screen and no two texts lie over each other. A picture of each is written
// beside the build for a person to look at.
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "game/match/player_info.h"
#include "game/match/session/combo_manager.h"
#include "tests/engine/ui/raster.h"
#include "tests/game/match/match_hud_fixture.h"

#include <filesystem>

namespace fv {
namespace {

using ui::Image;
using ui::Rect;

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"1280x720", 1280, 720}, {"2400x1080", 2400, 1080}, {"1024x768", 1024, 768}};

// The corners are sorted after the mapping, because toScreen may turn an axis over and a Rect
// needs its smaller values first. Two opposite corners are enough as long as the widget's sides
// stay parallel to the screen's.
Rect Bounds(const ui::Widget& w) {
    Rect r = w.screenRect();
    Vec2 a = w.toScreen()({r.x0, r.y0}), b = w.toScreen()({r.x1, r.y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Looks at what the last frame drew, so a frame has to run after each change of text, language or
// size. Edges may pass the screen by half a pixel, which allows for rounding.
void ExpectFits(const Shape& shape) {
    std::vector<std::pair<std::string, Rect>> texts;
    for (const Ref<ui::Widget>& w : ui::Ui::drawn()) {
        // Widgets that are almost transparent are skipped, since nobody would see them overlap.
        if (w->effectiveAlpha() < 0.05f) continue;
        Rect b = Bounds(*w);
        // A widget that starts at the top left corner and spans the width is left out of the
        // overlap check, but its edges are still tested.
        bool full = b.x0 <= 0.5f && b.y0 <= 0.5f && b.x1 >= shape.width - 0.5f;  // overlays and stretches
        EXPECT_GE(b.x0, -0.5f) << w->name();
        EXPECT_GE(b.y0, -0.5f) << w->name();
        EXPECT_LE(b.x1, shape.width + 0.5f) << w->name();
        EXPECT_LE(b.y1, shape.height + 0.5f) << w->name();
        if (!full && w->gameObject().Get<ui::Label>() && !w->VisibleText().empty()) texts.push_back({w->name(), b});
    }
    // Two texts collide when they share more than one pixel in both directions: spans of 0 to 100
    // and 99 to 200 only touch.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x0 < b.x1 - 1 && b.x0 < a.x1 - 1 && a.y0 < b.y1 - 1 && b.y0 < a.y1 - 1;
    };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i].second, texts[j].second)) << texts[i].first << " and " << texts[j].first;
}

void WritePicture(const std::string& name, const Shape& shape) {
    std::filesystem::path folder(FRONTVEIL_TEST_PICTURES);
    std::filesystem::create_directories(folder);
    // One factor is widened to size_t first, so the product for four bytes a pixel is not worked
    // out in int.
    ui::raster::Canvas canvas{shape.width, shape.height,
                              std::vector<uint8_t>(static_cast<size_t>(shape.width) * shape.height * 4)};
    // A warm street at dusk stands in for the arena behind the HUD.
    for (int y = 0; y < shape.height; ++y) {
        // The street runs from a gradient at the top to a flat colour below 55 percent of the
        // height. The brightest channel reaches 151, so the casts to a byte lose nothing but the
        // fraction.
        float t = static_cast<float>(y) / static_cast<float>(shape.height);
        uint8_t r = static_cast<uint8_t>(t < 0.55f ? 70 + 110 * t : 92),
                g = static_cast<uint8_t>(t < 0.55f ? 96 + 60 * t : 80),
                b = static_cast<uint8_t>(t < 0.55f ? 140 + 20 * t : 64);
        for (int x = 0; x < shape.width; ++x) {
            uint8_t* p = &canvas.rgba[(static_cast<size_t>(y) * shape.width + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
    Image white{1, 1, {255, 255, 255, 255}};
    // The HUD is drawn over the filled background, so this has to follow the loops.
    ui::raster::Rasterize(ui::Ui::drawList(), canvas, white);
    SavePng((folder / name).string(), shape.width, shape.height, canvas.rgba);
}

// Sample fills the HUD with made-up values, Only picks the panels to show, and Shoot checks the
// result in every language and shape.
struct MatchScreensTest : MatchHudTest {
    void Sample(NGUI_Control& n) {
        n.timeLabel->SetText("02:41");
        n.scoreLabel_A->SetText("12");
        n.scoreLabel_B->SetText("9");
        n.hpText->SetText("720");
        // Health and armor bars take a share of 1000, so 720 goes with 0.72 and 90 with 0.09.
        n.hpSlider->value = 0.72f;
        n.armorText->SetText("90");
        n.armorSlider->value = 0.09f;
        n.WeaponAndAmmoText->SetText("24 | 90");
        n.cashText->SetText("2450 $");
        n.toplamCoinText->SetText("18300");
        const char* killers[] = {"Kuzgun", "Deli Yusuf", "Marta"};
        const char* victims[] = {"Ayaz", "Sniper_Bob", "Kuzgun"};
        // The loop runs over the feed's rows while both lists hold three names, so a feed with a
        // fourth row needs another name in each.
        for (size_t i = 0; i < n.feed.size(); ++i) {
            n.feed[i].vuranNGUI->SetText(killers[i]);
            // The middle row swaps the two colours, so each appears on a killer and on a victim.
            n.feed[i].vuranNGUI->caption.color = i == 1 ? Color::Hex(0xDF2226FF) : Color::Hex(0x7AE52CFF);
            n.feed[i].vurulanNGUI->SetText(victims[i]);
            n.feed[i].vurulanNGUI->caption.color = i == 1 ? Color::Hex(0x7AE52CFF) : Color::Hex(0xDF2226FF);
            n.FindUsedWeaponForReport(static_cast<int>(i), i == 2 ? 22 : 10 + static_cast<int>(i));
            n.feed[i].reportBG->Show();
        }
        n.StrikeForReport(0, 3);
        n.SkillUpdate();
    }
    // Each call checks nine combinations, three languages by three shapes. Pictures are written
    // for English alone, and not for the 1024 wide shape, so two for each screen.
    void Shoot(const std::string& name) {
        for (const char* language : {"en", "tr", "ru"}) {
            ui::Localization::SetLanguage(language);
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(name + " " + language + " " + shape.name);
                // The input and the UI keep their own screen sizes, so both are set before the
                // frames that lay the screen out again.
                Input::SetScreenSize({static_cast<float>(shape.width), static_cast<float>(shape.height)});
                ui::Ui::SetScreenSize(shape.width, shape.height);
                Frames(2);
                ExpectFits(shape);
                if (std::string(language) == "en" && shape.width != 1024)
                    WritePicture("match-" + name + "-" + shape.name + ".png", shape);
            }
        }
        ui::Localization::SetLanguage("en");
        Input::SetScreenSize({1280, 720});
    }
    // Hides first and shows afterwards, so a panel on both lists ends up visible. Widgets outside
    // the hide list, such as thumbButtons, keep their state and have to be hidden by the caller.
    static void Only(NGUI_Control& n, std::initializer_list<Ref<ui::Widget>> shown) {
        for (auto* w : {&n.canvasObje, &n.inGamePanel, &n.PanelTDM, &n.PanelTDMscoreboard, &n.PanelTDMresualt,
                        &n.settingsEkrani, &n.nativeEkrani, &n.deathView})
            if (*w) (*w)->Hide();
        for (auto& w : shown) w->Show();
    }
};

TEST_F(MatchScreensTest, PlayAndDeath) {
    NGUI_Control& n = Start();
    Sample(n);
    Only(n, {n.canvasObje, n.thumbButtons, n.inGamePanel});
    n.ComboTextGoster(3, "Kuzgun is on fire");
    n.Hud_Text_Goster("112", false);
    n.EnergyBarAc();
    Frames(20);
    Shoot("play");

    // The same call opens and closes the quests, so it is made again after the pictures to clear
    // the panel for the death screen.
    n.Quests_Ac_Kapa();
    Frames(30);
    Shoot("quests");
    n.Quests_Ac_Kapa();

    n.ComboLabelKapa();
    Only(n, {n.canvasObje, n.inGamePanel, n.deathView});
    // As the HUD's refresh does while the soldier is down.
    n.thumbButtons->Hide();
    n.crosshairGO->Hide();
    n.ammoGO->Hide();
    n.killCamGO->Show();
    n.killerName->SetText("Deli Yusuf");
    n.KillCam_Order(12);
    n.gunLevel->SetText("Lv 17");
    n.damageText->SetText("142");
    n.damageSlider->value = 0.142f;
    n.enemyHealthSlider->value = 0.6f;
    n.enemyHealth_Text->SetText("600");
    n.enemyArmorSlider->value = 0.1f;
    n.enemyArmor_Text->SetText("100");
    // The forced spawn counts down from 5 seconds. The 30 frames here and the 18 in Shoot take 0.8
    // seconds, so the spawn button is still up in every check.
    n.SpawnButtonlariniAcZorunlu();
    Frames(30);
    Shoot("death");
}

TEST_F(MatchScreensTest, ScoreboardResultsSettingsAndPostMatch) {
    NGUI_Control& n = Start();
    Sample(n);
    Only(n, {n.PanelTDM, n.PanelTDMscoreboard});
    n.policeScore->SetText("12");
    n.rebelScore->SetText("9");
    const char* names[] = {"Kuzgun", "Marta", "Ayaz", "Deli Yusuf", "Sniper_Bob"};
    for (auto* table : {&n.policeTablo, &n.rebelTablo}) {
        int i = 0;
        for (Transform* row : (*table)->transform().children()) {
            auto info = row->gameObject().Get<PlayerInfo>();
            // Stops at the first row without a PlayerInfo or after five players, the number of
            // names there are.
            if (!info || i >= 5) break;
            // The second table starts two names further on and wraps around, so it begins with
            // Ayaz and the two tables differ.
            info->name->SetText(names[(i + (table == &n.rebelTablo ? 2 : 0)) % 5]);
            info->kill->SetText(std::to_string(9 - 2 * i));
            info->deaths->SetText(std::to_string(i + 1));
            info->SetCountry(i * 3);
            if (i == 1 && table == &n.policeTablo) info->name->caption.color = {0, 1, 0, 1};
            ++i;
        }
    }
    n.butonlarEnd->Show();
    n.victoryGO->Show();
    n.respawnTimeText_TDM_End->SetText("Auto-next in 6 secs.");
    n.MVP(1);
    n.scoreboardBack_Ingame->Show();
    Frames(30);
    Shoot("scoreboard");

    // The counters, the experience, the rank and the result have to be set before
    // RewardTabloHazirla and StartRankSystem, which read them. The former also clears the
    // counters.
    RewardSystem::Static->killSayisi = 7;
    RewardSystem::Static->doubleSayisi = 2;
    RewardSystem::Static->tripleSayisi = 1;
    RewardSystem::Static->headshotSayisi = 3;
    SaveManager::SetInt("ToplananEXP", 85);
    SaveManager::SetInt("RankType", 8);
    SaveManager::SetInt("RankStar", 2);
    n.victoryState = match::kWon;
    n.RewardTabloHazirla();
    n.StartRankSystem(false, false);
    n.doubleButton->Show();
    n.result_SpawnButton->Show();
    n.respawnTimeText_Result->SetText("Auto-next in 7 secs.");
    Only(n, {n.PanelTDM, n.PanelTDMresualt});
    // Gives the coin count-up and the bar time to move on from their first frame.
    Wait(4);
    Shoot("results");

    Only(n, {n.PanelTDM});
    n.Setting_Open();
    Frames(30);
    Shoot("settings");
    n.Setting_Close();

    SaveManager::SetInt("SilahAlindi5", 1);
    SaveManager::SetInt("SilahAlindi9", 1);
    SaveManager::SetInt("SilahKiralandi7", 2);
    Only(n, {n.PanelTDM});
    n.NativeEkraninaGec();
    // No video is ready in a test, so the offer stays hidden by itself and is shown by hand after
    // the screen has opened.
    n.rentOfferGo->Show();
    n.rentIdentificator->Show();
    Wait(3);
    Shoot("postmatch");
}

}  // namespace
}  // namespace fv
