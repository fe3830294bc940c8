"""Drives the game's page in headless Chromium through the DevTools protocol:
the page served by src/web/serve.py on 127.0.0.1, touches sent as a phone's
fingers, the console read as the game's log, screenshots taken. Shared by
the browser test (tests/web) and the page benchmark (bench/web).

Chromium is the one on PATH (chromium, chromium-browser, google-chrome) or
the one FUNPARK_CHROMIUM names. It draws WebGL 2 with SwiftShader, in a
fresh profile, with none of its own network traffic."""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import websocket

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, 'src', 'web', 'serve.py')
CANVAS_W, CANVAS_H = 1920, 1080


class BrowserError(Exception):
    pass


def find_chromium():
    named = os.environ.get('FUNPARK_CHROMIUM')
    if named:
        if not shutil.which(named):
            raise BrowserError(f'FUNPARK_CHROMIUM={named}: no such program')
        return shutil.which(named)
    for name in ('chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'):
        if shutil.which(name):
            return shutil.which(name)
    raise BrowserError('no Chromium on PATH (scripts/setup installs Debian\'s chromium)')


class Site:
    """The built site served on 127.0.0.1 while the block runs. With a log
    file, serve.py writes a line per answer there, with the bytes it sent."""

    def __init__(self, site_dir, log=None, port=0):
        self.site_dir = site_dir
        self.log = log
        self.port = port
        self.process = None
        self.url = None

    def __enter__(self):
        command = [sys.executable, SERVE, self.site_dir, '--quiet', '--port', str(self.port)]
        if self.log:
            command += ['--log', self.log]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith('http://127.0.0.1:'):
            self.process.kill()
            raise BrowserError(f'serve.py did not start: {self.url!r}')
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=10)

    def answers(self):
        """(method, path, status, encoding, bytes) of each answer so far."""
        if not self.log or not os.path.exists(self.log):
            return []
        rows = []
        for line in open(self.log):
            method, path, status, encoding, sent = line.split()
            rows.append((method, path, int(status), encoding, int(sent)))
        return rows

    def bytes_sent(self):
        return sum(row[4] for row in self.answers())


