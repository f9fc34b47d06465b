/*
 * Draws the basic controls and turns pointer events into their state changes and events. Pointer
 * handlers only update flags and values and raise events; Paint later reads that state and draws
 * back to front in pixels, with sizes multiplied by the scale and alpha by the inherited alpha.
 * Text goes through Caption, which resolves its string and keeps one laid out block until an input
 * changes. Controls that recolour a caption set its colour for the drawing and then put it back.
 * Pictures come from a shared cache that does not keep them alive, so the widget showing one owns
 * it.
 */
#include "engine/ui/controls.h"

#include "engine/base/log.h"
#include "engine/ui/localization.h"

#include <cmath>
#include <map>

namespace fv::ui {

namespace {

Color Scaled(Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

/// Presses shrink a control a little about its centre: feedback under the finger.
Affine Pressed(const Affine& base, Rect r, bool held) {
    if (!held) return base;
    return base * Affine::About(r.center(), {theme::kPressedScale, theme::kPressedScale}, 0);
}

}  // namespace

// ---- Caption ----

std::string Caption::Resolved() const {
    // A binding wins over a key, and a key over plain text. When Guard reports that the binding
    // failed the caption is empty; it does not fall through to the key or the text.
    if (binding) {
        std::string out;
        if (Guard("label binding", [&] { out = binding(); })) return out;
        return {};
    }
    if (!key.empty()) return Localization::Text(key);
    return text;
}

// Returns a reference to the single cached block, which the next call with other arguments
// overwrites, so callers take what they need from it before laying out again. A maxWidth or
// maxHeight of 0 means no limit.
const TextBlock& Caption::Layout(float scale, float maxWidth, bool wrap, bool fit, float maxHeight) {
    std::string now = Resolved();
    // Whole pixels, so a tiny change of scale that rounds to the same size keeps the cached block.
    float px = std::round(size * scale);
    Atlas& atlas = Ui::atlas();
    // The string is resolved on each call, so a changed binding or language shows without anyone
    // invalidating the block. Colour is part of the key because it is passed into the runs, and
    // the atlas generation because the glyphs refer to the atlas.
    if (now == laidOut_ && px == px_ && maxWidth == maxWidth_ && maxHeight == maxHeight_ && wrap == wrap_ &&
        fit == fit_ && bold == bold_ && color == color_ && generation_ == atlas.generation())
        return block_;
    laidOut_ = now;
    px_ = px;
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    wrap_ = wrap;
    fit_ = fit;
    bold_ = bold;
    color_ = color;
    auto runs = ParseMarkup(now, color, bold, literal);
    TextStyle style{px, maxWidth, wrap && maxWidth > 0};
    block_ = LayoutText(Ui::fonts(), runs, style);
    if (fit && maxWidth > 0) {
        // Shrinking stops at 60% of the asked size, even if the text still does not fit.
        const float smallest = px * 0.6f;
        while (style.pixelSize > smallest &&
               ((!style.wrap && block_.width > maxWidth) || (maxHeight > 0 && block_.height > maxHeight))) {
            // Steps down by 5% of the original size but at least a pixel: 40 goes 38, 36 and so on
            // to 24, while 12 goes 11, 10, 9, 8 and ends at 7.2. The max lands the last step
            // exactly on the floor, which ends the loop.
            style.pixelSize = std::max(smallest, style.pixelSize - std::max(1.0f, px * 0.05f));
            block_ = LayoutText(Ui::fonts(), runs, style);
        }
    }
    // Read after the layout, so a generation change that happens while laying out does not count
    // as stale on the next call.
    generation_ = atlas.generation();
    return block_;
}

void Caption::Draw(Painter& painter, Rect box, Align horizontal, Align vertical, float alpha, bool shadow, float scale,
                   bool wrap, bool fit) {
    // Height limits the fit only for wrapped text; a single line is fitted by width alone.
    const TextBlock& block = Layout(scale, box.width(), wrap, fit, wrap ? box.height() : 0);
    if (block.glyphs.empty()) return;
    std::vector<float> offsets;
    for (float w : block.lineWidths) {
        // Each line is aligned on its own: a 120 pixel line in a 200 pixel box starts at 40 for
        // the middle and 80 for the end. A line wider than the box gives a negative offset, so it
        // spills over both sides or to the left.
        float room = box.width() - w;
        offsets.push_back(horizontal == Align::Start ? 0 : horizontal == Align::Middle ? std::round(room / 2) : room);
    }
    float y = vertical == Align::Start    ? box.y0
              : vertical == Align::Middle ? std::round(box.y0 + (box.height() - block.height) / 2)
                                          : box.y1 - block.height;
    Vec2 origin{box.x0, y};
    if (shadow) {
        // The shadow takes each glyph's own alpha so that coloured tags keep their shadow.
        TextBlock dark = block;
        for (auto& g : dark.glyphs) g.color = Color{0, 0, 0, 0.55f * g.color.a};
        // At least one whole pixel, so the shadow does not vanish at small scales; at scale 2 it
        // is 3 pixels.
        float d = std::max(1.0f, std::round(1.5f * scale));
        painter.Text(dark, origin + Vec2{0, d}, alpha, offsets);
    }
    painter.Text(block, origin, alpha, offsets);
}

// ---- Label ----

float Label::PreferredWidth() {
    // Measured without a width limit, then turned from pixels back into reference units.
    return caption.Layout(Ui::scale(), 0, false, false).width / Ui::scale();
}

std::string Label::VisibleText() const {
    // Markup tags are stripped unless the caption is literal, in which case the tags are
    // themselves part of the text shown.
    std::string t = caption.Resolved();
    return caption.literal ? t : PlainText(t);
}

void Label::Paint(Painter& painter, const PaintContext& context) {
    Color c = caption.color;
    // The widget's tint has to go through the caption's colour, since Draw takes none. The
    // original is restored afterwards, or the tint would multiply in again with each frame.
    caption.color = Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    caption.Draw(painter, localRect(), horizontal, vertical, context.alpha, shadow, context.scale, wrap, fit);
    caption.color = c;
}

// ---- images ----

// images.cpp
int PictureWidth(const std::string& path);
int Halvings(int width, int fitWidth);
std::shared_ptr<const Image> DecodePng(const std::string& path, int fitWidth);

// Entries are shared by path and number of halvings, not by the exact width asked for, so two
// widgets of slightly different size can use one decoded image. A fitWidth of 0 or less asks for
// the full size.
std::shared_ptr<const Image> LoadImage(const std::string& path, int fitWidth) {
    // Held only while something shows it: the menu's 47 flags are 14 MiB at full size.
    static std::map<std::string, std::weak_ptr<const Image>> cache;
    const int halvings = fitWidth > 0 ? Halvings(PictureWidth(path), fitWidth) : 0;
    auto& slot = cache[path + "#" + std::to_string(halvings)];
    // The map holds weak pointers, so the caller's pointer is what keeps the image alive; once the
    // last one goes, the next request decodes again.
    std::shared_ptr<const Image> image = slot.lock();
    if (!image) slot = image = DecodePng(path, fitWidth);
    return image;
}

// Returns false and draws nothing when the name has no icon or its glyph has no valid region in
// the atlas.
bool DrawIcon(Painter& painter, std::string_view name, Rect box, Color color) {
    auto cp = Ui::fonts().Icon(name);
    if (!cp) return false;
    // The shorter side sets the glyph size, so the icon fits in a box of any shape.
    int px = static_cast<int>(std::round(std::min(box.width(), box.height())));
    const Glyph& g = Ui::fonts().Get(FontStyle::Icons, px, *cp);
    if (!g.region.valid()) return false;
    Vec2 c = box.center();
    // The corner is rounded and the glyph drawn at its own region size, so its texels fall on
    // whole pixels and stay sharp.
    float x0 = std::round(c.x - g.region.width / 2.0f), y0 = std::round(c.y - g.region.height / 2.0f);
    painter.Region({x0, y0, x0 + g.region.width, y0 + g.region.height}, g.region, color);
    return true;
}

void Sprite::SetFlag(std::string code) {
    kind = Kind::Flag;
    // The comparison must come before the assignment below. Setting the same code again keeps the
    // decoded image.
    if (code != flag) image.reset();  // decoded when first drawn, at the size drawn
    flag = std::move(code);
}

void Sprite::OnDisable() {
    // Letting go here allows the cached image to be freed while the sprite is hidden. A Picture
    // keeps its image, because Paint has no path to load it from again.
    if (kind == Kind::Flag) image.reset();  // decoded again when next drawn
}

void Sprite::FitFlag(float drawnWidth) {
    if (flag.empty()) return;
    // The smallest halving of the picture that is still as wide as drawn: a flag on the country
    // panel needs a quarter of the full picture's texels, and looks the same.
    int fit = static_cast<int>(std::ceil(drawnWidth));
    // Reloads only to get more detail. If the full picture is 512 wide and 128 is loaded, drawing
    // at 100 keeps it and drawing at 200 loads a larger one; with all 512 loaded, drawing at 900
    // keeps it, as there is nothing better to load.
    if (image && (fit <= image->width || image->width >= flagWidth_)) return;
    std::string path = Ui::dataFolder() + "/flags/" + flag + ".png";
    image = LoadImage(path, fit);
    flagWidth_ = PictureWidth(path);
}

void Sprite::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    Color c = Scaled(color, context.alpha);
    switch (kind) {
        case Kind::Fill: {
            // A partial fill cuts the rectangle from the right before rounding, so the cut end has
            // round corners too.
            if (fillAmount < 1) r.x1 = r.x0 + r.width() * Clamp01(fillAmount);
            painter.RoundedRect(r, radius * context.scale, c);
            break;
        }
        case Kind::Flag:
        case Kind::Picture: {
            // Comes before the null check, since this is what loads a flag's image on its first
            // paint.
            if (kind == Kind::Flag) FitFlag(r.width());
            if (!image) break;
            // A picture with a border is meant to stretch, so only borderless ones keep their
            // proportions.
            if (preserveAspect && border <= 0 && image->width > 0 && image->height > 0) {
                float aspect = static_cast<float>(image->width) / image->height;
                float w = r.width(), h = r.height();
                // The larger rectangle of the right shape that fits inside: a 300 by 100 box with
                // an aspect of 1.5 is too wide, so the width becomes 150 and the picture sits in
                // the middle.
                if (w / h > aspect)
                    w = h * aspect;
                else
                    h = w / aspect;
                Vec2 m = r.center();
                r = {m.x - w / 2, m.y - h / 2, m.x + w / 2, m.y + h / 2};
            }
            // The same border counts unscaled in the picture and scaled on screen, so the corners
            // grow with the UI and not with the panel.
            if (border > 0)
                painter.NineSlicePicture(r, image, border, border * context.scale, c);
            else
                painter.Picture(r, image, c);
            if (kind == Kind::Flag)
                painter.RoundedFrame(r, 0, std::max(1.0f, context.scale), Scaled(Color{0, 0, 0, 0.35f}, context.alpha));
            break;
        }
        case Kind::Icon: DrawIcon(painter, icon, r, c); break;
        case Kind::External: painter.External(r, texture, c); break;
    }
}

// ---- Panel ----

void Panel::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale, a = context.alpha;
    // Only the alpha of the widget's colour matters here, and only for the fill of a window, card
    // or blocker. A window's shadow and edge, and the whole bar, follow the inherited alpha alone.
    switch (style) {
        case Style::Window:
            painter.Shadow(r, theme::kRadius * s, 18 * s, Scaled(theme::kShadow, a));
            painter.RoundedRect(r, theme::kRadius * s, Scaled(theme::kPanel, a * color.a));
            painter.RoundedFrame(r, theme::kRadius * s, std::max(1.0f, 1.5f * s), Scaled(theme::kPanelEdge, a));
            break;
        case Style::Card: painter.RoundedRect(r, theme::kSmallRadius * s, Scaled(theme::kCard, a * color.a)); break;
        case Style::Bar:
            painter.Gradient(r, Scaled(theme::kPanel, a), Scaled(theme::kPanel.WithAlpha(0.55f), a));
            break;
        case Style::Blocker: painter.Fill(r, Scaled(theme::kBlocker, a * color.a)); break;
        case Style::Clear: break;
    }
}

