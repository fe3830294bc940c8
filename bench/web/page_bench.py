#!/usr/bin/python3
"""Size and speed of the game's page, in headless Chromium with SwiftShader
(the software WebGL a machine without a GPU has), with the CPU slowed down
and the network emulated through the DevTools protocol, as a phone has them.

    page_bench.py [SITE_DIR] [--loads N] [--frames N] [--cpu X]
                  [--network 4g|3g|none] [--only size,visits,frames]

- size: each file of the site, raw, gzip and brotli as the build made them,
  and what the server sends a browser that takes brotli;
- bytes sent: what the server wrote (headers included) for a first visit,
  until the service worker keeps the whole game, against the goal of 1.0 MB;
- first picture: from the start of the page's load to the end of the game's
  first drawn frame, at X times slower CPU (4 by default, a mid-range phone)
  on the emulated network (4G by default: 9 Mbit/s, 40 ms), for a first
  visit (a fresh browser profile, nothing cached) and a second visit (the
  same profile, the game kept by its service worker), median and worst of N
  loads, against the goals of 3 s and 1.2 s;
- frames at Good: the park reached by touch as a child would (quality Good
  in the menu, the sunny day, the first child), then N frames at X times
  slower CPU with the browser pacing frames as for a player (60 Hz at
  most): the game's own time a frame, the whole main-loop callback from
  Module.preMainLoop to Module.postMainLoop (the engine's frame and every
  GL call handed to WebGL), median and 99th percentile, and the frame rate.

On two cores, as CI has them: taskset -c 0,1 bench/web/page_bench.py"""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'web', 'page'))
from browser import ROOT, Chromium, Site  # noqa: E402
from pack_site import site_files  # noqa: E402

FIRST_VISIT_BYTES_GOAL = 1000 * 1000
FIRST_PICTURE_GOAL_MS = 3000
SECOND_PICTURE_GOAL_MS = 1200
# Download and upload in bytes a second, and the latency each way adds.
NETWORKS = {
    '4g': (9e6 / 8, 9e6 / 8, 40),
    '3g': (1.6e6 / 8, 0.75e6 / 8, 150),
    'none': None,
}


def mb(n):
    return f'{n / 1e6:.3f} MB'


def verdict(ok):
    return 'within' if ok else 'OVER'


def sizes(site):
    print('size (raw / gzip / brotli; sent: what a browser taking brotli gets)')
    total = 0
    for name in site_files(site):
        path = os.path.join(site, name)
        found = [os.path.getsize(p) if os.path.isfile(p) else None for p in (path, path + '.gz', path + '.br')]
        sent = min(n for n in found if n is not None)
        total += sent
        shown = '   '.join(f'{mb(n):>9}' if n is not None else f'{"-":>9}' for n in found)
        print(f'  {name:<24} {shown}   sent {mb(sent):>9}')
    print(f'  {"the site":<24} sent {mb(total)}')


def throttle(c, cpu, network):
    if cpu and cpu != 1:
        c.call('Emulation.setCPUThrottlingRate', rate=cpu)
    if network:
        down, up, latency = NETWORKS[network] if isinstance(network, str) else network
        c.call('Network.enable')
        c.call('Network.emulateNetworkConditions', offline=False, latency=latency,
               downloadThroughput=down, uploadThroughput=up)


def first_picture(c, url):
    c.open(url)
    return c.wait_until('window.funparkFirstPictureMs', 60, 'the first picture')


