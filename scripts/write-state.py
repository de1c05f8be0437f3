#!/usr/bin/python3
# Writes a state record with the trainer's defaults and the small-car bank chosen, so a
# scripted start of the trainer (screenshots, start-up measuring) meets no first-start
# message. With scores, those papers of 100 questions are recorded in the history, one a
# day from 1 December 2026.
# Usage: write-state.py <path of sys.dat> [score ...]
import struct
import sys

rec = bytearray(2472788)
struct.pack_into("<iiiiii", rec, 0, 1, 0, 0, 10, 10, 2)
struct.pack_into("<iiiiiiiii", rec, 24, 0, 105, 102, 97, 98, 99, 100, 1000, 2700)
path = "veltdata\\小车.stk".encode("gbk")
rec[2472072:2472072 + len(path)] = path
scores = [int(s) for s in sys.argv[2:]]
for k, score in enumerate(scores, start=1):
    slot = 64 + 2472 * k
    when = "2026年12月%02d日19点30分00秒" % k
    rec[slot:slot + 27] = when.encode("gbk") + b"\0"
    struct.pack_into("<ii", rec, slot + 32, score, 100)
    for i in range(1, 101):
        struct.pack_into("<iii", rec, slot + 40 + 12 * i, i, 1, 1 if i <= score else 0)
    tag = b"TKxiaoche"
    rec[slot + 2440:slot + 2440 + len(tag)] = tag
struct.pack_into("<i", rec, 24, len(scores))
with open(sys.argv[1], "wb") as out:
    out.write(rec)
