# The house and cusp entries of the two-chart composers (transits, synastry): each house with its
# own text and tails, then the house with every sign on its cusp.
from factores.longitud import within
from factores.motor import fill, order, pick
from factores.zodiaco import HOUSES, RULERS, SIGNS


def houses_and_cusps(texts, tails, house_title, cusp_title, cusp_slots=lambda k: {}):
    """texts: the composer's house_texts, tail, end, cusp_open, cusp_middle and cusp_tail fragments;
    tails: how many tails a house text takes; cusp_slots(k): the composer's own slots of a cusp."""
    out = []
    for number, domains, actions in HOUSES:
        k = (str(number),)
        values = dict(h=pick(domains, *k, "h"))
        chosen = order(texts["tail"], *k, "t")[:tails]
        paragraphs = [texts["house_texts"][number], " ".join(fill(t, **values) for t in chosen),
                      fill(pick(texts["end"], *k, "e"), **values)]
        out.append(("casa %d" % number, house_title % number, paragraphs))
        for skey, sname, styles, themes in SIGNS:
            def make(salt):
                k = (str(number), skey, salt)
                h, h2 = order(domains, *k, "h")[:2]
                values = dict(S=sname, s=pick(styles, *k, "s"), h=h, h2=h2, R=RULERS[skey], a=pick(actions, *k, "a"),
                              d=pick(themes, *k, "d"), **cusp_slots(k))
                return [fill(pick(texts["cusp_open"], *k, "o"), **values) + " " +
                        fill(pick(texts["cusp_middle"], *k, "m"), **values),
                        fill(pick(texts["cusp_tail"], *k, "t"), **values)]
            out.append(("cúspide %d en %s" % (number, skey), cusp_title % (number, sname), within(make, 60, 118)))
    return out
