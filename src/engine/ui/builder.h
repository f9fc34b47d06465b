/*
 * Describes widget trees as chains of small spec objects and turns them into scene objects on
 * Build. A spec only records: setters, child nodes and After steps pile up in lists, and nothing
 * is created until Build. Converting a spec to a Node copies it into a closure, which lets specs
 * of different types share one child list. Make then creates the object, applies the setters,
 * fills the Into field, builds the children and runs the After steps, in that order. The factory
 * functions at the end return specs with default sizes or styles, which later calls in the chain
 * can override.
 */
#pragma once
// Screens are assembled in C++, so the compiler checks every field and handler:
//
//   using namespace fv::ui::build;
//   Screen("Menu").Children(
//       Panel("LoginPanel").Title("login.title").Size(640, 420).Children(
//           TextField().Placeholder("login.user").Limit(16).Into(FV_FIELD(userField)),
//           Row().Children(
//               IconButton("settings", "menu.settings").OnClick(FV_HANDLER(OpenSettings)),
//               Button().Key("menu.play").Primary().OnClick(FV_HANDLER(QuickJoinTDM))),
//           Label().Bind([this] { return fmt::format("{} $", cash); })))
//       .Build();
//
// A node with no name of its own is named after the field it is kept in (FV_FIELD), else after
// its kind. Fields given to Into are written during Build and must outlive that call.
#include "engine/ui/containers.h"
#include "engine/ui/fields.h"

#include <memory>

namespace fv::ui::build {

/// Names a field for Into: `Into(FV_FIELD(loginButton))`.
#define FV_FIELD(field) field, #field

// Hides the type of a spec behind one function, so that any spec can be a child of any other. A
// Node can be built more than once, and each Build creates a new set of objects.
class Node {
public:
    using Make = std::function<Ref<Object>(Transform*)>;
    // An empty node: Build creates nothing and returns an empty Ref.
    Node() = default;
    explicit Node(Make make) : make_(std::make_shared<Make>(std::move(make))) {}
    /// Creates the objects under `parent` (none: the scene's root) and returns the top one.
    Ref<Object> Build(Transform* parent = nullptr) const { return make_ ? (*make_)(parent) : Ref<Object>(); }
    // If Get gives null, the objects go to the scene's root, as with no parent.
    Ref<Object> Build(const Ref<Transform>& parent) const { return Build(parent.Get()); }

private:
    // Copies of a Node share one maker, so copying a node does not copy the tree of specs below
    // it.
    std::shared_ptr<Make> make_;
};

// Base of the widget specs. `W` is the component to add and `Self` the derived spec, so each call
// returns the derived type and its own methods stay reachable further down the chain. `Self` must
// derive from WidgetSpec<W, Self> and have a public `kKind`. Setters run in call order and the
// last one to write a field wins: Button("Close") starts 240 wide, and a following Size(64, 64)
// makes it 64.
template <typename W, typename Self>
class WidgetSpec {
public:
    explicit WidgetSpec(std::string name = {}) : name_(std::move(name)) {}

