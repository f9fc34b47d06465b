/*
 * Runs Dear ImGui as a layer over the canvases. Components register in Awake; once a frame the
 * layer feeds ImGui one queued pointer state, calls OnGui on the active windows and copies the
 * resulting triangles into the shared draw list. While they draw, the im helpers convert reference
 * units to pixels and note each window's rectangle and many of the controls. Touches arriving
 * between frames are tested against the rectangles of the last finished frame and become either
 * queued mouse states or a pending scroll. All of this meets in one static State.
 */
#include "engine/ui/immediate.h"

#include "engine/ui/theme.h"
#include "engine/ui/widget.h"

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace fv::ui {

namespace {

// What ImGui is told about the pointer for one frame, in pixels from the top left.
struct MouseState {
    Vec2 position;
    bool down;
};

// Everything the layer remembers between frames and touches. The context and the font outlive
// Reset; the rest describes the current windows and the current finger.
struct State {
    ImGuiContext* context = nullptr;
    std::shared_ptr<Image> fontImage;
    // Starts at 0, below the smallest size Frame asks for, so the first frame with a window builds
    // the font.
    int fontPixels = 0;
    std::vector<Ref<ImmediateGui>> windows;
    std::vector<ImmediateItem> items;
    // OnGui fills the second list while the first still answers Covers; Frame copies it over once
    // all windows have run.
    std::vector<Rect> windowRects, nextWindowRects;
    std::deque<MouseState> queue;  // one state a frame, so a tap's down and up both count
    MouseState mouse{{-1, -1}, false};
    int finger = -1;
    Vec2 lastDrag{0}, downAt{0};
    // A finger that drags past the tap distance scrolls what it started on instead of pressing it.
    bool scrolling = false;
    // Finger movement in pixels not yet applied, summed because several touches can arrive between
    // two frames.
    Vec2 pendingScroll{0};
    // Kept as an id and looked up again each frame, so no ImGui window pointer is held across
    // frames; 0 means not chosen yet.
    ImGuiID scrollWindow = 0;
    // Top left of the window begun last, in pixels; Record adds it to turn a window's own
    // coordinates into screen ones.
    Vec2 windowOrigin{0};
};

State& S() {
    static State state;
    return state;
}

ImVec4 V(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Fills a fresh style instead of changing the current one, because ScaleAllSizes multiplies in
// place. Scaling the live style twice by 1.5 would take the scrollbar from 24 to 36 and then to
// 54.
void ApplyTheme(float scale) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = theme::kRadius;
    style.ChildRounding = theme::kSmallRadius;
    style.FrameRounding = theme::kSmallRadius;
    style.GrabRounding = theme::kSmallRadius;
    style.ScrollbarRounding = 8;
    style.WindowBorderSize = 1.5f;
    style.FrameBorderSize = 0;
    style.WindowPadding = {16, 16};
    style.FramePadding = {14, 10};
    style.ItemSpacing = {10, 10};
    style.ScrollbarSize = 24;  // a thumb can hold it
    style.GrabMinSize = 32;
    style.TouchExtraPadding = {4, 4};
    style.DisabledAlpha = theme::kDisabledAlpha;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = V(theme::kPanel);
    c[ImGuiCol_ChildBg] = V(theme::kCard);
    c[ImGuiCol_Border] = V(theme::kPanelEdge);
    c[ImGuiCol_Text] = V(theme::kText);
    c[ImGuiCol_TextDisabled] = V(theme::kTextDim);
    c[ImGuiCol_FrameBg] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] = V(theme::kTrack);
    // Touch has no hover: a hovered control looks as it does at rest.
    c[ImGuiCol_Button] = c[ImGuiCol_ButtonHovered] = V(theme::kControl);
    c[ImGuiCol_ButtonActive] = V(theme::kControlPressed);
    c[ImGuiCol_SliderGrab] = c[ImGuiCol_SliderGrabActive] = V(theme::kAccent);
    c[ImGuiCol_ScrollbarBg] = V(theme::kTrack);
    c[ImGuiCol_ScrollbarGrab] = c[ImGuiCol_ScrollbarGrabHovered] = c[ImGuiCol_ScrollbarGrabActive] =
        V(Color{1, 1, 1, 0.25f});
    c[ImGuiCol_Header] = c[ImGuiCol_HeaderHovered] = c[ImGuiCol_HeaderActive] = V(theme::kControl);
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
}

// Rasterises the typeface at the exact pixel size wanted and publishes the atlas as a new Image.
// It must run between ImGui frames, since the atlas is locked during one.
void BuildFont(int pixels) {
    State& s = S();
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // Pairs of first and last code point, closed by 0: Latin, Latin Extended-A, Cyrillic and
    // general punctuation. Static because ImGui keeps the pointer until the atlas is built.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x04FF, 0x2000, 0x206F, 0};
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    std::string path = Ui::dataFolder() + "/fonts/Play-Regular.ttf";
    if (!io.Fonts->AddFontFromFileTTF(path.c_str(), static_cast<float>(pixels), &config, ranges)) {
        io.Fonts->AddFontDefault();
    }
    // Has to be set before the next call for the texture data, which is what builds the atlas.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    unsigned char* pixelsRgba = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixelsRgba, &w, &h);
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    // The pixels belong to the atlas and go away with its next Clear, so they are copied, four
    // bytes a texel.
    image->rgba.assign(pixelsRgba, pixelsRgba + static_cast<size_t>(w) * h * 4);
    // Counts on from the previous image, so a rebuilt atlas never repeats its predecessor's
    // number.
    image->version = s.fontImage ? s.fontImage->version + 1 : 1;
    s.fontImage = image;
    s.fontPixels = pixels;
}

// Declared here because Frame calls it; the body stands after Touch, whose results it uses.
void ApplyDragScroll();
float Scale() {
    return Ui::scale();
}
// At a scale of 1.5, (100, 40) becomes (150, 60).
ImVec2 Px(Vec2 reference) {
    return {reference.x * Scale(), reference.y * Scale()};
}

// Notes a control placed by an explicit rectangle. With the window's origin at 150 pixels and a
// scale of 1.5, an x0 of 10 is stored as 165.
void Record(const std::string& text, Rect rect, bool tappable, bool enabled) {
    // Rectangles inside a window are relative to its origin.
    Vec2 o = S().windowOrigin;
    float s = Scale();
    S().items.push_back(
        {text, {o.x + rect.x0 * s, o.y + rect.y0 * s, o.x + rect.x1 * s, o.y + rect.y1 * s}, tappable, enabled});
}

// Reads the rectangle of the item ImGui handled last, so it must directly follow that item. ImGui
// gives it in screen pixels already, hence no origin is added.
void RecordLast(const std::string& text, bool tappable, bool enabled) {
    // Only the part inside the window's clip can be seen or touched: a box scrolled out of its
    // row is not there for the driver.
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
    Rect seen = Rect{a.x, a.y, b.x, b.y}.Intersect({clip.Min.x, clip.Min.y, clip.Max.x, clip.Max.y});
    if (seen.width() <= 0 || seen.height() <= 0) return;
    S().items.push_back({text, seen, tappable, enabled});
}

}  // namespace

