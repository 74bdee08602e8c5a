#!/usr/bin/env python3
"""Writes the kill test's large program: 64 MiB, mostly holes so that it is
made at once, with 64 KiB of marked bytes at both ends and in the middle,
which show a copy cut short or misplaced.

Usage: large-program.py <file>
"""
import sys

SIZE = 64 << 20
MARK_SIZE = 64 << 10

seed = 2166136261
mark = bytearray(MARK_SIZE)
for i in range(MARK_SIZE):
    seed = (seed * 1664525 + 1013904223) & 0xFFFFFFFF
    mark[i] = seed >> 24
with open(sys.argv[1], "wb") as out:
    for at in (0, SIZE // 2, SIZE - MARK_SIZE):
        out.seek(at)
        out.write(mark)
