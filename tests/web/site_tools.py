#!/usr/bin/python3
"""The site's build and serving tools without a browser: pack_site.py (the
service worker's build version and digests, the compressed copies) and
serve.py (which copy goes to which browser, 304s, nothing outside the
site), each on a small site made here.

    site_tools.py"""
import base64
import hashlib
import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PACK = os.path.join(ROOT, 'src', 'web', 'page', 'pack_site.py')
WORKER = os.path.join(ROOT, 'src', 'web', 'page', 'sw.js')
sys.path.insert(0, HERE)
from browser import Site  # noqa: E402

# Compressible text, large enough that its copies are smaller than it.
SCRIPT = 'console.log("funpark");\n' * 200


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def make_site(folder):
    os.makedirs(folder)
    files = {'index.html': '<!doctype html><title>funpark</title>' + '<p>park</p>' * 100,
             'game.js': SCRIPT, 'icon.png': b'\x89PNG\r\n\x1a\nnot really'}
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb' if isinstance(data, bytes) else 'w') as out:
            out.write(data)
    return folder


def pack(folder, path=None):
    env = dict(os.environ)
    if path is not None:
        env['PATH'] = path
    subprocess.run([sys.executable, PACK, folder, WORKER], check=True, stdout=subprocess.DEVNULL, env=env)


def worker_build(folder):
    text = read(os.path.join(folder, 'sw.js')).decode()
    return json.loads(re.search(r'^const BUILD = (\{.*\});$', text, re.MULTILINE).group(1))


def touch_later(path):
    """Gives a file a time clearly after its copies' (a rebuild)."""
    later = time.time() + 5
    os.utime(path, (later, later))


class PackSiteTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='funpark-pack-')
        self.site = make_site(os.path.join(self.work, 'site'))

    def tearDown(self):
        shutil.rmtree(self.work)

    def test_the_worker_lists_every_file_with_its_digest(self):
        pack(self.site)
        build = worker_build(self.site)
        self.assertEqual(sorted(build['files']), ['game.js', 'icon.png', 'index.html'])
        for name, digest in build['files'].items():
            data = read(os.path.join(self.site, name))
            self.assertEqual(digest, 'sha256-' + base64.b64encode(hashlib.sha256(data).digest()).decode(), name)

    def test_the_version_follows_any_change_and_only_a_change(self):
        pack(self.site)
        first = worker_build(self.site)['version']
        worker_time = os.stat(os.path.join(self.site, 'sw.js')).st_mtime_ns
        pack(self.site)
        self.assertEqual(worker_build(self.site)['version'], first)
        # Unchanged, the worker is not written again: the browser would take
        # a rewritten one for a new build.
        self.assertEqual(os.stat(os.path.join(self.site, 'sw.js')).st_mtime_ns, worker_time)
        for name in ('index.html', 'icon.png'):
            with open(os.path.join(self.site, name), 'ab') as out:
                out.write(b' ')
            pack(self.site)
            version = worker_build(self.site)['version']
            self.assertNotEqual(version, first, f'{name} changed and the version did not')
            first = version

    def test_copies_are_made_for_text_and_follow_a_rebuild(self):
        pack(self.site)
        script = os.path.join(self.site, 'game.js')
        for suffix in ('.gz', '.br'):
            self.assertTrue(os.path.isfile(script + suffix), suffix)
            self.assertTrue(os.path.getsize(script + suffix) < len(SCRIPT))
        self.assertFalse(os.path.exists(os.path.join(self.site, 'icon.png.gz')), 'a PNG is compressed already')
        with open(script, 'a') as out:
            out.write('console.log("new build");\n')
        touch_later(script)
        pack(self.site)
        for suffix, unpack in (('.gz', ['gzip', '-d', '-c']), ('.br', ['brotli', '-d', '-c'])):
            made = subprocess.run(unpack + [script + suffix], capture_output=True, check=True).stdout
            self.assertEqual(made, read(script), f'the {suffix} copy is not of the new build')

    def test_without_brotli_no_old_brotli_copy_is_left(self):
        pack(self.site)
        script = os.path.join(self.site, 'game.js')
        with open(script, 'a') as out:
            out.write('console.log("new build");\n')
        touch_later(script)
        no_brotli = os.path.join(self.work, 'bin')
        os.makedirs(no_brotli)
        pack(self.site, path=no_brotli)
        self.assertFalse(os.path.exists(script + '.br'), 'an old build\'s brotli copy was left beside the new file')
        self.assertTrue(os.path.isfile(script + '.gz'))


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='funpark-serve-')
        cls.site = make_site(os.path.join(cls.work, 'site'))
        with open(os.path.join(cls.work, 'secret.txt'), 'w') as out:
            out.write('outside the site')
        pack(cls.site)
        # A copy older than its file: left over from a build before.
        stale = os.path.join(cls.site, 'index.html')
        touch_later(stale)
        cls.log = os.path.join(cls.work, 'served.log')
        cls.server = Site(cls.site, log=cls.log).__enter__()
        cls.host, cls.port = cls.server.url.split('/')[2].split(':')

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.work)

    def get(self, path, **headers):
        connection = http.client.HTTPConnection(self.host, int(self.port), timeout=10)
        connection.request('GET', path, headers=headers)
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        return answer, body

    def test_each_browser_gets_the_copy_it_takes(self):
        script = read(os.path.join(self.site, 'game.js'))
        br, gz = (read(os.path.join(self.site, 'game.js' + suffix)) for suffix in ('.br', '.gz'))
        cases = [
            ('gzip, deflate, br', 'br', br),
            ('gzip, deflate', 'gzip', gz),
            ('br;q=0, gzip', 'gzip', gz),
            ('identity', None, script),
            ('', None, script),
        ]
        for accepted, encoding, body in cases:
            with self.subTest(accepted=accepted):
                answer, sent = self.get('/game.js', **{'Accept-Encoding': accepted})
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.getheader('Content-Encoding'), encoding)
                self.assertEqual(answer.getheader('Content-Type'), 'text/javascript')
                self.assertEqual(answer.getheader('Vary'), 'Accept-Encoding')
                self.assertEqual(sent, body)

    def test_a_copy_older_than_its_file_is_never_sent(self):
        page = read(os.path.join(self.site, 'index.html'))
        answer, sent = self.get('/', **{'Accept-Encoding': 'gzip, br'})
        self.assertEqual(answer.getheader('Content-Encoding'), None)
        self.assertEqual(sent, page)

    def test_asking_again_costs_a_304_until_the_file_changes(self):
        answer, _ = self.get('/game.js', **{'Accept-Encoding': 'br'})
        tag = answer.getheader('ETag')
        again, body = self.get('/game.js', **{'Accept-Encoding': 'br', 'If-None-Match': tag})
        self.assertEqual((again.status, body), (304, b''))
        # The same file in another encoding is another answer.
        other, _ = self.get('/game.js', **{'Accept-Encoding': 'gzip', 'If-None-Match': tag})
        self.assertEqual(other.status, 200)
        with open(self.log) as log:
            logged = [line.split() for line in log]
        self.assertIn(['GET', '/game.js', '304', '-'], [row[:4] for row in logged])

    def test_nothing_outside_the_site_and_no_listing(self):
        for path in ('/../secret.txt', '/%2e%2e/secret.txt', '/nothing.js', '/sw.js/'):
            with self.subTest(path=path):
                answer, body = self.get(path)
                self.assertEqual(answer.status, 404)
                self.assertNotIn(b'outside the site', body)
        os.makedirs(os.path.join(self.site, 'folder'), exist_ok=True)
        answer, _ = self.get('/folder/')
        self.assertEqual(answer.status, 404)


if __name__ == '__main__':
    unittest.main(verbosity=2)