// There is no matching removal: entries whose Ref has become empty are dropped here and at the
// start of each Frame.
void ImmediateGui::Awake() {
    std::erase_if(S().windows, [](const Ref<ImmediateGui>& w) { return !w; });
    S().windows.emplace_back(this);
}

void ImmediateLayer::Frame(float deltaTime, DrawList& out) {
    State& s = S();
    std::erase_if(s.windows, [](const Ref<ImmediateGui>& w) { return !w; });
    bool any = std::any_of(s.windows.begin(), s.windows.end(),
                           [](const Ref<ImmediateGui>& w) { return w->isActiveAndEnabled(); });
    // Cleared before the early return, so that with no active window nothing is left to tap, and
    // the cleared rectangles let touches through.
    s.items.clear();
    if (!any) {
        s.windowRects.clear();
        return;
    }
    // Made on first need: a program that never shows such a window never creates a context. The
    // null file names keep ImGui from writing its settings and log files.
    if (!s.context) {
        s.context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().LogFilename = nullptr;
    }
    ImGui::SetCurrentContext(s.context);
    int pixels = std::max(8, static_cast<int>(std::lround(theme::kSmallSize * Scale())));
    // Rebuilding the atlas is costly, so it happens when the rounded size changes, and before
    // NewFrame locks the atlas.
    if (pixels != s.fontPixels) {
        BuildFont(pixels);
        ApplyTheme(Scale());
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Ui::screenWidth()), static_cast<float>(Ui::screenHeight())};
    // ImGui requires a positive time step, so a delta of 0 is raised to a tiny one.
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    // With an empty queue the last state stands, so a resting finger stays pressed. A tap that
    // begins and ends between two frames queues hover, down and up, and is played out over three
    // frames.
    if (!s.queue.empty()) {
        s.mouse = s.queue.front();
        s.queue.pop_front();
    }
    io.MousePos = {s.mouse.position.x, s.mouse.position.y};
    io.MouseDown[0] = s.mouse.down;

    ImGui::NewFrame();
    ApplyDragScroll();
    s.nextWindowRects.clear();
    // A copy of the list, so an OnGui that wakes another window can add to s.windows without
    // upsetting this loop; the newcomer first draws next frame.
    std::vector<Ref<ImmediateGui>> order;
    for (auto& w : s.windows)
        if (w->isActiveAndEnabled()) order.push_back(w);
    // Depths 0, 5 and 2 run as 5, 2, 0. Windows of equal depth may run in either order, as
    // std::sort is not stable.
    std::sort(order.begin(), order.end(),
              [](const Ref<ImmediateGui>& a, const Ref<ImmediateGui>& b) { return a->guiDepth > b->guiDepth; });
    for (auto& w : order) Guard("immediate window", [&] { w->OnGui(); });
    ImGui::Render();
    s.windowRects = s.nextWindowRects;

    ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        // ImGui numbers vertices from 0 in each list, while the output is shared. With 100
        // vertices already there, index 3 becomes 103.
        auto base = static_cast<uint32_t>(out.vertices.size());
        for (const ImDrawVert& v : list->VtxBuffer) out.vertices.push_back({v.pos.x, v.pos.y, v.uv.x, v.uv.y, v.col});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            auto first = static_cast<uint32_t>(out.indices.size());
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                out.indices.push_back(base + cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i]);
            ClipRect clip{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
            // The blank command gives the reference something to point at when the list is empty.
            // The reference must not be used after the push_back below, which may move the
            // commands.
            DrawCommand& last = out.commands.empty() ? out.commands.emplace_back() : out.commands.back();
            // Neighbouring commands are joined when image and clip agree and the indices follow on
            // without a gap: 300 indices from 0 can take in a command that starts at 300.
            bool same = !out.commands.empty() && last.image == s.fontImage && last.clip.x0 == clip.x0 &&
                        last.clip.y0 == clip.y0 && last.clip.x1 == clip.x1 && last.clip.y1 == clip.y1 &&
                        last.firstIndex + last.indexCount == first;
            if (same) {
                last.indexCount += cmd.ElemCount;
            } else {
                out.commands.push_back({s.fontImage, 0, clip, first, cmd.ElemCount});
            }
        }
    }
    // A command with nothing in it may have been added above as a starting point.
    std::erase_if(out.commands, [](const DrawCommand& c) { return c.indexCount == 0; });
}

