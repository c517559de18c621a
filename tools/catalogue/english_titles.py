"""Movie titles from a small English grammar: a template per genre, filled with first names,
surnames, places and genre words that are all plain English or English-sounding compounds.

Surnames and places are built from two parts ("Ash" + "combe"), so a title names no real person,
and the templates pair them with ordinary words rather than copying known titles. The generator
draws from its own seeded stream, so the catalogue's numbers do not depend on its titles.
"""

FIRST_NAMES = [
    "Abigail", "Agnes", "Albert", "Alice", "Amos", "Arthur", "Barnaby", "Beatrice", "Bernard",
    "Bonnie", "Cecil", "Clara", "Clement", "Cora", "Daisy", "Dexter", "Dolores", "Edith",
    "Edmund", "Elsie", "Ernest", "Esther", "Felix", "Flora", "Frank", "Gertie", "Gideon",
    "Greta", "Harriet", "Homer", "Hugo", "Ida", "Ingrid", "Irving", "Ivy", "Jasper", "Josie",
    "Jude", "June", "Kit", "Lena", "Leo", "Lottie", "Lucius", "Mabel", "Maggie", "Marvin",
    "Mavis", "Milo", "Minnie", "Morris", "Nell", "Norma", "Oscar", "Otis", "Pearl", "Percy",
    "Philippa", "Quentin", "Rosa", "Rufus", "Ruth", "Sadie", "Silas", "Stella", "Stanley",
    "Tess", "Theo", "Thelma", "Ursula", "Vera", "Victor", "Violet", "Walter", "Wilma",
    "Winnie", "Wyatt", "Yvonne", "Zelda", "Zachary",
]

# Surnames and places: a first part and an ending, joined.
SURNAME_STARTS = [
    "Ash", "Black", "Bram", "Brook", "Cald", "Cran", "Dun", "Elm", "Fair", "Fern", "Gold",
    "Grim", "Hal", "Hart", "Hazel", "Holl", "Kings", "Lang", "Mar", "Mill", "Moss", "North",
    "Oak", "Pem", "Quill", "Red", "Rook", "Shaw", "Stan", "Thorn", "Wex", "Whit", "Wood",
    "Wren",
]
SURNAME_ENDS = ["by", "combe", "field", "ford", "ham", "ley", "more", "ridge", "ton",
                "well", "worth", "wood", "stead", "bury"]
PLACE_STARTS = [
    "Amber", "Ash", "Bar", "Bell", "Birch", "Bright", "Clay", "Cold", "Crow", "Deep", "Dover",
    "Eagle", "East", "Ember", "Fox", "Glen", "Green", "Grey", "Haven", "Heron", "High",
    "Iron", "Juniper", "Lark", "Long", "Maple", "Mill", "Mist", "Moon", "Owl", "Pine",
    "Raven", "Salt", "Silver", "Stone", "Storm", "Swan", "Thistle", "Willow", "Winter",
]
PLACE_ENDS = ["brook", "bury", "cliff", "creek", "dale", "field", "ford", "gate", "haven",
              "hollow", "marsh", "mere", "mouth", "port", "ridge", "vale", "wick", "water"]

