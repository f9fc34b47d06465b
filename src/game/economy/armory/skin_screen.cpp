// The skin panel (every skin as a swatch, the turning weapon wearing the one previewed) and the
// case panel.
#include "engine/ui/builder.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/skin_sistemi.h"
#include "game/player/weapon_looks.h"

namespace fv::armory {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

// Pastes the name k into FV_ARMORY, so it works only where a variable called k is in scope. That
// is why SkinPanel, CasePanel and NoGoldPopup give their first parameter the same name; renaming
// it in one of them breaks the buttons there.
#define SKINS(method) FV_ARMORY(k, method)

/// A skin's pattern as a picture the kit can draw, opaque.
std::shared_ptr<const ui::Image> Swatch(int skin) {
    auto texture = SkinTexture(skin);
    auto image = std::make_shared<ui::Image>();
    // Without a texture the caller gets an image left as constructed, not a null pointer, so
    // SkinPanel can hand it to Picture unchecked and the skin keeps its button and its lock.
    if (!texture) return image;
    image->width = texture->width;
    image->height = texture->height;
    image->rgba = texture->rgba;
    // Pixels are four bytes with alpha last, so the loop writes indices 3, 7, 11 and so on: an
    // image of 2 pixels has 8 bytes, of which 3 and 7 become 255. The alpha carried by the skin's
    // texture therefore has no effect on the swatch.
    for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
    return image;
}

// Builds the panel hidden and leaves handles to its changing parts in k, through which SkinSistemi
// later shows locks, names and buttons. The picture of the turning weapon goes into s instead,
// because SilahSecim holds that handle. Nothing here reads the save: which locks show is settled
// by UpdateSkinPanel, and which tab is on by SkinEkraniAc.
Node SkinPanel(SkinSistemi* k, SilahSecim* s) {
    int count = static_cast<int>(Skins().size());
    // Both vectors get their final size before the loop, because the loop hands out references to
    // single elements. Growing them with push_back inside the loop could move the elements and
    // leave the earlier references dangling. Element i of each belongs to skin i, the index
    // UpdateSkinPanel and SkinEkraniAc rely on.
    k->kilitler.assign(static_cast<size_t>(count), {});
    k->skinButtons.assign(static_cast<size_t>(count), {});
    constexpr float kCell = 84;
    LayoutSpec grid =
        Grid("SkinGrid").Cell(kCell, kCell).Columns(6).Spacing(8).Grouped(true).At({0, 1}, {24, -104}).Pivot({0, 1});
    // Six columns of 84 with five gaps of 8 make 544 wide, and four rows with three gaps make 360
    // high, room for 24 skins. The size doesn't follow count, and the width is worked out again
    // for the preview card and the button row below, so a change of columns has to be made in all
    // three.
    grid.Size(6 * kCell + 5 * 8, 4 * kCell + 3 * 8);
    for (int i = 0; i < count; ++i) {
        std::string handler = "Skin" + std::to_string(i);
        // The handler takes i by value, so each tab keeps its own skin number after the loop ends,
        // and k as a plain pointer, so the component has to outlive the tabs. PreviewSkin accepts
        // a locked skin too: the lock is only a mark, and ownership decides between Apply and
        // OpenBox. Swatch and lock stretch by the same 8, which makes the shade cover the picture
        // exactly.
        grid.Child(Tab(handler)
                       .Size(kCell, kCell)
                       .Handler(ui::Handler{handler, [k, i] { k->PreviewSkin(i); }})
                       .Into(k->skinButtons[static_cast<size_t>(i)])
                       .Children(Sprite("Swatch").Picture(Swatch(i)).Stretch(8),
                                 Keep(k->kilitler[static_cast<size_t>(i)],
                                      Panel("Lock").Clear().Stretch(8).Children(
                                          Sprite("Shade").Fill(Color{0, 0, 0, 0.55f}).Stretch(),
                                          Icon("lock", "Icon").Size(30, 30).Tint(theme::kText)))));
    }
    // The preview card takes the width the grid leaves: its size is the parent's less 616, which
    // is the grid's 544 plus three margins of 24 (left of the grid, between the two, right of the
    // card). The row holds four buttons but has room for three, 3 * 173 + 2 * 12 = 543 of 544.
    // ApplySkin and OpenBox share the last place, so exactly one of them may be active;
    // SkinEkraniAc, ChangeSkin and DefaultSkin set them as a pair. OpenBox only leads to the case
    // panel and spends nothing itself.
    return Keep(k->skinEkrani, Panel("skinEkrani")
                                   .Clear()
                                   .Stretch()
                                   .Hidden()
                                   .Children(TopBar("armory.skins", "palette", SKINS(Back)), grid,
                                             Panel("Preview")
                                                 .Card()
                                                 .Anchors({0, 0}, {1, 1})
                                                 .Pivot({1, 0.5f})
                                                 .Pos(-24, -40)
                                                 .Size(-(6 * kCell + 5 * 8 + 72), -120)
                                                 .Children(Sprite("WeaponPicture")
                                                               .Anchors({0, 0}, {1, 1})
                                                               .Pos(0, -30)
                                                               .Size(-20, -100)
                                                               .Into(s->skinStagePicture),
                                                           Label("SkinName")
                                                               .Literal()
                                                               .Title()
                                                               .Centered()
                                                               .At({0.5f, 1}, {0, -12})
                                                               .Pivot({0.5f, 1})
                                                               .Size(420, 44)
                                                               .Into(k->skinNameText)),
                                             Row("SkinActions")
                                                 .Spacing(12)
                                                 .At({0, 0}, {24, 24})
                                                 .Pivot({0, 0})
                                                 .Size(6 * kCell + 5 * 8, 80)
                                                 .Children(Button("DefaultSkin")
                                                               .Key("armory.no_skin")
                                                               .Icon("format_color_reset")
                                                               .Size(173, 80)
                                                               .OnClick(SKINS(DefaultSkin)),
                                                           Button("CaseEkraniAc")
                                                               .Key("armory.cases")
                                                               .Icon("inventory_2")
                                                               .Size(173, 80)
                                                               .OnClick(SKINS(CaseEkraniAc)),
                                                           Keep(k->applyButtonGo, Button("ApplySkin")
                                                                                      .Key("armory.apply")
                                                                                      .Icon("check")
                                                                                      .Primary()
                                                                                      .Size(173, 80)
                                                                                      .OnClick(SKINS(ApplySkin))),
                                                           Keep(k->openBoxButton, Button("OpenBox")
                                                                                      .Key("armory.open_case")
                                                                                      .Icon("lock_open")
                                                                                      .Primary()
                                                                                      .Size(173, 80)
                                                                                      .OnClick(SKINS(CaseEkraniAc))
                                                                                      .Hidden()))));
}

// Builds one card with two faces, caseClosed and caseOpened, of which one shows at a time.
// CaseEkraniAc starts on the closed face, OpenedCase turns to the opened one once the case
// animation ends, and Get turns back and leaves for the skin panel. The opened face starts hidden
// to match; code that shows one face has to hide the other, since they fill the same card.
Node CasePanel(SkinSistemi* k) {
    // HalfB and HalfA repeat the fill, place and size of Glow and CaseArt, so that the change of
    // face isn't seen and the case seems to come apart where it stood. Move or resize one pair and
    // the other has to follow. The video button gets plain text rather than a key because
    // SkinSistemi::Update overwrites its caption with the same "GET FREE" or a countdown. The two
    // buttons take 2 * 250 + 16 = 516 of the row's 520.
    return Keep(
        k->caseEkrani,
        Panel("caseEkrani")
            .Clear()
            .Stretch()
            .Hidden()
            .Children(TopBar("armory.cases", "inventory_2", SKINS(CaseEkraniKapa)),
                      Panel("CaseCard")
                          .Card()
                          .At({0.5f, 0.5f}, {0, 10})
                          .Size(560, 470)
                          .Children(Keep(k->caseClosed, Panel("Closed").Clear().Stretch().Children(
                                                            Sprite("Glow")
                                                                .Fill(Color{1, 0.69f, 0.13f, 0.12f})
                                                                .Radius(110)
                                                                .At({0.5f, 1}, {0, -26})
                                                                .Size(220, 220),
                                                            Icon("inventory_2", "CaseArt")
                                                                .At({0.5f, 1}, {0, -41})
                                                                .Size(190, 190)
                                                                .Tint(theme::kAccent)
                                                                .Into(k->caseArt),
                                                            Label("About")
                                                                .Key("armory.case_about")
                                                                .FontSize(19)
                                                                .Dim()
                                                                .Wrap()
                                                                .Centered()
                                                                .At({0.5f, 1}, {0, -262})
                                                                .Size(500, 60),
                                                            Row("CaseButtons")
                                                                .Spacing(16)
                                                                .Justify()
                                                                .At({0.5f, 0}, {0, 24})
                                                                .Pivot({0.5f, 0})
                                                                .Size(520, 80)
                                                                .Children(Button("OpenCaseGold")
                                                                              .Key("armory.case_gold")
                                                                              .Icon("diamond")
                                                                              .Primary()
                                                                              .Size(250, 80)
                                                                              .OnClick(SKINS(OpenCaseGold)),
                                                                          Button("VideoIzle_Case")
                                                                              .Text("GET FREE")
                                                                              .Icon("smart_display")
                                                                              .Size(250, 80)
                                                                              .OnClick(SKINS(VideoIzle_Case))
                                                                              .Into(k->caseGetFreeButton)))),
                                    Keep(k->caseOpened,
                                         Panel("Opened").Clear().Stretch().Hidden().Children(
                                             Sprite("HalfB")
                                                 .Fill(Color{1, 0.69f, 0.13f, 0.12f})
                                                 .Radius(110)
                                                 .At({0.5f, 1}, {0, -26})
                                                 .Size(220, 220)
                                                 .Into(k->caseHalfB),
                                             Icon("inventory_2", "HalfA")
                                                 .At({0.5f, 1}, {0, -41})
                                                 .Size(190, 190)
                                                 .Tint(theme::kAccent)
                                                 .Into(k->caseHalfA),
                                             Label("NewSkin")
                                                 .Key("armory.new_skin")
                                                 .Dim()
                                                 .Centered()
                                                 .At({0.5f, 1}, {0, -18})
                                                 .Size(400, 34),
                                             Sprite("gelenSkin")
                                                 .At({0.5f, 1}, {0, -60})
                                                 .Size(190, 190)
                                                 .Radius(theme::kRadius)
                                                 .Into(k->gelenSkin),
                                             Label("SkinName")
                                                 .Literal()
                                                 .Title()
                                                 .Centered()
                                                 .At({0.5f, 1}, {0, -262})
                                                 .Size(460, 44)
                                                 .Into(k->gelenSkinName),
                                             Button("Get")
                                                 .Key("armory.get")
                                                 .Icon("check")
                                                 .Primary()
                                                 .At({0.5f, 0}, {0, 24})
                                                 .Pivot({0.5f, 0})
                                                 .Size(260, 80)
                                                 .OnClick(SKINS(Get)))))));
}

/// Too little gold for a case: the way back, or a video instead. It stands beside the case panel,
/// which it hides.
Node NoGoldPopup(SkinSistemi* k) {
    // OpenCaseGold opens this popup and hides the case panel and the weapon stage with it. Both
    // buttons therefore have to run CaseInsufficientGoldClose, which brings the two back; the
    // watch button does so inside its own method before asking for the video. Their widths, 230
    // and 300 with margins of 24, leave 42 between them in the window of 620.
    return Keep(k->caseInsufficientGoldPopup,
                Panel("caseInsufficientGoldPopup")
                    .Blocker()
                    .Hidden()
                    .Children(Panel("Window")
                                  .At({0.5f, 0.5f})
                                  .Size(620, 380)
                                  .Title("armory.no_gold_title", "diamond")
                                  .Children(Label("Message")
                                                .Key("armory.no_gold_case")
                                                .Wrap()
                                                .Centered()
                                                .At({0.5f, 0.5f}, {0, 30})
                                                .Size(560, 150),
                                            Button("CaseInsufficientGoldClose")
                                                .Key("armory.close")
                                                .Icon("close")
                                                .At({0, 0}, {24, 24})
                                                .Pivot({0, 0})
                                                .Size(230, 80)
                                                .OnClick(SKINS(CaseInsufficientGoldClose)),
                                            Button("CaseInsufficientGoldWatch")
                                                .Key("armory.watch")
                                                .Icon("smart_display")
                                                .Primary()
                                                .At({1, 0}, {-24, 24})
                                                .Pivot({1, 0})
                                                .Size(300, 80)
                                                .OnClick(SKINS(CaseInsufficientGoldWatch)))));
}

}  // namespace

// The three panels are siblings, so hiding one leaves the others as they are; the popup could not
// show over a hidden case panel if it were its child. C++ doesn't fix the order in which these
// three calls run, which does no harm because each fills different fields of k and s.
Node SkinPanels(SkinSistemi* k, SilahSecim* s) {
    return Panel("SkinPanels").Clear().Stretch().Children(SkinPanel(k, s), CasePanel(k), NoGoldPopup(k));
}

}  // namespace fv::armory
