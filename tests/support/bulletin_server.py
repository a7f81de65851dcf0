#!/usr/bin/env python3
"""An HTTP(S) server on 127.0.0.1 for the download tests: files and canned answers.

Listens on a free port of its own and prints that port on the first line of its
standard output. Every request is appended to the log file as one JSON line
({"method", "path", "headers"}) before it is answered.

    bulletin_server.py --root DIR --log FILE [--cert PEM --key PEM]

Paths:
    /files/NAME[?lastmod=EPOCH|none][&gzip]   DIR/NAME, with Last-Modified (the file's
                                              time unless told), 304 to an
                                              If-Modified-Since not older than it,
                                              gzip-encoded when asked for and accepted
    /status/CODE                              that status, with an HTML page
    /html                                     an HTML page with status 200
    /body/nodata, /body/empty                 "No GP data found", an empty body
    /redirect?to=URL                          302 to URL
    /loop                                     302 to itself, for ever
    /cut/NAME                                 the Content-Length of DIR/NAME, half its
                                              bytes, then the connection closes
    /stall/NAME[?seconds=S]                   the first 100 bytes of DIR/NAME, then
                                              nothing for S seconds (default 120)
    /slow/NAME[?pieces=N&delay=S]             DIR/NAME in N pieces, S seconds apart
"""

import argparse
import email.utils
import gzip
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

# As real error pages are: HTML, not well-formed XML.
HTML_PAGE = b"<!DOCTYPE html>\n<html><head><meta charset=utf-8><title>Oops</title></head>\n<body>Not here<br></body></html>\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "BulletinTestServer/1.0"
    sys_version = ""

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def record(self):
        entry = {"method": self.command, "path": self.path, "headers": dict(self.headers.items())}
        with self.server.log_lock, open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self, status, body=b"", headers=(), length=None):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status != 304:
            self.send_header("Content-Length", str(len(body) if length is None else length))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        if body:
            self.wfile.write(body)
            self.wfile.flush()

    def file_bytes(self, name):
        path = os.path.join(self.server.root, os.path.basename(name))
        with open(path, "rb") as source:
            return path, source.read()

    def do_GET(self):  # noqa: N802 - the base class's name
        self.record()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        parts = url.path.strip("/").split("/", 1)
        kind, rest = parts[0], parts[1] if len(parts) > 1 else ""
        try:
            getattr(self, "serve_" + kind.replace("-", "_"), self.serve_unknown)(rest, query)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def serve_unknown(self, rest, query):
        self.answer(404, HTML_PAGE, [("Content-Type", "text/html")])

    def serve_files(self, name, query):
        try:
            path, body = self.file_bytes(name)
        except FileNotFoundError:
            self.serve_unknown(name, query)
            return
        lastmod = query.get("lastmod", [None])[0]
        modified = int(os.stat(path).st_mtime) if lastmod is None else lastmod
        headers = [("Content-Type", "text/plain")]
        if modified != "none":
            modified = int(modified)
            headers.append(("Last-Modified", email.utils.formatdate(modified, usegmt=True)))
            since = self.headers.get("If-Modified-Since")
            if since:
                asked = email.utils.parsedate_to_datetime(since).timestamp()
                if modified <= asked:
                    self.answer(304, headers=headers)
                    return
        if "gzip" in query and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzip.compress(body)
            headers.append(("Content-Encoding", "gzip"))
        self.answer(200, body, headers)

    def serve_status(self, code, query):
        self.answer(int(code), HTML_PAGE, [("Content-Type", "text/html")])

    def serve_html(self, rest, query):
        self.answer(200, HTML_PAGE, [("Content-Type", "text/html")])

    def serve_body(self, which, query):
        body = {"nodata": b"No GP data found", "empty": b""}[which]
        self.answer(200, body, [("Content-Type", "text/plain")])

    def serve_redirect(self, rest, query):
        self.answer(302, b"", [("Location", query["to"][0])])

    def serve_loop(self, rest, query):
        self.answer(302, b"", [("Location", "/loop")])

    def serve_cut(self, name, query):
        _, body = self.file_bytes(name)
        self.answer(200, body[: len(body) // 2], [("Content-Type", "text/plain")], length=len(body))

    def serve_stall(self, name, query):
        _, body = self.file_bytes(name)
        self.answer(200, body[:100], [("Content-Type", "text/plain")], length=len(body))
        time.sleep(float(query.get("seconds", ["120"])[0]))

    def serve_slow(self, name, query):
        _, body = self.file_bytes(name)
        pieces = int(query.get("pieces", ["5"])[0])
        delay = float(query.get("delay", ["0.2"])[0])
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        step = max(1, -(-len(body) // pieces))
        for start in range(0, len(body), step):
            self.wfile.write(body[start : start + step])
            self.wfile.flush()
            time.sleep(delay)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    arguments = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = arguments.root
    server.log_path = arguments.log
    server.log_lock = threading.Lock()
    if arguments.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(arguments.cert, arguments.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
