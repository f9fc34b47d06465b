#pragma once
// The kit's widgets: text, pictures, panels and the controls a finger presses or drags.
#include "engine/ui/theme.h"
#include "engine/ui/widget.h"

#include <memory>
#include <optional>

namespace fv::ui {

enum class Align { Start, Middle, End };

/// A text as a widget shows it: fixed, looked up by key (and refreshed when the language changes)
/// or bound to a value that is read each frame. It lays itself out again only when what it shows
/// changes.
struct Caption {
    std::string text;
    std::string key;
    std::function<std::string()> binding;
    bool literal = false;  // never parse markup: text from other players
    bool bold = false;
    float size = theme::kBodySize;
    Color color = theme::kText;

    std::string Resolved() const;
    bool empty() const { return text.empty() && key.empty() && !binding; }
    /// The laid-out text at `scale`, shrunk (to 60% at most) to fit `maxWidth` when `fit` is set.
    const TextBlock& Layout(float scale, float maxWidth, bool wrap, bool fit, float maxHeight = 0);
    void Draw(Painter& painter, Rect box, Align horizontal, Align vertical, float alpha, bool shadow, float scale,
              bool wrap = false, bool fit = true);

private:
    TextBlock block_;
    std::string laidOut_;
    float px_ = -1, maxWidth_ = -1, maxHeight_ = -1;
    bool wrap_ = false, fit_ = false, bold_ = false;
    Color color_;
    uint64_t generation_ = 0;
};

class Label : public Widget {
public:
    Caption caption;
    Align horizontal = Align::Start, vertical = Align::Middle;
    bool wrap = false;
    bool fit = true;     // shrink a text that would not fit, rather than cut it
    bool shadow = true;  // a soft drop shadow keeps text legible over the world

    void SetText(std::string text) {
        caption.text = std::move(text);
        caption.key.clear();
    }
    void SetKey(std::string key) { caption.key = std::move(key); }
    std::string text() const { return caption.Resolved(); }
    /// Width of the text at its full size, in reference units.
    float PreferredWidth();
    std::string VisibleText() const override;

protected:
    void Paint(Painter& painter, const PaintContext& context) override;
};

/// A picture: a plain or rounded fill, an image (nine-sliced when it has a border), an icon of the
/// icon font by name, a country's flag, or a texture the renderer made (a model in a menu).
class Sprite : public Widget {
public:
    enum class Kind { Fill, Picture, Icon, Flag, External } kind = Kind::Fill;
    float radius = 0;  // rounded fill, in reference units
    std::shared_ptr<const Image> image;
    float border = 0;  // nine-slice border of the image, in texels
    bool preserveAspect = true;
    std::string icon;  // Material icon name
    std::string flag;  // ISO 3166 code, lower case ("tr", "ru")
    uint32_t texture = 0;
    float fillAmount = 1;  // drawn from the left

    void SetIcon(std::string name) {
        kind = Kind::Icon;
        icon = std::move(name);
    }
    void SetFlag(std::string code);

protected:
    void Paint(Painter& painter, const PaintContext& context) override;
    /// A flag's picture goes with it, so that a list of countries left behind holds none.
    void OnDisable() override;

private:
    void FitFlag(float drawnWidth);
    int flagWidth_ = 0;  // the flag picture's own width
};

/// Loads a PNG, once for as long as someone holds it; a missing or broken file gives a small
/// magenta image and a logged warning. With `fitWidth`, the picture is halved as often as it can
/// be and still be that wide.
std::shared_ptr<const Image> LoadImage(const std::string& path, int fitWidth = 0);
/// Draws an icon centred in `box`; false when the name is unknown.
bool DrawIcon(Painter& painter, std::string_view name, Rect box, Color color);

class Panel : public Widget {
public:
    enum class Style { Window, Card, Bar, Blocker, Clear } style = Style::Window;
    Panel() { raycastTarget = true; }

protected:
    void Paint(Painter& painter, const PaintContext& context) override;
};

class Button : public Widget {
public:
    /// Choice: one of a pair of modes whose chosen one is disabled; disabled, it is drawn chosen.
    enum class Style { Normal, Primary, Ours, Theirs, Ghost, Round, Close, Choice } style = Style::Normal;
    Caption caption;
    std::string icon;
    Event<> pressed, released;  // the finger goes down on it, and up (anywhere) after
    Event<> clicked;            // up on it, without having dragged away
    std::string handlerName;

