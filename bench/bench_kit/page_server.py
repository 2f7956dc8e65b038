"""The loopback server of a benchmark's pages, and the beacons the pages send back.

Every page a contestant loads carries a run token (`run=` in its address) so that what it sends
is told apart from the pages of the start before. The server answers the script's routes, each
a function of the request, and nothing else (404)."""

from __future__ import annotations

import dataclasses
import http.server
import threading
import time
import urllib.parse
from typing import Callable, NamedTuple, Optional

LOADGAME = "client://loadgame|"


@dataclasses.dataclass
class Request:
    method: str
    path: str
    query: dict[str, list[str]]
    body: bytes
    port: int  # the server's own, for addresses back to it
    arrived: float  # time.monotonic() when the request was read

    @property
    def run(self) -> str:
        """The run token; anything but the scripts' own tokens (digits and dashes) is "0"."""
        run = self.query.get("run", [""])[0]
        return run if run.replace("-", "").isdigit() else "0"


@dataclasses.dataclass
class Reply:
    body: bytes | str = b""
    content_type: str = "text/html; charset=utf-8"
    status: int = 200


Route = Callable[[Request], Reply]


def handover_address(request: Request) -> str:
    """Where the login page of this request hands over: the game page of the same run,
    through a client://loadgame| link, or plainly for `handover=plain`."""
    game = f"http://127.0.0.1:{request.port}/game?run={request.run}"
    return game if request.query.get("handover") == ["plain"] else LOADGAME + game


class PageServer:
    """A threading HTTP/1.1 server on a free loopback port, serving `routes` by path."""

    def __init__(self, routes: dict[str, Route]) -> None:
        self.routes = routes
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), self._handler())
        self.port = self._server.server_address[1]

    def url(self, path: str) -> str:
        return f"http://127.0.0.1:{self.port}{path}"

    def __enter__(self) -> "PageServer":
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc) -> None:
        self._server.shutdown()
        self._server.server_close()

    def _handler(self):
        server = self

        class Pages(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self) -> None:  # noqa: N802 (http.server's name)
                self.answer(b"")

            def do_POST(self) -> None:  # noqa: N802
                length = int(self.headers.get("Content-Length") or 0)
                self.answer(self.rfile.read(length) if length else b"")

            def answer(self, body: bytes) -> None:
                parts = urllib.parse.urlsplit(self.path)
                request = Request(self.command, parts.path, urllib.parse.parse_qs(parts.query),
                                  body, server.port, time.monotonic())
                route = server.routes.get(parts.path)
                reply = route(request) if route else Reply(status=404)
                data = reply.body.encode() if isinstance(reply.body, str) else reply.body
                self.send_response(reply.status)
                self.send_header("Content-Type", reply.content_type)
                self.send_header("Cache-Control", "no-store")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args) -> None:
                pass

        return Pages


class Beacon(NamedTuple):
    what: str
    data: dict
    at: float  # time.monotonic() of its arrival


class Beacons:
    """What the pages sent, per run token, in arrival order."""

    def __init__(self) -> None:
        self._lock = threading.Condition()
        self._sent: dict[str, list[Beacon]] = {}

    def record(self, run: str, what: str, data: Optional[dict] = None,
               at: Optional[float] = None) -> None:
        with self._lock:
            self._sent.setdefault(run, []).append(
                Beacon(what, data or {}, time.monotonic() if at is None else at))
            self._lock.notify_all()

    def first(self, run: str, what: str, timeout: float,
              matches: Callable[[dict], bool] = lambda data: True) -> Optional[Beacon]:
        """The first beacon `what` of the run whose data `matches`, waiting up to `timeout`
        seconds for it; None when none came."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for beacon in self._sent.get(run, []):
                    if beacon.what == what and matches(beacon.data):
                        return beacon
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._lock.wait(left)

    def arrival(self, run: str, what: str, deadline: float) -> Optional[float]:
        """When the first beacon `what` of the run arrived, waiting up to the monotonic
        `deadline`; None when it did not come."""
        beacon = self.first(run, what, deadline - time.monotonic())
        return beacon.at if beacon else None

    def all(self, run: str, what: str) -> list[dict]:
        with self._lock:
            return [beacon.data for beacon in self._sent.get(run, []) if beacon.what == what]
