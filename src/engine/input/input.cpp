/*
 * Turns pushed events and SDL's own events into the per-frame touch, key and mouse state that the
 * Input getters read. InputStep runs as an engine hook: it clears the last frame's edges, then
 * feeds the events held back, the pushed queue and the SDL events, in that order. Feed holds an
 * event back when its opposite already happened this frame, so a quick tap still shows as a press
 * in one frame and a release in a later one. All of this works on one shared State, which
 * InstallInput resets and configures before it adds the hook.
 */
#include "engine/input/input.h"

#include "engine/base/log.h"
#include "engine/input/stand_in.h"
#include "engine/input/window.h"
#include "engine/os/platform.h"
#include "engine/scene/engine.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace fv {
namespace {

struct State {
    // An ended or cancelled touch stays listed until the next BeginFrame, so game code gets one
    // frame to see that phase.
    std::vector<Touch> touches;
    // `held` lasts across frames; `down` and `up` are this frame's edges. All three store names in
    // the form KeyName returns.
    std::set<std::string, std::less<>> held, down, up;
    std::string text;
    // Positions are in screen pixels with y growing upwards, the opposite of SDL.
    Vec2 mouse{0}, mouseDelta{0}, wheel{0};
    bool buttons[3] = {}, buttonsDown[3] = {}, buttonsUp[3] = {};
    bool captured = false;
    Vec2 screen{1280, 720};
    bool touchDevice = false;
    bool systemEvents = false;
    std::deque<InputEvent> queue;
    // Held-back events in arrival order; the next InputStep replays them ahead of anything newer.
    std::vector<InputEvent> nextFrame;
    std::set<std::string> deferredChannels;  // channels with an event held back this frame
    // SDL finger id to the small id game code sees; an entry lives from finger down to finger up.
    std::unordered_map<int64_t, int> systemFingers;
};

State& S() {
    static State state;
    return state;
}

// Kept outside State so that Input::Reset, which replaces the whole State, does not drop the
// subscribers.
Event<Vec2>& ResizedEvent() {
    static Event<Vec2> event;
    return event;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pointer goes into the touches vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

bool Ending(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}

// Names the finger, key or button whose events must stay in order, such as "t0" or "m1"; the
// prefix keeps finger 1 and button 1 apart. An empty result marks kinds that Apply never holds
// back.
std::string Channel(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: return "t" + std::to_string(e.id);
        case K::KeyDown:
        case K::KeyUp: return "k" + e.text;
        case K::MouseDown:
        case K::MouseUp: return "m" + std::to_string(e.id);
        default: return {};
    }
}

/// Applies one event; false when it must wait for the next frame (a release of something that was
/// pressed this same frame, or a press of something released this frame).
bool Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    auto& s = S();
    switch (e.kind) {
        case K::TouchDown: {
            Touch* t = FindTouch(e.id);
            // The finger's old touch still sits in the list as ended. Waiting lets BeginFrame
            // remove it first, so an id never appears twice.
            if (t && Ending(*t)) return false;
            if (t) {  // a second down for a finger that is already down: it moved
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Only Stationary becomes Moved: a touch that began this frame keeps Began, or
                // game code would miss its start.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            s.touches.push_back({e.id, e.position, Vec2(0), TouchPhase::Began});
            return true;
        }
        case K::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t || Ending(*t)) return true;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t || Ending(*t)) return true;
            // Ending it now would overwrite Began before anyone saw it. By the next frame
            // BeginFrame has made it Stationary and the release goes through.
            if (t->phase == TouchPhase::Began) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
            return true;
        }
        case K::KeyDown:
            if (s.up.count(e.text)) return false;
            // A second down for a held key inserts nothing, so it raises no second edge.
            if (s.held.insert(e.text).second) s.down.insert(e.text);
            return true;
        case K::KeyUp:
            if (s.down.count(e.text)) return false;
            if (s.held.erase(e.text)) s.up.insert(e.text);
            return true;
        case K::Text: s.text += e.text; return true;
        case K::MouseMove:
            s.mouse = e.position;
            s.mouseDelta += e.delta;
            return true;
        case K::MouseDown:
        case K::MouseUp: {
            if (e.id < 0 || e.id > 2) return true;
            bool press = e.kind == K::MouseDown;
            // Checked before the repeat test below: after a press this frame the release must
            // wait, and after a release the press must.
            if (press ? s.buttonsUp[e.id] : s.buttonsDown[e.id]) return false;
            if (s.buttons[e.id] == press) return true;
            s.buttons[e.id] = press;
            (press ? s.buttonsDown : s.buttonsUp)[e.id] = true;
            s.mouse = e.position;
            return true;
        }
        case K::Wheel: s.wheel += e.delta; return true;
        case K::Resize:
            // An empty size is dropped and the last usable one kept, because pointer and finger
            // positions are scaled by it.
            if (e.position.x < 1 || e.position.y < 1) return true;
            s.screen = e.position;
            if (Window::Current()) {
                Window::Current()->Resized(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            }
            // Raised last, so a listener that asks for screenSize already gets the new value.
            ResizedEvent().Raise(e.position);
            return true;
        case K::Focus:
            if (Engine::Exists()) Engine::Current().SetFocus(e.on);
            return true;
        case K::Pause:
            if (Engine::Exists()) Engine::Current().SetPaused(e.on);
            return true;
        case K::Quit:
            if (Engine::Exists()) Engine::Current().Quit();
            return true;
    }
    return true;
}

