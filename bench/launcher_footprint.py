#!/usr/bin/python3
"""Start-up time and memory of the real launcher: time from exec to the launcher window on
screen and to the login page served, and the proportional set size (PSS, shared libraries
counted once) of the launcher and its WebKit helpers once the login page is up.

Run under a private display:
  tests/run_display_test /usr/bin/python3 bench/launcher_footprint.py [binary] [runs]
"""

from __future__ import annotations

import http.server
import os
import pathlib
import statistics
import subprocess
import sys
import threading
import time

from process_memory import process_tree, pss_kib

SOURCE = pathlib.Path(__file__).resolve().parent.parent
BINARY = sys.argv[1] if len(sys.argv) > 1 else str(SOURCE / "build" / "vornhal")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5


class LoginPage(http.server.BaseHTTPRequestHandler):
    served = threading.Event()

    def do_GET(self) -> None:  # noqa: N802 (http.server's name)
        body = b"<html><body><form><input name=user><input name=pass></form></body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        LoginPage.served.set()

    def log_message(self, *args) -> None:
        pass


def window_shown(pid: int) -> bool:
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return bool(found.stdout.strip())


def one_run(url: str) -> tuple[float, float, int]:
    LoginPage.served.clear()
    env = dict(os.environ)
    start = time.monotonic()
    process = subprocess.Popen([BINARY, "--login-page", url], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not window_shown(process.pid):
            time.sleep(0.01)
        shown = time.monotonic() - start
        LoginPage.served.wait(60)
        served = time.monotonic() - start
        time.sleep(2)  # let the page settle before measuring memory
        pss = sum(pss_kib(p) for p in process_tree(process.pid))
        return shown, served, pss
    finally:
        process.terminate()
        process.wait(10)


def main() -> None:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), LoginPage)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/login"
    results = [one_run(url) for _ in range(RUNS)]
    shown = [r[0] for r in results]
    served = [r[1] for r in results]
    pss = [r[2] for r in results]
    print(f"runs: {RUNS}  binary: {BINARY}")
    print(f"launcher window on screen: median {statistics.median(shown) * 1000:.0f} ms "
          f"(min {min(shown) * 1000:.0f}, max {max(shown) * 1000:.0f})")
    print(f"login page requested:      median {statistics.median(served) * 1000:.0f} ms")
    print(f"memory (PSS, launcher + WebKit helpers): median {statistics.median(pss) / 1024:.1f} MiB")
    server.shutdown()


if __name__ == "__main__":
    main()
