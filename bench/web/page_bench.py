#!/usr/bin/python3
"""Size and speed of the game's page, in headless Chromium with SwiftShader
(the software WebGL a machine without a GPU has).

    page_bench.py [SITE_DIR] [--loads N] [--frames N]

- size: funpark.wasm and funpark.js as served, and gzipped (-9), against
  the budget of 4 MB for the .wasm and 1.5 MB for it gzipped;
- first picture: from the start of the page's load to the end of the
  game's first drawn frame, in a fresh browser profile each time (nothing
  cached), median and worst of N loads, against the budget of 3 s;
- frame time at Good: the park reached by touch as a child would (quality
  Good in the menu, the sunny day, the first child), then N frames with the
  browser pacing frames as it does for a player (60 Hz at most), median
  and 99th percentile, and the part of each spent in the game's own call.

On two cores, as CI has them: taskset -c 0,1 bench/web/page_bench.py"""
import argparse
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser import ROOT, Chromium, Site  # noqa: E402

WASM_BUDGET = 4 * 1000 * 1000
WASM_GZIP_BUDGET = 1.5 * 1000 * 1000
FIRST_PICTURE_BUDGET_MS = 3000


def mb(n):
    return f'{n / 1e6:.2f} MB'


def sizes(site):
    print('size')
    for name in ('funpark.wasm', 'funpark.js', 'page.js', 'index.html'):
        data = open(os.path.join(site, name), 'rb').read()
        packed = len(gzip.compress(data, 9))
        line = f'  {name:<13} {mb(len(data)):>9}   gzipped {mb(packed):>9}'
        if name == 'funpark.wasm':
            ok = len(data) <= WASM_BUDGET and packed <= WASM_GZIP_BUDGET
            line += f'   budget 4 MB / 1.5 MB gzipped: {"within" if ok else "OVER"}'
        print(line)


def first_picture(url, loads):
    times = []
    for _ in range(loads):
        with Chromium() as c:
            c.open(url)
            times.append(c.wait_until('window.funparkFirstPictureMs', 30, 'the first picture'))
    worst = max(times)
    print(f'first picture   median {statistics.median(times):.0f} ms, worst {worst:.0f} ms of {loads} loads'
          f'   budget {FIRST_PICTURE_BUDGET_MS} ms: {"within" if worst <= FIRST_PICTURE_BUDGET_MS else "OVER"}')


def frame_time(url, frames):
    with Chromium() as c:
        c.open(url)
        c.wait_for_log('Main Menu  Start Quality_Integer*', 30)
        c.tap('Quality_Button')
        c.tap('Quality_Panel/Good')
        c.tap('Quality_Panel/Ok_Pressed')
        c.wait_gone('Quality_Panel')
        c.tap('Play_Button')
        c.wait_for_widget('ModeSelection')
        c.tap('Level_Selection_Scene1')
        c.wait_for_widget('RIght_Arrow', timeout=15)
        c.tap('Select_Button_Pressed')
        c.wait_for_log('gameplay loaded level =*', 30)
        c.pump(2.0)
        c.close_ad()
        c.pump(1.0)
        # The browser's frame-to-frame time, and the share of it spent in
        # the game's own call (engine frame, drawing calls handed to WebGL).
        result = c.evaluate('(async () => { const t = [], work = []; let began = 0;'
                            ' Module.preMainLoop = () => { began = performance.now(); };'
                            ' Module.postMainLoop = () => { work.push(performance.now() - began); };'
                            f' for (let i = 0; i <= {frames}; ++i)'
                            '  t.push(await new Promise(r => requestAnimationFrame(r)));'
                            ' Module.preMainLoop = Module.postMainLoop = undefined;'
                            ' return [t, work]; })()')
    stamps, work = result
    gaps = sorted(b - a for a, b in zip(stamps, stamps[1:]))
    work.sort()

    def p99(values):
        return values[min(len(values) - 1, int(len(values) * 0.99))]
    print(f'frame time at Good, park, 1920×1080, SwiftShader: median {statistics.median(gaps):.1f} ms,'
          f' 99th percentile {p99(gaps):.1f} ms over {len(gaps)} frames (the browser paces to 60 Hz);'
          f' in the game\'s call: median {statistics.median(work):.1f} ms, 99th percentile {p99(work):.1f} ms')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site', nargs='?', default=os.path.join(ROOT, 'build-web', 'site'))
    parser.add_argument('--loads', type=int, default=5)
    parser.add_argument('--frames', type=int, default=600)
    options = parser.parse_args()
    cores = len(os.sched_getaffinity(0)) if hasattr(os, 'sched_getaffinity') else os.cpu_count()
    print(f'page benchmark on {cores} cores')
    sizes(options.site)
    with Site(options.site) as site:
        first_picture(site.url, max(1, options.loads))
        frame_time(site.url, max(10, options.frames))


if __name__ == '__main__':
    main()
