# Composition engine shared by the chart kinds' composers: deterministic choices by key, filling of
# the templates' slots, Spanish contractions and capitals, and the source form of the entries.
import os
import re
import zlib

HEADER_NOTE = ('# Compuesto por tools/compose-texts a partir de fragmentos propios; '
               'no se edita a mano.\n')


def pick(options, *key):
    """One of the options, always the same for the same key."""
    h = zlib.crc32('|'.join(str(k) for k in key).encode('utf-8'))
    return options[h % len(options)]


def order(options, *key):
    """The options rotated by the key: distinct picks for one entry."""
    h = zlib.crc32('|'.join(str(k) for k in key).encode('utf-8'))
    n = h % len(options)
    return options[n:] + options[:n]


def tidy(text):
    """Contractions, spacing and a capital at the start of each sentence."""
    for a, b in ((' de el ', ' del '), (' a el ', ' al '), ('(de el ', '(del '), (' De el ', ' Del '),
                 (' A el ', ' Al ')):
        text = text.replace(a, b)
    # "a {el nativo|la nativa}" contracts in the man's form only.
    text = re.sub(r'\b(a|de) \{el ([^|}]*)\|([^}]*)\}',
                  lambda m: '{%s %s|%s %s}' % ('al' if m.group(1) == 'a' else 'del', m.group(2), m.group(1), m.group(3)),
                  text)
    if text.startswith('De el '):
        text = 'Del ' + text[6:]
    if text.startswith('A el '):
        text = 'Al ' + text[5:]
    text = ' '.join(text.split())
    out = []
    upper = True
    i = 0
    while i < len(text):
        c = text[i]
        if upper and c.isalpha():
            out.append(c.upper())
            upper = False
        elif upper and c == '{':
            # a gender form opens the sentence: capitalise both forms
            close = text.index('}', i)
            forms = text[i + 1:close].split('|')
            out.append('{' + '|'.join(f[:1].upper() + f[1:] for f in forms) + '}')
            upper = False
            i = close
        else:
            out.append(c)
            if c in '.?!':
                upper = True
        i += 1
    return ''.join(out)


def fill(template, **slots):
    return tidy(template.format(**slots))


def cap(text):
    return text[:1].upper() + text[1:]


def written_by_hand(folder):
    """Headers of the table's texts already written whole under data/textos/<folder>: those are not composed."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'data', 'textos', folder)
    headers = set()
    if os.path.isdir(root):
        for name in os.listdir(root):
            if name.endswith('.txt'):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    headers.update(line[3:].strip() for line in f if line.startswith('== '))
    return headers


def write_folder(outdir, folder, files):
    """files: {file name: [(header words, title, [paragraphs])]}"""
    path = os.path.join(outdir, folder)
    os.makedirs(path, exist_ok=True)
    written = written_by_hand(folder)
    for name, entries in sorted(files.items()):
        entries = [e for e in entries if e[0] not in written]
        if not entries:
            continue
        lines = [HEADER_NOTE]
        for header, title, paragraphs in entries:
            lines.append('== %s\n%s\n\n%s\n' % (header, title, '\n\n'.join(paragraphs)))
        with open(os.path.join(path, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write('\n'.join(lines))