// ---- Button ----

void Button::SetOnClick(Handler handler) {
    // Replaces every click subscriber, including those added directly to the event. A handler with
    // a name but nothing to run still records the name and leaves the button without a click
    // action.
    clicked.Clear();
    handlerName = handler.name;
    if (handler.run) clicked.Subscribe(*this, std::move(handler.run));
}

void Button::PointerDown(const Pointer&) {
    // A count instead of a flag, so with two fingers down, lifting one leaves the other's press
    // standing.
    ++fingers_;
    pressed.Raise();
}

void Button::PointerUp(const Pointer&, bool inside) {
    // Clamped so that a release with no matching press cannot push the count below zero and
    // swallow a later one.
    fingers_ = std::max(0, fingers_ - 1);
    released.Raise();
    // Comes after released, so listeners see the press end before the click. The button must still
    // be enabled at this moment, even if it was when the press began.
    if (inside && enabledInHierarchy()) clicked.Raise();
}

// Ends the press just as PointerUp does, but never clicks.
void Button::PointerCancel(const Pointer&) {
    fingers_ = std::max(0, fingers_ - 1);
    released.Raise();
}

std::string Button::VisibleText() const {
    std::string t = caption.Resolved();
    return caption.literal ? t : PlainText(t);
}

void Button::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale;
    bool enabled = enabledInHierarchy();
    // A Choice button shows its selected state by being disabled: it then keeps full alpha and
    // gains an accent frame instead of turning grey.
    bool chosen = style == Style::Choice && !enabled;
    float a = context.alpha * (enabled || chosen ? 1 : theme::kDisabledAlpha);
    bool down = held() && enabled;
    // Set before anything is drawn, so shadow, fill, icon and caption all shrink together.
    painter.SetTransform(Pressed(painter.transform(), r, down));

    Color fill = theme::kControl, text = theme::kText;
    switch (style) {
        case Style::Primary: fill = theme::kAccent, text = theme::kTextOnAccent; break;
        case Style::Ours: fill = theme::kOurs, text = theme::kTextOnAccent; break;
        case Style::Theirs: fill = theme::kTheirs; break;
        case Style::Ghost: fill = Color{1, 1, 1, 0.06f}; break;
        case Style::Round: fill = Color{0.05f, 0.07f, 0.09f, 0.55f}; break;
        case Style::Close: fill = Color{1, 1, 1, 0.08f}; break;
        case Style::Normal:
        case Style::Choice: break;
    }
    fill = Color{fill.r * color.r, fill.g * color.g, fill.b * color.b, fill.a * color.a};
    if (down) fill = Darker(fill, 0.78f);
    // Replaces the tinted colour but keeps its alpha, so a disabled ghost button stays faint.
    if (!enabled && !chosen) fill = Color{0.35f, 0.38f, 0.42f, fill.a};

    // Half the shorter side turns a square button into a circle, and a longer one into a pill.
    float radius =
        style == Style::Round || style == Style::Close ? std::min(r.width(), r.height()) / 2 : theme::kSmallRadius * s;
    if (style != Style::Ghost && style != Style::Close)
        painter.Shadow(r, radius, 6 * s, Scaled(theme::kShadow, a * 0.6f));
    painter.RoundedRect(r, radius, Scaled(fill, a));
    if (chosen) painter.RoundedFrame(r, radius, std::max(2.0f, 3 * s), Scaled(theme::kAccent, a));
    // A round thumb button keeps a brighter rim: it sits over the held weapon as often as the sky.
    if (style == Style::Ghost || style == Style::Round) {
        float rim = style == Style::Round ? 0.42f : 0.22f;
        painter.RoundedFrame(r, radius, std::max(1.0f, 2 * s), Scaled(Color{1, 1, 1, down ? 0.6f : rim}, a));
    }

    std::string label = caption.Resolved();
    float pad = 16 * s;
    Rect content = r.Inset(0);
    content.x0 += pad;
    content.x1 -= pad;
    // An icon without words is centred and sized from the button; with words it is sized from the
    // text instead.
    if (label.empty() && !icon.empty()) {
        float d = std::min(r.width(), r.height()) * 0.55f;
        Vec2 c = r.center();
        DrawIcon(painter, icon, {c.x - d / 2, c.y - d / 2, c.x + d / 2, c.y + d / 2}, Scaled(text, a));
    } else {
        Color cc = caption.color;
        caption.color = text;
        float iconSize = icon.empty() ? 0 : caption.size * 1.25f * s;
        float gap = icon.empty() ? 0 : 10 * s;
        // Laid out once before drawing to learn the width, so that icon and words can be centred
        // as one group. The icon and gap come off the room first, and fit shrinks words that are
        // too long for the rest.
        const TextBlock& block = caption.Layout(s, content.width() - iconSize - gap, false, true);
        // With a 50 pixel icon, a gap of 20 and 130 of text the group is 200 wide, so in 300
        // pixels of content it starts 50 in. It must be read before Draw, which lays out into the
        // same block.
        float total = iconSize + gap + block.width;
        float x = std::round(content.x0 + (content.width() - total) / 2);
        if (!icon.empty()) {
            Vec2 c{x + iconSize / 2, r.center().y};
            DrawIcon(painter, icon, {c.x - iconSize / 2, c.y - iconSize / 2, c.x + iconSize / 2, c.y + iconSize / 2},
                     Scaled(text, a));
        }
        // The extra pixel is slack, so that rounding does not make the fit shrink text that was
        // just measured to this width.
        Rect box{x + iconSize + gap, r.y0, x + total + 1, r.y1};
        caption.Draw(painter, box, Align::Start, Align::Middle, a,
                     style == Style::Normal || style == Style::Theirs || style == Style::Ghost || style == Style::Round,
                     s, false, true);
        caption.color = cc;
    }
}

