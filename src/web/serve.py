#!/usr/bin/python3
"""Serves the built page on this machine only: 127.0.0.1, a free port
unless one is given, the MIME types a browser insists on for WebAssembly and
the web app manifest, and headers that keep a reload from showing an old
build.

    serve.py SITE_DIR [--port N] [--quiet]

Prints the address on its first line, then serves until stopped."""
import argparse
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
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

    def end_headers(self):
        # Every reload fetches the current build; nothing sniffs a type.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Referrer-Policy', 'no-referrer')
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description='Serve the funpark page on 127.0.0.1.')
    parser.add_argument('site', help='the built site folder (build-web/site)')
    parser.add_argument('--port', type=int, default=0, help='the port (default: any free one)')
    parser.add_argument('--quiet', action='store_true', help='no line per request')
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, 'index.html')):
        sys.exit(f'serve.py: no index.html in {options.site}: build the web preset first')
    if not 0 <= options.port <= 65535:
        sys.exit(f'serve.py: --port {options.port}: not a port number')
    SiteHandler.quiet = options.quiet
    handler = functools.partial(SiteHandler, directory=options.site)
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    except OSError as error:
        sys.exit(f'serve.py: cannot listen on 127.0.0.1:{options.port}: {error.strerror}')
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