def visits(site_dir, loads, cpu, network):
    """Each load: a fresh profile's first visit, the bytes it cost, and a
    second visit once the game is kept."""
    files = len(site_files(site_dir))
    first, second, sent = [], [], []
    with tempfile.TemporaryDirectory(prefix='funpark-bench-') as work:
        for i in range(loads):
            log = os.path.join(work, f'served-{i}.log')
            with Site(site_dir, log=log) as site, Chromium() as c:
                throttle(c, cpu, network)
                first.append(first_picture(c, site.url))
                c.offline_ready(files, timeout=120)
                sent.append(site.bytes_sent())
                c.call('Page.navigate', url='about:blank')
                second.append(first_picture(c, site.url))
    where = f'{cpu}x CPU, network {network}'
    print(f'bytes sent, first visit: {sent[0]} ({mb(sent[0])})   goal {mb(FIRST_VISIT_BYTES_GOAL)}:'
          f' {verdict(max(sent) <= FIRST_VISIT_BYTES_GOAL)}')
    for what, times, goal in (('first visit ', first, FIRST_PICTURE_GOAL_MS),
                              ('second visit', second, SECOND_PICTURE_GOAL_MS)):
        print(f'first picture, {what} ({where}): median {statistics.median(times):.0f} ms,'
              f' worst {max(times):.0f} ms of {loads} loads   goal {goal} ms: {verdict(max(times) <= goal)}')


def p99(values):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * 0.99))]


def frames(url, count, cpu):
    with Chromium() as c:
        c.open(url)
        c.wait_for_log('Main Menu  Start Quality_Integer*', 60)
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
        throttle(c, cpu, None)
        c.pump(1.0)
        result = c.evaluate('(async () => { const work = []; let began = 0;'
                            ' Module.preMainLoop = () => { began = performance.now(); };'
                            ' Module.postMainLoop = () => { work.push(performance.now() - began); };'
                            ' const t0 = await new Promise(r => requestAnimationFrame(r));'
                            f' while (work.length < {count}) await new Promise(r => requestAnimationFrame(r));'
                            ' const t1 = performance.now();'
                            ' Module.preMainLoop = Module.postMainLoop = undefined;'
                            ' return [work, t1 - t0]; })()')
    work, span_ms = result
    rate = len(work) / (span_ms / 1000.0)
    print(f'frames at Good, park, 1920x1080, SwiftShader, {cpu}x CPU: the game\'s own time a frame'
          f' (preMainLoop to postMainLoop) median {statistics.median(work):.2f} ms, 99th percentile'
          f' {p99(work):.2f} ms over {len(work)} frames; {rate:.1f} frames a second'
          ' (the browser paces to 60 Hz)')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site', nargs='?', default=os.path.join(ROOT, 'build-web', 'site'))
    parser.add_argument('--loads', type=int, default=3, help='first and second visits to time (default 3)')
    parser.add_argument('--frames', type=int, default=600, help='frames to time in the park (default 600)')
    parser.add_argument('--cpu', type=float, default=4, help='CPU slowdown, 1 for none (default 4)')
    parser.add_argument('--network', choices=sorted(NETWORKS), default='4g', help='emulated network (default 4g)')
    parser.add_argument('--only', default='size,visits,frames', help='which parts, comma-separated')
    options = parser.parse_args()
    parts = set(options.only.split(','))
    unknown = parts - {'size', 'visits', 'frames'}
    if unknown:
        parser.error(f'--only: unknown part {", ".join(sorted(unknown))} (size, visits, frames)')
    if options.loads < 1 or options.frames < 10 or options.cpu < 1:
        parser.error('--loads at least 1, --frames at least 10, --cpu at least 1')
    if not os.path.isfile(os.path.join(options.site, 'sw.js')):
        parser.error(f'{options.site}: no built site (sw.js missing): build the web preset first')
    cores = len(os.sched_getaffinity(0)) if hasattr(os, 'sched_getaffinity') else os.cpu_count()
    print(f'page benchmark on {cores} cores')
    network = None if options.network == 'none' else options.network
    if 'size' in parts:
        sizes(options.site)
    if 'visits' in parts:
        visits(options.site, options.loads, options.cpu, network)
    if 'frames' in parts:
        with Site(options.site) as site:
            frames(site.url, options.frames, options.cpu)


if __name__ == '__main__':
    main()