// Follows one finger at a time and returns true for touches the layer keeps. A finger belongs to
// it only if it came down on a window; one that slides in from outside is left to the rest of the
// UI.
bool ImmediateLayer::Touch(int id, bool down, bool up, Vec2 pixel) {
    State& s = S();
    if (s.finger < 0) {
        if (!down || !Covers(pixel)) return false;
        s.finger = id;
        s.lastDrag = s.downAt = pixel;
        s.scrolling = false;
        s.scrollWindow = 0;
        s.queue.push_back({pixel, false});  // hover first, as a mouse would arrive
        s.queue.push_back({pixel, true});
        return true;
    }
    if (s.finger != id) return false;
    if (up) {
        // A scrolling finger was already released in ImGui's eyes when the scroll began.
        if (!s.scrolling) s.queue.push_back({pixel, false});
        s.finger = -1;
        s.scrolling = false;
        return true;
    }
    // The distance is in reference units, 21 pixels at a scale of 1.5. Once passed, the finger
    // scrolls until it is lifted, even if it returns to where it started.
    if (!s.scrolling && glm::length(pixel - s.downAt) > 14 * Scale()) {
        // Let go of whatever was pressed, away from it, so that it does not click.
        s.scrolling = true;
        // Drops a press that has not been played yet, so a quick flick never presses anything.
        s.queue.clear();
        s.queue.push_back({{-1e5f, -1e5f}, false});
    }
    // Before the limit is passed, movement updates the newest state in place; queuing each move
    // would make ImGui lag a frame behind for every one.
    if (s.scrolling) {
        s.pendingScroll += pixel - s.lastDrag;
    } else if (s.queue.empty()) {
        s.mouse.position = pixel;
    } else {
        s.queue.back().position = pixel;
    }
    s.lastDrag = pixel;
    return true;
}

