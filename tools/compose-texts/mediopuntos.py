#!/usr/bin/python3
# Midpoint chart (HalbsummeTexte): the aspect entries "<body> <aspect> <pair>". Each figure (a body on
# a pair's midpoint) has one core written by hand in mediopuntos/figuras-<body>.txt; its seven aspect
# entries share that core and close on one sentence of the body and aspect, written by hand in several
# forms in mediopuntos/aspectos-<body>.txt and chosen by the pair. A body on a pair it belongs to closes
# on a form of "<body> par propio <aspect>" (the direct aspect with its partner it repeats). A body on
# the node axis, the nodes too, closes on its own sentence per aspect, which says where the aspect
# puts it from the nodes. An entry the sky never shows (Mercury and Venus keep close to the Sun; the nodes are always
# opposite) is one text of its own that says so.
# Every other text of the table is written whole under data/textos/mediopuntos.
#   mediopuntos.py OUTDIR  ->  OUTDIR/mediopuntos/aspectos-<body>.txt
import os
import sys
import unicodedata

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'mediopuntos')
# Key words and title words of the bodies and points, in the table's order.
BODIES = [('sol', 'Sol'), ('luna', 'Luna'), ('mercurio', 'Mercurio'), ('venus', 'Venus'), ('marte', 'Marte'),
          ('júpiter', 'Júpiter'), ('saturno', 'Saturno'), ('urano', 'Urano'), ('neptuno', 'Neptuno'),
          ('plutón', 'Plutón'), ('quirón', 'Quirón'), ('lilith', 'Lilith'), ('nodo norte', 'Nodo norte'),
          ('nodo sur', 'Nodo sur'), ('fortuna', 'Fortuna'), ('ascendente', 'Ascendente'), ('medio cielo', 'Medio cielo')]
NAMES = [w for w, _ in BODIES]
TITLES = dict(BODIES)
PAIRS = ['%s/%s' % (a, b) for x, a in enumerate(NAMES) for b in NAMES[x + 1:]]
ASPECTS = ['conjunción', 'oposición', 'cuadratura', 'trígono', 'sextil', 'semisextil', 'quincuncio']
AXIS = 'nodo norte/nodo sur'
OWN = 'par propio'
ANGLES = {'conjunción': 0, 'oposición': 180, 'cuadratura': 90, 'trígono': 120, 'sextil': 60, 'semisextil': 30,
          'quincuncio': 150}
# Greatest distance of Mercury and Venus from the Sun, in degrees, rounded up.
ELONGATION = {'mercurio': 28.0, 'venus': 48.0}
# Above the widest orb the program offers for midpoints (0.4°).
ORB = 0.5
# Pairs whose midpoints fall on one degree by the formula of Fortune: by day (Ascendant + Moon - Sun)
# Sun/Fortune lies on Moon/Ascendant, by night (Ascendant + Sun - Moon) Moon/Fortune on Sun/Ascendant.
# A body on one stands on the other in the same aspect, and both entries stand in its reading.
TWINS = [('sol/fortuna', 'luna/ascendente'), ('luna/fortuna', 'sol/ascendente')]


class SourceError(Exception):
    pass


def _distance(a, b):
    d = abs(a - b) % 360.0
    return 360.0 - d if d > 180.0 else d


def _angles_to_midpoint(body, pair):
    """Angles (0-180) that a body can keep to the nearer of a pair's two midpoints, when all three are
    tied: the Sun, Mercury and Venus, or the two nodes. None when the figure is free."""
    names = [body] + pair.split('/')
    if set(names) <= {'nodo norte', 'nodo sur'}:
        return {90.0}
    if not set(names) <= {'sol', 'mercurio', 'venus'}:
        return None
    steps = lambda most: [x * 0.25 for x in range(-int(most * 4), int(most * 4) + 1)]
    out = set()
    for m in steps(ELONGATION['mercurio']):
        for v in steps(ELONGATION['venus']):
            at = {'sol': 0.0, 'mercurio': m, 'venus': v}
            a, b = (at[n] for n in pair.split('/'))
            near = a + ((b - a + 180.0) % 360.0 - 180.0) / 2
            out.add(round(_distance(at[body], near), 2))
    return out


