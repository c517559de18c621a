#!/usr/bin/env python3
"""Checks the committed catalogue against its generator: the generator writes the same bytes, and
every title reads as English (each word is one of the grammar's words, a name built from its
parts, or a sequel mark). Usage: check_catalogue.py [CONTENT_DIR]  (default: ../../content)
"""
import os
import re
import subprocess
import sys
import tempfile

import english_titles as et
import generate_catalogue as gen


def vocabulary():
    words = set(et.FIRST_NAMES) | set(et.SEQUEL_MARKS)
    words |= {a + b for a in et.SURNAME_STARTS for b in et.SURNAME_ENDS}
    words |= {a + b for a in et.PLACE_STARTS for b in et.PLACE_ENDS}
    for genre in et.WORDS.values():
        for phrase in genre["ADJ"] + genre["NOUN"]:
            words |= set(phrase.split())
    for template in sum(et.TEMPLATES.values(), et.CLASSIC_TEMPLATES):
        words |= {w for w in re.split(r"[ ]+", template) if "{" not in w}
    return {w.strip(",:?!'s").lower() for w in words} | {w.strip(",:?!").lower() for w in words}


def title_problems(title, known):
    if title in {t for t, _, _, _ in gen.START_MOVIES}:
        return []
    bad = []
    for word in title.split():
        plain = word.strip(",:?!")
        if plain.endswith("'s"):
            plain = plain[:-2]
        if plain.lower() not in known:
            bad.append(word)
    return bad


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    failures = 0
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(here, "generate_catalogue.py"), out],
                       check=True, stdout=subprocess.DEVNULL)
        for name in ["movies.csv", "classics.csv", "sales_percentages.csv"]:
            with open(os.path.join(out, "text", name), "rb") as f:
                made = f.read()
            with open(os.path.join(content, "text", name), "rb") as f:
                committed = f.read()
            if made != committed:
                print("%s differs from what the generator writes" % name)
                failures += 1
    known = vocabulary()
    for name in ["movies.csv", "classics.csv"]:
        with open(os.path.join(content, "text", name), encoding="utf-8") as f:
            lines = f.read().split("\n")[1:]
        for number, line in enumerate(lines, start=2):
            bad = title_problems(line.split("~")[0], known)
            if bad:
                if failures < 20:
                    print("%s:%d: %r has words that are not English: %s" % (
                        name, number, line.split("~")[0], ", ".join(bad)))
                failures += 1
    if failures:
        print("%d problems" % failures)
        return 1
    print("catalogue: generator and titles agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
