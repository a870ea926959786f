#!/usr/bin/python3
"""Writes the five built-in orb tables into res/orbs/: 37 bodies x 11 aspect types of
little-endian doubles, row after row (3256 bytes each)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "res", "orbs")

# Columns: conjunction, opposition, square, trine, sextile, semisextile, quincunx,
# semisquare, sesquiquadrate, quintile, biquintile.
LUMINARY = [8, 8, 8, 8, 6, 3, 5, 3, 3, 2, 2]
PERSONAL = [8, 8, 8, 8, 6, 3, 4, 2, 2, 1, 1]
MARS_SATURN = [8, 8, 8, 8, 6, 3, 3, 1, 1, 1, 1]
OUTER = [8, 8, 8, 8, 6, 3, 2, 1, 1, 1, 1]
MINOR = [6, 6, 6, 6, 4, 3, 2, 1, 1, 1, 1]
ASCENDANT = [4, 4, 4, 4, 4, 2, 2, 1, 1, 1, 1]
MIDHEAVEN = [4, 4, 4, 4, 3, 2, 2, 1, 1, 1, 1]

natal = [LUMINARY, LUMINARY, PERSONAL, PERSONAL, MARS_SATURN, PERSONAL, MARS_SATURN,
         OUTER, OUTER, OUTER] + [MINOR] * 25 + [ASCENDANT, MIDHEAVEN]
assert len(natal) == 37

def uniform(value):
    return [[value] * 11 for _ in range(37)]

tables = {
    "RADIX": natal,
    "KOMBINKOMPOSIT": uniform(4),
    "SYNASTRIE": uniform(4),
    "TRANSIT": uniform(1),
    "SOLARLUNAR": uniform(4),
}

os.makedirs(OUT, exist_ok=True)
for name, rows in tables.items():
    data = b"".join(struct.pack("<11d", *row) for row in rows)
    assert len(data) == 3256
    with open(os.path.join(OUT, name + ".bin"), "wb") as f:
        f.write(data)
