#!/usr/bin/python3
# Writes the nine alien name lists, alien_type_1.txt to alien_type_9.txt: one name per
# line, UTF-8 with LF line ends. Each type has its own syllables, so the lists sound
# different, from short and soft (type 1) to long and harsh (type 9).
#   tools/make_names.py <data folder>

import random
import sys
import unicodedata
from dataclasses import dataclass
from pathlib import Path

SEED = 4242


@dataclass
class Voice:
    """How the names of one alien type are built."""
    starts: list
    middles: list
    ends: list
    syllables: tuple          # (fewest, most) middle syllables between start and end
    length: tuple             # (shortest, longest) name in letters
    accents: dict             # plain vowel -> accented forms (all at most U+00FF)
    accent_chance: float = 0.12
    joiner: str = ""          # put between syllables now and then (an apostrophe, a hyphen)
    joiner_chance: float = 0.0
    cluster: int = 2          # longest run of consonants that still sounds right
    count: tuple = (24, 34)
    long_names: int = 0       # two-word names, for the types whose names run long


VOICES = {
    1: Voice(["Pu", "Mi", "Nu", "Fe", "Wi", "Yo", "Pe", "Lu", "Ai", "Nio", "Pim", "Ema"],
             ["", "", "mi", "ni", "wa", "lo"],
             ["p", "m", "li", "wi", "n", "fi", "ya", "e", "o", "u"],
             (0, 1), (3, 6), {"e": "éë", "i": "ï", "o": "ö", "u": "ü"}, cluster=1),
    2: Voice(["Sel", "Wen", "Ela", "Thi", "Ry", "Lio", "Nai", "Ilo", "Yse", "Fae"],
             ["", "la", "ri", "ne", "lu", "so"],
             ["wyn", "el", "ith", "ara", "ys", "iel", "une", "ae", "ra"],
             (0, 1), (4, 8), {"e": "éè", "i": "í", "a": "á"}),
    3: Voice(["Shi", "Fhe", "Hiu", "Swee", "Ssi", "Whi", "Fyo", "Ori", "Sui"],
             ["", "wi", "fi", "shee", "hu", "sa"],
             ["sh", "ff", "whi", "su", "si", "fen", "ew", "ith", "ssa"],
             (0, 1), (4, 8), {"i": "îï", "e": "ê", "u": "û"}),
    4: Voice(["Bo", "Plo", "Gub", "Oob", "Mub", "Blo", "Pum", "Dop", "Wob"],
             ["", "bo", "lu", "gum", "oo", "ba"],
             ["b", "bop", "lub", "mo", "gle", "dum", "ploo", "nob", "bu"],
             (0, 1), (4, 8), {"o": "öô", "u": "ü"}),
    5: Voice(["Ka", "Ve", "Ana", "To", "Ire", "Sa", "Eso", "Mar", "Cor"],
             ["ri", "lo", "ven", "sa", "ta", "mi", "da"],
             ["el", "ion", "ash", "or", "iel", "an", "ova", "is", "ara"],
             (1, 1), (5, 9), {"a": "áå", "e": "é", "o": "ó", "i": "í"}),
    6: Voice(["Tik", "Ka", "Qui", "Tek", "Chi", "Xa", "Kip", "Tsa", "Kri"],
             ["ka", "ki", "cha", "xi", "to"],
             ["k", "tik", "ka", "xit", "ket", "ti", "qua", "chak"],
             (0, 1), (4, 9), {"a": "â", "i": "ï"}, 0.08, "'", 0.4),
    7: Voice(["Dor", "Gul", "Bann", "Thu", "Oom", "Moru", "Grum", "Bol", "Hrom"],
             ["", "du", "ma", "gor", "om", "bo"],
             ["um", "ond", "ruk", "gath", "oom", "dor", "umb", "alun", "ugo"],
             (0, 1), (4, 9), {"o": "ô", "u": "û", "a": "â"}),
    8: Voice(["Zix", "Ssar", "Kesh", "Vyss", "Zhe", "Xil", "Ssav", "Isz", "Ezz"],
             ["", "zi", "sha", "xe", "is", "sa"],
             ["ix", "eks", "zar", "ith", "ssa", "zhet", "ax", "ysk", "ez"],
             (0, 1), (4, 9), {"e": "ë", "i": "ï", "a": "ä"}, 0.10, "-", 0.15),
    9: Voice(["Krag", "Thrak", "Gorth", "Vrax", "Skar", "Zhaal", "Druk", "Grax", "Khor"],
             ["a", "ath", "vo", "ru", "gha", "dra", "esh", "ku", "orr", "u"],
             ["ak", "oth", "ax", "uun", "rek", "azz", "ghul", "dur", "gor"],
             (1, 2), (7, 14), {"a": "â", "o": "ø", "u": "û"}, 0.2, "-", 0.15,
             cluster=4, count=(26, 34), long_names=3),
}

