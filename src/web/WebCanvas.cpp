/*
 * Turns browser callbacks into a queue of window events and owns the WebGL context of the canvas.
 * Opening makes the context, then registers callbacks that carry the object's address as user
 * data. Their handlers go through pointer(), key() or set_pause_reason(), which decide whether
 * anything is queued. The caller drains the queue with poll(), oldest event first, and the
 * destructor removes the callbacks before it destroys the context.
 */
#include "web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

// Where the canvas lies in the page, in CSS pixels: left, top, width, height.
EM_JS(void, web_canvas_rect, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 1, height : 1};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = Math.max(1, r.width);
    HEAPF64[(out >> 3) + 3] = Math.max(1, r.height);
});

WebCanvas* self(void* user_data) { return static_cast<WebCanvas*>(user_data); }

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user_data) {
    WindowEvent::Kind kind = WindowEvent::Kind::PointerMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = WindowEvent::Kind::PointerDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = WindowEvent::Kind::PointerUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change; without this test, lifting one finger
        // would release another that still rests on the canvas.
        if (!t.isChanged) continue;
        self(user_data)->pointer(kind, t.identifier, static_cast<double>(t.clientX), static_cast<double>(t.clientY));
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user_data) {
    // Only the main button presses and releases, but moves pass whatever their button field holds,
    // and pointer() drops those made with no press.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    WindowEvent::Kind kind = WindowEvent::Kind::PointerMove;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) kind = WindowEvent::Kind::PointerDown;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) kind = WindowEvent::Kind::PointerUp;
    self(user_data)->pointer(kind, WindowEvent::kMouse, static_cast<double>(e->clientX),
                             static_cast<double>(e->clientY));
    // Moves and releases are heard on the whole window, so they are left unconsumed for the rest
    // of the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user_data) {
    if (!WebCanvas::key_from_code(e->code)) return EM_FALSE;
    // A held key repeats in the browser; the repeats queue nothing but are still consumed below,
    // so holding an arrow gives one KeyDown and no scrolling.
    if (!e->repeat) self(user_data)->key(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code);
    return EM_TRUE;  // the arrows and the space bar do not scroll the page
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user_data) {
    self(user_data)->set_pause_reason(WebCanvas::Hidden, e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL on_focus(int type, const EmscriptenFocusEvent*, void* user_data) {
    self(user_data)->set_pause_reason(WebCanvas::Unfocused, type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

}  // namespace

Expected<std::unique_ptr<WebCanvas>> WebCanvas::open(const char* selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;  // the renderer anti-aliases by quality level
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attributes);
    // Emscripten returns a handle above zero on success, and zero or a negative error code
    // otherwise.
    if (context <= 0) return Failure{"this browser has no WebGL 2 (error " + std::to_string(context) + ")"};
    // GL calls go to the current context, so this has to happen before a renderer makes its first
    // GL object.
    emscripten_webgl_make_context_current(context);
    emscripten_set_canvas_element_size(selector, kWidth, kHeight);

    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = context;
    // Comes last because listen() finds its canvas by selector_. The callbacks keep a raw pointer
    // to the heap object, which stays valid when the unique_ptr is moved.
    canvas->listen(true);
    return canvas;
}

WebCanvas::~WebCanvas() {
    listen(false);
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

// Setting a null callback removes the one registered for the same target and event, so both
// directions share one list and cannot drift apart.
void WebCanvas::listen(bool on) {
    const char* canvas = selector_.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    void* me = on ? this : nullptr;
    const auto touch = on ? on_touch : nullptr;
    const auto mouse = on ? on_mouse : nullptr;
    const auto key = on ? on_key : nullptr;
    const auto focus = on ? on_focus : nullptr;
    emscripten_set_touchstart_callback(canvas, me, EM_FALSE, touch);
    emscripten_set_touchmove_callback(canvas, me, EM_FALSE, touch);
    emscripten_set_touchend_callback(canvas, me, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(canvas, me, EM_FALSE, touch);
    // A press starts on the canvas; moves and the release count anywhere.
    emscripten_set_mousedown_callback(canvas, me, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(window, me, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(window, me, EM_FALSE, mouse);
    emscripten_set_keydown_callback(window, me, EM_FALSE, key);
    emscripten_set_keyup_callback(window, me, EM_FALSE, key);
    emscripten_set_visibilitychange_callback(me, EM_FALSE, on ? on_visibility : nullptr);
    emscripten_set_blur_callback(window, me, EM_FALSE, focus);
    emscripten_set_focus_callback(window, me, EM_FALSE, focus);
}

bool WebCanvas::poll(WindowEvent& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

void WebCanvas::drawable_size(int& width, int& height) const {
    width = kWidth;
    height = kHeight;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
}

// Mouse state is settled before any position is worked out: a press sets mouse_down_, and a
// release clears it but is still queued. A release whose press began outside the canvas is
// dropped, as mouse_down_ was never set. Touches skip all this, since a finger exists only while
// it is down.
void WebCanvas::pointer(WindowEvent::Kind kind, std::int64_t id, double client_x, double client_y) {
    if (id == WindowEvent::kMouse) {
        // The mouse moving with no button held touches nothing.
        if (kind == WindowEvent::Kind::PointerDown) mouse_down_ = true;
        else if (!mouse_down_) return;
        if (kind == WindowEvent::Kind::PointerUp) mouse_down_ = false;
    }
    double rect[4];
    web_canvas_rect(selector_.c_str(), rect);
    int w = kWidth, h = kHeight;
    drawable_size(w, h);
    WindowEvent e;
    e.kind = kind;
    e.pointer = id;
    // Scales from CSS pixels to canvas pixels: with the canvas at left 100 and shown 960 wide,
    // client_x 580 gives (580 - 100) * 1920 / 960 = 960, the middle. The rectangle's sizes are at
    // least 1, so the division never meets zero.
    e.x = static_cast<float>((client_x - rect[0]) * w / rect[2]);
    e.y = static_cast<float>((client_y - rect[1]) * h / rect[3]);
    push(e);
}

void WebCanvas::key(bool down, std::string_view code) {
    WindowEvent e;
    e.kind = down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
    e.key = key_from_code(code);
    if (e.key) push(e);
}

void WebCanvas::back_pressed() {
    key(true, "Escape");
    key(false, "Escape");
}

void WebCanvas::set_pause_reason(PauseReason reason, bool on) {
    const bool was_paused = pause_reasons_ != 0;
    // Reasons are bits, so they overlap freely: hidden and unfocused make 3, and clearing hidden
    // leaves 2, still paused, with no event queued. Setting a reason twice changes nothing.
    pause_reasons_ = on ? (pause_reasons_ | reason) : (pause_reasons_ & ~static_cast<unsigned>(reason));
    const bool paused = pause_reasons_ != 0;
    if (paused == was_paused) return;
    WindowEvent e;
    e.kind = paused ? WindowEvent::Kind::Pause : WindowEvent::Kind::Resume;
    push(e);
}

std::optional<Key> WebCanvas::key_from_code(std::string_view code) {
    // The length test comes first so that code[3] exists. "KeyA" gives 0 and "KeyW" gives 22, so
    // the letters in Key must run in order from A at 0.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<Key>(code[3] - 'A');
    }
    if (code == "Space") return Key::Space;
    if (code == "Escape" || code == "GoBack" || code == "BrowserBack") return Key::Escape;
    if (code == "ArrowUp") return Key::Up;
    if (code == "ArrowDown") return Key::Down;
    if (code == "ArrowLeft") return Key::Left;
    if (code == "ArrowRight") return Key::Right;
    // No value makes on_key() leave the event to the browser, so keys the game does not know keep
    // their usual effect.
    return std::nullopt;
}

}  // namespace platform