    Self& Name(std::string name) { return name_ = std::move(name), self(); }
    /// Anchors and pivots at one point of the parent: {0,0} bottom left, {1,1} top right.
    Self& At(Vec2 anchor, Vec2 offset = {0, 0}) {
        return Set([=](W& w) {
            w.Anchor(anchor);
            w.position = offset;
        });
    }
    // Leaves the pivot, position and size alone. With min and max apart the widget follows the
    // parent's extent between them, as the panel title does with {0, 1} and {1, 1}.
    Self& Anchors(Vec2 min, Vec2 max) {
        return Set([=](W& w) {
            w.anchorMin = min;
            w.anchorMax = max;
        });
    }
    // Goes after At in a chain, because At sets the pivot too and would overwrite this one.
    Self& Pivot(Vec2 pivot) {
        return Set([=](W& w) { w.pivot = pivot; });
    }
    Self& Pos(float x, float y) {
        return Set([=](W& w) { w.position = {x, y}; });
    }
    Self& Size(float width, float height) {
        return Set([=](W& w) { w.size = {width, height}; });
    }
    // Changes the width and keeps the height set earlier: Button().Width(300) stays theme::kTarget
    // tall. A Size later in the chain replaces both.
    Self& Width(float width) {
        return Set([=](W& w) { w.size.x = width; });
    }
    /// Fills the parent, less `inset` on every side.
    Self& Stretch(float inset = 0) {
        return Set([=](W& w) { w.Stretch(inset); });
    }
    Self& Depth(int depth) {
        return Set([=](W& w) { w.depth = depth; });
    }
    Self& Alpha(float alpha) {
        return Set([=](W& w) { w.alpha = alpha; });
    }
    Self& Tint(Color color) {
        return Set([=](W& w) { w.color = color; });
    }
    Self& Disabled(bool disabled = true) {
        return Set([=](W& w) { w.interactable = !disabled; });
    }
    Self& Draggable() {
        return Set([](W& w) { w.draggable = true; });
    }
    // Only a flag, not a setter, because it acts on the object rather than the widget and has to
    // wait until the children are built.
    Self& Hidden() { return hidden_ = true, self(); }
    /// Any other field, before the widget wakes.
    Self& With(std::function<void(W&)> set) { return Set(std::move(set)); }
    // Stores the address of the caller's Ref, not a copy, so copies of this spec write to the same
    // field. Only the last Into counts, and if the spec is built twice the field ends up with the
    // second widget. An empty `fieldName` leaves an earlier one in place.
    Self& Into(Ref<W>& field, std::string_view fieldName = {}) {
        into_ = &field;
        if (fieldName.size()) fieldName_ = std::string(fieldName);
        return self();
    }
    // Each argument is turned into a Node here, which copies the spec as it is now: changes made
    // to a named spec afterwards do not reach this child. Nodes are added from left to right, and
    // repeated calls append.
    template <typename... N>
    Self& Children(N&&... nodes) {
        (children_.push_back(Node(std::forward<N>(nodes))), ...);
        return self();
    }
    Self& Child(Node node) { return children_.push_back(std::move(node)), self(); }

    // Goes through Node, so a spec built directly and one built as a child take the same path
    // through Make.
    Ref<Object> Build(Transform* parent = nullptr) const { return Node(*this).Build(parent); }
    Ref<Object> Build(const Ref<Transform>& parent) const { return Build(parent.Get()); }

