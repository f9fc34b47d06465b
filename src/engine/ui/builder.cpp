/*
 * Holds the builder parts that add extra objects or need finished children, plus two small
 * factories. Title, Close and Grouped queue their work with After, so it runs during Build once
 * the spec's own children exist. ScreenSpec::Build makes the canvas object first and then builds
 * the children under it.
 */
#include "engine/ui/builder.h"

namespace fv::ui::build {

PanelSpec& PanelSpec::Title(const std::string& key, const std::string& icon) {
    // The title sits in a strip across the top; the panel's children lay out below it.
    return After([key, icon](Object& object, ui::Panel&) {
        Transform* at = &object.transform();
        float left = 28;
        if (!icon.empty()) {
            Icon(icon, "TitleIcon").At({0, 1}, {28, -22}).Pivot({0, 1}).Size(44, 44).Tint(theme::kAccent).Build(at);
            left = 84;
        }
        // The anchors span the top edge, so the width is relative to the panel's. With an icon,
        // left is 84 and the width -180: a 640 panel gives a 460 wide title that ends 96 short of
        // the right edge, clear of the 16 + 64 that Close takes. It is built after the children,
        // hence the move to first sibling.
        Label("Title")
            .Key(key)
            .Title()
            .Anchors({0, 1}, {1, 1})
            .Pivot({0, 1})
            .Pos(left, -14)
            .Size(-left - 96, 60)
            .Build(at)
            ->transform()
            .SetAsFirstSibling();
    });
}

PanelSpec& PanelSpec::Close(const Handler& handler) {
    return After([handler](Object& object, ui::Panel&) {
        Button("Close")
            .Style(ui::Button::Style::Close)
            .Icon("close")
            .At({1, 1}, {-16, -16})
            .Pivot({1, 1})
            .Size(64, 64)
            .OnClick(handler)
            .Build(&object.transform());
    });
}

LayoutSpec& LayoutSpec::Grouped(bool allowSwitchOff) {
    return After([allowSwitchOff](Object& object, ui::Layout&) {
        auto& group = object.Add<ToggleGroup>();
        group.allowSwitchOff = allowSwitchOff;
        for (auto& toggle : object.GetAllInChildren<ui::Toggle>(true)) group.Register(*toggle);
    });
}

ButtonSpec IconButton(const std::string& icon, const std::string& textKey, std::string name) {
    ButtonSpec made = Button(std::move(name)).Icon(icon);
    // With words, the button keeps the wider default size set by Button.
    if (textKey.empty()) return made.Size(theme::kTarget, theme::kTarget);
    return made.Key(textKey);
}

ScrollSpec Scroll(Node content, std::string name) {
    ScrollSpec made(std::move(name));
    made.Child(std::move(content));
    return made;
}

Ref<Object> ScreenSpec::Build(Transform* parent) const {
    Ref<Object> root = Object::Create(name_, parent);
    int order = order_;
    root->AddWith<Canvas>([order](Canvas& c) { c.sortingOrder = order; });
    for (auto& child : children_) child.Build(&root->transform());
    return root;
}

}  // namespace fv::ui::build