void Feed(InputEvent e) {
    auto& s = S();
    std::string channel = Channel(e);
    // Once one event of a channel waits, the later ones must wait too. Take press, release, press
    // of one key in a single frame: the release is held back, and a second press applied now would
    // vanish as a repeat, leaving the key up after the release. Queued instead, the release lands
    // in the second frame and the press in the third.
    if (!channel.empty() && s.deferredChannels.count(channel)) {
        s.nextFrame.push_back(std::move(e));
        return;
    }
    if (!Apply(e)) {
        s.deferredChannels.insert(channel);
        s.nextFrame.push_back(std::move(e));
    }
}

void BeginFrame() {
    auto& s = S();
    // Must come before the loop below, which would turn ended touches into Stationary ones that
    // never leave.
    std::erase_if(s.touches, Ending);
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.mouseDelta = s.wheel = Vec2(0);
    std::fill(std::begin(s.buttonsDown), std::end(s.buttonsDown), false);
    std::fill(std::begin(s.buttonsUp), std::end(s.buttonsUp), false);
    // Reopens every channel, since the events held back are about to be fed again.
    s.deferredChannels.clear();
}

// ---- The window system's events ----

Vec2 WindowScale() {
    // Factor from SDL's window units to screen pixels: a window 1280 units wide with a 2560-pixel
    // screen gives 2. Without a focused window or a usable size it is 1.
    auto& s = S();
    SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus();
    if (!window) return Vec2(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return Vec2(1);
    return {s.screen.x / static_cast<float>(w), s.screen.y / static_cast<float>(h)};
}

// Gives the finger the lowest free id, or -1 when it is unknown and `claim` is false, as for a
// move whose down was never seen.
int SystemFinger(int64_t sdlId, bool claim) {
    auto& fingers = S().systemFingers;
    auto found = fingers.find(sdlId);
    if (found != fingers.end()) return found->second;
    if (!claim) return -1;
    int id = 0;
    auto used = [&](int candidate) {
        // A lifted finger has left the map but may still be in the touch list. If finger 0 lifts
        // and another lands in the same frame, the new one gets 1.
        if (FindTouch(candidate)) return true;
        for (auto& [_, other] : fingers) {
            if (other == candidate) return true;
        }
        return false;
    };
    while (used(id)) ++id;
    fingers[sdlId] = id;
    return id;
}

void Translate(const SDL_Event& ev) {
    using K = InputEvent::Kind;
    auto& s = S();
    InputEvent e;
    switch (ev.type) {
        case SDL_QUIT: e.kind = K::Quit; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            e.kind = K::Pause;
            e.on = ev.type == SDL_APP_WILLENTERBACKGROUND;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = ev.window.data1, h = ev.window.data2;
                    // The event carries window units, while the screen size is in drawable pixels;
                    // its own numbers serve only if the window can't be found.
                    if (SDL_Window* window = SDL_GetWindowFromID(ev.window.windowID))
                        SDL_GL_GetDrawableSize(window, &w, &h);
                    e.kind = K::Resize;
                    e.position = {static_cast<float>(w), static_cast<float>(h)};
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    e.kind = K::Focus;
                    e.on = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    e.kind = K::Pause;
                    e.on = ev.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    break;
                default: return;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key gives a single down.
            if (ev.key.repeat) return;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            // Uses the same lower-cased scancode name as KeyName, so what is stored here matches
            // what GetKey looks up.
            e.text = Lower(SDL_GetScancodeName(ev.key.keysym.scancode));
            if (e.text.empty()) return;
            break;
        case SDL_TEXTINPUT:
            e.kind = K::Text;
            e.text = ev.text.text;
            break;
        case SDL_MOUSEMOTION: {
            // This is a mouse event SDL made from a touch, and the touch arrives by itself.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            Vec2 scale = WindowScale();
            e.kind = K::MouseMove;
            // SDL counts y from the top: on a 720-pixel screen at scale 1, y = 100 becomes 620.
            // The delta's y changes sign for the same reason.
            e.position = {ev.motion.x * scale.x, s.screen.y - ev.motion.y * scale.y};
            e.delta = {ev.motion.xrel * scale.x, -ev.motion.yrel * scale.y};
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            // Buttons become 0 left, 1 right, 2 middle, which differs from SDL's own order; others
            // are ignored.
            int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                         : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                         : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (button < 0) return;
            Vec2 scale = WindowScale();
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            e.id = button;
            e.position = {ev.button.x * scale.x, s.screen.y - ev.button.y * scale.y};
            break;
        }
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            e.kind = K::Wheel;
            e.delta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = ev.type == SDL_FINGERDOWN;
            int id = SystemFinger(ev.tfinger.fingerId, down);
            if (id < 0) return;
            // Done after the id is looked up, so the release still carries it; the next down
            // claims an id afresh.
            if (ev.type == SDL_FINGERUP) S().systemFingers.erase(ev.tfinger.fingerId);
            e.kind = down ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            e.id = id;
            // SDL gives finger positions as 0..1 fractions of the window, so they scale by the
            // screen size and not by WindowScale: y = 0.25 on 720 pixels becomes 540.
            e.position = {ev.tfinger.x * s.screen.x, (1 - ev.tfinger.y) * s.screen.y};
            break;
        }
        default: return;
    }
    Feed(std::move(e));
}

