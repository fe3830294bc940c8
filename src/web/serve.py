#!/usr/bin/python3
"""Serves the built page on this machine only: 127.0.0.1, a free port
unless one is given, the MIME types a browser insists on for WebAssembly and
the web app manifest, each file in the precompressed form the browser takes
(NAME.br, else NAME.gz, beside NAME), and headers that make a reload ask
whether a file changed (the page's service worker keeps it for offline).

    serve.py SITE_DIR [--port N] [--quiet] [--log FILE]

Prints the address on its first line, then serves until stopped. Each
answer is logged as one line: method, path, status, the encoding sent and
the bytes written to the socket (headers included)."""
import argparse
import email.utils
import functools
import http.server
import os
import sys
import threading
import urllib.parse

# Tried in this order, where the browser accepts it and the build made it.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class CountingWriter:
    """The socket's writer, counting what goes through it."""

    def __init__(self, raw):
        self.raw = raw
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def flush(self):
        return self.raw.flush()

    def close(self):
        return self.raw.close()

    @property
    def closed(self):
        return self.raw.closed


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # HTTP/1.1: one connection for the page's files, and a browser uses the
    # ETag only from a 1.1 answer, asking with a 304 in mind.
    protocol_version = 'HTTP/1.1'
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.webmanifest': 'application/manifest+json',
        '.png': 'image/png',
        '.html': 'text/html; charset=utf-8',
        '': 'application/octet-stream',
    }
    quiet = False
    log_file = None
    log_lock = threading.Lock()

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        self.wfile.count = 0
        self.sent_encoding = '-'
        self.sent_status = None
        super().handle_one_request()
        if self.sent_status is not None:
            self.log_answer()

    def send_response(self, code, message=None):
        self.sent_status = code
        super().send_response(code, message)

    def log_request(self, code='-', size='-'):
        pass  # one line per answer, once its bytes are counted (log_answer)

    def log_answer(self):
        line = f'{self.command} {urllib.parse.urlsplit(self.path).path} {self.sent_status} ' \
               f'{self.sent_encoding} {self.wfile.count}\n'
        if self.log_file:
            with self.log_lock, open(self.log_file, 'a') as out:
                out.write(line)
        elif not self.quiet:
            sys.stderr.write(line)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def end_headers(self):
        # A reload asks whether each file changed; nothing sniffs a type.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Referrer-Policy', 'no-referrer')
        super().end_headers()

    def accepted(self):
        """The content codings the request accepts (q=0 refuses one)."""
        codings = set()
        for part in self.headers.get('Accept-Encoding', '').split(','):
            name, _, params = part.strip().partition(';')
            q = params.strip()
            if q.startswith('q=') and q[2:].strip() in ('0', '0.0', '0.00', '0.000'):
                continue
            if name:
                codings.add(name.strip().lower())
        return codings

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith('/'):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or path.endswith('/'):
            self.send_error(404, 'File not found')
            return None
        source = os.stat(path)
        chosen, encoding = path, None
        accepted = self.accepted()
        for name, suffix in ENCODINGS:
            variant = path + suffix
            # A compressed copy older than its file is a leftover of an
            # earlier build, never sent in its place.
            if name in accepted and os.path.isfile(variant) and os.stat(variant).st_mtime_ns >= source.st_mtime_ns:
                chosen, encoding = variant, name
                break
        try:
            f = open(chosen, 'rb')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        try:
            fs = os.fstat(f.fileno())
            tag = f'"{source.st_mtime_ns:x}-{source.st_size:x}-{encoding or "identity"}-{fs.st_size:x}"'
            if self.unchanged(tag, source.st_mtime):
                self.send_response(304)
                self.send_header('ETag', tag)
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                f.close()
                return None
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            if encoding:
                self.send_header('Content-Encoding', encoding)
                self.sent_encoding = encoding
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Content-Length', str(fs.st_size))
            self.send_header('ETag', tag)
            self.send_header('Last-Modified', email.utils.formatdate(source.st_mtime, usegmt=True))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def unchanged(self, tag, modified):
        """Whether the browser's copy is the current one: by its ETag, or
        (only when it names none) by the second of its last change."""
        if 'If-None-Match' in self.headers:
            asked = [t.strip() for t in self.headers['If-None-Match'].split(',')]
            return tag in asked or '*' in asked
        try:
            since = email.utils.parsedate_to_datetime(self.headers.get('If-Modified-Since', ''))
            return since is not None and since.timestamp() >= int(modified)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False

    def list_directory(self, path):
        self.send_error(404, 'File not found')
        return None


def main():
    parser = argparse.ArgumentParser(description='Serve the funpark page on 127.0.0.1.')
    parser.add_argument('site', help='the built site folder (build-web/site)')
    parser.add_argument('--port', type=int, default=0, help='the port (default: any free one)')
    parser.add_argument('--quiet', action='store_true', help='no line per request')
    parser.add_argument('--log', metavar='FILE', help='append the line per request to FILE instead')
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, 'index.html')):
        sys.exit(f'serve.py: no index.html in {options.site}: build the web preset first')
    if not 0 <= options.port <= 65535:
        sys.exit(f'serve.py: --port {options.port}: not a port number')
    SiteHandler.quiet = options.quiet
    SiteHandler.log_file = options.log
    handler = functools.partial(SiteHandler, directory=options.site)
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    except OSError as error:
        sys.exit(f'serve.py: cannot listen on 127.0.0.1:{options.port}: {error.strerror}')
    server.daemon_threads = True
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
