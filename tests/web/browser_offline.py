#!/usr/bin/python3
"""The game's page kept by the browser: started with no network, a new build
taken whole, and what a first visit costs.

    browser_offline.py SITE_DIR OUT_DIR [--only NAME]

- offline_start: after one visit, a reload with the server stopped starts the
  game to its menu, and the page's address with a query (?scene=) too.
- new_build: a new build served over a kept one: the next start still runs
  the kept build, whole, while the new one is fetched; the start after that
  runs the new build, whole (page, script, game, manifest), and the old
  cache is gone.
- first_visit: the bytes the server sends for a first visit, until the game
  is kept for offline, are at most 1.0 MB; the game's files go out brotli-
  or gzip-compressed, and the worker's copy asks again only with 304s.

Each case serves its own copy of the site. Exit code 0 when every case held."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ROOT, BrowserError, Chromium, Site  # noqa: E402

MENU_READY = 'Main Menu  Start Quality_Integer*'
PACK = os.path.join(ROOT, 'src', 'web', 'page', 'pack_site.py')
WORKER_SOURCE = os.path.join(ROOT, 'src', 'web', 'page', 'sw.js')
FIRST_VISIT_BUDGET = 1000 * 1000

sys.path.insert(0, os.path.dirname(PACK))
from pack_site import site_files  # noqa: E402

# Which build each part of a page came from: the page's meta, the scripts'
# own marks, the game's custom section (read where the page compiles it).
WATCH_BUILD = ('window.funparkMarks = [];'
               '(() => { const seen = (r) => { try { const s = WebAssembly.Module.customSections(r.module,'
               ' "funpark-build"); if (s.length) window.funparkMarks.push("funpark.wasm " +'
               ' new TextDecoder().decode(s[0])); } catch (e) { /* an Instance alone */ } return r; };'
               ' const streaming = WebAssembly.instantiateStreaming, whole = WebAssembly.instantiate;'
               ' WebAssembly.instantiateStreaming = (...a) => streaming.apply(WebAssembly, a).then(seen);'
               ' WebAssembly.instantiate = (...a) => whole.apply(WebAssembly, a).then(seen); })();')
MARKS = ('(async () => { const meta = document.querySelector("meta[name=funpark-build]");'
         ' const manifest = await (await fetch("manifest.webmanifest")).json();'
         ' return ["index.html " + (meta ? meta.content : "-"), "manifest " + (manifest.funpark_build || "-")]'
         '  .concat(window.funparkMarks).sort(); })()')


class CaseFailure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise CaseFailure(what)


def copy_site(site, into):
    shutil.copytree(site, into, ignore=shutil.ignore_patterns('*.gz', '*.br', 'sw.js'))
    return into


def pack(site):
    subprocess.run([sys.executable, PACK, site, WORKER_SOURCE], check=True, stdout=subprocess.DEVNULL)


def mark_build(site, pristine, mark):
    """Makes `site` a new build of the game: every file that runs or that the
    page reads carries `mark`; then seals it as the build does."""
    def text(name):
        return open(os.path.join(pristine, name), encoding='utf-8').read()

    def write(name, data):
        mode = 'wb' if isinstance(data, bytes) else 'w'
        with open(os.path.join(site, name), mode) as out:
            out.write(data)
    write('index.html', text('index.html').replace('</head>', f'<meta name="funpark-build" content="{mark}">\n</head>'))
    for script in ('page.js', 'funpark.js'):
        write(script, text(script) + f'\n;(window.funparkMarks = window.funparkMarks || []).push("{script} {mark}");\n')
    write('manifest.webmanifest', text('manifest.webmanifest').rstrip().rstrip('}') + f',\n  "funpark_build": "{mark}"\n}}\n')
    name, payload = b'funpark-build', mark.encode()
    body = bytes([len(name)]) + name + payload
    wasm = open(os.path.join(pristine, 'funpark.wasm'), 'rb').read()
    write('funpark.wasm', wasm + b'\x00' + bytes([len(body)]) + body)  # a custom section, under 128 bytes
    pack(site)


RUNNING = ('index.html', 'page.js', 'funpark.js', 'funpark.wasm')


def expect_build(c, mark, what, parts=RUNNING):
    """Every part of the running page (and, with 'manifest', what the
    worker keeps now) comes from build `mark`."""
    marks = [m for m in c.evaluate(MARKS) if m.split()[0] in parts]
    wanted = sorted(f'{part} {mark}' for part in parts)
    expect(marks == wanted, f'{what}: the page ran {marks}, not build {mark} whole')


def start_to_menu(c, url, before_load=None):
    c.open(url, before_load)
    c.wait_for_log(MENU_READY, 60)


def case_offline_start(c, site, work):
    served = copy_site(site, os.path.join(work, 'site'))
    pack(served)
    with Site(served) as server:
        url = server.url
        start_to_menu(c, url)
        c.offline_ready(len(site_files(served)))
    # The server is gone: the browser's copy starts the game.
    c.reload(ignore_cache=False)
    c.wait_for_log(MENU_READY, 60)
    c.open(url + '?scene=Main_Menu_Scene')
    c.wait_for_log(MENU_READY, 60)
    c.tap('Play_Button')
    c.wait_for_widget('ModeSelection')


def case_new_build(c, site, work):
    served = copy_site(site, os.path.join(work, 'site'))
    mark_build(served, site, 'A')
    with Site(served) as server:
        start_to_menu(c, server.url, WATCH_BUILD)
        kept = c.offline_ready(len(site_files(served)))
        expect_build(c, 'A', 'the first visit')

        mark_build(served, site, 'B')
        # The next start still runs the kept build, whole, while the new
        # one is fetched behind it.
        c.reload(ignore_cache=False)
        c.wait_for_log(MENU_READY, 60)
        expect_build(c, 'A', 'the start after the new build was served')
        # Once this page has all its files, the new build takes over.
        renewed = c.offline_ready(len(site_files(served)), other_than=kept)

        c.reload(ignore_cache=False)
        c.wait_for_log(MENU_READY, 60)
        expect_build(c, 'B', 'the start after that', RUNNING + ('manifest',))
        names = c.evaluate('caches.keys()')
        expect(names == [renewed], f'the old build was not cleared away: caches {names}')


def case_first_visit(c, site, work):
    served = copy_site(site, os.path.join(work, 'site'))
    pack(served)
    log = os.path.join(work, 'served.log')
    with Site(served, log=log) as server:
        start_to_menu(c, server.url)
        c.offline_ready(len(site_files(served)))
        answers = server.answers()
    sent = sum(row[4] for row in answers)
    lines = '\n    '.join(' '.join(map(str, row)) for row in answers)
    print(f'  first visit: {sent} bytes in {len(answers)} answers\n    {lines}')
    expect(sent <= FIRST_VISIT_BUDGET, f'a first visit took {sent} bytes, over {FIRST_VISIT_BUDGET}')
    for name in ('funpark.wasm', 'funpark.js', 'index.html', 'page.js'):
        full = [row for row in answers if row[1] == '/' + name and row[2] == 200]
        expect(full and all(row[3] in ('br', 'gzip') for row in full),
               f'{name} was not sent compressed: {full}')
        expect(len(full) == 1, f'{name} was sent whole {len(full)} times in one visit: {full}')


CASES = {
    'offline_start': case_offline_start,
    'new_build': case_new_build,
    'first_visit': case_first_visit,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('out')
    parser.add_argument('--only', choices=sorted(CASES))
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    passed, failed = 0, 0
    for name, case in CASES.items():
        if options.only and name != options.only:
            continue
        started = time.monotonic()
        work = tempfile.mkdtemp(prefix='funpark-offline-')
        # Each case in a fresh browser profile: nothing kept before it.
        with Chromium() as c:
            try:
                case(c, options.site, work)
                passed += 1
                print(f'ok   {name} ({time.monotonic() - started:.1f} s)')
            except (CaseFailure, BrowserError, subprocess.CalledProcessError) as failure:
                failed += 1
                print(f'FAIL {name}: {failure}')
                print('  the page\'s last lines:\n    ' + '\n    '.join(c.log_lines()[-12:]))
            except Exception:
                failed += 1
                print(f'FAIL {name}:')
                traceback.print_exc()
            finally:
                shutil.rmtree(work, ignore_errors=True)
    print(f'{passed} passed, {failed} failed')
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