def possible(body, pair, aspect):
    """Whether the sky can show a body in this aspect to a pair's midpoint (near or far)."""
    angles = _angles_to_midpoint(body, pair)
    if angles is None:
        return True
    want = ANGLES[aspect]
    return any(abs(d - want) <= ORB or abs(180.0 - d - want) <= ORB for d in angles)


def plain(name):
    """File name of a body: no accents, hyphens for spaces."""
    return ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c)).replace(' ', '-')


def sections(path):
    """[(header words, line number, [non-blank lines, None for each blank run])] of a source file."""
    out = []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('== '):
                out.append((' '.join(line[3:].split()), n, []))
            elif not out:
                if line.strip() and not line.startswith('#'):
                    raise SourceError('%s:%d: text before the first "== " header' % (path, n))
            elif line.startswith('#'):
                raise SourceError('%s:%d: "#" comment after the first header' % (path, n))
            elif line.strip():
                if line != line.strip() or '  ' in line:
                    raise SourceError('%s:%d: stray spaces' % (path, n))
                out[-1][2].append((n, line))
            elif out[-1][2] and out[-1][2][-1] is not None:
                out[-1][2].append(None)
    for header, n, lines in out:
        while lines and lines[-1] is None:
            lines.pop()
        if not lines:
            raise SourceError('%s:%d: "== %s" has no text' % (path, n, header))
    return out


def read_cores(body):
    """{pair: [paragraphs]} of the body's figures, or None while its file is not written."""
    path = os.path.join(SOURCES, 'figuras-%s.txt' % plain(body))
    if not os.path.exists(path):
        return None
    cores = {}
    for header, n, lines in sections(path):
        left, _, pair = header.partition(' = ')
        if left != body or pair not in PAIRS:
            raise SourceError('%s:%d: expected "== %s = <pair>" with a pair such as sol/luna, found "== %s"'
                              % (path, n, body, header))
        if pair in cores:
            raise SourceError('%s:%d: "== %s" written twice' % (path, n, header))
        paragraphs = [[]]
        for item in lines:
            if item is None:
                paragraphs.append([])
            elif paragraphs[-1]:
                raise SourceError('%s:%d: a paragraph is one line; leave a blank line between paragraphs' % (path, item[0]))
            else:
                paragraphs[-1].append(item[1])
        if len(paragraphs) > 2:
            raise SourceError('%s:%d: "== %s" has more than two paragraphs' % (path, n, header))
        if paragraphs[-1][0][-1] not in '.!?»':
            raise SourceError('%s:%d: the core of "== %s" ends without a full stop' % (path, n, header))
        cores[pair] = [p[0] for p in paragraphs]
    return cores


