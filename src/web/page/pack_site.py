#!/usr/bin/python3
"""Seals a built site for offline play and compressed serving:

    pack_site.py SITE_DIR SERVICE_WORKER_SOURCE

- writes SITE_DIR/sw.js from the service worker's source, with the build's
  version (a hash of every file of the site) and each file's digest, so that
  the worker caches exactly this build, whole;
- beside each file that compresses, writes NAME.gz (gzip -9) and NAME.br
  (Debian's `brotli`, where it is installed), which the server sends with
  Content-Encoding; a compressed copy that would not be smaller, or that
  `brotli` cannot make here, is removed, never left over from a build before.

Prints the version and the sizes."""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

WORKER = 'sw.js'
COMPRESSED = ('.gz', '.br')
COMPRESSIBLE = ('.html', '.js', '.wasm', '.webmanifest', '.json', '.svg', '.css', '.txt')
BUILD_LINE = re.compile(r'^const BUILD = \{.*\};$', re.MULTILINE)


def site_files(site):
    """The files the worker keeps: all of the site but itself and the
    compressed copies."""
    names = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if (os.path.isfile(path) and not name.startswith('.') and name != WORKER
                and not name.endswith(COMPRESSED)):
            names.append(name)
    return names


def describe(site, names):
    whole = hashlib.sha256()
    digests = {}
    for name in names:
        data = open(os.path.join(site, name), 'rb').read()
        whole.update(name.encode() + b'\0' + str(len(data)).encode() + b'\0' + data)
        digests[name] = 'sha256-' + base64.b64encode(hashlib.sha256(data).digest()).decode()
    return whole.hexdigest()[:16], digests


def write_worker(site, source, version, digests):
    text = open(source, encoding='utf-8').read()
    build = 'const BUILD = ' + json.dumps({'version': version, 'files': digests}, separators=(',', ':')) + ';'
    text, found = BUILD_LINE.subn(lambda _: build, text)
    if found != 1:
        sys.exit(f'pack_site.py: {source} has no single "const BUILD = {{...}};" line to fill in')
    path = os.path.join(site, WORKER)
    # Written only when it changes: the browser takes a changed worker for a
    # new build.
    if not os.path.isfile(path) or open(path, encoding='utf-8').read() != text:
        with open(path, 'w', encoding='utf-8') as out:
            out.write(text)


def made_from(variant, path):
    """A compressed copy carries its file's own time to the nanosecond:
    any other time means the file changed since (even to an older one)."""
    return os.path.isfile(variant) and os.stat(variant).st_mtime_ns == os.stat(path).st_mtime_ns


def finish(part, variant, path):
    """Puts a fresh copy in place with its file's time, unless it is no
    smaller than the file."""
    os.replace(part, variant)
    source = os.stat(path)
    os.utime(variant, ns=(source.st_atime_ns, source.st_mtime_ns))
    if os.path.getsize(variant) >= source.st_size:
        os.remove(variant)


def compress(site, names, brotli):
    for name in names:
        path = os.path.join(site, name)
        variants = [path + suffix for suffix in COMPRESSED]
        if not name.endswith(COMPRESSIBLE):
            for variant in variants:
                if os.path.exists(variant):
                    os.remove(variant)
            continue
        gz, br = variants
        if not made_from(gz, path):
            with open(path, 'rb') as source, open(gz + '.part', 'wb') as out:
                out.write(gzip.compress(source.read(), 9, mtime=0))
            finish(gz + '.part', gz, path)
        if not brotli:
            if os.path.exists(br):
                os.remove(br)
        elif not made_from(br, path):
            made = subprocess.run([brotli, '--quality=11', '--force', '--output=' + br + '.part', path],
                                  stderr=subprocess.PIPE, text=True)
            if made.returncode != 0:
                sys.exit(f'pack_site.py: brotli could not compress {path}: {made.stderr.strip()}')
            finish(br + '.part', br, path)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: pack_site.py SITE_DIR SERVICE_WORKER_SOURCE')
    site, source = sys.argv[1], sys.argv[2]
    if not os.path.isfile(os.path.join(site, 'index.html')):
        sys.exit(f'pack_site.py: no index.html in {site}')
    names = site_files(site)
    version, digests = describe(site, names)
    write_worker(site, source, version, digests)
    brotli = shutil.which('brotli')
    compress(site, names + [WORKER], brotli)
    sent = 0
    for name in names:
        path = os.path.join(site, name)
        sizes = [os.path.getsize(p) for p in (path + '.br', path + '.gz', path) if os.path.isfile(p)]
        sent += sizes[0]
    print(f'pack_site.py: build {version}, {len(names)} files, {sent / 1e6:.3f} MB as sent'
          f'{"" if brotli else " (gzip only: no brotli on this machine)"}')


if __name__ == '__main__':
    main()
