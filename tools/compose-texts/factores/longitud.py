# Length control of composed texts: among the phrasings a key allows, the first whose length is in
# the family's range.
import re


def words(paragraphs):
    """Words as the length rules count them, in the man's form of each gender form."""
    return len(re.findall(r'[^\W_]+', re.sub(r'\{([^|}]*)\|[^}]*\}', r'\1', ' '.join(paragraphs))))


def within(make, least, most):
    """make(salt) for salt '', '1', '2'... until the paragraphs it gives have least-most words."""
    for attempt in range(40):
        paragraphs = make('' if attempt == 0 else str(attempt))
        if least <= words(paragraphs) <= most:
            return paragraphs
    raise SystemExit('no composition of %d-%d words: %s' % (least, most, paragraphs))
