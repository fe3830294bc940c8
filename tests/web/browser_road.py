#!/usr/bin/python3
"""The game's page in headless Chromium, played by touch as on a phone.

    browser_road.py SITE_DIR OUT_DIR [--only NAME]

- road: splash, main menu (quality set to Good), Play, the sunny mode, the
  second child, the loading bar and the park; a walk on the joystick, the
  pause button pressed by a second finger while the first still holds the
  joystick; the game sent to the background (its settings are written and
  copied to IndexedDB); a reload finds the quality setting, and the park
  started again finds the mode and the child stored on the road.
- no_webgl2: a browser without WebGL 2 gets a plain page that says so.
- storage_refused: IndexedDB refuses to open (a private window): the game
  plays on with the error in its log.
- storage_full: every copy to IndexedDB fails for want of quota: the game
  plays on with the error in its log.
- settings_on_reload: a setting changed in the menu and the page reloaded at
  once, with no frame between: the page being left pauses the game at once
  (the menu saves its settings) and copies the folder to IndexedDB before
  it goes, so the reload finds the setting; the same for a page hidden and
  left at once.
- turned_phone: a phone held upright is asked to turn, and the game pauses
  until it is turned back.
- back_and_exit: the phone's back button and the Escape key press the
  screen's Back button; the game's exit leaves a goodbye page.

Screenshots of the menu and the park go to OUT_DIR; each is checked to show
a picture, not a blank page. Exit code 0 when every case held."""
import argparse
import json
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import BrowserError, Chromium, Site, picture_stats  # noqa: E402

MENU_READY = 'Main Menu  Start Quality_Integer*'


class CaseFailure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise CaseFailure(what)


def expect_picture(c, path, what):
    colours, lit = picture_stats(c.screenshot(path))
    expect(colours >= 40 and lit >= 0.5, f'{what}: the screenshot {path} looks blank '
           f'({colours} colours, {lit:.0%} lit)')


def hide_page(c, hidden):
    """The browser's own visibilitychange, as when the player switches apps."""
    c.evaluate('(() => {'
               f' Object.defineProperty(document, "hidden", {{value: {json.dumps(hidden)}, configurable: true}});'
               f' Object.defineProperty(document, "visibilityState", {{value: "{"hidden" if hidden else "visible"}",'
               '  configurable: true});'
               ' document.dispatchEvent(new Event("visibilitychange")); })()')


def storage_settled(c, timeout=10):
    c.wait_until('!Module.funparkStorage.atRisk()', timeout, 'the storage copy')
    return c.evaluate('Module.funparkStorage.lastRiskMs')


def case_road(c, url, out):
    c.open(url)
    c.wait_for_log('Quality Integer = 0', 30)
    c.wait_for_log('Sound Value = 0', 5)
    c.wait_for_log(MENU_READY, 10)
    expect(c.evaluate('Module.funparkStorage.usable'), 'the browser storage was not read in')
    c.pump(0.5)
    expect_picture(c, os.path.join(out, 'menu.png'), 'main menu')

    # Quality to Good: the menu keeps it for the session at once.
    c.tap('Quality_Button')
    c.tap('Quality_Panel/Good')
    c.tap('Quality_Panel/Ok_Pressed')
    c.wait_gone('Quality_Panel')
    c.wait_for_log('Singleton Value3', 5)
    audio = c.evaluate('Module.funparkAudioStates()')
    expect(audio == ['running'], f'the first taps did not start the sound: {audio}')

    # Sent to the background: the menu writes its settings, and the copy to
    # IndexedDB follows within moments.
    hide_page(c, True)
    c.wait_for_log('Quiting Game', 5)
    risk = storage_settled(c)
    hide_page(c, False)
    print(f'  setting written to IndexedDB {risk:.1f} ms after the write')

    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    c.tap('Level_Selection_Scene1')
    c.wait_for_log('Analytics:Started_Level_1', 5)
    c.tap('RIght_Arrow', timeout=15)
    c.tap('Select_Button_Pressed')
    c.wait_for_log('this is mode 1', 30)
    c.wait_for_log('gameplay loaded level =*', 5)
    c.pump(1.0)
    c.close_ad()
    child = c.object('Dummy2')
    expect(child and child[0], f'the second child is not in the park: {child}')
    expect_picture(c, os.path.join(out, 'park.png'), 'park')

    # A walk on the joystick, forward for a second and a half.
    x, y, w, h = c.wait_for_widget('Joystick')
    cx, cy = x + w / 2, y + h / 2
    start = child[1]
    c.touch('touchStart', {1: (cx, cy)})
    for i in range(1, 11):
        c.touch('touchMove', {1: (cx, cy - 12 * i)})
        c.pump(0.03)
    c.pump(1.5)
    walked = c.object('Dummy2')[1]
    distance = ((walked[0] - start[0]) ** 2 + (walked[2] - start[2]) ** 2) ** 0.5
    expect(distance > 1.5, f'the child walked {distance:.2f} m on the joystick')

    # A second finger presses pause while the first still holds the stick.
    px, py, pw, ph = c.wait_for_widget('pause_Button')
    c.touch('touchStart', {1: (cx, cy - 120), 2: (px + pw / 2, py + ph / 2)})
    c.pump(0.05)
    c.touch('touchEnd', {1: (cx, cy - 120)})
    c.pump(0.1)
    c.touch('touchEnd', {})
    c.wait_for_log('Analytics:Pause_Level_1', 5)
    c.pump(0.5)
    c.close_ad()
    c.wait_for_widget('Pause_Panel')
    expect_picture(c, os.path.join(out, 'park-paused.png'), 'paused park')
    storage_settled(c)

    # A reload starts afresh from what the browser kept.
    c.reload()
    c.wait_for_log('Quality Integer = 3', 30)
    c.wait_for_log(MENU_READY, 10)
    c.open(url + '?scene=Game_Play_IM')
    c.wait_for_log('this is mode 1', 30)
    child = c.object('Dummy2')
    expect(child and child[0], f'after a reload the park shows not the stored child: {child}')