namespace {
/// Moves the innermost scrollable window under where the finger came down with the finger.
void ApplyDragScroll() {
    State& s = S();
    if (!s.scrolling || s.pendingScroll == Vec2(0)) return;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // Chosen once per gesture, so the scroll stays with its window even when the finger leaves it.
    ImGuiWindow* window = s.scrollWindow ? ImGui::FindWindowByID(s.scrollWindow) : nullptr;
    if (!window) {
        // ImGui keeps its windows from back to front with children after their parents, so walking
        // backwards meets the innermost one first. Those with no room to scroll are passed over,
        // which lets a drag begun on a box move the row around it.
        for (int i = g.Windows.Size - 1; i >= 0 && !window; --i) {
            ImGuiWindow* w = g.Windows[i];
            if (!w->WasActive || w->Hidden || !w->Rect().Contains(ImVec2(s.downAt.x, s.downAt.y))) continue;
            if (w->ScrollMax.x > 0 || w->ScrollMax.y > 0) window = w;
        }
        if (!window) return;
        s.scrollWindow = window->ID;
    }
    // Subtracted so that the content follows the finger: a drag of 30 pixels to the left takes a
    // scroll of 100 to 130.
    ImGui::SetScrollX(window, window->Scroll.x - s.pendingScroll.x);
    ImGui::SetScrollY(window, window->Scroll.y - s.pendingScroll.y);
    s.pendingScroll = {0, 0};
}
}  // namespace

// The list itself, not a copy: the next Frame or Reset empties it.
const std::vector<ImmediateItem>& ImmediateLayer::items() {
    return S().items;
}

bool ImmediateLayer::Covers(Vec2 pixel) {
    for (const Rect& r : S().windowRects)
        if (r.Contains(pixel)) return true;
    return false;
}

// Forgets windows and touches but keeps the context and font, so the next window need not rebuild
// them. Components must go through Awake again to be drawn.
void ImmediateLayer::Reset() {
    State& s = S();
    s.windows.clear();
    s.items.clear();
    s.windowRects.clear();
    s.queue.clear();
    s.finger = -1;
    s.scrolling = false;
    s.pendingScroll = {0, 0};
    s.mouse = {{-1, -1}, false};
}

namespace im {

// A 1920 x 1080 screen at a scale of 1.5 gives 1280 x 720.
Vec2 Screen() {
    return Vec2{static_cast<float>(Ui::screenWidth()), static_cast<float>(Ui::screenHeight())} / Scale();
}

// Position and size are set again on each call, before ImGui's own Begin, so the window follows
// its rectangle and the scale.
bool Begin(const char* id, Rect rect) {
    ImGui::SetNextWindowPos(Px({rect.x0, rect.y0}));
    ImGui::SetNextWindowSize(Px({rect.width(), rect.height()}));
    bool open =
        ImGui::Begin(id, nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
    float s = Scale();
    S().windowOrigin = {rect.x0 * s, rect.y0 * s};
    S().nextWindowRects.push_back({rect.x0 * s, rect.y0 * s, rect.x1 * s, rect.y1 * s});
    return open;
}

void End() {
    ImGui::End();
}

// Wraps at the right edge of the rectangle. The driver is given the whole rectangle, not the
// extent of the text.
void Label(Rect rect, const std::string& text, Color color) {
    ImGui::SetCursorPos(Px({rect.x0, rect.y0}));
    ImGui::PushStyleColor(ImGuiCol_Text, V(color));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + rect.width() * Scale());
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    Record(text, rect, false, true);
}

namespace {

/// The text of `style` placed in `rect` (reference units, inside the window): where it starts, in
/// the window's pixels, at the style's size.
ImVec2 Place(Rect rect, const std::string& text, const Style& style) {
    float pad = style.padding;
    // Measured at the window's current font scale, so callers set that scale before asking for a
    // place.
    ImVec2 size = ImGui::CalcTextSize(text.c_str());
    // Alignment shares out the free room: 60 units of text centred in 200 with a padding of 10
    // start at 10 + (200 - 20 - 60) x 0.5 = 70.
    float x = rect.x0 + pad + (rect.width() - 2 * pad - size.x / Scale()) * style.alignment.x;
    float y = rect.y0 + pad + (rect.height() - 2 * pad - size.y / Scale()) * style.alignment.y;
    // Text larger than its rectangle starts at the edge instead of before it.
    return Px({std::max(rect.x0, x), std::max(rect.y0, y)});
}

// Relative to kSmallSize, because that is the size the atlas is built for.
float FontScale(const Style& style) {
    return style.fontSize > 0 ? style.fontSize / theme::kSmallSize : 1.0f;
}

}  // namespace

void Label(Rect rect, const std::string& text, const Style& style) {
    if (style.background) {
        // The draw list works in screen pixels while the rectangle is relative to the window, so
        // the window's position is added. The fill goes in first to lie under the text.
        ImVec2 o = ImGui::GetWindowPos();
        ImVec2 a = Px({rect.x0, rect.y0}), b = Px({rect.x1, rect.y1});
        ImGui::GetWindowDrawList()->AddRectFilled({o.x + a.x, o.y + a.y}, {o.x + b.x, o.y + b.y},
                                                  ImGui::GetColorU32(V(style.normal)));
    }
    ImGui::SetWindowFontScale(FontScale(style));
    ImGui::SetCursorPos(Place(rect, text, style));
    ImGui::PushStyleColor(ImGuiCol_Text, V(style.text));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1);
    Record(text, rect, false, true);
}