void InputStep() {
    auto& s = S();
    BeginFrame();
    // Moved into a local list because Feed may append to nextFrame while the loop runs. Anything a
    // Resized listener pushes meanwhile lands in the emptied queue and waits for the next step.
    std::vector<InputEvent> pending(std::make_move_iterator(s.nextFrame.begin()),
                                    std::make_move_iterator(s.nextFrame.end()));
    s.nextFrame.clear();
    for (auto& e : s.queue) pending.push_back(std::move(e));
    s.queue.clear();
    for (auto& e : pending) Feed(std::move(e));
    if (s.systemEvents && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Translate(ev);
    }
    StandIn::Step();
}

}  // namespace

// This is the live list, which the next InputStep changes; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

const Touch& Input::GetTouch(int index) {
    auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("no touch " + std::to_string(index) + " (there are " + std::to_string(touches.size()) +
                                ")");
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::GetKey(std::string_view name) {
    // An unknown name becomes empty, which is never stored, since Translate and Push both refuse
    // it; the answer is then false.
    return S().held.count(KeyName(name)) > 0;
}
bool Input::GetKeyDown(std::string_view name) {
    return S().down.count(KeyName(name)) > 0;
}
bool Input::GetKeyUp(std::string_view name) {
    return S().up.count(KeyName(name)) > 0;
}
const std::string& Input::inputString() {
    return S().text;
}

void Input::SetTextEntry(bool active) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

Vec2 Input::mousePosition() {
    return S().mouse;
}
Vec2 Input::mouseDelta() {
    return S().mouseDelta;
}
Vec2 Input::mouseScrollDelta() {
    return S().wheel;
}
bool Input::GetMouseButton(MouseButton button) {
    // The enum value is the array index, so it must be 0, 1 or 2.
    return S().buttons[static_cast<int>(button)];
}
bool Input::GetMouseButtonDown(MouseButton button) {
    return S().buttonsDown[static_cast<int>(button)];
}
bool Input::mouseCaptured() {
    return S().captured;
}

void Input::SetMouseCaptured(bool captured) {
    auto& s = S();
    if (s.captured == captured) return;
    // Records the request even if SDL refuses it or has no video, so mouseCaptured reports what
    // was asked for.
    s.captured = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        log::Debug("[Input] the mouse cannot be captured here: {}", SDL_GetError());
    }
}

