#!/usr/bin/env python3
"""Writes data/KAVRIT.DAT, an ILLUSTRATIVE generalized-table file.

The numbers are made up by smooth formulas so that the program can be run and
tested; they are NOT for design use. Users install the official generalized
tables as KAVRIT.DAT in the working directory.

Layout: five tables, each a title line and 33 rows of 19 values; a row is
written as two lines of 8-column fields (10 values, then 9): 335 lines.
Tables 1-4: percent of the storm-area PMP increment at isohyets A..S for the
33 storm areas (table 1 for the largest 6-hour increment, 2 and 3 for the next
two, 4 for the rest). Table 5: additions to the 1-hour to 6-hour ratio.
"""

import math
import os

ISOHYET_AREAS = [10, 25, 50, 100, 175, 300, 450, 700, 1000, 1500, 2150, 3000,
                 4500, 6500, 10000, 15000, 25000, 40000, 60000]
STORM_AREAS = [10, 17, 25, 35, 50, 75, 100, 140, 175, 220, 300, 360, 450, 560,
               700, 850, 1000, 1200, 1500, 1800, 2150, 2600, 3000, 3800, 4500,
               5500, 6500, 8000, 10000, 12000, 15000, 18000, 20000]

# Per pattern table: growth of the percentage towards the storm centre, and
# the ratio of isohyet area to storm area at which the percentage reaches 0.
# Later tables are flatter: less concentrated inside, reaching further out.
# The growth is small enough that the depths averaged over the storm area
# stay within 8 percent of the storm-area increment for every storm area.
PATTERNS = [(0.070, 6.0), (0.055, 8.0), (0.040, 10.0), (0.030, 12.0)]

TITLE = "{:<80}"
TITLE_TEXT = ("ILLUSTRATIVE, NOT FOR DESIGN USE; INSTALL OFFICIAL TABLES AS "
              "KAVRIT.DAT  TABLE {}")


def percentage(isohyet_area, storm_area, growth, reach):
    """Percent of the storm-area increment at an isohyet: 100 at the storm
    area, above 100 inside it, falling to 0 at reach times the storm area."""
    r = math.log(isohyet_area / storm_area)
    if r <= 0:
        return 100.0 * math.exp(-growth * r)
    edge = math.log(reach)
    if r >= edge:
        return 0.0
    return 100.0 * (1.0 - r / edge) ** 1.5


def ratio_addition(isohyet_area, storm_area):
    """Addition to the 1-hour to 6-hour ratio: about 0.15 for the smallest
    isohyet of the smallest storm, decreasing with isohyet and storm size."""
    u = math.log(isohyet_area / 10.0) / math.log(60000 / 10.0)
    v = math.log(storm_area / 10.0) / math.log(20000 / 10.0)
    return 0.15 * (1.0 - u) ** 1.2 * (1.0 - 0.6 * v)


def fields(values, decimals):
    return "".join("{:8.{d}f}".format(v, d=decimals) for v in values)


def row_lines(values, decimals):
    return [fields(values[:10], decimals), fields(values[10:], decimals)]


def main():
    lines = []
    for m, (growth, reach) in enumerate(PATTERNS, start=1):
        lines.append(TITLE.format(TITLE_TEXT.format(m)))
        for sa in STORM_AREAS:
            values = [round(percentage(a, sa, growth, reach), 1)
                      for a in ISOHYET_AREAS]
            lines += row_lines(values, 1)
    lines.append(TITLE.format(TITLE_TEXT.format(5)))
    for sa in STORM_AREAS:
        values = [round(ratio_addition(a, sa), 3) for a in ISOHYET_AREAS]
        lines += row_lines(values, 3)
    assert len(lines) == 335
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "KAVRIT.DAT")
    with open(out, "w", newline="\n") as f:
        for line in lines:
            f.write(line.rstrip() + "\n")


if __name__ == "__main__":
    main()
