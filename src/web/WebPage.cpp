#include "web/WebPage.h"

#include <emscripten/emscripten.h>

namespace {

// Each calls the page's funpark object when the page has one (a page made
// for tests may not).
EM_JS(void, page_call, (const char* name, const char* text), {
    const page = globalThis.funparkPage;
    const f = page && page[UTF8ToString(name)];
    if (typeof f === 'function') f(UTF8ToString(text));
});

}  // namespace

namespace web_page {

void show_problem(const std::string& text) { page_call("showProblem", text.c_str()); }
void game_started() { page_call("gameStarted", ""); }
void first_picture() { page_call("firstPicture", ""); }
void game_over() { page_call("gameOver", ""); }
void keep_awake(bool on) { page_call("keepAwake", on ? "1" : ""); }
void open_address(const std::string& address) { page_call("openAddress", address.c_str()); }

}  // namespace web_page
