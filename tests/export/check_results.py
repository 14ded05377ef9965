"""Checks a results file (J=) against the schema and against what the same run
printed, punched and stored, read here on their own terms:

  check_results.py SCHEMA RESULTS DECK REPORT PUNCH RBXMNT DATABASE STATUS

- the document validates against the JSON Schema;
- every number of a computed basin's tables equals the report's printed
  field, rounded as the report rounds (the exact binary value, ties away
  from zero) to the field's decimals;
- the punch cards (a basin's, then its subbasins') are the punch file's
  lines, and the default PI cards' values are the hyetograph's at three decimals;
- each stored series, read back with rbxmnt print --csv, is the hyetograph;
- errors: each message line is a report line, its number and card are those
  the message shows, and a basin with errors is not computed;
- every comment card of the deck is in one basin's comments, in order;
- the exit status is the run's.
"""

import csv
import io
import json
import math
import re
import struct
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

import jsonschema

failures = []


def fail(message):
    failures.append(message)


def real(x):
    """The float the program held: a shortest repr read back as float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def printed(value, decimals):
    """The value as an Fw.d field shows it, as a Decimal."""
    step = Decimal(1).scaleb(-decimals)
    return Decimal(real(value)).quantize(step, rounding=ROUND_HALF_UP)


def expect_field(text, value, decimals, what):
    text = text.strip()
    if value is None or not text or set(text) == {"*"}:
        fail(f"{what}: field {text!r} for value {value}")
        return
    if Decimal(text) != printed(value, decimals):
        fail(f"{what}: printed {text}, results file {value} ({printed(value, decimals)})")


def expect_fields(line, start, width, values, decimals, what):
    for k, value in enumerate(values):
        field = line[start + k * width:start + (k + 1) * width]
        expect_field(field, value, decimals, f"{what}[{k}]")


class Report:
    """The report's lines and a cursor that moves forward through them."""

    def __init__(self, path):
        with open(path, encoding="latin-1") as f:
            self.lines = [line.rstrip("\n") for line in f]
        self.at = 0
        self.texts = {line[1:].rstrip() for line in self.lines}

    def find(self, pattern, what):
        regex = re.compile(pattern)
        for i in range(self.at, len(self.lines)):
            if regex.search(self.lines[i]):
                self.at = i + 1
                return self.lines[i]
        fail(f"report: {what} not found after line {self.at}")
        return None

    def rows(self, count, pattern):
        """The next count lines that match pattern."""
        regex = re.compile(pattern)
        found = []
        while len(found) < count and self.at < len(self.lines):
            line = self.lines[self.at]
            self.at += 1
            if regex.match(line):
                found.append(line)
        if len(found) < count:
            fail(f"report: {count} rows of {pattern!r} wanted, {len(found)} found")
        return found


NUMBER = r"\s*-?[0-9]+\.[0-9]*"


def check_pmp(report, basin, name):
    pmp = basin["pmp"]
    if pmp is None:
        return
    report.find(r"PMP DEPTHS FROM KAV 51", f"{name} PMP depths")
    # The six card areas (the 44.72 column is derived and not printed).
    columns = [0, 2, 3, 4, 5, 6]
    rows = report.rows(6, r"^ {5}" + NUMBER + r" {5}")
    for row, j in zip(rows, columns):
        expect_field(row[5:12], pmp["areasSquareMiles"][j], 0, f"{name} PMP area")
        depths = [pmp["depthsInches"][k][j] for k in range(5)]
        expect_fields(row, 17, 10, depths, 2, f"{name} PMP depths {j}")
    report.find(r"PMP DEPTHS FOR 6-HOUR INCREMENTS", f"{name} increments")
    inc = pmp["increments"]
    rows = report.rows(17, r"^ " + NUMBER + r" {10}")
    for i, row in enumerate(rows):
        expect_field(row[1:11], inc["areasSquareMiles"][i], 0, f"{name} increment area")
        expect_fields(row, 21, 8, inc["depthsInches"][i], 2, f"{name} increments {i}")


