"""A sound server for a display session that has none: PulseAudio with one null sink, whose
monitor tells whether anything is playing (its samples reach a listener a second or so after
the listening starts, and are silent but for what plays)."""

from __future__ import annotations

import array
import os
import pathlib
import shutil
import subprocess
import threading
from typing import Optional

from kit_common import stop_process, wait_until

__all__ = ["NullAudioSink", "Recording", "sound_server_running"]

SINK = "vornhal_null"


def sound_server_running(env: Optional[dict] = None) -> bool:
    """Whether a PulseAudio-compatible server answers in this session."""
    if not shutil.which("pactl"):
        return False
    done = subprocess.run(["pactl", "info"], capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=10)
    return done.returncode == 0


class NullAudioSink:
    """PulseAudio on the session's runtime folder ($XDG_RUNTIME_DIR/pulse/native), with a null
    sink as its only and default sink. Programs started afterwards in the session play into it
    (GStreamer's automatic sink finds the server there)."""

    def __init__(self, workdir: os.PathLike):
        self.workdir = pathlib.Path(workdir)
        self._process: Optional[subprocess.Popen] = None

    @staticmethod
    def available() -> bool:
        return shutil.which("pulseaudio") is not None and shutil.which("parec") is not None

    def start(self) -> "NullAudioSink":
        if not os.environ.get("XDG_RUNTIME_DIR"):
            raise RuntimeError("NullAudioSink needs XDG_RUNTIME_DIR (run_display_test sets it)")
        with open(self.workdir / "pulseaudio.log", "wb") as log:
            # -n: no configuration script, only the modules named here; the server stays up
            # while idle and is ended by close().
            self._process = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                 "--disallow-exit", "--use-pid-file=no",
                 "--load=module-native-protocol-unix",
                 f"--load=module-null-sink sink_name={SINK}"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        wait_until(sound_server_running, 15, interval=0.1, message="PulseAudio to answer")
        return self

    def close(self) -> None:
        if self._process is not None:
            stop_process(self._process)
            self._process = None

    def record(self) -> "Recording":
        """Starts listening to what the sink plays from now on."""
        return Recording()


class Recording:
    """The null sink's monitor, read as it comes: the loudest sample so far (0..32767)."""

    def __init__(self) -> None:
        self._lock = threading.Lock()
        self._loudest = 0
        self._samples = 0
        self._process = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--raw", "--format=s16le", "--rate=8000",
             "--channels=1", "--latency-msec=20"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self) -> None:
        while True:
            data = self._process.stdout.read1(1600)
            if not data:
                return
            samples = array.array("h")
            samples.frombytes(data[:len(data) - len(data) % 2])
            with self._lock:
                self._samples += len(samples)
                self._loudest = max([self._loudest] + [abs(sample) for sample in samples])

    def live(self) -> bool:
        """Whether the monitor's samples arrive yet (the server takes a moment to start)."""
        with self._lock:
            return self._samples > 0

    def loudest(self) -> int:
        with self._lock:
            return self._loudest

    def close(self) -> None:
        stop_process(self._process)
        self._reader.join(timeout=5)
