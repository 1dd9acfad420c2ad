#!/usr/bin/env python3
"""Prints a script that plays LEVELS levels category after category (the grid, a page, its ten
levels answered right, the results, back to the grid), each level's screen drawn once by a
screenshot into SHOT, so the SDL backend loads what a window would.

    journey_script.py LEVELS SHOT
"""
import sys

levels, shot = int(sys.argv[1]), sys.argv[2]
lines = ["wait 1500", "tap @startButton", "wait 1500"]
played = 0
category = 0
while played < levels:
    category = category % 12 + 1
    lines += [f"screenshot {shot}", f"tap @button_game_{category}", "wait 1500",
              f"screenshot {shot}", "tap @page_picture", "wait 1500"]
    for _ in range(10):
        if played == levels:
            break
        lines += [f"screenshot {shot}", "tap @correctObject", "wait 3100"]
        played += 1
    if played % 10 == 0:
        lines += ["wait 2500", f"screenshot {shot}", "tap @buttonNext", "wait 1500"]
print("\n".join(lines))
