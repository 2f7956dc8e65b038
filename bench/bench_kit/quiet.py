"""The wait before each start: the machine quietens down from the start before (exiting
processes give back their memory, session services finish). Without it the next contestant
shares the processors with the last one's teardown, and chromium's is long."""

from __future__ import annotations

import time

# At most QUIET_MAX_S, until the processors are idle for QUIET_IDLE of a QUIET_WINDOW_S window.
QUIET_MAX_S = 5.0
QUIET_WINDOW_S = 0.25
QUIET_IDLE = 0.9


def processor_times() -> tuple[int, int]:
    """Idle and total jiffies of all processors, from /proc/stat."""
    with open("/proc/stat") as stat:
        fields = [int(v) for v in stat.readline().split()[1:]]
    return fields[3] + fields[4], sum(fields)


def wait_quiet() -> None:
    deadline = time.monotonic() + QUIET_MAX_S
    while time.monotonic() < deadline:
        idle_before, total_before = processor_times()
        time.sleep(QUIET_WINDOW_S)
        idle_after, total_after = processor_times()
        if total_after > total_before and \
                (idle_after - idle_before) / (total_after - total_before) >= QUIET_IDLE:
            return