// ---- Toggle ----

void Toggle::PaintCard(Painter& painter, Rect r, float s, float a) {
    const float radius = theme::kSmallRadius * s;
    painter.RoundedRect(r, radius, Scaled(theme::kControl, a));
    Rect inner = r.Inset(4 * s);
    // Loads when the path changes, or when the card has outgrown the decoded image and the file
    // holds more detail. The path is recorded before loading, so a picture that gives no image is
    // not tried again each frame.
    if (picture != pictureLoaded_ ||
        (pictureImage_ && pictureImage_->width < inner.width() && pictureImage_->width < pictureWidth_)) {
        pictureLoaded_ = picture;
        pictureWidth_ = picture.empty() ? 0 : PictureWidth(picture);
        // No width means no image, and the card then falls back to its icon.
        pictureImage_ = pictureWidth_ > 0 ? LoadImage(picture, static_cast<int>(std::ceil(inner.width()))) : nullptr;
    }
    // The card not chosen is a shade darker, so that the chosen one stands out before its frame.
    Color shade = on_ ? Color{1, 1, 1, 1} : Color{0.72f, 0.72f, 0.72f, 1};
    if (pictureImage_ && pictureImage_->width > 0 && pictureImage_->height > 0) {
        // Cropped to fill the card, about its middle.
        float picture = static_cast<float>(pictureImage_->width) / pictureImage_->height;
        float card = inner.width() / inner.height();
        Rect uv{0, 0, 1, 1};
        // A picture wider than the card loses its sides and a taller one its top and bottom. With
        // a picture aspect of 2 on a square card keep is 0.5, so u runs from 0.25 to 0.75.
        if (picture > card) {
            float keep = card / picture;
            uv = {(1 - keep) / 2, 0, (1 + keep) / 2, 1};
        } else {
            float keep = picture / card;
            uv = {0, (1 - keep) / 2, 1, (1 + keep) / 2};
        }
        painter.Picture(inner, pictureImage_, Scaled(shade, a), uv);
    } else if (!icon.empty()) {
        float size = std::min(inner.width(), inner.height()) * 0.42f;
        // Centred in the space above the caption, by leaving 34 units free at the bottom.
        Vec2 c{inner.center().x, inner.y0 + (inner.height() - 34 * s) / 2};
        DrawIcon(painter, icon, {c.x - size / 2, c.y - size / 2, c.x + size / 2, c.y + size / 2},
                 Scaled(on_ ? theme::kAccent : theme::kTextDim, a));
    }
    // The caption on a band that darkens towards the bottom edge, where it is read.
    float band = std::min(inner.height(), 46 * s);
    Rect shadeRect{inner.x0, inner.y1 - band, inner.x1, inner.y1};
    painter.Gradient(shadeRect, Scaled(Color{0, 0, 0, 0}, a), Scaled(Color{0, 0, 0, 0.78f}, a));
    Color cc = caption.color;
    caption.color = on_ ? theme::kText : Color{0.85f, 0.87f, 0.9f, 1};
    caption.Draw(painter, {inner.x0 + 8 * s, inner.y1 - 36 * s, inner.x1 - 8 * s, inner.y1 - 2 * s}, Align::Middle,
                 Align::Middle, a, true, s, false, true);
    caption.color = cc;
    // Drawn last, over the edge of the picture and the band.
    if (on_) painter.RoundedFrame(r, radius, 4 * s, Scaled(theme::kAccent, a));
}