class Chromium:
    """One headless Chromium and its first tab, over the DevTools protocol."""

    def __init__(self, width=1920, height=1080, extra_flags=()):
        self.width, self.height = width, height
        self.extra_flags = list(extra_flags)
        self.profile = None
        self.process = None
        self.ws = None
        self.next_id = 0
        self.events = []
        self.console = []     # (type, text) in order, every console call of the page
        self.exceptions = []  # uncaught page errors
        self.ads_closed = 0

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix='funpark-chromium-')
        flags = [
            '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--no-first-run', '--no-default-browser-check', '--disable-quic',
            '--disable-features=Translate,MediaRouter,OptimizationHints',
            '--remote-debugging-port=0', f'--user-data-dir={self.profile}',
            f'--window-size={self.width},{self.height}', '--hide-scrollbars', '--mute-audio',
        ]
        # Chromium refuses to start as root unless its sandbox is off; nobody
        # else gets that.
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            flags.append('--no-sandbox')
        self.process = subprocess.Popen([find_chromium()] + flags + self.extra_flags + ['about:blank'],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.__exit__()
                raise BrowserError('Chromium did not start')
            time.sleep(0.05)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list', timeout=10))
        page = next(t for t in targets if t['type'] == 'page')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=30, suppress_origin=True)
        for domain in ('Page', 'Runtime'):
            self.call(domain + '.enable')
        self.call('Emulation.setDeviceMetricsOverride', width=self.width, height=self.height,
                  deviceScaleFactor=1, mobile=False)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        return self

    def __exit__(self, *exc):
        try:
            if self.ws:
                self.ws.close()
        finally:
            if self.process and self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    # ---- the protocol ----
    def _take(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params.get('args', []))
            self.console.append((params.get('type'), text))
        elif method == 'Runtime.exceptionThrown':
            details = params.get('exceptionDetails', {})
            self.exceptions.append(details.get('exception', {}).get('description') or details.get('text'))
        elif method:
            self.events.append(message)

    def pump(self, seconds):
        """Reads events for that long (the page runs meanwhile)."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            self.ws.settimeout(left)
            try:
                self._take(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                return

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.settimeout(60)
        self.ws.send(json.dumps({'id': mine, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == mine:
                if 'error' in message:
                    raise BrowserError(f'{method}: {message["error"].get("message")}')
                return message.get('result', {})
            self._take(message)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise BrowserError(f'{expression}: {result["exceptionDetails"].get("text")}')
        return result.get('result', {}).get('value')

    # ---- the page ----
    def open(self, url, before_load=None):
        """Loads the page; `before_load` is a script run ahead of the page's own."""
        if before_load:
            self.call('Page.addScriptToEvaluateOnNewDocument', source=before_load)
        self.console.clear()
        self.call('Page.navigate', url=url)

    def reload(self, ignore_cache=True):
        """Reloads the page; ignoring the cache also passes the service
        worker by, as a browser's hard reload does."""
        self.console.clear()
        self.exceptions.clear()
        self.call('Page.reload', ignoreCache=ignore_cache)

    def offline_ready(self, files, timeout=30, other_than=None):
        """Waits until the page's service worker is active, nothing newer
        waits behind it, and its one cache (not `other_than`) holds the
        site's `files` (how many); returns the cache's name."""
        check = ('(async () => { if (!navigator.serviceWorker) return "no service worker";'
                 ' const r = await navigator.serviceWorker.getRegistration();'
                 ' if (!r || !r.active || r.active.state !== "activated" || r.installing || r.waiting)'
                 '  return "not yet";'
                 ' const names = (await caches.keys()).filter((n) => n.startsWith("funpark-"));'
                 ' if (names.length !== 1) return "caches: " + names.join(" ");'
                 ' const kept = await (await caches.open(names[0])).keys();'
                 f' return kept.length === {files} ? names[0] : "kept " + kept.length; }})()')
        deadline = time.monotonic() + timeout
        while True:
            state = self.evaluate(check)
            if isinstance(state, str) and state.startswith('funpark-') and state != other_than:
                return state
            if time.monotonic() > deadline:
                raise BrowserError(f'the game is not kept for offline within {timeout} s: {state}')
            self.pump(0.1)

    def log_lines(self):
        return [text for _, text in self.console]

    def wait_for_log(self, text, timeout, start=0):
        """Waits for a console line equal to `text` (or beginning with it
        when it ends in '*'); returns its index."""
        deadline = time.monotonic() + timeout
        prefix = text[:-1] if text.endswith('*') else None
        while True:
            for i, (_, line) in enumerate(self.console[start:], start):
                if line == text or (prefix is not None and line.startswith(prefix)):
                    return i
            if self.exceptions:
                raise BrowserError(f'the page threw: {self.exceptions[0]}')
            if time.monotonic() > deadline:
                tail = '\n  '.join(self.log_lines()[-15:])
                raise BrowserError(f'no log line {text!r} within {timeout} s; the last ones:\n  {tail}')
            self.pump(0.05)

    def wait_until(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f'{what}: not within {timeout} s')
            self.pump(0.05)

    def widget(self, path):
        """Where a widget shows on the canvas (x, y, w, h), or None."""
        text = self.evaluate(f'Module.ccall("funpark_web_find_widget", "string", ["string"], [{json.dumps(path)}])')
        return tuple(float(v) for v in text.split()) if text else None

    def object(self, path):
        """(active, (x, y, z)) of a scene object, or None."""
        text = self.evaluate(f'Module.ccall("funpark_web_find_object", "string", ["string"], [{json.dumps(path)}])')
        if not text:
            return None
        parts = text.split()
        return parts[0] == '1', tuple(float(v) for v in parts[1:])

    def wait_for_widget(self, path, timeout=30, closing_ads=True):
        """Waits until a widget shows; with closing_ads, a full-screen house
        ad in the way is closed first, as a child would."""
        deadline = time.monotonic() + timeout
        while True:
            if closing_ads:
                self.close_ad()
            rect = self.widget(path)
            if rect:
                return rect
            if time.monotonic() > deadline:
                raise BrowserError(f'{path} is not showing within {timeout} s')
            self.pump(0.05)

    def wait_gone(self, path, timeout=30):
        deadline = time.monotonic() + timeout
        while self.widget(path):
            if time.monotonic() > deadline:
                raise BrowserError(f'{path} still shows after {timeout} s')
            self.pump(0.05)

    def page_point(self, cx, cy):
        """A point of the 1920×1080 canvas in the page's CSS pixels."""
        r = self.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect();'
                          ' return [r.left, r.top, r.width, r.height]; })()')
        return r[0] + cx * r[2] / CANVAS_W, r[1] + cy * r[3] / CANVAS_H

    # ---- fingers ----
    def touch(self, kind, fingers):
        """kind: touchStart, touchMove, touchEnd; fingers: {id: (cx, cy)} on
        the canvas, every finger still down (none for touchEnd's last)."""
        points = []
        for finger, (cx, cy) in fingers.items():
            x, y = self.page_point(cx, cy)
            points.append({'x': x, 'y': y, 'id': finger, 'radiusX': 8, 'radiusY': 8, 'force': 1})
        self.call('Input.dispatchTouchEvent', type=kind, touchPoints=points)

    def tap_at(self, cx, cy, finger=1):
        self.touch('touchStart', {finger: (cx, cy)})
        self.pump(0.05)
        self.touch('touchEnd', {})
        self.pump(0.1)

    def reach(self, path):
        """Where a child's finger reaches the widget, (cx, cy) on the canvas,
        or the game's reason why none can (covered, sliding, inactive)."""
        text = self.evaluate(f'Module.ccall("funpark_web_reach", "string", ["string"], [{json.dumps(path)}])')
        parts = text.split()
        try:
            return (float(parts[0]), float(parts[1])) if len(parts) == 2 else text
        except ValueError:
            return text

    def tap(self, path, timeout=30):
        """Taps a widget with one finger once a child could: shown, in front,
        and not sliding on its way (a full-screen house ad in the way is
        closed first, as a child would)."""
        deadline = time.monotonic() + timeout
        while True:
            self.close_ad()
            at = self.reach(path)
            if isinstance(at, tuple):
                break
            if time.monotonic() > deadline:
                raise BrowserError(f'no finger reaches {path} within {timeout} s: {at}')
            self.pump(0.05)
        self.tap_at(*at)
        self.close_ad()

    def close_ad(self):
        """Closes the house interstitial when one shows; True if it did."""
        rect = self.widget('Close_Interstitial')
        if not rect:
            return False
        x, y, w, h = rect
        self.tap_at(x + w / 2, y + h / 2)
        self.ads_closed += 1
        return True

    def screenshot(self, path):
        data = base64.b64decode(self.call('Page.captureScreenshot', format='png')['data'])
        with open(path, 'wb') as out:
            out.write(data)
        return data


def png_pixels(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, width = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError('only 8-bit RGB or RGBA')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def picture_stats(data, step=8):
    """How many distinct colours (of a sample every `step` pixels) and what
    share of them is not black: a blank or black screenshot has one colour."""
    width, height, channels, rows = png_pixels(data)
    colours, lit, count = set(), 0, 0
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            rgb = tuple(row[x * channels:x * channels + 3])
            colours.add(tuple(c >> 3 for c in rgb))
            lit += any(c > 16 for c in rgb)
            count += 1
    return len(colours), lit / max(1, count)
