"""The tables the benchmarks print: Markdown, so that they go into bench/README.md as they
are; a cell is a median with its spread and its ratio to the engine's floor."""

from __future__ import annotations

import math
import statistics
from typing import Callable, Iterable, Optional


def print_table(header: list[str], rows: Iterable[list[str]]) -> None:
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")


def _counted(values: Iterable[float]) -> list[float]:
    return [value for value in values if not math.isnan(value)]


def spread_cell(values: Iterable[float], show: Callable[[float], str],
                floor: Optional[Iterable[float]] = None) -> str:
    """"median (min-max)", and "×ratio" of the median to the floor's median when a floor is
    given; "-" without a value. NaN values (a figure a start could not read) are left out."""
    values = _counted(values)
    if not values:
        return "-"
    median = statistics.median(values)
    cell = show(median)
    if len(values) > 1:
        cell += f" ({show(min(values))}-{show(max(values))})"
    floor = _counted(floor or [])
    if floor and statistics.median(floor) > 0:
        cell += f" ×{median / statistics.median(floor):.2f}"
    return cell


def paired_ratio(mine: dict[int, float], floor: dict[int, float]) -> Optional[float]:
    """The median over the rounds of a start's figure over the floor's in the same round.
    Starts of one round run seconds apart: a ratio taken within the round leaves out most of
    what the machine's load does to both."""
    ratios = [value / floor[number] for number, value in mine.items()
              if number in floor and floor[number] > 0 and not math.isnan(value)
              and not math.isnan(floor[number])]
    return statistics.median(ratios) if ratios else None