    // The closure holds its own copy because specs are mostly temporaries that are gone when the
    // enclosing Build runs. The copy still points at the caller's Into field.
    operator Node() const {
        Self copy = static_cast<const Self&>(*this);
        return Node([copy](Transform* parent) { return copy.Make(parent); });
    }

protected:
    // The function is kept and may run once per Build, so it should capture values and not
    // references to locals of the calling code.
    Self& Set(std::function<void(W&)> set) { return sets_.push_back(std::move(set)), self(); }
    /// Runs after the children exist.
    Self& After(std::function<void(Object&, W&)> after) { return afters_.push_back(std::move(after)), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    // Creates one widget with everything below it. The order matters: After steps such as Grouped
    // search the children, so these must be built first.
    Ref<Object> Make(Transform* parent) const {
        // An explicit name wins, then the field name, then the kind:
        // Button().Into(FV_FIELD(loginButton)) is named "loginButton", and a plain Button() is
        // named "Button".
        std::string name = !name_.empty() ? name_ : !fieldName_.empty() ? fieldName_ : std::string(Self::kKind);
        Ref<Object> object = Object::Create(name, parent);
        // The setters run inside AddWith, so the widget's fields are filled before it wakes.
        W& widget = object->template AddWith<W>([&](W& w) {
            for (auto& set : sets_) set(w);
        });
        // Written before the children are built, so code that runs while they are created, and the
        // After steps, can already use the field.
        if (into_) *into_ = Ref<W>(&widget);
        for (auto& child : children_) child.Build(&object->transform());
        for (auto& after : afters_) after(*object, widget);
        // Last, so the children and the After steps are finished before the object is switched
        // off.
        if (hidden_) object->SetActive(false);
        return object;
    }

    std::string name_, fieldName_;
    std::vector<std::function<void(W&)>> sets_;
    std::vector<std::function<void(Object&, W&)>> afters_;
    std::vector<Node> children_;
    Ref<W>* into_ = nullptr;
    bool hidden_ = false;
};

/// Texts shared by the specs of labelled widgets.
template <typename W, typename Self>
class Captioned : public WidgetSpec<W, Self> {
public:
    using WidgetSpec<W, Self>::WidgetSpec;
    // Text, Key and Bind each fill a different field of the caption and clear none of the others,
    // so a spec normally uses just one of them.
    Self& Text(const std::string& text) {
        return this->Set([=](W& w) { w.caption.text = text; });
    }
    /// A key of the string tables; the text follows the language.
    Self& Key(const std::string& key) {
        return this->Set([=](W& w) { w.caption.key = key; });
    }
    // Keeps the function itself, not its result. Whatever it captures, such as `this` in a screen,
    // must stay alive as long as the widget may call it.
    Self& Bind(const std::function<std::string()>& value) {
        return this->Set([=](W& w) { w.caption.binding = value; });
    }
    /// Shown exactly as given: text from other players.
    Self& Literal() {
        return this->Set([](W& w) { w.caption.literal = true; });
    }
    Self& Bold() {
        return this->Set([](W& w) { w.caption.bold = true; });
    }
    Self& FontSize(float size) {
        return this->Set([=](W& w) { w.caption.size = size; });
    }
    Self& TextColor(Color color) {
        return this->Set([=](W& w) { w.caption.color = color; });
    }
};

// Plain `Label` still means the widget here, since the factory function of that name is declared
// further down. The same goes for `Sprite` in the next class.
class LabelSpec : public Captioned<Label, LabelSpec> {
public:
    using Captioned::Captioned;
    // The method hides the enum of the same name inside this class, hence `ui::Align`. Giving only
    // the horizontal side centres the text vertically.
    LabelSpec& Align(ui::Align horizontal, ui::Align vertical = ui::Align::Middle) {
        return Set([=](Label& l) {
            l.horizontal = horizontal;
            l.vertical = vertical;
        });
    }
    LabelSpec& Centered() { return Align(ui::Align::Middle, ui::Align::Middle); }
    LabelSpec& Wrap() {
        return Set([](Label& l) { l.wrap = true; });
    }
    // Only a text style, larger and bold. PanelSpec::Title is a different thing: it builds a label
    // of its own.
    LabelSpec& Title() { return FontSize(theme::kTitleSize).Bold(); }
    LabelSpec& Dim() { return TextColor(theme::kTextDim); }

public:
    // Public because the base class reads it in Make, as the name of last resort.
    static constexpr const char* kKind = "Label";
};

class SpriteSpec : public WidgetSpec<Sprite, SpriteSpec> {
public:
    using WidgetSpec::WidgetSpec;
    SpriteSpec& Radius(float r) {
        return Set([=](Sprite& s) { s.radius = r; });
    }
    // Sets the kind as well as the colour, whereas Tint changes the colour alone. Both write the
    // same field, so the later call decides the colour.
    SpriteSpec& Fill(Color c) {
        return Set([=](Sprite& s) {
            s.kind = Sprite::Kind::Fill;
            s.color = c;
        });
    }
    SpriteSpec& Icon(const std::string& name) {
        return Set([=](Sprite& s) { s.SetIcon(name); });
    }
    SpriteSpec& Flag(const std::string& code) {
        return Set([=](Sprite& s) { s.SetFlag(code); });
    }
    // The spec shares ownership of the image, so the pixels stay alive between describing the
    // screen and building it.
    SpriteSpec& Picture(const std::shared_ptr<const Image>& image, float border = 0) {
        return Set([=](Sprite& s) {
            s.kind = Sprite::Kind::Picture;
            s.image = image;
            s.border = border;
        });
    }
    // Only the number is stored and nothing here takes ownership, so whoever made the texture must
    // keep it alive while the sprite shows it.
    SpriteSpec& Texture(uint32_t texture) {
        return Set([=](Sprite& s) {
            s.kind = Sprite::Kind::External;
            s.texture = texture;
        });
    }

public:
    static constexpr const char* kKind = "Sprite";
};

class PanelSpec : public WidgetSpec<ui::Panel, PanelSpec> {
public:
    using WidgetSpec::WidgetSpec;
    PanelSpec& Style(ui::Panel::Style style) {
        return Set([=](ui::Panel& p) { p.style = style; });
    }
    PanelSpec& Card() { return Style(ui::Panel::Style::Card); }
    PanelSpec& Bar() { return Style(ui::Panel::Style::Bar); }
    // Also stops the panel from being a raycast target, so an invisible container does not take
    // touches meant for what lies behind it. Blocker is the opposite case.
    PanelSpec& Clear() {
        return Style(ui::Panel::Style::Clear).Set([](ui::Panel& p) { p.raycastTarget = false; });
    }
    /// A full-screen dimmer that swallows touches.
    PanelSpec& Blocker() { return Style(ui::Panel::Style::Blocker).Stretch(); }
    /// A title across the top, by key.
    PanelSpec& Title(const std::string& key, const std::string& icon = {});
    /// A close button in the top right corner.
    PanelSpec& Close(const Handler& handler);

public:
    static constexpr const char* kKind = "Panel";
};

class ButtonSpec : public Captioned<ui::Button, ButtonSpec> {
public:
    using Captioned::Captioned;
    ButtonSpec& Icon(const std::string& name) {
        return Set([=](ui::Button& b) { b.icon = name; });
    }
    ButtonSpec& Style(ui::Button::Style style) {
        return Set([=](ui::Button& b) { b.style = style; });
    }
    /// The screen's one main action: amber.
    ButtonSpec& Primary() { return Style(ui::Button::Style::Primary); }
    ButtonSpec& OnClick(const Handler& handler) {
        return Set([=](ui::Button& b) { b.SetOnClick(handler); });
    }
    // Wraps a bare function in a Handler, so both overloads end in SetOnClick.
    ButtonSpec& OnClick(std::function<void()> action) { return OnClick(Handler{"", std::move(action)}); }
    // Press and release are subscriptions, so a second OnPress adds another action. The button
    // itself is passed to Subscribe along with the action.
    ButtonSpec& OnPress(const std::function<void()>& action) {
        return Set([=](ui::Button& b) { b.pressed.Subscribe(b, action); });
    }
    ButtonSpec& OnRelease(const std::function<void()>& action) {
        return Set([=](ui::Button& b) { b.released.Subscribe(b, action); });
    }

public:
    static constexpr const char* kKind = "Button";
};

class ToggleSpec : public Captioned<ui::Toggle, ToggleSpec> {
public:
    using Captioned::Captioned;
    ToggleSpec& On(bool on = true) {
        return Set([=](ui::Toggle& t) { t.SetOn(on, false); });
    }
    ToggleSpec& Style(ui::Toggle::Style style) {
        return Set([=](ui::Toggle& t) { t.style = style; });
    }
    ToggleSpec& Icon(const std::string& name) {
        return Set([=](ui::Toggle& t) { t.icon = name; });
    }
    /// A card's picture: a PNG file, read when the card is first drawn.
    ToggleSpec& Picture(const std::string& path) {
        return Set([=](ui::Toggle& t) { t.picture = path; });
    }
    ToggleSpec& OnChange(const std::function<void(bool)>& action) {
        return Set([=](ui::Toggle& t) { t.changed.Subscribe(t, action); });
    }
    // Runs the handler only when the toggle turns on. When a group switches from tab A to tab B, A
    // reports false and its handler is skipped, while B reports true and its handler runs. Use
    // OnChange to hear of both.
    ToggleSpec& Handler(const ui::Handler& handler) {
        return Set([=](ui::Toggle& t) {
            t.handlerName = handler.name;
            // Copied out so that the subscription keeps just the function, not the whole handler,
            // and does not depend on the spec.
            auto run = handler.run;
            t.changed.Subscribe(t, [run](bool on) {
                if (on && run) run();
            });
        });
    }

public:
    static constexpr const char* kKind = "Toggle";
};

class SliderSpec : public WidgetSpec<ui::Slider, SliderSpec> {
public:
    using WidgetSpec::WidgetSpec;
    // Writes the limits directly and does not touch the value. Put it before Value in the chain,
    // so that SetValue already sees the final limits.
    SliderSpec& Range(float minimum, float maximum) {
        return Set([=](ui::Slider& s) {
            s.minimum = minimum;
            s.maximum = maximum;
        });
    }
    SliderSpec& Value(float v) {
        return Set([=](ui::Slider& s) { s.SetValue(v, false); });
    }
    SliderSpec& OnChange(const std::function<void(float)>& action) {
        return Set([=](ui::Slider& s) { s.changed.Subscribe(s, action); });
    }

public:
    static constexpr const char* kKind = "Slider";
};

// Captioned, so the bar can carry words as well: Bind supplies the caption's text, while BindValue
// supplies the number.
class ProgressSpec : public Captioned<ProgressBar, ProgressSpec> {
public:
    using Captioned::Captioned;
    ProgressSpec& Value(float v) {
        return Set([=](ProgressBar& p) { p.value = v; });
    }
    ProgressSpec& BindValue(const std::function<float()>& value) {
        return Set([=](ProgressBar& p) { p.binding = value; });
    }
    ProgressSpec& Fill(Color c) {
        return Set([=](ProgressBar& p) { p.fill = c; });
    }

public:
    static constexpr const char* kKind = "Progress";
};

class InputSpec : public WidgetSpec<InputField, InputSpec> {
public:
    using WidgetSpec::WidgetSpec;
    // Takes a key of the string tables, not the text to show.
    InputSpec& Placeholder(const std::string& key) {
        return Set([=](InputField& f) { f.placeholder.key = key; });
    }
    InputSpec& Masked() {
        return Set([](InputField& f) { f.masked = true; });
    }
    InputSpec& Limit(int characters) {
        return Set([=](InputField& f) { f.characterLimit = characters; });
    }
    // Goes through SetText at its place in the chain: a Limit or OnChange given earlier is already
    // in effect when the text is set, one given later is not.
    InputSpec& Value(const std::string& text) {
        return Set([=](InputField& f) { f.SetText(text); });
    }
    InputSpec& OnChange(const std::function<void(std::string)>& action) {
        return Set([=](InputField& f) { f.changed.Subscribe(f, action); });
    }
    InputSpec& OnSubmit(const std::function<void(std::string)>& action) {
        return Set([=](InputField& f) { f.submitted.Subscribe(f, action); });
    }

public:
    static constexpr const char* kKind = "Input";
};

class LayoutSpec : public WidgetSpec<ui::Layout, LayoutSpec> {
public:
    using WidgetSpec::WidgetSpec;
    // Row, Column and Grid call this first, so calling it again on their result changes the kind.
    LayoutSpec& Kind(ui::Layout::Kind kind) {
        return Set([=](ui::Layout& l) { l.kind = kind; });
    }
    LayoutSpec& Spacing(float s) {
        return Set([=](ui::Layout& l) { l.spacing = s; });
    }
    LayoutSpec& Padding(float p) {
        return Set([=](ui::Layout& l) { l.padding = p; });
    }
    LayoutSpec& Cell(float w, float h) {
        return Set([=](ui::Layout& l) { l.cellSize = {w, h}; });
    }
    LayoutSpec& Columns(int n) {
        return Set([=](ui::Layout& l) { l.columns = n; });
    }
    LayoutSpec& AlignItems(ui::Align a) {
        return Set([=](ui::Layout& l) { l.align = a; });
    }
    LayoutSpec& Justify() {
        return Set([](ui::Layout& l) { l.justify = true; });
    }
    LayoutSpec& Fit() {
        return Set([](ui::Layout& l) { l.fitContent = true; });
    }
    /// The toggles among the children form a group: one on at a time.
    LayoutSpec& Grouped(bool allowSwitchOff = false);

public:
    static constexpr const char* kKind = "Layout";
};

class ScrollSpec : public WidgetSpec<ScrollView, ScrollSpec> {
public:
    using WidgetSpec::WidgetSpec;
    // Swaps the direction rather than adding one: vertical scrolling is turned off.
    ScrollSpec& Horizontal() {
        return Set([](ScrollView& s) {
            s.horizontal = true;
            s.vertical = false;
        });
    }

public:
    static constexpr const char* kKind = "Scroll";
};

// Adds no settings of its own; the shared ones for place, size and Into are enough. TouchPadSpec
// is the same.
class JoystickSpec : public WidgetSpec<ui::Joystick, JoystickSpec> {
public:
    using WidgetSpec::WidgetSpec;

public:
    static constexpr const char* kKind = "Joystick";
};

class TouchPadSpec : public WidgetSpec<ui::TouchPad, TouchPadSpec> {
public:
    using WidgetSpec::WidgetSpec;

public:
    static constexpr const char* kKind = "TouchPad";
};

/// The root of a screen: a canvas over the whole screen.
class ScreenSpec {
public:
    // Not a WidgetSpec, as the root carries a Canvas instead of a widget. It therefore has no
    // Into, Hidden or layout calls, and its name must be given since there is no kind to fall back
    // on.
    explicit ScreenSpec(std::string name) : name_(std::move(name)) {}
    ScreenSpec& Order(int order) { return order_ = order, *this; }
    template <typename... N>
    ScreenSpec& Children(N&&... nodes) {
        (children_.push_back(Node(std::forward<N>(nodes))), ...);
        return *this;
    }
    Ref<Object> Build(Transform* parent = nullptr) const;

private:
    std::string name_;
    int order_ = 0;
    std::vector<Node> children_;
};

// From here on these functions hide the widget types of the same name within this namespace, so
// code below and in the .cpp writes `ui::Panel` or `ui::Button` for the type.
inline ScreenSpec Screen(std::string name) {
    return ScreenSpec(std::move(name));
}
inline PanelSpec Panel(std::string name = {}) {
    return PanelSpec(std::move(name));
}
inline LabelSpec Label(std::string name = {}) {
    return LabelSpec(std::move(name));
}
inline SpriteSpec Sprite(std::string name = {}) {
    return SpriteSpec(std::move(name));
}
// Size returns a reference to the temporary spec, and returning by value copies it out before the
// temporary dies. The return type must therefore not become a reference. The other factories that
// chain calls rely on this too.
inline SpriteSpec Icon(const std::string& icon, std::string name = {}) {
    return SpriteSpec(std::move(name)).Icon(icon).Size(40, 40);
}
inline SpriteSpec Flag(const std::string& code, std::string name = {}) {
    return SpriteSpec(std::move(name)).Flag(code).Size(64, 48);
}
inline ButtonSpec Button(std::string name = {}) {
    return ButtonSpec(std::move(name)).Size(240, theme::kTarget);
}
/// A square button with an icon and no words; `textKey` adds the words beside it.
ButtonSpec IconButton(const std::string& icon, const std::string& textKey = {}, std::string name = {});
inline ToggleSpec Toggle(std::string name = {}) {
    return ToggleSpec(std::move(name)).Size(320, 64);
}
// A toggle with another look. The tabs of a set exclude each other only if their parent layout is
// Grouped.
inline ToggleSpec Tab(std::string name = {}) {
    return ToggleSpec(std::move(name)).Style(ui::Toggle::Style::Tab).FontSize(theme::kSmallSize + 2).Size(200, 72);
}
/// A card to choose: a picture (`Picture`) under its caption, framed in the accent when chosen.
inline ToggleSpec PictureCard(std::string name = {}) {
    return ToggleSpec(std::move(name)).Style(ui::Toggle::Style::Card).FontSize(theme::kSmallSize + 2).Size(200, 112);
}
inline SliderSpec Slider(std::string name = {}) {
    return SliderSpec(std::move(name)).Size(360, 56);
}
inline ProgressSpec Progress(std::string name = {}) {
    return ProgressSpec(std::move(name)).Size(360, 28);
}
inline InputSpec TextField(std::string name = {}) {
    return InputSpec(std::move(name)).Size(440, 80);
}
inline LayoutSpec Row(std::string name = {}) {
    return LayoutSpec(std::move(name)).Kind(ui::Layout::Kind::Row);
}
inline LayoutSpec Column(std::string name = {}) {
    return LayoutSpec(std::move(name)).Kind(ui::Layout::Kind::Column);
}
inline LayoutSpec Grid(std::string name = {}) {
    return LayoutSpec(std::move(name)).Kind(ui::Layout::Kind::Grid);
}
/// A scroll view whose moving content is `content` (usually a fitted column or grid).
ScrollSpec Scroll(Node content, std::string name = {});
inline JoystickSpec Stick(std::string name = {}) {
    return JoystickSpec(std::move(name)).Size(240, 240);
}
// Sets no size, unlike Stick, so the caller chooses one with Size, Anchors or Stretch.
inline TouchPadSpec LookArea(std::string name = {}) {
    return TouchPadSpec(std::move(name));
}

}  // namespace fv::ui::build
