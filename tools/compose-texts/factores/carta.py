# Texts of a chart kind whose factors have the natal shapes (bodies, houses, cusps, bodies in signs
# and houses, aspects), composed from the factors' words and the kind's own templates.
import re

from . import datos
from .motor import order, pick, tidy, write_folder

SLOT = re.compile(r'<(\w+)>')


def words(text):
    return len(re.findall(r'\w+', re.sub(r'\{([^|}]*)\|[^}]*\}', r'\1', text)))


AGREE = re.compile(r'<(\w+)>|\[([^|\]]*)\|([^\]>]*)(>?)\]')
PLURAL = re.compile(r'^(los|las) | y (el|la|los|las|lo) ')


def plural(phrase):
    """A noun phrase is plural when it starts with a plural article or joins two nouns with "y"."""
    return bool(PLURAL.search(phrase))


def fill(template, slots):
    """Slots filled; a verb written [singular|plural] agrees with the slot just before it, one written
    [singular|plural>] (the subject after the verb) with the slot just after it."""
    last = ''

    def one(m):
        nonlocal last
        if m.group(1):
            last = slots[m.group(1)]
            return last
        subject = last
        if m.group(4):
            subject = slots[SLOT.search(template, m.end()).group(1)]
        return m.group(3) if plural(subject) else m.group(2)
    return tidy(AGREE.sub(one, template))


def body_slots(b, key, prefix=''):
    d = order(b['dom'], key, prefix + 'd')
    a = order(b['act'], key, prefix + 'a')
    k = order(b['k'], key, prefix + 'k')
    return {prefix + 'g': b['g'], prefix + 'k1': k[0], prefix + 'k2': k[1], prefix + 'k3': k[2],prefix + 'n': b['n'], prefix + 'N': b['t'], prefix + 'd1': d[0], prefix + 'd2': d[1],
            prefix + 'd3': d[2], prefix + 'a1': a[0], prefix + 'a2': a[1]}


def sign_slots(s, key):
    m = order(s['modo'], key, 'm')
    q = order(s['cual'], key, 'q')
    return {'s': s['t'], 'm1': m[0], 'm2': m[1], 'm3': m[2], 'q1': q[0], 'q2': q[1], 'q3': q[2]}


def house_slots(h, key, prefix=''):
    d = order(h['dom'], key, prefix + 'h')
    return {prefix + 'h': 'la casa %d' % h['n'], prefix + 'H': str(h['n']), prefix + 'hd1': d[0],
            prefix + 'hd2': d[1], prefix + 'hd3': d[2]}


def aspect_slots(a, key):
    q = order(a['cual'], key, 'aq')
    m = order(a['modo'], key, 'am')
    return {'c': a['c'], 'aw': a['w'], 'ae': a['e'], 'aq1': q[0], 'aq2': q[1], 'am1': m[0], 'am2': m[1]}


def fit(paragraphs, most):
    """Leaves out closing sentences (never a whole text) until the text is within most words."""
    sentences = [re.split(r'(?<=[.!?])\s+', p) for p in paragraphs]
    while words(' '.join(paragraphs)) > most and sum(len(s) for s in sentences) > 2:
        last = max(i for i, s in enumerate(sentences) if s)
        sentences[last].pop()
        paragraphs = [' '.join(s) for s in sentences if s]
        sentences = [s for s in sentences if s]
    return paragraphs


def compose_text(pools, slots, key, harmony=None, most=100):
    return fit(compose_sentences(pools, slots, key, harmony), most)


def compose_sentences(pools, slots, key, harmony=None):
    """One sentence from each pool (a pool may be keyed by harmony), grouped into paragraphs by '/'."""
    paragraphs, current = [], []
    for index, pool in enumerate(pools):
        if pool == '/':
            paragraphs.append(' '.join(current))
            current = []
            continue
        if isinstance(pool, dict):
            pool = pool[harmony]
        current.append(fill(pick(pool, key, index), slots))
    if current:
        paragraphs.append(' '.join(current))
    return paragraphs


def check(entries, least, most, what):
    for header, title, paragraphs in entries:
        n = words(' '.join(paragraphs))
        if not least <= n <= most:
            raise SystemExit('%s "%s": %d words, not %d-%d' % (what, header, n, least, most))
        if tidy(' '.join(paragraphs)).lower().startswith(title.lower()):
            raise SystemExit('%s "%s" opens with its title' % (what, header))


def aspect_pairs(rule):
    """(first, type, second) in the table's order: 'natal' lower first and only what one chart can
    show, 'any' lower first, 'moving' every ordered pair, the same body on both sides included."""
    bodies = datos.ORDER
    for a in bodies:
        for b in bodies:
            for asp in datos.ASPECTS:
                t = asp['k']
                if rule == 'moving':
                    yield a, t, b
                    continue
                if a >= b:
                    continue
                if rule == 'natal' and not possible(a, t, b):
                    continue
                yield a, t, b


