#!/usr/bin/env python3
"""Writes the seed corpora that are derived from the repository:

  fuzz/deck/corpus/golden-*   the decks of tests/golden and examples/
  fuzz/format/corpus/src-*    every format constant of src/, with values and
                              input items that suit its descriptors

The hand-written seeds (hand-*) are kept as they are. Run it from anywhere
after a format constant or a golden deck has been added.
"""
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
FUZZ = ROOT / "fuzz"


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def clear(folder, prefix):
    for old in folder.glob(prefix + "*"):
        old.unlink()


def deck_seeds():
    corpus = FUZZ / "deck" / "corpus"
    clear(corpus, "golden-")
    for deck in sorted((ROOT / "tests" / "golden").glob("*/deck.dat")):
        write(corpus / f"golden-{deck.parent.name}.dat", deck.read_bytes())
    for deck in sorted((ROOT / "examples").glob("*.dat")):
        write(corpus / f"golden-example-{deck.stem}.dat", deck.read_bytes())


# Descriptors with their repeat counts; groups are flattened once.
DESCRIPTOR = re.compile(r"(\d*)([IFEDAL])(\d*)(?:\.(\d+))?", re.IGNORECASE)


def literal_free(text):
    """The format text without its quoted literals."""
    return re.sub(r"'(?:[^']|'')*'", "", text)


def seed_for(text):
    values, items, fields = [], ["Z"], []
    for count, letter, width, _ in DESCRIPTOR.findall(literal_free(text)):
        repeat = min(int(count) if count else 1, 4)
        w = int(width) if width else 8
        letter = letter.upper()
        for k in range(repeat):
            if letter == "I":
                values.append(f"i{17 * (k + 1)}")
                items.append("i")
                fields.append(str(17 * (k + 1)).rjust(w))
            elif letter in "FED":
                values.append(f"f{2.5 * (k + 1)}")
                items.append("f" if letter != "D" else "d")
                fields.append(f"{2.5 * (k + 1)}".rjust(w))
            elif letter == "A":
                values.append("sKAVRI"[: 1 + min(w, 5)])
                items.append(f"a{w}")
                fields.append("KAVRI".ljust(w)[:w])
            else:
                values.append("lT")
                items.append("l")
                fields.append("T".rjust(w))
    return "\n".join([text, ";".join(values), "".join(items), "".join(fields)]) + "\n"


def format_seeds():
    corpus = FUZZ / "format" / "corpus"
    clear(corpus, "src-")
    pattern = re.compile(r'Format::(?:constant|parse)\("((?:[^"\\]|\\.)*)"')
    texts = set()
    for source in sorted((ROOT / "src").rglob("*.cpp")):
        for match in pattern.finditer(source.read_text()):
            texts.add(match.group(1).encode().decode("unicode_escape"))
    for text in sorted(texts):
        digest = hashlib.sha1(text.encode()).hexdigest()[:12]
        write(corpus / f"src-{digest}", seed_for(text).encode())


if __name__ == "__main__":
    deck_seeds()
    format_seeds()