// Setting the current state again does nothing, so no event is raised for it. The new state is
// stored before the group is told, and the others are switched off before changed is raised, so a
// listener already finds this toggle as the only one on.
void Toggle::SetOn(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    if (on && group) group->TurnedOn(*this);
    if (notify) changed.Raise(on);
}

void Toggle::PointerUp(const Pointer&, bool inside) {
    held_ = false;
    if (!inside || !enabledInHierarchy()) return;
    // In such a group a tap on the toggle that is already on is ignored, which keeps one choice in
    // place.
    if (group && on_ && !group->allowSwitchOff) return;
    SetOn(!on_);
}

std::string Toggle::VisibleText() const {
    std::string t = caption.Resolved();
    return caption.literal ? t : PlainText(t);
}

void Toggle::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale;
    float a = context.alpha * (enabledInHierarchy() ? 1 : theme::kDisabledAlpha);
    painter.SetTransform(Pressed(painter.transform(), r, held_));
    if (style == Style::Card) {
        PaintCard(painter, r, s, a);
        return;
    }
    if (style == Style::Tab) {
        painter.RoundedRect(r, theme::kSmallRadius * s, Scaled(on_ ? theme::kControl : Color{1, 1, 1, 0.04f}, a));
        if (on_) {
            Rect bar{r.x0 + 12 * s, r.y1 - 5 * s, r.x1 - 12 * s, r.y1 - 1 * s};
            painter.RoundedRect(bar, 2 * s, Scaled(theme::kAccent, a));
        }
        Color cc = caption.color;
        caption.color = on_ ? theme::kText : theme::kTextDim;
        float iconSize = icon.empty() ? 0 : caption.size * 1.2f * s;
        float gap = icon.empty() ? 0 : 8 * s;
        // Leaves 12 units free at each side of the tab. The block is measured first for centring,
        // as in Button, and the total is read before Draw reuses it.
        const TextBlock& block = caption.Layout(s, r.width() - 24 * s - iconSize - gap, false, true);
        float total = iconSize + gap + block.width;
        float x = std::round(r.x0 + (r.width() - total) / 2);
        if (!icon.empty()) {
            Vec2 c{x + iconSize / 2, r.center().y};
            DrawIcon(painter, icon, {c.x - iconSize / 2, c.y - iconSize / 2, c.x + iconSize / 2, c.y + iconSize / 2},
                     Scaled(caption.color, a));
        }
        caption.Draw(painter, {x + iconSize + gap, r.y0, x + total + 1, r.y1}, Align::Start, Align::Middle, a, false,
                     s);
        caption.color = cc;
        return;
    }
    // Check and switch: the mark on the left, the words after it.
    float h = std::min(r.height(), 44 * s);
    // A switch of height 40 is 70 wide, and its knob centre sits half a height from either end, so
    // it travels 30 between off and on.
    float markWidth = style == Style::Switch ? h * 1.75f : h;
    Rect mark{r.x0, r.center().y - h / 2, r.x0 + markWidth, r.center().y + h / 2};
    if (style == Style::Switch) {
        painter.RoundedRect(mark, h / 2, Scaled(on_ ? theme::kAccent : theme::kTrack, a));
        float knob = h / 2 - 4 * s;
        float cx = on_ ? mark.x1 - h / 2 : mark.x0 + h / 2;
        painter.Disc({cx, mark.center().y}, knob, Scaled(theme::kText, a));
    } else {
        painter.RoundedRect(mark, 8 * s, Scaled(on_ ? theme::kAccent : theme::kTrack, a));
        if (!on_) painter.RoundedFrame(mark, 8 * s, std::max(1.0f, 2 * s), Scaled(theme::kTextDim, a));
        if (on_) DrawIcon(painter, "check", mark.Inset(4 * s), Scaled(theme::kTextOnAccent, a));
    }
    Rect text{mark.x1 + 14 * s, r.y0, r.x1, r.y1};
    caption.Draw(painter, text, Align::Start, Align::Middle, a, true, s);
}