def possible(a, t, b):
    if (a, b) == (32, 33):
        return t == 1
    if (a, b) in ((0, 2), (0, 3)):
        return t in (0, 5)
    if (a, b) == (2, 3):
        return t in (0, 4, 5)
    return True


def compose(kind, outdir, ranges=((40, 100), (120, 200))):
    """kind: dict with folder, prologue, epilogue (title, paragraphs), pools per family and rules."""
    factor, meaning = ranges
    T = kind['titles']
    meanings = [('prólogo',) + kind['prologue'], ('epílogo',) + kind['epilogue']]
    for b in datos.BODIES:
        key = (kind['folder'], 'cuerpo', b['i'])
        slots = body_slots(b, key)
        nat = order(b['nat'], key, 'nat')
        paragraphs = compose_sentences(kind['body'], slots, key)
        paragraphs.insert(1, ' '.join(nat[:kind.get('body_nat', 3)]))
        meanings.append((b['w'], T['body'] % slots, paragraphs))
    for h in datos.HOUSES:
        key = (kind['folder'], 'casa', h['n'])
        slots = house_slots(h, key)
        paragraphs = compose_sentences(kind['house'], slots, key)
        paragraphs.insert(1, ' '.join(order(h['nat'], key, 'nat')))
        meanings.append(('casa %d' % h['n'], T['house'] % slots, paragraphs))
    check(meanings, *meaning, what=kind['folder'])

    signs, houses, cusps, aspects = [], [], [], []
    for b in datos.BODIES:
        for si, s in enumerate(datos.SIGNS):
            key = (kind['folder'], 'signo', b['i'], si)
            slots = {**body_slots(b, key), **sign_slots(s, key)}
            signs.append(('%s en %s' % (b['w'], s['w']), T['sign'] % slots, compose_text(kind['sign'], slots, key)))
        for h in datos.HOUSES:
            if b['i'] == 35 and h['n'] != 1 and not kind.get('asc_any_house'):
                continue
            key = (kind['folder'], 'casa', b['i'], h['n'])
            slots = {**body_slots(b, key), **house_slots(h, key)}
            houses.append(('%s en casa %d' % (b['w'], h['n']), T['inhouse'] % slots,
                           compose_text(kind['inhouse'], slots, key)))
    for h in datos.HOUSES:
        for si, s in enumerate(datos.SIGNS):
            key = (kind['folder'], 'cúspide', h['n'], si)
            ruler = datos.BODY[datos.RULERS[si]]
            slots = {**house_slots(h, key), **sign_slots(s, key), **body_slots(ruler, key, 'r')}
            cusps.append(('cúspide %d en %s' % (h['n'], s['w']), T['cusp'] % slots,
                          compose_text(kind['cusp'], slots, key)))
    for a, t, b in aspect_pairs(kind['aspect_rule']) if kind.get('aspect_rule') else ():
        key = (kind['folder'], 'aspecto', a, t, b)
        asp = datos.ASPECTS[t]
        slots = {**body_slots(datos.BODY[a], key), **body_slots(datos.BODY[b], key, 'o'), **aspect_slots(asp, key)}
        aspects.append(('%s %s %s' % (datos.BODY[a]['w'], asp['w'], datos.BODY[b]['w']), T['aspect'] % slots,
                        compose_text(kind['aspect'], slots, key, asp['arm'])))
    rulers = []
    if 'ruler' in kind:
        # A ruler of a house's cusp sign standing in a house: body, ruled house, its own house.
        for b in sorted(set(datos.RULERS)):
            for ruled in datos.HOUSES:
                for at in datos.HOUSES:
                    key = (kind['folder'], 'regente', b, ruled['n'], at['n'])
                    slots = {**body_slots(datos.BODY[b], key), **house_slots(ruled, key, 'r'),
                             **house_slots(at, key)}
                    rulers.append(('%s regente de casa %d en casa %d' % (datos.BODY[b]['w'], ruled['n'], at['n']),
                                   T['ruler'] % slots, compose_text(kind['ruler'], slots, key)))
    for family, what in ((signs, 'signo'), (houses, 'casa'), (cusps, 'cúspide'), (aspects, 'aspecto'),
                         (rulers, 'regente')):
        check(family, *factor, what=kind['folder'] + ' ' + what)
    files = {'significados.txt': meanings, 'signos.txt': signs, 'casas.txt': houses,
             'cuspides.txt': cusps, 'aspectos.txt': aspects}
    if rulers:
        files['regentes.txt'] = rulers
    if not aspects:
        del files['aspectos.txt']
    if outdir is None:
        return files
    write_folder(outdir, kind['folder'], files)