    /// Replaces every click listener with this handler.
    void SetOnClick(Handler handler);
    void OnClick(std::function<void()> action) { clicked.Subscribe(*this, std::move(action)); }
    bool held() const { return fingers_ > 0; }

    bool WantsPointer() const override { return true; }
    void PointerDown(const Pointer&) override;
    void PointerUp(const Pointer&, bool inside) override;
    void PointerCancel(const Pointer&) override;
    std::string VisibleText() const override;
    std::string HandlerName() const override { return handlerName; }

protected:
    void Paint(Painter& painter, const PaintContext& context) override;
    int fingers_ = 0;
};

class ToggleGroup;

/// A toggle: a check box, a switch, a tab, or a card that shows a picture under its caption (a
/// map to choose). A card's picture is a PNG path decoded when first drawn, at the size drawn; with
/// no readable picture the card shows its icon instead.
class Toggle : public Widget {
public:
    enum class Style { Check, Switch, Tab, Card } style = Style::Check;
    Caption caption;
    std::string icon;
    std::string picture;
    Ref<ToggleGroup> group;
    Event<bool> changed;
    std::string handlerName;

    bool isOn() const { return on_; }
    /// Sets the state; a toggle in a group turns the others off. Raises `changed` when it changes.
    void SetOn(bool on, bool notify = true);

    bool WantsPointer() const override { return true; }
    void PointerDown(const Pointer&) override { held_ = true; }
    void PointerUp(const Pointer&, bool inside) override;
    void PointerCancel(const Pointer&) override { held_ = false; }
    std::string VisibleText() const override;
    std::string HandlerName() const override { return handlerName; }

protected:
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    void PaintCard(Painter& painter, Rect r, float scale, float alpha);
    bool on_ = false, held_ = false;
    std::shared_ptr<const Image> pictureImage_;
    std::string pictureLoaded_;  // the path `pictureImage_` came from ("" when none could be read)
    int pictureWidth_ = -1;      // the picture file's own width, 0 when it cannot be read
};

/// At most one toggle of the group is on; with `allowSwitchOff` false a tap on the one that is on
/// leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    Ref<Toggle> active() const;
    void Register(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Widget {
public:
    float minimum = 0, maximum = 1;
    bool wholeNumbers = false;
    Event<float> changed;

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);

    bool WantsPointer() const override { return true; }
    bool FollowsDrag() const override { return true; }
    void PointerDown(const Pointer& p) override { Follow(p.position); }
    void PointerMove(const Pointer& p) override { Follow(p.position); }
    void PointerUp(const Pointer&, bool) override { dragging_ = false; }
    void PointerCancel(const Pointer&) override { dragging_ = false; }
    std::string VisibleText() const override;

protected:
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    void Follow(Vec2 pixel);
    float value_ = 0;
    bool dragging_ = false;
};

class ProgressBar : public Widget {
public:
    float value = 0;                 // 0..1
    std::function<float()> binding;  // read each frame when set
    Color fill = theme::kAccent;
    Caption caption;  // drawn over the bar when set

    std::string VisibleText() const override { return caption.empty() ? std::string() : PlainText(caption.Resolved()); }

protected:
    void Tick(const PaintContext&) override {
        if (binding) Guard("progress binding", [&] { value = binding(); });
    }
    void Paint(Painter& painter, const PaintContext& context) override;
};

}  // namespace fv::ui