// The first one on in order of registration, or an empty reference when none is.
Ref<Toggle> ToggleGroup::active() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t;
    return {};
}

void ToggleGroup::Register(Toggle& toggle) {
    // Drops references to toggles that no longer exist, so the list does not grow as toggles come
    // and go.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    toggles_.emplace_back(&toggle);
    toggle.group = Ref<ToggleGroup>(this);
    // A toggle that is already on when it joins switches off the others, so the last one
    // registered wins.
    if (toggle.isOn()) TurnedOn(toggle);
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (auto& t : toggles_) {
        // Switching off does not call back into the group, so this loop cannot recurse. The toggle
        // that was just turned on is skipped.
        if (t && t.Get() != &toggle && t->isOn()) t->SetOn(false);
    }
}

// ---- Slider ----

void Slider::SetValue(float v, bool notify) {
    // The ends are sorted for the clamp, so a slider may run backwards with its minimum above its
    // maximum.
    v = Clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding, so dragging within one whole step raises no event.
    if (v == value_) return;
    value_ = v;
    if (notify) changed.Raise(v);
}

void Slider::Follow(Vec2 pixel) {
    dragging_ = true;
    Vec2 local = toScreen().Inverse()(pixel);
    Rect r = screenRect();
    // The knob's centre stops half the height short of each end, the same inset that Paint gives
    // the track. The minimum travel of 1 avoids dividing by zero when the slider is no wider than
    // it is high.
    float knob = r.height() / 2;
    float t = (local.x - r.x0 - knob) / std::max(1.0f, r.width() - 2 * knob);
    SetValue(minimum + (maximum - minimum) * Clamp01(t));
}

