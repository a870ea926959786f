"""Shared pieces of the text composers: deterministic choice of phrasings, filling of sentence
templates, the source form of an entry. Kept in a package so that the build does not run it as a
composer of its own."""

import os
import re
import zlib


def pick(options, *key):
    """One of the options, chosen by the key: the same key always gives the same choice."""
    return options[zlib.crc32("|".join(key).encode("utf-8")) % len(options)]


def picks(options, count, *key):
    """count different options in a row, starting where the key says."""
    start = zlib.crc32("|".join(key).encode("utf-8")) % len(options)
    return [options[(start + i) % len(options)] for i in range(count)]


def cap(text):
    return text[0].upper() + text[1:]


def fill(template, **values):
    """The template with its {name} slots filled, capitalised; other braces (gender forms) stay."""
    out = template
    for name, value in values.items():
        out = out.replace("{" + name + "}", value)
    # "a el" and "de el" contract where a fragment with an article follows the preposition.
    for loose, joined in ((" a el ", " al "), (" de el ", " del "), ("A el ", "Al "), ("De el ", "Del ")):
        out = out.replace(loose, joined)
    # The same before a gender form: "a {el nativo|la nativa}" is "{al nativo|a la nativa}".
    out = re.sub(r"\b([Aa]|[Dd]e) \{el ([^|}]*)\|la ([^}]*)\}",
                 lambda m: "{%sl %s|%s la %s}" % (m.group(1)[0] if m.group(1) in "aA" else m.group(1)[0] + "e",
                                                  m.group(2), m.group(1), m.group(3)), out)
    return cap(out)


def words(paragraphs):
    return len(re.findall(r"\w+", re.sub(r"\{([^|}]*)\|[^}]*\}", r"\1", " ".join(paragraphs))))


def within(make, least, most):
    """The first composition, over the key's alternative choices (make(salt)), whose length is in range."""
    for attempt in range(40):
        paragraphs = make("" if attempt == 0 else str(attempt))
        if least <= words(paragraphs) <= most:
            return paragraphs
    raise SystemExit("no composition of %d-%d words: %s" % (least, most, paragraphs))


def entry(header, title, paragraphs):
    return "== %s\n%s\n\n%s\n" % (header, title, "\n\n".join(paragraphs))


def file_name(word):
    return word.replace(" ", "-").replace("ú", "u").replace("ó", "o").replace("í", "i")


def write(folder, name, entries, composer):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Compuesto por tools/compose-texts/%s; no se edita a mano.\n" % composer)
        f.write("".join(entries))
