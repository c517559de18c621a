#!/usr/bin/env python3
"""Writes the movie catalogue, the classics and the daily sales curve under content/text/.

Deterministic: its own random generator with a fixed seed, so running it again gives the same
bytes. The numbers are drawn first, around placeholder titles of invented words (their draws
shape the whole stream, so they stay); the titles are then written from the English grammar of
english_titles.py on a stream of their own, so a change of wording never moves a gross or a
date. Usage: generate_catalogue.py [CONTENT_DIR]  (default: ../../content)
"""
import math
import os
import struct
import sys

import english_titles

SEED = 0x4B494E4F54524F56  # any fixed number
TITLE_SEED = 0x5449544C45530001  # the titles' own stream

GENRES = ["COMEDY", "WESTERN", "ROMANCE", "ACTION", "DRAMA", "THRILLER", "SCIFI", "FANTASY", "HORROR"]

FIRST_GAME_YEAR = 1990
LAST_YEAR = 2050
FIRST_OLD_YEAR = 1920
OLD_MOVIES = 554  # lines 1..554; the start movies follow on lines 555..557
DAYS_PER_YEAR = 360
RELEASES_PER_YEAR = (30, 51)  # [30, 51): 30 to 50 a year
CLASSICS = 72

# The three movies a new company owns carry the IDs of their lines, 555 to 557.
START_MOVIES = [
    ("Ski Course", 450000, "COMEDY", 0),
    ("Rottenface: Florida Chainsaw Slaughtering III", 500000, "HORROR", 10),
    ("Feral Tulip", 460000, "ROMANCE", 2),
]

# Rating = trunc(gross^0.7 / 2,005,935 * 100), in single precision.
RATING_EXPONENT = struct.unpack("f", struct.pack("f", 0.7))[0]
RATING_DIVISOR = 2005935.0

# Daily share of a movie's takings over its first 60 days: an exponential fall.
SALES_DAYS = 60
SALES_DECAY_DAYS = 14.0
SALES_DECIMALS = 5