def case_no_webgl2(c, url, out):
    c.open(url, before_load='(() => { const get = HTMLCanvasElement.prototype.getContext;'
           ' HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {'
           '  return kind === "webgl2" ? null : get.call(this, kind, ...rest); }; })()')
    c.wait_until('document.readyState === "complete"', 10, 'the page')
    c.pump(0.5)
    text = c.evaluate('document.getElementById("note-text").textContent')
    shown = c.evaluate('getComputedStyle(document.getElementById("note")).display')
    expect('needs WebGL 2' in text and shown != 'none', f'no plain page about WebGL 2: {shown} {text!r}')
    expect(not c.evaluate('typeof Module !== "undefined"'), 'the game was started all the same')
    c.screenshot(os.path.join(out, 'no-webgl2.png'))


def case_storage_refused(c, url, out):
    c.open(url, before_load='IDBFactory.prototype.open = function () {'
           ' throw new DOMException("The user denied permission to access the database.", "InvalidStateError"); };')
    c.wait_for_log('error: storage: cannot read what this browser saved (InvalidStateError*', 30)
    c.wait_for_log(MENU_READY, 10)
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    expect(c.evaluate('Module.funparkStorage.failures') >= 1, 'no copy to IndexedDB was even tried')


def case_storage_full(c, url, out):
    c.open(url, before_load='IDBObjectStore.prototype.put = function () {'
           ' throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };')
    c.wait_for_log(MENU_READY, 30)
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    c.tap('Level_Selection_Scene1')   # MyMode is written here
    c.wait_for_log('error: storage: cannot save in this browser (QuotaExceededError*', 10)
    c.tap('RIght_Arrow', timeout=15)  # the game goes on
    c.wait_for_widget('Select_Button_Pressed')


def quality_to_good(c):
    c.tap('Quality_Button')
    c.tap('Quality_Panel/Good')
    c.tap('Quality_Panel/Ok_Pressed')
    c.wait_for_log('Singleton Value3', 5)


def case_settings_on_reload(c, url, out):
    c.open(url)
    c.wait_for_log(MENU_READY, 30)
    quality_to_good(c)
    # Left at once: the reload is the next thing the page hears.
    c.reload()
    c.wait_for_log('Quality Integer = 3', 30)
    c.wait_for_log(MENU_READY, 10)
    expect(c.evaluate('Module.funparkStorage.usable'), 'the browser storage was not read in')
    # Sound off, then the page hidden (another app) and closed at once.
    c.tap('Sound_Button')
    c.tap('Sound_Panel/Sound_Off')
    c.tap('Sound_Panel/Ok_Pressed')
    c.wait_gone('Sound_Panel')
    hide_page(c, True)
    c.reload()
    c.wait_for_log('Sound Value = 1', 30)
    c.wait_for_log('Quality Integer = 3', 5)


def turn_phone(c, upright):
    width, height = (412, 915) if upright else (915, 412)
    c.call('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1, mobile=True,
           screenOrientation={'type': 'portraitPrimary' if upright else 'landscapePrimary',
                              'angle': 0 if upright else 90})
    c.pump(0.3)
    return c.evaluate('(() => { const turn = document.getElementById("turn");'
                      ' return turn ? getComputedStyle(turn).display : null; })()')


def case_turned_phone(c, url, out):
    turn_phone(c, True)
    c.open(url)
    c.wait_until('document.readyState === "complete"', 10, 'the page')
    turn = turn_phone(c, True)
    expect(turn == 'flex', f'a phone held upright is not asked to turn (#turn is {turn})')
    c.screenshot(os.path.join(out, 'turned-phone.png'))
    turn = turn_phone(c, False)
    expect(turn == 'none', f'turned sideways the page still asks to turn (#turn is {turn})')
    c.wait_for_log(MENU_READY, 30)
    # Turned upright in the menu: the game pauses (the menu writes its
    # settings as at any pause), and goes on when turned back.
    at = len(c.console)
    turn_phone(c, True)
    c.wait_for_log('Quiting Game', 5, start=at)
    turn_phone(c, False)
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    c.screenshot(os.path.join(out, 'phone-sideways.png'))