# Names that belong to someone already (well-known people, products, other stories'
# species and characters) or read as rude words; any candidate containing one is dropped.
TAKEN = {
    "yoda", "zorg", "borg", "dalek", "ewok", "jawa", "hutt", "kree", "skrull", "zerg",
    "krogan", "asari", "geth", "minbari", "narn", "vorlon", "ood", "gorn", "xenu", "kang",
    "kodos", "thark", "mork", "ork", "grox", "klaatu", "gort", "thanos", "groot",
    "pikachu", "nemo", "apple", "ikea", "nokia", "lego", "puma", "mars", "twix", "oreo",
    "moomin", "bobba", "fett", "kylo", "sith", "dune", "arrak", "tardis", "mimi", "lulu",
    "fifi", "pepe", "yoyo", "bobo", "momo", "dodo", "nemi", "suzi", "sash", "thor", "loki",
    "odin", "ass", "tit", "cum", "fuk", "fuc", "shit", "piss", "dick", "cock", "nig",
    "fag", "porn", "poo", "poop", "pee", "bum", "boob", "nazi", "kkk", "jizz", "sex",
    "cunt", "twat", "fee", "wie", "elaith", "selune", "anarion", "anarian", "gulum", "gollum",
    "liora", "selar", "mordor", "sauron", "moria", "slut", "whore", "rape", "bitch", "damn", "hell", "anal", "lemur",
}


def accent(name, voice, rng):
    """Swap at most one vowel for an accented one the game's font can show."""
    if rng.random() >= voice.accent_chance:
        return name
    places = [i for i, letter in enumerate(name) if i > 0 and letter in voice.accents]
    if not places:
        return name
    index = rng.choice(places)
    return name[:index] + rng.choice(voice.accents[name[index]]) + name[index + 1:]


def one_word(voice, rng):
    parts = [rng.choice(voice.starts)]
    parts += [rng.choice(voice.middles) for _ in range(rng.randint(*voice.syllables))]
    parts.append(rng.choice(voice.ends))
    word = parts[0]
    for part in parts[1:]:
        if part and voice.joiner and rng.random() < voice.joiner_chance:
            word += voice.joiner + part.capitalize()
        else:
            word += part
    return accent(word, voice, rng)


def plain(name):
    """The name without accents or joiners, in lower case: the form used for comparisons."""
    decomposed = unicodedata.normalize("NFKD", name)
    return "".join(c for c in decomposed if c.isalpha() and c.isascii()).lower()


def longest_run(letters, in_class):
    run = best = 0
    for letter in letters:
        run = run + 1 if in_class(letter) else 0
        best = max(best, run)
    return best


def sounds_right(letters, voice):
    """No doubled a/i/u, no three vowels in a row, no consonant pile-ups for the voice."""
    vowel = lambda c: c in "aeiouy"
    if any(pair in letters for pair in ("aa", "ii", "uu", "yy")) and "zhaal" not in letters:
        return False
    return longest_run(letters, vowel) <= 2 and longest_run(letters, lambda c: not vowel(c)) <= voice.cluster + (
        1 if "h" in letters else 0)


def acceptable(name, voice):
    letters = plain(name)
    shortest, longest = voice.length
    if not shortest <= len(letters) <= longest or not sounds_right(letters, voice):
        return False
    if any(letters[i] == letters[i + 1] == letters[i + 2] for i in range(len(letters) - 2)):
        return False
    return not any(word in letters for word in TAKEN) and letters not in ("empty", "alien")


def names_for(voice, rng):
    """A deduplicated list of acceptable names; plain() spellings never repeat."""
    wanted = rng.randint(*voice.count)
    names, seen = [], set()
    for _ in range(5000):
        if len(names) >= wanted:
            break
        name = one_word(voice, rng)
        if acceptable(name, voice) and plain(name) not in seen:
            seen.add(plain(name))
            names.append(name)
    return add_long_names(names, voice, rng, seen)


def add_long_names(names, voice, rng, seen):
    """Two-word titles for the types whose names are meant to run long (they may wrap)."""
    for _ in range(voice.long_names):
        for _ in range(100):
            name = one_word(voice, rng) + " " + one_word(voice, rng)
            if all(acceptable(part, voice) for part in name.split()) and plain(name) not in seen:
                seen.add(plain(name))
                names.insert(rng.randint(0, len(names)), name)
                break
    return names


def main(data_dir):
    data = Path(data_dir)
    data.mkdir(parents=True, exist_ok=True)
    for alien_type, voice in VOICES.items():
        rng = random.Random(SEED * 10 + alien_type)
        lines = "".join(name + "\n" for name in names_for(voice, rng))
        (data / f"alien_type_{alien_type}.txt").write_bytes(lines.encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