class Rng:
    """splitmix64: small, fast and the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self):  # [0, 1)
        return (self.next64() >> 11) / float(1 << 53)

    def int_range(self, a, b):  # [a, b)
        return a + int(self.uniform() * (b - a))

    def choice(self, items):
        return items[self.int_range(0, len(items))]

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        x = self.uniform() * total
        for item, w in pairs:
            x -= w
            if x < 0:
                return item
        return pairs[-1][0]


# ---------------------------------------------------------------- placeholder words
# Only their draws matter now: english_titles replaces every title they make.

ONSETS = ["b", "br", "d", "dr", "f", "g", "gr", "k", "kr", "l", "m", "n", "p", "qu", "r", "s",
          "sk", "t", "th", "v", "vr", "z", "zh", "y", "h", "j", "x"]
VOWELS = ["a", "e", "i", "o", "u", "a", "e", "o", "ei", "ou", "y"]
CODAS = ["", "", "", "n", "r", "l", "s", "th", "x", "m", "nd", "rk", "sh", "v", "z", "lk"]
NAME_ENDINGS = ["", "", "a", "o", "is", "an", "ek", "ix", "ora", "uvo", "esh", "ani"]
PLACE_ENDINGS = ["moor", "vale", "heim", "grad", "mouth", "reach", "holm", "spire", "wick",
                 "aro", "ezza", "upol"]


def invented_root(rng, syllables):
    word = ""
    for _ in range(syllables):
        word += rng.choice(ONSETS) + rng.choice(VOWELS)
    word += rng.choice(CODAS)
    return word


def invented_name(rng):
    return (invented_root(rng, 2) + rng.choice(NAME_ENDINGS)).capitalize()


def invented_place(rng):
    return (invented_root(rng, rng.int_range(1, 3)) + rng.choice(PLACE_ENDINGS)).capitalize()


# {N} a name, {M} a second name, {P} a place; every template holds at least one of them.
TEMPLATES = {
    "COMEDY": ["{N} Goes to {P}", "My Cousin {N}", "The {N} Family Holiday", "{N} and {M}",
               "Hooray for {N}", "Mister {N}", "Just Add {N}", "The Great {N} Mix-Up",
               "{N}'s Big Weekend", "Honeymoon in {P}", "Who Invited {N}?", "Summer Camp {P}",
               "The {N} Roommates", "Totally {N}", "Grandpa {N} Strikes Back"],
    "WESTERN": ["The {N} Trail", "Ride to {P}", "Sundown at {P}", "The Last Rider of {P}",
                "{P} Pass", "Dust over {P}", "The Ballad of {N}", "Six Bullets for {N}",
                "Marshal {N}", "The {N} Gang", "Wagons to {P}", "High Noon at {P}"],
    "ROMANCE": ["Letters to {N}", "A Summer in {P}", "{N}, My Love", "Forever {N}",
                "Moonlight over {P}", "The {N} Promise", "Kissing {N}", "Waiting for {N}",
                "Two Tickets to {P}", "{N} and {M} in {P}", "The Florist of {P}",
                "Autumn with {N}", "Say Yes, {N}"],
    "ACTION": ["{N} Protocol", "Operation {N}", "Strike at {P}", "{N}: Full Throttle",
               "The {N} Directive", "Code Name {N}", "Siege of {P}", "{N} Rising",
               "Bulletproof {N}", "Escape from {P}", "The {N} Extraction", "Agent {N}",
               "Thunder over {P}", "{N} Unleashed"],
    "DRAMA": ["The {N} Years", "Winter in {P}", "A Song for {N}", "The House on {N} Street",
              "{N}'s Daughter", "Silence at {P}", "The Last Summer in {P}", "Becoming {N}",
              "The Mills of {P}", "Dear {N}", "The Trial of {N}", "Far from {P}",
              "What {N} Left Behind"],
    "THRILLER": ["The {N} File", "Vanishing at {P}", "The {N} Conspiracy", "Nine Days in {P}",
                 "The {N} Witness", "Shadow of {N}", "Night Train to {P}", "The {N} Affair",
                 "Who Killed {N}?", "The Stranger from {P}", "Cold Case {P}", "Finding {N}"],
    "SCIFI": ["Beyond {P}", "{N} Station", "The {N} Signal", "Orbit of {N}", "{P} 3000",
              "Starfall over {P}", "The {N} Paradox", "Colony {P}", "The {N} Machine",
              "Return to {P}", "Androids of {P}", "{N} Zero", "The Moons of {P}"],
    "FANTASY": ["The Crown of {P}", "{N} and the Silver Gate", "The Dragons of {P}",
                "Chronicles of {P}", "The {N} Stone", "The Witch of {P}", "Quest for {N}",
                "The Sword of {N}", "The Enchanted {N}", "Kingdom of {P}",
                "{N} the Brave", "The Giants of {P}"],
    "HORROR": ["The {N} Curse", "Night of the {N}", "{P} Hollow", "It Came from {P}",
               "The {N} Haunting", "Bloodmoon over {P}", "Don't Open the {N} Door",
               "The Thing in {P}", "Possession of {N}", "Camp {P} Massacre",
               "The {N} Ritual", "Do Not Feed the {N}"],
}

CLASSIC_TEMPLATES = ["The {N} Affair", "Gone to {P}", "A Night in {P}", "The Lady of {P}",
                     "{N} of the Lakes", "The Road to {P}", "Captain {N}", "The {N} Waltz",
                     "Madame {N}", "The Count of {P}", "Rhapsody in {P}", "Sergeant {N}",
                     "The Bells of {P}", "The Lighthouse at {P}"]

SEQUEL_MARKS = ["II", "III", "IV", "V"]


def fill(template, rng):
    return (template.replace("{N}", invented_name(rng))
            .replace("{M}", invented_name(rng))
            .replace("{P}", invented_place(rng)))


def check_title(title):
    assert title and title == title.strip(), title
    for bad in "~\"\r\n":
        assert bad not in title, title


# ---------------------------------------------------------------- numbers

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def rating_of(gross):
    powered = f32(math.pow(float(gross), RATING_EXPONENT))
    return int(f32(f32(powered / f32(RATING_DIVISOR)) * f32(100.0)))


def gross_for_rating(rating):
    return (rating / 100.0 * RATING_DIVISOR) ** (1.0 / RATING_EXPONENT)


def draw_rating(rng):
    u = rng.uniform()
    if u < 0.04:
        return 1.0 + 4.0 * rng.uniform()  # flops
    if u < 0.91:
        return 5.0 + 55.0 * rng.uniform() ** 1.5  # the usual run, weighted to the low end
    if u < 0.985:
        return 60.0 + 40.0 * rng.uniform()  # successes
    return 100.0 + 55.0 * rng.uniform()  # the few hits of their year


def draw_gross(rng, rating):
    gross = gross_for_rating(rating) * (0.97 + 0.06 * rng.uniform())
    return max(1000, int(round(gross / 1000.0)) * 1000)


def genre_weights(year):
    westerns = 14 if year < 1965 else (8 if year < 1990 else 5)
    return [("COMEDY", 16), ("WESTERN", westerns), ("ROMANCE", 11), ("ACTION", 14),
            ("DRAMA", 16), ("THRILLER", 11), ("SCIFI", 9), ("FANTASY", 8), ("HORROR", 9)]


# ---------------------------------------------------------------- tables

class Titles:
    def __init__(self, rng):
        self.rng = rng
        self.used = {t for t, _, _, _ in START_MOVIES}

    def new(self, templates):
        while True:
            title = fill(self.rng.choice(templates), self.rng)
            if title not in self.used:
                check_title(title)
                self.used.add(title)
                return title

    def take(self, title):
        if title in self.used:
            return False
        check_title(title)
        self.used.add(title)
        return True


def old_years_counts():
    # Fewer movies reach the chart from the early years.
    years = list(range(FIRST_OLD_YEAR, FIRST_GAME_YEAR))
    weights = [1.0 + (y - FIRST_OLD_YEAR) * 0.18 for y in years]
    total = sum(weights)
    counts = [int(OLD_MOVIES * w / total) for w in weights]
    i = len(counts) - 1
    while sum(counts) < OLD_MOVIES:
        counts[i] += 1
        i = i - 1 if i > 0 else len(counts) - 1
    return list(zip(years, counts))


def year_movies(rng, titles, year, count, sequels):
    movies = []
    days = sorted(rng.int_range(0, DAYS_PER_YEAR) for _ in range(count))
    for day in days:
        due = [s for s in sequels if s[0] <= year]
        if due and rng.uniform() < 0.5:
            sequel = due[0]
            sequels.remove(sequel)
            _, base, genre, mark = sequel
            title = base + " " + SEQUEL_MARKS[mark]
            if titles.take(title):
                rating = draw_rating(rng) * 0.8 + 20.0
                movies.append((title, draw_gross(rng, rating), year, genre, day))
                if mark + 1 < len(SEQUEL_MARKS) and rng.uniform() < 0.4:
                    sequels.append((year + rng.int_range(2, 5), base, genre, mark + 1))
                continue
        genre = rng.weighted(genre_weights(year))
        title = titles.new(TEMPLATES[genre])
        rating = draw_rating(rng)
        movies.append((title, draw_gross(rng, rating), year, genre, day))
        if rating >= 60.0 and rng.uniform() < 0.35:
            sequels.append((year + rng.int_range(2, 5), title, genre, 0))
    return movies


def movie_table(rng, titles):
    rows = []
    sequels = []
    for year, count in old_years_counts():
        rows += year_movies(rng, titles, year, count, sequels)
    assert len(rows) == OLD_MOVIES
    # 1990 opens with the start movies, so that their lines are their IDs.
    rows += [(t, g, FIRST_GAME_YEAR, genre, day) for t, g, genre, day in START_MOVIES]
    first = rng.int_range(*RELEASES_PER_YEAR) - len(START_MOVIES)
    rows += year_movies(rng, titles, FIRST_GAME_YEAR, first, sequels)
    for year in range(FIRST_GAME_YEAR + 1, LAST_YEAR + 1):
        rows += year_movies(rng, titles, year, rng.int_range(*RELEASES_PER_YEAR), sequels)
    return rows


def classic_table(rng, titles):
    rows = []
    for i in range(CLASSICS):
        genre = GENRES[i % len(GENRES)] if i < 2 * len(GENRES) else rng.weighted(genre_weights(1950))
        templates = CLASSIC_TEMPLATES if rng.uniform() < 0.5 else TEMPLATES[genre]
        title = titles.new(templates)
        rating = 15.0 + 70.0 * rng.uniform() ** 1.3
        rows.append((title, draw_gross(rng, rating), genre))
    return rows


def sales_curve():
    raw = [math.exp(-d / SALES_DECAY_DAYS) for d in range(SALES_DAYS)]
    total = sum(raw)
    scale = 10 ** SALES_DECIMALS
    units = [int(round(r / total * scale)) for r in raw]
    units[0] += scale - sum(units)  # the rounding remainder goes to the opening day
    assert sum(units) == scale and all(a >= b for a, b in zip(units, units[1:]))
    return ["%d.%0*d" % (u // scale, SALES_DECIMALS, u % scale) for u in units]


def write(path, lines):
    # No line feed after the last line: it would read as one more, empty, row.
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    text = os.path.join(content, "text")
    os.makedirs(text, exist_ok=True)
    rng = Rng(SEED)
    titles = Titles(rng)

    movies = movie_table(rng, titles)
    classics = classic_table(rng, titles)
    start_titles = {t for t, _, _, _ in START_MOVIES}
    maker = english_titles.TitleMaker(Rng(TITLE_SEED), start_titles)
    movies = english_titles.retitle(movies, lambda m: m[3], maker, start_titles)
    classics = english_titles.retitle(classics, lambda c: c[2], maker, start_titles, classic=True)
    for title in [m[0] for m in movies] + [c[0] for c in classics]:
        check_title(title)
    write(os.path.join(text, "movies.csv"),
          ["Title~Gross~Year~Genre~Day"] + ["%s~%d~%d~%s~%d" % m for m in movies])
    write(os.path.join(text, "classics.csv"),
          ["Title~Gross~Genre"] + ["%s~%d~%s" % c for c in classics])
    write(os.path.join(text, "sales_percentages.csv"), sales_curve())

    # A summary for the README.
    per_year = {}
    for _, _, year, _, _ in movies:
        per_year[year] = per_year.get(year, 0) + 1
    new = [m for m in movies if m[2] >= FIRST_GAME_YEAR]
    ratings = [rating_of(g) for _, g, _, _, _ in new]
    bands = [(0, 5), (5, 20), (20, 40), (40, 60), (60, 100), (100, 10 ** 6)]
    print("movies: %d (%d before %d)" % (len(movies), OLD_MOVIES, FIRST_GAME_YEAR))
    print("per year from %d: min %d, max %d" % (
        FIRST_GAME_YEAR, min(per_year[y] for y in range(FIRST_GAME_YEAR, LAST_YEAR + 1)),
        max(per_year[y] for y in range(FIRST_GAME_YEAR, LAST_YEAR + 1))))
    for lo, hi in bands:
        print("rating %d-%s: %d" % (lo, hi - 1 if hi < 10 ** 6 else "", sum(lo <= r < hi for r in ratings)))
    print("classics: %d" % len(classics))


if __name__ == "__main__":
    main()