def check_boundary(report, basin, name):
    boundary = basin["boundary"]
    if boundary is None:
        line = report.find(r"^ BASIN AREA = ", f"{name} basin area")
        if line is not None:
            expect_field(line[14:24], basin["areaSquareMiles"], 2, f"{name} basin area")
        return
    # The points as given (the results file has them counter-clockwise, so
    # perhaps in the other order) and the scale.
    report.find(r"BOUNDARY COORDINATES FOR", f"{name} boundary")
    given = []
    while report.at < len(report.lines) and "SCALE =" not in report.lines[report.at]:
        line = report.lines[report.at]
        report.at += 1
        if line.startswith(" X"):
            xs = [line[2 + 11 * k:12 + 11 * k] for k in range((len(line) - 2 + 1) // 11)]
            y_line = report.lines[report.at]
            ys = [y_line[2 + 11 * k:12 + 11 * k] for k in range(len(xs))]
            given += list(zip(xs, ys))
    points = boundary["pointsMapUnits"]
    if len(given) != len(points):
        fail(f"{name}: {len(given)} boundary points printed, {len(points)} in the results file")
    elif points and not all(Decimal(gx.strip()) == printed(px, 1) and Decimal(gy.strip()) ==
                            printed(py, 1) for (gx, gy), (px, py) in zip(given, points)):
        given.reverse()
        for k, ((gx, gy), (px, py)) in enumerate(zip(given, points)):
            expect_field(gx, px, 1, f"{name} boundary x {k}")
            expect_field(gy, py, 1, f"{name} boundary y {k}")
    line = report.find(r"^ SCALE =", f"{name} scale")
    if line is not None:
        expect_field(line[8:18], boundary["scaleMilesPerMapUnit"], 4, f"{name} scale")
    line = report.find(r"^ BASIN AREA =.*SQ\. MI\.", f"{name} basin area")
    if line is not None:
        expect_field(line[13:21], boundary["areaSquareMiles"], 1, f"{name} basin area")
    line = report.find(r"BASIN CENTROID COORDINATES", f"{name} centroid")
    if line is not None:
        x, y = boundary["centroidMapUnits"]
        m = re.search(r"X =(.{10}),   Y =(.{10})", line)
        expect_field(m.group(1), x, 1, f"{name} centroid x")
        expect_field(m.group(2), y, 1, f"{name} centroid y")


def check_scan(report, rows, title, name):
    if not rows:
        return
    report.find(title, f"{name} {title}")
    lines = report.rows(len(rows), r"^ " + NUMBER + NUMBER)
    for row, line in zip(rows, lines):
        expect_field(line[1:9], row["stormAreaSquareMiles"], 0, f"{name} scan area")
        expect_field(line[9:19], row["orientationDegrees"], 0, f"{name} scan orientation")
        expect_fields(line, 21, 8, row["averageDepthsInches"], 2, f"{name} scan depths")
        expect_field(line[117:128], row["peakSumInches"], 2, f"{name} scan sum")


def check_storm(report, basin, name):
    storm = basin["storm"]
    if storm is None:
        return
    report.find(r"PROBABLE MAXIMUM STORM FOR", f"{name} storm heading")
    line = report.find(r"STORM AREA =.*ORIENTATION", f"{name} storm area")
    if line is not None:
        m = re.search(r"STORM AREA =(.{7}) SQ\. MI\.,   ORIENTATION =(.{5}),   "
                      r"PREFERRED ORIENTATION =(.{5})", line)
        expect_field(m.group(1), storm["areaSquareMiles"], 0, f"{name} storm area")
        expect_field(m.group(2), storm["orientationDegrees"], 0, f"{name} orientation")
        expect_field(m.group(3), storm["preferredOrientationDegrees"], 0, f"{name} preferred")
    line = report.find(r"STORM CENTER COORDINATES", f"{name} centre")
    if line is not None:
        m = re.search(r"X =(.{10}),  Y =(.{10})", line)
        expect_field(m.group(1), storm["centreMapUnits"][0], 1, f"{name} centre x")
        expect_field(m.group(2), storm["centreMapUnits"][1], 1, f"{name} centre y")
    isohyets = storm["isohyets"]
    lines = report.rows(len(isohyets), r"^ [A-S]" + NUMBER + NUMBER)
    for iso, line in zip(isohyets, lines):
        what = f"{name} isohyet {iso['label']}"
        if line[1] != iso["label"]:
            fail(f"{what}: printed label {line[1]}")
        expect_field(line[2:9], iso["areaSquareMiles"], 0, what + " area")
        expect_field(line[9:19], iso["areaInBasinSquareMiles"], 0, what + " area in basin")
        expect_fields(line, 21, 8, iso["depthsInches"], 2, what + " depths")
        # The ellipse of axis ratio 2.5 and the isohyet's area (pi as 3.14159).
        b = math.sqrt(iso["areaSquareMiles"] / (2.5 * 3.14159))
        if not (math.isclose(iso["semiMinorMiles"], b, rel_tol=1e-5)
                and math.isclose(iso["semiMajorMiles"], 2.5 * b, rel_tol=1e-5)):
            fail(f"{what}: semi-axes {iso['semiMajorMiles']}, {iso['semiMinorMiles']}")
    line = report.find(r"^ AVERAGE DEPTH ", f"{name} average depth")
    if line is not None:
        expect_fields(line, 21, 8, storm["averageDepthsInches"], 2, f"{name} average")
        n = storm["peakPeriods"]
        total = sum(storm["averageDepthsInches"][:n])
        if not math.isclose(storm["peakSumInches"], total, rel_tol=1e-5, abs_tol=1e-6):
            fail(f"{name}: peak sum {storm['peakSumInches']}, increments sum to {total}")


def check_depth_duration(report, basin, name):
    table = basin["depthDuration"]
    if table is None:
        return
    report.find(r"DEPTH VS\. DURATION", f"{name} depth-duration")
    shown = [row for row in table["isohyets"] if not row["stormArea"]]
    lines = report.rows(len(shown), r"^ {4}[A-S] {4}")
    for row, line in zip(shown, lines):
        expect_fields(line, 9, 6, row["depthsInches"], 2, f"{name} duration {row['label']}")
    line = report.find(r"^ AVERAGE ", f"{name} duration average")
    if line is not None:
        expect_fields(line, 9, 6, table["averageDepthsInches"], 2, f"{name} duration average")


def check_hyetograph(report, basin, name):
    hyetograph = basin["hyetograph"]
    if hyetograph is None:
        return
    values = hyetograph["valuesInches"]
    per_period = 360 // hyetograph["intervalMinutes"]
    if len(values) != 12 * per_period or len(hyetograph["minutesFromStart"]) != len(values):
        fail(f"{name}: {len(values)} values for an interval of {hyetograph['intervalMinutes']}")
        return
    step = hyetograph["intervalMinutes"]
    if hyetograph["minutesFromStart"] != [step * (k + 1) for k in range(len(values))]:
        fail(f"{name}: minutes from the start")
    total = 0.0
    for day in range(3):
        report.find(rf"^ DAY {day + 1}$", f"{name} day {day + 1}")
        lines = report.rows(per_period, r"^ {9}[0-9]{4}  ")
        for r, line in enumerate(lines):
            for g in range(4):
                k = day * 4 * per_period + g * per_period + r
                total += values[k]
                expect_field(line[28 * g + 15:28 * g + 20], values[k], 2, f"{name} value {k}")
    if not math.isclose(hyetograph["totalInches"], total, rel_tol=1e-5):
        fail(f"{name}: total {hyetograph['totalInches']}, values sum to {total}")
    if hyetograph["start"] is not None:
        if len(hyetograph["times"]) != len(values):
            fail(f"{name}: {len(hyetograph['times'])} times")


def check_errors(report, basin, name):
    for error in basin["errors"]:
        for line in error["lines"]:
            if line not in report.texts:
                fail(f"{name}: error line {line!r} is not in the report")
        first = error["lines"][0]
        m = re.search(r"ERROR\s*([0-9]+)", first)
        if (m and int(m.group(1))) != error["number"] and not (
                error["number"] is None and "INVALID CARD CODE" in first):
            fail(f"{name}: error {error['number']} whose first line is {first!r}")
        shown = re.search(r"CARD NO\.\s*([0-9]+)", " ".join(error["lines"]))
        if (int(shown.group(1)) if shown else None) != error["card"]:
            fail(f"{name}: error {error['number']} shows card {error['card']}")
        if error["card"] is not None and error["card"] not in {c["line"] for c in basin["cards"]}:
            fail(f"{name}: error {error['number']} names card {error['card']} of no card read")
    if basin["errors"] and basin["computed"]:
        fail(f"{name}: errors, yet computed")
    if basin["computed"] and (basin["storm"] is None or basin["hyetograph"] is None):
        fail(f"{name}: computed without a storm or hyetograph")


def listings(report):
    """The cards of each deck's input listing: line number to code and fields."""
    decks = []
    for line in report.lines:
        if re.search(r"\(KAVRI\) INPUT DATA +PAGE  1$", line):
            decks.append({})
        m = re.match(r"^ {10}([ 0-9]{4}[0-9]) {11}(..)(.*)$", line)
        if m and decks:
            decks[-1][int(m.group(1))] = (m.group(2), m.group(3))
    return decks


def check_cards(listed, basin, name):
    for card in basin["cards"]:
        if card["line"] in listed and card["code"] != "ZZ":
            code, positions = listed[card["line"]]
            if code != card["code"] or positions.rstrip() != "".join(card["fields"]).rstrip():
                fail(f"{name}: card {card['line']} listed as {code}{positions.rstrip()!r}")
    ids = ["".join(c["fields"]).rstrip() for c in basin["cards"] if c["code"] == "ID"]
    if ids != basin["idLines"]:
        fail(f"{name}: ID lines {basin['idLines']}")


def main():
    schema_path, results_path, deck, report_path, punch_path, rbxmnt, database, status = \
        sys.argv[1:9]
    with open(schema_path) as f:
        schema = json.load(f)
    with open(results_path) as f:
        results = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    for error in jsonschema.Draft202012Validator(schema).iter_errors(results):
        fail(f"schema: {error.json_path}: {error.message}")
    if results["run"]["exitStatus"] != int(status):
        fail(f"exit status {results['run']['exitStatus']}, the run's {status}")

    report = Report(report_path)
    listed = listings(report)
    if len(listed) != len(results["decks"]):
        fail(f"{len(listed)} input listings for {len(results['decks'])} decks")
    basins = []
    for number, deck_ in enumerate(results["decks"]):
        if deck_["number"] != number + 1:
            fail(f"deck {number + 1} numbered {deck_['number']}")
        for basin in deck_["basins"]:
            name = f"basin {len(basins) + 1} ({basin['name'].strip()})"
            check_cards(listed[number] if number < len(listed) else {}, basin, name)
            basins.append(basin)
    for n, basin in enumerate(basins):
        name = f"basin {n + 1} ({basin['name'].strip()})"
        check_errors(report, basin, name)
        if basin["storm"] is None:
            continue
        check_pmp(report, basin, name)
        check_boundary(report, basin, name)
        check_scan(report, basin["areaScan"], "VARYING STORM AREA SIZE", name)
        check_scan(report, basin["orientationScan"], "VARYING ORIENTATION", name)
        check_storm(report, basin, name)
        check_depth_duration(report, basin, name)
        check_hyetograph(report, basin, name)

    # Each basin's own outputs, then those of its subbasins.
    outputs = []
    for b in basins:
        outputs.append(b)
        outputs += [s for s in b.get("subbasins", []) if s["computed"]]

    # The punch file is the cards of every basin, in order.
    try:
        with open(punch_path, encoding="latin-1") as f:
            punched = [line.rstrip("\n") for line in f]
    except FileNotFoundError:
        punched = []
    cards = [card for b in outputs for card in b["punchCards"]]
    if punched != cards:
        fail(f"punch file: {len(punched)} lines, results file {len(cards)} cards")
    for n, basin in enumerate(outputs):
        pi = [c for c in basin["punchCards"] if c.startswith("PI")]
        if not pi:
            continue
        fields = []
        for card in pi:
            fields.append(card[2:8])
            fields += [card[8 + 8 * k:16 + 8 * k] for k in range((len(card) - 8) // 8)]
        values = basin["hyetograph"]["valuesInches"]
        if len(fields) != len(values):
            fail(f"basin {n + 1}: {len(fields)} punched values of {len(values)}")
        for k, (field, value) in enumerate(zip(fields, values)):
            expect_field(field, value, 3, f"basin {n + 1} punched value {k}")

    # The last series stored under each pathname, read back.
    last = {}
    for basin in outputs:
        db = basin["database"]
        if db is not None and db["stored"]:
            last[db["pathname"]] = basin
    for pathname, basin in last.items():
        out = subprocess.run([rbxmnt, "print", database, pathname, "--csv"], check=True,
                             capture_output=True, text=True).stdout
        hyetograph = basin["hyetograph"]
        rows = list(csv.DictReader(io.StringIO(out)))
        stored = [(row["time"], real(float(row["value"]))) for row in rows]
        if any(row["units"] != "INCHES" or row["type"] != "PER-CUM" for row in rows):
            fail(f"{pathname}: stored without the units INCHES and type PER-CUM")
        held = [real(v) for v in hyetograph["valuesInches"]]
        # print runs to the last value that is not missing; trailing values
        # the store keeps as they are.
        if [v for _, v in stored] != held[:len(stored)] or len(stored) == 0:
            fail(f"{pathname}: stored values differ from the hyetograph")
        times = [t[:16] for t in hyetograph.get("times", [])]
        iso = [t for t, _ in stored]
        # rbxmnt writes 24:00 as 00:00 of the next day, as the file does.
        if times[:len(iso)] != iso:
            fail(f"{pathname}: stored times {iso[:2]}..., results file {times[:2]}...")

    # Every comment card of the deck, in order, in one basin's comments.
    with open(deck, encoding="latin-1") as f:
        comments = [line.rstrip("\r\n")[:80].rstrip() for line in f if line.startswith("**")]
    kept = [c["text"] for b in basins for c in b["comments"]]
    if basins and kept != comments:
        fail(f"comments: {kept} for the deck's {comments}")

    for message in failures[:40]:
        print(message)
    if failures:
        print(f"{len(failures)} disagreements")
        return 1
    print(f"results file agrees: {len(basins)} basin passes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