std::string Slider::VisibleText() const {
    return {};
}

void Slider::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale;
    float a = context.alpha * (enabledInHierarchy() ? 1 : theme::kDisabledAlpha);
    float knob = r.height() / 2;
    // Equal ends would divide by zero, so the knob then rests at the start.
    float t = maximum == minimum ? 0 : (value_ - minimum) / (maximum - minimum);
    float trackH = std::max(6 * s, r.height() * 0.18f);
    Rect track{r.x0 + knob, r.center().y - trackH / 2, r.x1 - knob, r.center().y + trackH / 2};
    painter.RoundedRect(track, trackH / 2, Scaled(theme::kTrack, a));
    Rect fill = track;
    fill.x1 = track.x0 + track.width() * Clamp01(t);
    painter.RoundedRect(fill, trackH / 2, Scaled(theme::kAccent, a));
    // The knob sits at the end of the filled part, so the two cannot drift apart.
    Vec2 c{fill.x1, r.center().y};
    float kr = knob * (dragging_ ? 0.8f : 0.7f);
    painter.Disc(c + Vec2{0, 2 * s}, kr + 2 * s, Scaled(theme::kShadow, a));
    painter.Disc(c, kr, Scaled(theme::kText, a));
    painter.Disc(c, kr * 0.45f, Scaled(theme::kAccent, a));
}

// ---- ProgressBar ----

void ProgressBar::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale, a = context.alpha;
    float radius = std::min(r.height() / 2, theme::kSmallRadius * s);
    painter.RoundedRect(r, radius, Scaled(theme::kTrack, a));
    // The inset leaves a rim of the track visible around the fill, and the fill's radius is
    // reduced to match, down to zero at the least.
    Rect f = r.Inset(std::max(1.0f, 2 * s));
    f.x1 = f.x0 + f.width() * Clamp01(value);
    // A sliver under half a pixel is not drawn, so an empty bar shows no speck at its left end.
    if (f.width() > 0.5f) {
        painter.RoundedRect(f, std::max(0.0f, radius - 2 * s), Scaled(fill, a * color.a));
        Rect shine = f;
        shine.y1 = f.y0 + f.height() * 0.45f;
        painter.RoundedRect(shine, std::max(0.0f, radius - 2 * s), Scaled(Color{1, 1, 1, 0.12f}, a));
    }
    // Drawn last, so the words stay on top of both the filled and the empty part.
    if (!caption.empty()) caption.Draw(painter, r, Align::Middle, Align::Middle, a, true, s);
}

}  // namespace fv::ui
