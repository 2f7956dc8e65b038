"""A loopback partner web site with test-given routes and a log of every request."""

from __future__ import annotations

import dataclasses
import http.server
import threading
import time
import traceback
import urllib.parse
from typing import Callable, Mapping, Optional

from kit_common import DEFAULT_TIMEOUT, WaitTimeout

__all__ = ["Request", "Response", "Handler", "page", "redirect", "PartnerSite"]


@dataclasses.dataclass(frozen=True)
class Request:
    """One request the partner site received."""

    method: str
    target: str  # path and query as sent
    headers: Mapping[str, str]  # names in lower case; repeated headers joined with ", "
    body: bytes

    @property
    def path(self) -> str:
        return urllib.parse.urlsplit(self.target).path

    @property
    def query(self) -> dict[str, list[str]]:
        return urllib.parse.parse_qs(urllib.parse.urlsplit(self.target).query,
                                     keep_blank_values=True)

    @property
    def text(self) -> str:
        return self.body.decode("utf-8", errors="replace")

    def form(self) -> dict[str, list[str]]:
        """The body parsed as application/x-www-form-urlencoded."""
        return urllib.parse.parse_qs(self.text, keep_blank_values=True)


Response = tuple[int, Mapping[str, str], "bytes | str"]
Handler = Callable[[Request], Response]


def page(body: "bytes | str", content_type: str = "text/html; charset=utf-8",
         status: int = 200, headers: Optional[Mapping[str, str]] = None) -> Handler:
    """A handler that always answers with the same body."""
    all_headers = {"Content-Type": content_type, **(headers or {})}
    return lambda request: (status, all_headers, body)


def redirect(location: str, status: int = 302) -> Handler:
    return lambda request: (status, {"Location": location}, b"")


class _PartnerRequestHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 60
    server: "_PartnerHTTPServer"

    def _handle(self) -> None:
        body = self._read_body()
        request = Request(method=self.command, target=self.path,
                          headers={k.lower(): ", ".join(self.headers.get_all(k))
                                   for k in self.headers.keys()},
                          body=body)
        site = self.server.site
        handler = site.handler_for(request.path)
        try:
            if handler is None:
                status, headers, content = 404, {"Content-Type": "text/plain"}, b"not found"
            else:
                status, headers, content = handler(request)
        except Exception:  # pylint: disable=broad-except
            site.record_error(traceback.format_exc())
            status, headers, content = (500, {"Content-Type": "text/plain"},
                                        b"handler failed")
        site.record(request)
        data = content.encode("utf-8") if isinstance(content, str) else bytes(content)
        self.send_response(status)
        for name, value in headers.items():
            if name.lower() != "content-length":
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def _read_body(self) -> bytes:
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            chunks = []
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass  # trailers
                    return b"".join(chunks)
                chunks.append(self.rfile.read(size))
                self.rfile.readline()
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    do_GET = do_POST = do_HEAD = do_PUT = do_DELETE = do_OPTIONS = _handle

    def log_message(self, format: str, *args) -> None:  # pylint: disable=redefined-builtin
        pass  # the site keeps its own log


class _PartnerHTTPServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, site: "PartnerSite", port: int):
        self.site = site
        super().__init__(("127.0.0.1", port), _PartnerRequestHandler)


class PartnerSite:
    """A partner web site on a free loopback port, answering from test-given routes.

    routes: request path (without query) -> handler(Request) -> (status, headers, body).
    Unknown paths answer 404. Every request is logged, in arrival order, once answered.
    A site closed and started again answers on its first port (a site that went down and came
    back); closed, its port refuses connections.
    """

    def __init__(self, routes: Optional[Mapping[str, Handler]] = None):
        self._routes: dict[str, Handler] = dict(routes or {})
        self._log: list[Request] = []
        self._errors: list[str] = []
        self._condition = threading.Condition()
        self._server: Optional[_PartnerHTTPServer] = None
        self._thread: Optional[threading.Thread] = None
        self._port = 0

    def __enter__(self) -> "PartnerSite":
        return self.start()

    def __exit__(self, *exc_info) -> None:
        self.close()

    def start(self) -> "PartnerSite":
        self._server = _PartnerHTTPServer(self, self._port)
        self._port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever,
                                        kwargs={"poll_interval": 0.05}, daemon=True)
        self._thread.start()
        return self

    def close(self) -> None:
        if self._server is None:
            return
        self._server.shutdown()
        self._server.server_close()
        self._thread.join(timeout=10)
        self._server = None

    @property
    def port(self) -> int:
        if not self._port:
            raise RuntimeError("partner site not started")
        return self._port

    @property
    def base_url(self) -> str:
        return f"http://127.0.0.1:{self.port}"

    def url(self, target: str = "/") -> str:
        return self.base_url + (target if target.startswith("/") else "/" + target)

    def route(self, path: str, handler: Handler) -> None:
        """Adds or replaces the handler of `path` (also while the site runs)."""
        with self._condition:
            self._routes[path] = handler

    def handler_for(self, path: str) -> Optional[Handler]:
        with self._condition:
            return self._routes.get(path)

    def record(self, request: Request) -> None:
        with self._condition:
            self._log.append(request)
            self._condition.notify_all()

    def record_error(self, text: str) -> None:
        with self._condition:
            self._errors.append(text)

    @property
    def requests(self) -> list[Request]:
        """A snapshot of every request so far, in arrival order."""
        with self._condition:
            return list(self._log)

    @property
    def handler_errors(self) -> list[str]:
        """Tracebacks of handlers that raised (those requests were answered 500)."""
        with self._condition:
            return list(self._errors)

    def wait_for_request(self, predicate: Callable[[Request], bool] = lambda r: True,
                         timeout: float = DEFAULT_TIMEOUT, start: int = 0) -> Request:
        """Returns the first logged request (from index `start` on) for which `predicate`
        holds, waiting up to `timeout` seconds for it to arrive."""
        deadline = time.monotonic() + timeout
        with self._condition:
            while True:
                for request in self._log[start:]:
                    if predicate(request):
                        return request
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    seen = "\n".join(f"  {r.method} {r.target}" for r in self._log)
                    raise WaitTimeout(f"no matching request in {timeout:g} s; received:\n"
                                      f"{seen or '  (none)'}")
                self._condition.wait(remaining)