WORDS = {
    "COMEDY": {
        "ADJ": ["Accidental", "Awkward", "Borrowed", "Clumsy", "Crooked", "Dizzy", "Hopeless",
                "Lucky", "Noisy", "Reluctant", "Rented", "Upside-Down", "Wobbly"],
        "NOUN": ["Alibi", "Bridesmaid", "Caravan", "Casserole", "Goat", "Lawnmower",
                 "Neighbour", "Parrot", "Pyjamas", "Toupee", "Tuba", "Umbrella", "Wedding"],
    },
    "WESTERN": {
        "ADJ": ["Dusty", "Iron", "Lonesome", "Red", "Silver", "Long", "Burning", "Crooked",
                "Copper", "Last"],
        "NOUN": ["Canyon", "Saddle", "Spur", "Wagon", "Mesa", "Rifle", "Stagecoach",
                 "Sheriff", "Horseshoe", "Rattler", "Cattle Drive", "Gold Claim"],
    },
    "ROMANCE": {
        "ADJ": ["Sweet", "Tender", "Blue", "Secret", "Golden", "Gentle", "Second", "Summer",
                "Painted", "Lantern-Lit"],
        "NOUN": ["Promise", "Letter", "Waltz", "Garden", "Harbour", "Orchard", "Veranda",
                 "Postcard", "Rose", "Melody", "Balcony", "Carousel"],
    },
    "ACTION": {
        "ADJ": ["Black", "Steel", "Final", "Double", "Broken", "Red", "Silent", "Rogue",
                "Zero-Hour", "Armoured"],
        "NOUN": ["Protocol", "Convoy", "Strike", "Vendetta", "Payload", "Sabotage",
                 "Manhunt", "Blockade", "Fuse", "Getaway", "Crossfire", "Ransom"],
    },
    "DRAMA": {
        "ADJ": ["Quiet", "Long", "Bitter", "Distant", "Empty", "Fragile", "Honest", "Narrow",
                "Borrowed", "Late"],
        "NOUN": ["Harvest", "Inheritance", "Verdict", "Homecoming", "Vigil", "Chapel",
                 "Tenement", "Orchard", "Bakery", "Mill", "Confession", "Winter"],
    },
    "THRILLER": {
        "ADJ": ["Cold", "Hidden", "Silent", "Crooked", "Glass", "Black", "Missing",
                "Midnight", "Second", "Locked"],
        "NOUN": ["Ledger", "Alibi", "Witness", "Dossier", "Key", "Photograph", "Cipher",
                 "Suitcase", "Staircase", "Telegram", "Motive", "Tunnel"],
    },
    "SCIFI": {
        "ADJ": ["Distant", "Orbital", "Frozen", "Hollow", "Silent", "Crimson", "Electric",
                "Broken", "Endless", "Seventh"],
        "NOUN": ["Beacon", "Colony", "Signal", "Reactor", "Satellite", "Horizon", "Probe",
                 "Nebula", "Outpost", "Circuit", "Comet", "Starship"],
    },
    "FANTASY": {
        "ADJ": ["Enchanted", "Silver", "Forgotten", "Crystal", "Golden", "Hidden", "Sleeping",
                "Wandering", "Thorned", "Moonlit"],
        "NOUN": ["Crown", "Sceptre", "Lantern", "Tower", "Griffin", "Amulet", "Forest",
                 "Dragon", "Mirror", "Harp", "Wizard", "Unicorn"],
    },
    "HORROR": {
        "ADJ": ["Rotting", "Hollow", "Crawling", "Pale", "Screaming", "Grinning", "Cursed",
                "Bleeding", "Withered", "Howling"],
        "NOUN": ["Cellar", "Scarecrow", "Attic", "Doll", "Swamp", "Well", "Orphanage",
                 "Lighthouse", "Carnival", "Asylum", "Harvest", "Mask"],
    },
}

# {F} a first name, {G} another, {S} a surname, {P} a place, {A} and {O} an adjective and a noun
# of the genre. Every template holds a surname or a place, so that no title is a known one.
TEMPLATES = {
    "COMEDY": ["{F} Goes to {P}", "My Cousin from {P}", "The {S} Family Holiday",
               "{F} {S} and the {O}", "Hooray for {F} {S}", "Mister {S}'s {A} {O}",
               "The Great {S} Mix-Up", "{F} {S}'s Big Weekend", "Honeymoon in {P}",
               "Who Invited {F} {S}?", "Summer Camp {P}", "The {A} {O} of {P}",
               "Grandpa {S} Strikes Back", "A {O} for {F} {S}", "The {S} Family Reunion"],
    "WESTERN": ["The {S} Trail", "Ride to {P}", "Sundown at {P}", "The Last Rider of {P}",
                "{P} Pass", "Dust over {P}", "The Ballad of {F} {S}", "Six Bullets for {S}",
                "Marshal {F} {S}", "The {S} Gang", "Wagons to {P}", "The {A} {O} of {P}",
                "A {O} for {S}"],
    "ROMANCE": ["Letters to {F} {S}", "A Summer in {P}", "{F} {S}, My Love", "Forever in {P}",
                "Moonlight over {P}", "The {S} Promise", "Kissing {F} {S}",
                "Waiting for {F} {S}", "Two Tickets to {P}", "{F} and {G} in {P}",
                "The Florist of {P}", "Autumn in {P}", "Say Yes, {F} {S}",
                "The {A} {O} of {P}", "A {O} for {F} {S}"],
    "ACTION": ["The {S} Protocol", "Operation {S}", "Strike at {P}", "{S}: Full Throttle",
               "The {S} Directive", "Code Name {S}", "Siege of {P}", "{A} {O} at {P}",
               "Bulletproof {S}", "Escape from {P}", "The {S} Extraction", "Agent {F} {S}",
               "Thunder over {P}", "The {P} {O}"],
    "DRAMA": ["The {S} Years", "Winter in {P}", "A Song for {F} {S}", "The House on {S} Street",
              "The {S} Daughter", "Silence at {P}", "The Last Summer in {P}",
              "Becoming {F} {S}", "The Mills of {P}", "Dear {F} {S}", "The Trial of {F} {S}",
              "Far from {P}", "What {F} {S} Left Behind", "The {A} {O} of {P}",
              "A {O} in {P}"],
    "THRILLER": ["The {S} File", "Vanishing at {P}", "The {S} Conspiracy", "Nine Days in {P}",
                 "The {S} Witness", "The Shadow of {F} {S}", "Night Train to {P}",
                 "The {S} Affair", "Who Killed {F} {S}?", "The Stranger from {P}",
                 "Cold Case {P}", "Finding {F} {S}", "The {A} {O} of {P}", "The {O} at {P}"],
    "SCIFI": ["Beyond {P}", "{S} Station", "The {S} Signal", "The {A} {O} of {P}", "{P} 3000",
              "Starfall over {P}", "The {S} Paradox", "Colony {P}", "The {S} Machine",
              "Return to {P}", "Androids of {P}", "{O} {P}", "The Moons of {P}"],
    "FANTASY": ["The Crown of {P}", "{F} {S} and the Silver Gate", "The Dragons of {P}",
                "Chronicles of {P}", "The {S} Stone", "The Witch of {P}",
                "The Sword of {F} {S}", "The {A} {O} of {P}", "Kingdom of {P}",
                "{F} {S} the Brave", "The Giants of {P}", "The {O} of {P}"],
    "HORROR": ["The {S} Curse", "{P}: Night of the {A} {O}", "{P} Hollow", "It Came from {P}",
               "The {S} Haunting", "Bloodmoon over {P}", "Don't Open the {S} {O}",
               "The Thing in {P}", "The Possession of {F} {S}", "Camp {P} Massacre",
               "The {S} Ritual", "The {A} {O} of {P}", "The {O} of {P}"],
}

