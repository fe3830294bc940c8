#pragma once

#include <string>

// What the game asks of the page around its canvas (web/page/page.js).
namespace web_page {

// Replaces the page with a plain message (no WebGL 2, no game).
void show_problem(const std::string& text);
// The game is up and takes the page's reports (back button, a turned phone).
void game_started();
// The first picture is on the screen: the loading note goes.
void first_picture();
// The game has ended (its exit button): the page says goodbye and offers
// to play again.
void game_over();
// Keeps the screen on while the game asks for it, where the browser can.
void keep_awake(bool on);
// Asks a grown-up, in the page, before the address opens in a new tab.
void open_address(const std::string& address);

}  // namespace web_page