def read_sentences():
    """{(body, aspect) or (body, "par propio", aspect): [forms]} and {(body, aspect, pair): text} for the
    entries written on their own (the node axis, the figures the sky never shows), from every
    mediopuntos/aspectos-<body>.txt."""
    forms, single, seen = {}, {}, set()
    for name in sorted(os.listdir(SOURCES)):
        if not (name.startswith('aspectos-') and name.endswith('.txt')):
            continue
        path = os.path.join(SOURCES, name)
        for header, n, lines in sections(path):
            who = next((b for b in sorted(NAMES, key=len, reverse=True) if header.startswith(b + ' ')), None)
            rest = header[len(who) + 1:] if who else header
            own = rest.startswith(OWN + ' ')
            if own:
                rest = rest[len(OWN) + 1:]
            aspect, _, pair = rest.partition(' ')
            if (who is None or aspect not in ASPECTS or (pair and (own or pair not in PAIRS))
                    or plain(who) != name[len('aspectos-'):-len('.txt')]):
                raise SourceError('%s:%d: expected "== <body> <aspect>", "== <body> %s <aspect>" or "== <body> '
                                  '<aspect> <pair>" for the body of the file, found "== %s"' % (path, n, OWN, header))
            key = (who, aspect, pair) if pair else (who, OWN, aspect) if own else (who, aspect)
            if key in seen:
                raise SourceError('%s:%d: "== %s" written twice' % (path, n, header))
            seen.add(key)
            texts = [line for line in lines if line is not None]
            for ln, text in texts:
                if text[-1] not in '.!?':
                    raise SourceError('%s:%d: a form ends with a full stop' % (path, ln))
            if pair and len(texts) != 1:
                raise SourceError('%s:%d: "== %s" is one text on one line' % (path, n, header))
            if len(set(t for _, t in texts)) != len(texts):
                raise SourceError('%s:%d: "== %s" holds a form twice' % (path, n, header))
            if pair:
                single[key] = texts[0][1]
            else:
                forms[key] = [t for _, t in texts]
    return forms, single, SOURCES


def need(table, key, path):
    if key not in table:
        raise SourceError('%s: no "== %s" for the figures already written' % (path, ' '.join(key)))
    return table[key]


def compose(outdir):
    forms, single, path = read_sentences()
    folder = os.path.join(outdir, 'mediopuntos')
    os.makedirs(folder, exist_ok=True)
    wanted = set()
    for body in NAMES:
        cores = read_cores(body)
        if cores is None or len(cores) != len(PAIRS):
            raise SourceError('%s: every pair needs its figure' % os.path.join(SOURCES, 'figuras-%s.txt' % plain(body)))
        lines = ['# Compuesto por tools/compose-texts/mediopuntos.py de los núcleos y las frases de cierre escritos a '
                 'mano; no se edita aquí.\n']
        # Forms go round the body's own pairs, or its other pairs, in the table's order: with enough
        # forms none closes more than a handful of figures.
        own_pairs = [p for p in PAIRS if body in p.split('/')]
        turn = {p: i for group in (own_pairs, [p for p in PAIRS if p not in own_pairs]) for i, p in enumerate(group)}
        for pair in PAIRS:
            members = pair.split('/')
            own = body in members
            core = cores[pair]
            for aspect in ASPECTS:
                if not possible(body, pair, aspect):
                    wanted.add((body, aspect, pair))
                    paragraphs = [need(single, (body, aspect, pair), path)]
                elif pair == AXIS:
                    wanted.add((body, aspect, pair))
                    closing = need(single, (body, aspect, pair), path)
                    paragraphs = core[:-1] + [core[-1] + ' ' + closing]
                else:
                    pool = need(forms, (body, OWN, aspect) if own else (body, aspect), path)
                    index = turn[pair] % len(pool)
                    # A twin of a pair the body also stands on (both foreign) takes the next form.
                    for first, second in TWINS:
                        if pair == second and not own and body not in first.split('/') \
                                and index == turn[first] % len(pool):
                            index = (index + 1) % len(pool)
                    paragraphs = core[:-1] + [core[-1] + ' ' + pool[index]]
                title = '%s en %s con %s' % (TITLES[body], aspect, '/'.join(TITLES[m] for m in members))
                lines.append('== %s %s %s\n%s\n\n%s\n' % (body, aspect, pair, title, '\n\n'.join(paragraphs)))
        with open(os.path.join(folder, 'aspectos-%s.txt' % body.replace(' ', '-')), 'w', encoding='utf-8',
                  newline='\n') as f:
            f.write('\n'.join(lines))
    extra = sorted(set(single) - wanted)
    if extra:
        raise SourceError('%s: "== %s" names an entry composed from its core and a closing form'
                          % (path, ' '.join(extra[0])))


if __name__ == '__main__':
    try:
        compose(sys.argv[1])
    except (SourceError, OSError) as e:
        sys.exit('mediopuntos.py: %s' % e)