CLASSIC_TEMPLATES = ["The {S} Affair", "Gone to {P}", "A Night in {P}", "The Lady of {P}",
                     "{F} {S} of the Lakes", "The Road to {P}", "Captain {S}", "The {S} Waltz",
                     "Madame {S}", "The Count of {P}", "Rhapsody in {P}", "Sergeant {S}",
                     "The Bells of {P}", "The Lighthouse at {P}"]

SEQUEL_MARKS = ["II", "III", "IV", "V"]


class TitleMaker:
    """Fills the templates from its own random stream; every title it returns is new."""

    def __init__(self, rng, taken):
        self.rng = rng
        self.used = set(taken)

    def _compound(self, starts, ends):
        # "Storm" + "mouth" reads badly: a part may not begin with the letter the other ends on.
        while True:
            start, end = self.rng.choice(starts), self.rng.choice(ends)
            if start[-1] != end[0]:
                return start + end

    def _surname(self):
        return self._compound(SURNAME_STARTS, SURNAME_ENDS)

    def _place(self):
        return self._compound(PLACE_STARTS, PLACE_ENDS)

    def _fill(self, template, genre):
        words = WORDS[genre]
        first = self.rng.choice(FIRST_NAMES)
        second = self.rng.choice([n for n in FIRST_NAMES if n != first])
        return (template.replace("{F}", first).replace("{G}", second)
                .replace("{S}", self._surname()).replace("{P}", self._place())
                .replace("{A}", self.rng.choice(words["ADJ"]))
                .replace("{O}", self.rng.choice(words["NOUN"])))

    def new(self, genre, classic=False):
        while True:
            templates = TEMPLATES[genre]
            if classic and self.rng.uniform() < 0.5:
                templates = CLASSIC_TEMPLATES
            title = self._fill(self.rng.choice(templates), genre)
            if title not in self.used:
                self.used.add(title)
                return title


def sequel_of(title):
    """(base, mark) when the title ends in a sequel mark, else None."""
    for mark in SEQUEL_MARKS:
        if title.endswith(" " + mark):
            return title[: -len(mark) - 1], mark
    return None


def retitle(rows, genre_of, maker, keep, classic=False):
    """Rows with each title replaced, except those in keep; a sequel keeps its original's new
    title with its own mark."""
    renamed = {}
    out = []
    for row in rows:
        title = row[0]
        if title in keep:
            new = title
        else:
            sequel = sequel_of(title)
            if sequel and sequel[0] in renamed:
                new = renamed[sequel[0]] + " " + sequel[1]
                assert new not in maker.used, new
                maker.used.add(new)
            else:
                new = maker.new(genre_of(row), classic)
        renamed[title] = new
        out.append((new,) + tuple(row[1:]))
    return out
