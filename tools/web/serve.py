#!/usr/bin/env python3
"""Serves the web page (build/web/site by default) on this machine.

The engine's worker shares memory with the page, which browsers allow only
to a page that is cross-origin isolated: so every answer carries the two
headers that ask for it. Static files only; nothing runs on the server.

    tools/web/serve.py [--port 8080] [--bind 127.0.0.1] [--root build/web/site]
"""

import argparse
import functools
import http.server
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "build" / "web" / "site"


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
        ".css": "text/css",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # Cached, but checked again on every load, so a rebuilt site is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080, help="port to listen on (default 8080; 0: any free one)")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--root", type=pathlib.Path, default=ROOT, help="folder to serve (default build/web/site)")
    parser.add_argument("--quiet", action="store_true", help="do not log every request")
    args = parser.parse_args(argv)
    if not (args.root / "index.html").is_file():
        print(f"no site in {args.root}: build it first with  cmake --workflow --preset web", file=sys.stderr)
        return 1
    handler = functools.partial(IsolatedHandler, directory=str(args.root))
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as error:
        print(f"cannot listen on {args.bind}:{args.port}: {error.strerror}", file=sys.stderr)
        return 1
    server.quiet = args.quiet
    host = "localhost" if args.bind in ("127.0.0.1", "0.0.0.0") else args.bind
    # The test reads this line to learn the port.
    print(f"Serving {args.root} at http://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