Vec2 Input::screenSize() {
    return S().screen;
}
void Input::SetScreenSize(Vec2 size) {
    // Only stores the size; a pushed Resize event also tells the window and the Resized listeners.
    S().screen = size;
}
bool Input::touchDevice() {
    return S().touchDevice;
}

std::string Input::KeyName(std::string_view name) {
    // Game code asks by name every frame; the system's table is searched once per name.
    static std::unordered_map<std::string, std::string> known;
    std::string wanted(name);
    auto found = known.find(wanted);
    if (found != known.end()) return found->second;
    SDL_Scancode code = SDL_GetScancodeFromName(wanted.c_str());
    std::string canonical = code == SDL_SCANCODE_UNKNOWN ? std::string() : Lower(SDL_GetScancodeName(code));
    // Unknown names are remembered too, as empty strings. The cap bounds memory if names come from
    // arbitrary text; past it, names still resolve through SDL's search.
    if (known.size() < 512) known.emplace(std::move(wanted), canonical);
    return canonical;
}

void Input::Push(InputEvent event) {
    using K = InputEvent::Kind;
    if (event.kind == K::KeyDown || event.kind == K::KeyUp) {
        // Resolving here makes a bad name throw at the caller rather than inside a later
        // InputStep, and gives Channel and the key sets one spelling per key.
        std::string name = KeyName(event.text);
        if (name.empty()) throw std::invalid_argument("no key is named \"" + event.text + "\"");
        event.text = std::move(name);
    }
    S().queue.push_back(std::move(event));
}

Event<Vec2>& Input::Resized() {
    return ResizedEvent();
}

void Input::Reset() {
    // Read before the State is replaced, which would forget that the mouse needs releasing.
    bool captured = S().captured;
    S() = State{};
    if (captured && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
    StandIn::Reset();
}

void InstallInput(Engine& engine, const InputOptions& options) {
    // Comes first because it wipes the State that the options below fill in.
    Input::Reset();
    auto& s = S();
    s.systemEvents = options.systemEvents;
    s.touchDevice = options.touchDevice;
    s.screen = options.screenSize;
    // An existing window's real size wins over the size in the options.
    if (Window* window = Window::Current()) {
        s.screen = {static_cast<float>(window->width()), static_cast<float>(window->height())};
    }
    if (options.systemEvents && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Touches come as touches only; a finger must not also move the mouse, nor the mouse a finger.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // SDL returns 0 on success; the callback turns that into true.
        Platform::SetClipboard([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    }
    engine.AddHook(Step::Input, "Input", InputStep, -100);
}

}  // namespace fv
