#!/usr/bin/env python3
"""serve-web.py [FOLDER] [--port N] [--bind ADDRESS]: serves the browser build as a host should.

FOLDER (default build-web/dist) holds the page and the precompressed copies the build writes
beside each file (FILE.br, FILE.gz). A browser that accepts brotli or gzip gets that copy, with
its Content-Encoding and the file's own type; any other gets the file itself. Every answer asks
the browser to check back (no-cache, with an ETag, so an unchanged file costs a 304): the service
worker, not the HTTP cache, keeps the game offline. Only files inside FOLDER are served: a path that climbs out, or names a folder, is 404.
"""
import argparse
import http.server
import mimetypes
import os
import posixpath
import urllib.parse

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".ogg": "audio/ogg", ".svg": "image/svg+xml"}
# The encodings the build writes, best first, by the suffix of their copy.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def resolve(self):
        """The file the request names inside root, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in posixpath.normpath("/" + path).split("/") if p]
        if any(p in ("..", ".") or os.sep in p for p in parts):
            return None
        file = os.path.join(self.root, *parts) if parts else os.path.join(self.root, "index.html")
        real_root = os.path.realpath(self.root)
        if os.path.commonpath([os.path.realpath(file), real_root]) != real_root:
            return None
        return file if os.path.isfile(file) else None

    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        return {token.split(";")[0].strip() for token in header.split(",")}

    def answer(self, with_body):
        file = self.resolve()
        if file is None:
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(file)[1]) or mimetypes.guess_type(file)[0]
        sent, encoding = file, None
        for name, suffix in ENCODINGS:
            if name in self.accepted() and os.path.isfile(file + suffix):
                sent, encoding = file + suffix, name
                break
        status = os.stat(sent)
        tag = f'"{status.st_size:x}-{status.st_mtime_ns:x}-{encoding or "identity"}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return
        with open(sent, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", kind or "application/octet-stream")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build-web/dist")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    Handler.root = os.path.abspath(args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print(f"Serving {Handler.root} at http://{args.bind}:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