def case_back_and_exit(c, url, out):
    c.open(url)
    c.wait_for_log(MENU_READY, 30)
    # The phone's back button (the browser's history back) and the Escape
    # key each press the screen's Back button, as in the window.
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    c.evaluate('history.back()')
    c.wait_gone('ModeSelection', 5)
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')
    for kind in ('keyDown', 'keyUp'):
        c.call('Input.dispatchKeyEvent', type=kind, key='Escape', code='Escape', windowsVirtualKeyCode=27)
    c.wait_gone('ModeSelection', 5)
    # The game's own exit: the page says goodbye and offers another go.
    c.tap('Quit_Button')
    c.tap('Yes_Pressed')
    c.wait_until('getComputedStyle(document.getElementById("bye")).display === "flex"', 10, 'the goodbye page')
    c.screenshot(os.path.join(out, 'goodbye.png'))


def case_outward_link(c, url, out):
    # Nothing leaves the game before a grown-up has answered its question:
    # Rate us puts the game's own question up and the page opens nothing.
    # An address that passed it waits for one plain tap on the page, since
    # a browser opens a tab only from a tap of its own.
    c.open(url, before_load='window.__opened = []; window.open = (a) => { window.__opened.push(a); return null; };')
    c.wait_for_log(MENU_READY, 30)
    c.tap('Rate_Us_Button')
    c.wait_for_widget('Gate_OK')
    gate_shown = 'getComputedStyle(document.getElementById("gate")).display !== "none"'
    expect(not c.evaluate(gate_shown), 'the page asked before the game\'s grown-up question was answered')
    expect(c.evaluate('window.__opened.length') == 0, 'an address opened before a grown-up answered')
    c.evaluate('window.funparkPage.openAddress("https://example.com/funpark/rate-us")')
    c.wait_until(gate_shown, 5, 'the page\'s tap to open the tab')
    c.evaluate('document.getElementById("gate-cancel").click()')
    expect(c.evaluate('window.__opened.length') == 0, '"Back to the game" opened the address')
    c.evaluate('window.funparkPage.openAddress("https://example.com/funpark/rate-us")')
    c.evaluate('document.getElementById("gate-open").click()')
    expect(c.evaluate('JSON.stringify(window.__opened)') == '["https://example.com/funpark/rate-us"]',
           'the tap on "Open it" did not open the address once')
    expect(not c.evaluate(gate_shown), 'the page\'s question stayed up after the tap')
    # The back key closes the page's question as "Back to the game" does, and
    # only that: the privacy panel the game shows behind it stays up, until
    # a back press with nothing of the page's in front closes it.
    c.tap('Gate_Back')
    c.wait_gone('Gate_OK', 5)
    c.tap('Privacy_Button')
    c.wait_for_widget('Cross_Pressed')
    for back in ('history', 'escape'):
        c.evaluate('window.funparkPage.openAddress("https://example.com/funpark/rate-us")')
        c.wait_until(gate_shown, 5, 'the page\'s tap to open the tab')
        if back == 'history':
            c.evaluate('history.back()')
        else:
            for kind in ('keyDown', 'keyUp'):
                c.call('Input.dispatchKeyEvent', type=kind, key='Escape', code='Escape', windowsVirtualKeyCode=27)
        c.wait_until('!(' + gate_shown + ')', 5, f'the back key ({back}) to close the page\'s question')
        expect(c.evaluate('window.__opened.length') == 1, f'the back key ({back}) opened the address')
        c.pump(0.5)
        expect(c.widget('Cross_Pressed') is not None, f'the back key ({back}) reached the game behind the page')
    c.evaluate('history.back()')
    c.wait_gone('Cross_Pressed', 5)


CASES = {
    'road': case_road,
    'no_webgl2': case_no_webgl2,
    'storage_refused': case_storage_refused,
    'storage_full': case_storage_full,
    'settings_on_reload': case_settings_on_reload,
    'turned_phone': case_turned_phone,
    'back_and_exit': case_back_and_exit,
    'outward_link': case_outward_link,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('out')
    parser.add_argument('--only', choices=sorted(CASES))
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    passed, failed = 0, 0
    with Site(options.site) as site:
        for name, case in CASES.items():
            if options.only and name != options.only:
                continue
            started = time.monotonic()
            # Each case in a fresh browser profile: nothing stored before it.
            with Chromium() as c:
                try:
                    case(c, site.url, options.out)
                    passed += 1
                    print(f'ok   {name} ({time.monotonic() - started:.1f} s)')
                except (CaseFailure, BrowserError) as failure:
                    failed += 1
                    print(f'FAIL {name}: {failure}')
                    print('  the page\'s last lines:\n    ' + '\n    '.join(c.log_lines()[-12:]))
                except Exception:
                    failed += 1
                    print(f'FAIL {name}:')
                    traceback.print_exc()
                    print('  the page\'s last lines:\n    ' + '\n    '.join(c.log_lines()[-12:]))
    print(f'{passed} passed, {failed} failed')
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