bool Button(Rect rect, const std::string& text, const Style& style, bool enabled) {
    ImGui::SetCursorPos(Px({rect.x0, rect.y0}));
    // ImGui hides what follows ## but includes it in the id, so two "Buy" buttons differ by
    // position, as in "Buy##10,20". Equal texts in one window need different whole-number corners.
    std::string id =
        text + "##" + std::to_string(static_cast<int>(rect.x0)) + "," + std::to_string(static_cast<int>(rect.y0));
    ImGui::SetWindowFontScale(FontScale(style));
    // Counts the pushes, 1 or 4, so that the pop below matches them.
    int colours = 1;
    ImGui::PushStyleColor(ImGuiCol_Text, V(style.text));
    if (style.background) {
        ImGui::PushStyleColor(ImGuiCol_Button, V(style.normal));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, V(style.hover));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, V(style.hover));
        colours += 3;
    }
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {style.alignment.x, style.alignment.y});
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, Px({style.padding, style.padding}));
    ImGui::BeginDisabled(!enabled);
    bool pressed = ImGui::Button(id.c_str(), Px({rect.width(), rect.height()}));
    ImGui::EndDisabled();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(colours);
    // The font scale stays with the window, so it is put back for whatever is drawn next.
    ImGui::SetWindowFontScale(1);
    Record(text, rect, true, enabled);
    return pressed && enabled;
}

bool Button(Rect rect, const std::string& text, bool enabled) {
    ImGui::SetCursorPos(Px({rect.x0, rect.y0}));
    std::string id =
        text + "##" + std::to_string(static_cast<int>(rect.x0)) + "," + std::to_string(static_cast<int>(rect.y0));
    ImGui::BeginDisabled(!enabled);
    bool pressed = ImGui::Button(id.c_str(), Px({rect.width(), rect.height()}));
    ImGui::EndDisabled();
    Record(text, rect, true, enabled);
    return pressed && enabled;
}

bool Button(const std::string& text, Vec2 size, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    ImVec2 px = Px(size);
    // In ImGui a tiny negative width means reaching to the right edge.
    if (size.x <= 0) px.x = -FLT_MIN;
    bool pressed = ImGui::Button(text.c_str(), px);
    ImGui::EndDisabled();
    // Leaves off the id part, so "Buy##3" is listed as "Buy"; without ## the whole text is kept.
    RecordLast(text.substr(0, text.find("##")), true, enabled);
    return pressed && enabled;
}

void Text(const std::string& text, Color color) {
    ImGui::PushStyleColor(ImGuiCol_Text, V(color));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
    RecordLast(text, false, true);
}

// Returns true on frames in which the value changed. The empty format keeps ImGui from printing
// the number on the bar.
bool Slider(Rect rect, const char* id, float& value, float minimum, float maximum) {
    ImGui::SetCursorPos(Px({rect.x0, rect.y0}));
    ImGui::SetNextItemWidth(rect.width() * Scale());
    return ImGui::SliderFloat(id, &value, minimum, maximum, "");
}

void Space(float height) {
    ImGui::Dummy(Px({1, height}));
}

// The row is a child window with its own scroll range, which is how ApplyDragScroll finds it.
// EndRow must follow in any case.
void BeginRow(const char* id, float height) {
    ImGui::BeginChild(id, ImVec2(-FLT_MIN, height * Scale()), false, ImGuiWindowFlags_HorizontalScrollbar);
}
Vec2 Scroll() {
    return Vec2{ImGui::GetScrollX(), ImGui::GetScrollY()} / Scale();
}

void EndRow() {
    ImGui::EndChild();
}

void BeginBox(const char* id, Vec2 size) {
    ImGui::BeginChild(id, Px(size), true);
}
// SameLine puts whatever comes next to the right of the box, so successive boxes line up across a
// row.
void EndBox() {
    ImGui::EndChild();
    ImGui::SameLine();
}

}  // namespace im

}  // namespace fv::ui
