#pragma once
// A one-line text field. A tap focuses it and asks for the on-screen keyboard; typed text arrives
// through Ui::Type and goes in at the caret, edits through Ui::Edit (Backspace, Delete, Left,
// Right, Home, End; Enter submits). Focusing puts the caret at the end.
#include "engine/ui/controls.h"

namespace fv::ui {

class InputField : public Widget {
public:
    Caption placeholder;
    bool masked = false;     // shows one dot per character: passwords
    int characterLimit = 0;  // in characters; 0: none
    Event<std::string> changed;
    Event<std::string> submitted;  // Enter
    std::string handlerName;

    InputField() { placeholder.color = theme::kTextDim; }
    const std::string& text() const { return text_; }
    void SetText(std::string_view utf8);
    bool focused() const { return focused_; }
    int caret() const { return caret_; }  // in characters from the start

    void Insert(std::string_view utf8);
    void Edit(EditKey key);
    void FocusChanged(bool focused);

    bool WantsPointer() const override { return true; }
    void PointerUp(const Pointer&, bool inside) override;
    std::string VisibleText() const override;
    std::string HandlerName() const override { return handlerName; }

protected:
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    std::string text_;
    Caption shown_, beforeCaret_;
    int caret_ = 0;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace fv::ui
