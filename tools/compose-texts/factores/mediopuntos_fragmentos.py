# Midpoint chart (HalbsummeTexte), the old composition from fragments: it stands in only for the
# entries not yet written by hand (the text sources and the figure cores) and goes once they are.
from . import carta, datos
from .carta import aspect_slots, body_slots, check, compose_sentences, compose_text, house_slots, sign_slots

KIND = dict(
    folder='mediopuntos',
    aspect_rule=None,
    titles=dict(body='%(N)s entre los puntos medios', house='La casa %(H)s en los puntos medios',
                sign='%(N)s en %(s)s', inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s'),
    prologue=('Prólogo de los puntos medios', [
        'Entre dos cuerpos celestes cualesquiera hay un punto situado exactamente a medio camino: su punto medio. '
        'La astrología lo lee como el lugar donde las dos energías se funden en una tercera, más concreta que '
        'cada una por separado. Sol y Luna, por ejemplo, se unen en su punto medio en la imagen de la pareja '
        'interior entre voluntad y sentimiento; Marte y Saturno, en la fuerza que sabe resistir.',
        'Un punto medio vacío habla en voz baja. Se vuelve elocuente cuando otro cuerpo lo toca por conjunción, '
        'oposición, cuadratura u otro aspecto: entonces ese tercer cuerpo activa la síntesis y la traslada a la '
        'vida diaria. Por eso esta lectura presta tanta atención a los aspectos de cada cuerpo con los puntos '
        'medios de los demás.',
        'Las páginas siguientes describen primero los cuerpos y las casas, después cada pareja de cuerpos con su '
        'signo y su casa, y por último los aspectos que los demás cuerpos forman con cada pareja. Leídas con paciencia, '
        'revelan combinaciones finas que la carta natal solo sugiere.']),
    epilogue=('Epílogo de los puntos medios', [
        'Aquí termina el recorrido por los puntos medios. Es una lectura minuciosa: cada combinación añade un '
        'matiz, y no todas tendrán el mismo peso en la vida. Las que reciben aspectos exactos, sobre todo de los '
        'cuerpos rápidos o de los ángulos, suelen ser las más reconocibles; las demás acompañan en segundo plano.',
        'Para trabajar con este material conviene elegir las tres o cuatro síntesis que más resuenen y observar '
        'durante un tiempo cómo se manifiestan. Cuando un tránsito o una dirección toque después esos mismos '
        'puntos, {el nativo|la nativa} sabrá reconocer qué parte de su carácter se pone en movimiento.',
        'Los puntos medios no cambian lo que dice la carta natal; lo afinan. Son como la lupa que, sin añadir '
        'nada al paisaje, permite ver los detalles que estaban allí desde siempre.']),
    body=[
        ['En la carta de puntos medios, <n> es a la vez un factor propio y la mitad de muchas síntesis que '
         'hablan de <d1>.',
         'Entre los puntos medios, <n> aporta <d1> a cada pareja de la que forma parte.',
         'Cuando se estudian los puntos medios, <n> se lee como la voz de <d1> dentro de muchas combinaciones.'],
        ['Su signo y su casa siguen siendo los de la carta natal, pero aquí importan sobre todo los puntos '
         'medios que toca, porque en ellos el deseo de <a1> se mezcla con otras fuerzas.',
         'Su posición es la natal; lo nuevo es descubrir qué síntesis activa con sus aspectos y cómo se combina '
         'allí la necesidad de <a1>.'],
        '/',
        ['Cuando <n> cae sobre el punto medio de otros dos cuerpos, <d2> se [convierte|convierten] en el canal por el que esa '
         'pareja se expresa.',
         'Si <n> toca un punto medio, <d2> [da|dan] forma concreta a la síntesis de los otros dos cuerpos.'],
        ['{El nativo|La nativa} puede repasar qué puntos medios recibe <n> para entender por qué <d3> [aparece|aparecen] '
         'ligado a temas que a primera vista no le pertenecen.',
         'Revisar los aspectos de <n> a los puntos medios ayuda a {el nativo|la nativa} a comprender cómo se '
         'mezcla <d3> con el resto de la carta.'],
    ],
    house=[
        ['En la carta de puntos medios, <h> conserva su sentido natal y habla de <hd1>.',
         'Entre los puntos medios, <h> sigue siendo el terreno de <hd1>.'],
        ['Los puntos medios que caen en esta casa muestran qué síntesis de dos cuerpos se ponen en juego en <hd2>.',
         'Cada punto medio que cae en esta casa añade a <hd2> la mezcla de dos fuerzas distintas.'],
        '/',
        ['Su cúspide y su regente siguen describiendo el estilo con que se viven <hd3>, ahora enriquecido por '
         'las combinaciones que la ocupan.',
         'El signo de la cúspide da el tono de <hd3>, y los puntos medios de la casa aportan los matices.'],
        ['{El nativo|La nativa} puede fijarse en las parejas cuyo punto medio cae en <h> para entender de dónde '
         'vienen sus experiencias con <hd1>.',
         'Mirar qué puntos medios caen en <h> ayuda a {el nativo|la nativa} a descifrar <hd2>.'],
        ['Cuando un cuerpo forma aspecto con alguno de esos puntos medios, <hd3> se activan de forma muy '
         'concreta.',
         'Los aspectos que reciben los puntos medios situados en <h> dicen cuándo y cómo se mueven <hd3>.'],
    ],
    sign=[
        ['En la carta de puntos medios, <k1> se expresa <m1>.',
         'Como base de muchas síntesis, <k1> lleva el estilo de <s> y actúa <m1>.',
         'Antes de mezclarse con otros, <k1> se presenta <m1>.'],
        ['Ese tono de <q1> pasa a cada punto medio en que interviene <n>, y con él las ganas de <a1>.',
         '{El nativo|La nativa} reconocerá en las combinaciones de <n> el sello de <q1>.',
         'Cada síntesis que forma <n> hereda algo de <q1> y de su manera de <a1>.'],
        ['Cuando otro cuerpo activa estas combinaciones, <q2> se [nota|notan] en <d3>.',
         'Conviene vigilar que <q2> no [tiña|tiñan] en exceso <d3> en las síntesis más activas.',
         'Bien llevado, <q2> [da|dan] a <d3> una firmeza que se transmite a todas sus combinaciones.'],
    ],
    inhouse=[
        ['En la carta de puntos medios, <k1> se orienta hacia <hd1>.',
         'Como parte de muchas síntesis, <k1> tiene su escenario en <hd1>.',
         'Desde esta casa, <k1> lleva a sus combinaciones el tema de <hd1>.'],
        ['Los puntos medios en que interviene <n> se manifiestan a menudo en <hd2>.',
         '{El nativo|La nativa} verá que sus combinaciones con <n> desembocan en <hd2>.',
         'Las ganas de <a1> que <n> aporta a cada pareja se realizan sobre todo en <hd2>.'],
        ['Conviene observar <hd3> cuando un tránsito toque los puntos medios de <n>.',
         'Lo que ocurre en <hd3> da pistas sobre las síntesis de <d2>.',
         'Cuidar <hd3> ayuda a que <d2> [exprese|expresen] lo mejor de sus combinaciones.'],
    ],
    cusp=[
        ['Entre los puntos medios, <h> conserva su cúspide en <s>: <hd1> se viven <m1>.',
         'Con <s> en la cúspide de <h>, los puntos medios que caen en esta casa tiñen <hd1> de <q1>.',
         'La cúspide de <h> en <s> sigue marcando que <hd1> se encaren <m1>.'],
        ['El regente de <s>, <rn>, y los puntos medios en que interviene dicen de dónde sale la energía para '
         '<hd2>.',
         'La posición de <rn>, que rige <s>, y sus combinaciones completan la lectura de <hd2>.',
         'Cuando <rn>, regente de <s>, toca un punto medio, <hd2> se ponen en movimiento.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2>.',
         'El consejo para <hd3>: usar <q2> para integrar las combinaciones de la casa.',
         'En <hd3> rinden las síntesis guiadas por <q2>.'],
    ],
)

# Pair meaning: the synthesis of two bodies, said at length; every sentence names both.
PAIR = [
    ['El punto medio de <pn> y <qn> reúne <pk1> con <qk1> en una sola imagen.',
     'A medio camino entre <pn> y <qn> se encuentra la síntesis de <pk1> y <qk1>.',
     'Cuando se suman <pn> y <qn>, <pk1> y <qk1> dejan de ir cada uno por su lado.'],
    ['En este punto, la necesidad de <pa1> se combina con el deseo de <qa1>, y de esa mezcla nace una tercera '
     'fuerza.',
     'Aquí las ganas de <pa1> y las de <qa1> se funden en un impulso nuevo.'],
    ['Por sí solo el punto medio <pN>/<qN> habla en voz baja; se despierta cuando otro cuerpo lo toca.',
     'Mientras ningún cuerpo lo active, el punto <pN>/<qN> es una posibilidad más que un hecho.'],
    '/',
    ['Un cuerpo en conjunción u oposición con él concreta la unión de <pk2> y <qk2> en algo visible.',
     'Cuando un tercer factor lo alcanza, <pk2> y <qk2> encuentran un cauce práctico.'],
    ['Bien integrado, este punto medio permite vivir <pd3> sin renunciar a <qd3>.',
     'Vivido con conciencia, ofrece la posibilidad de unir <pd3> y <qd3> sin que uno ahogue al otro.'],
    ['Si la síntesis se tuerce, <pn> y <qn> se estorban: <pa2> y <qa2> compiten en lugar de colaborar.',
     'El riesgo está en que <pa2> y <qa2> tiren en direcciones opuestas cuando falta la conciencia de este '
     'punto.'],
    ['{El nativo|La nativa} puede preguntarse en qué momentos de su vida <pn> y <qn> le han pedido actuar a la '
     'vez, y qué aprendió entonces.',
     'Para {el nativo|la nativa}, observar cuándo se activan a la vez <pn> y <qn> es una buena forma de conocer '
     'este punto.'],
]

PAIR_SIGN = [
    ['La síntesis de <pn> y <qn> cae en <s>: <pk1> y <qk1> se combinan <m1>.',
     'En <s>, el punto medio <pN>/<qN> une <pk1> y <qk1> <m1>.',
     'Con su punto medio en <s>, <pn> y <qn> se encuentran <m1>.'],
    ['El deseo de <pa1> y el de <qa1> toman aquí el color de <q1>.',
     '{El nativo|La nativa} vive la mezcla de <pa1> y <qa1> con <q1>.',
     'Cuando algo toca este punto, la unión de <pk2> y <qk2> se expresa con <q1>.'],
    ['Conviene que <q2> no [desequilibre|desequilibren] la síntesis de <pn> y <qn>.',
     'Bien usado, <q2> [da|dan] a la combinación de <pn> y <qn> una salida clara.',
     'Lo mejor de <s> ayuda a que <pk3> y <qk3> se entiendan.'],
]

PAIR_HOUSE = [
    ['La síntesis de <pn> y <qn> se manifiesta en <hd1>.',
     'Con su punto medio en <h>, <pn> y <qn> llevan su mezcla a <hd1>.',
     'En <h>, el punto medio <pN>/<qN> pone <pk1> y <qk1> al servicio de <hd1>.'],
    ['Es en <hd2> donde la combinación de <pa1> y <qa1> se vuelve visible.',
     '{El nativo|La nativa} notará la unión de <pk2> y <qk2> sobre todo en <hd2>.',
     'Los asuntos de <hd2> son el escenario en que <pn> y <qn> se encuentran.'],
    ['Cuando un cuerpo active este punto, <hd3> recibirán la energía combinada de <pn> y <qn>.',
     'Atender a <hd3> es la forma de dar cauce a <pk3> y <qk3> a la vez.',
     'Lo que pase en <hd3> dirá cómo se integran <pn> y <qn>.'],
]

ASPECT = [
    ['Cuando <n> y el punto medio <pN>/<qN> forman <aq1>, <k1> se suma a la síntesis de <pk1> y <qk1>.',
     'En <aw> con <pN>/<qN>, <n> añade <k1> a la mezcla de <pk1> y <qk1>.',
     'Con <ae> de <n> al punto medio <pN>/<qN>, <k1> entra en juego junto a <pk1> y <qk1>.'],
    {1: ['De este modo las ganas de <a1> se apoyan sin esfuerzo en la unión de <pa1> y <qa1>.',
         'El deseo de <a1> encuentra así un aliado natural en la combinación de <pa1> y <qa1>.'],
     -1: ['Así las ganas de <a1> tensan la combinación de <pa1> y <qa1> y obligan a buscar un equilibrio.',
          'El deseo de <a1> choca a veces con la síntesis de <pa1> y <qa1>, y de ese roce sale movimiento.'],
     0: ['El deseo de <a1> se mezcla con la unión de <pa1> y <qa1> de una forma que depende del momento.',
         'Las ganas de <a1> y la combinación de <pa1> y <qa1> conviven, a veces en sintonía y a veces no.']},
    ['{El nativo|La nativa} vive esta figura como una manera propia de unir <k2> con <pk2> y <qk2> <am1>.',
     'En la práctica, <n> se convierte en el canal por el que <pn> y <qn> se expresan <am1>.',
     'La figura <n> = <pN>/<qN> describe cómo <k2> da forma a la pareja <pn> y <qn>.'],
    ['Conviene reconocerla cuando un tránsito la active, porque entonces <k3>, <pk3> y <qk3> piden atención a '
     'la vez.',
     'Su lección consiste en integrar <k3> con lo que <pn> y <qn> tienen en común.',
     'Con los años, esta combinación enseña a poner <k3> al servicio de <pk3> y <qk3>.'],
]


def pair_slots(a, b, key):
    p = body_slots(datos.BODY[a], key, 'p')
    q = body_slots(datos.BODY[b], key, 'q')
    return {**p, **q}


def compose():
    """{file name: [(header words, title, [paragraphs])]} of every entry of the table."""
    files = carta.compose(KIND, None)
    files['significados.txt'] += [
        ('prólogo de exportación', 'Introducción a los puntos medios', [
            'Esta exportación reúne las interpretaciones de la carta de puntos medios. Un punto medio es el grado '
            'situado justo entre dos cuerpos celestes; en él sus dos significados se combinan y dan lugar a una '
            'tercera cualidad que ninguno de los dos expresa por separado. Se trata de una técnica de detalle que '
            'completa la carta natal sin sustituirla.',
            'El texto presenta las casas, los cuerpos con su signo y su casa, y después cada pareja de cuerpos: '
            'qué significa su unión, en qué signo y casa cae, y qué otros cuerpos la activan con sus aspectos. '
            'Las figuras activadas por aspectos cerrados son las que más se notan en la vida diaria.',
            'Conviene leer con un lápiz en la mano y marcar las combinaciones que se reconocen. Volver sobre ellas '
            'cuando la vida las ponga a prueba es la mejor manera de comprobar su sentido.']),
        ('epílogo de exportación', 'Conclusión de los puntos medios', [
            'Con esto termina la exportación de los puntos medios. Las combinaciones descritas son muchas, y es '
            'natural que solo algunas resulten evidentes a primera vista. Las demás se revelan con el tiempo, a '
            'menudo cuando un tránsito o una progresión las toca y las hace vibrar.',
            'Una manera práctica de seguir trabajando es elegir un punto medio cada semana, releer su texto y '
            'observar en qué situaciones aparece. Así {el nativo|la nativa} irá componiendo un mapa fino de su '
            'propia forma de combinar voluntad, afecto, pensamiento y deseo.',
            'Los puntos medios no añaden un destino nuevo, sino precisión. Son un instrumento para conocerse mejor, '
            'para entender por qué ciertos temas de la vida aparecen siempre juntos y para reconocer a tiempo las '
            'combinaciones que piden un cuidado especial.'])]
    meanings, signs, houses, aspects = [], [], [], {}
    bodies = datos.ORDER
    for x, a in enumerate(bodies):
        for b in bodies[x + 1:]:
            A, B = datos.BODY[a], datos.BODY[b]
            pair = '%s/%s' % (A['w'], B['w'])
            key = ('mediopuntos', 'par', a, b)
            slots = pair_slots(a, b, key)
            meanings.append((pair, '%s/%s' % (A['t'], B['t']), compose_sentences(PAIR, slots, key)))
            for si, s in enumerate(datos.SIGNS):
                key = ('mediopuntos', 'par-signo', a, b, si)
                slots = {**pair_slots(a, b, key), **sign_slots(s, key)}
                signs.append(('%s en %s' % (pair, s['w']), '%s/%s en %s' % (A['t'], B['t'], s['t']),
                              compose_text(PAIR_SIGN, slots, key)))
            for h in datos.HOUSES:
                key = ('mediopuntos', 'par-casa', a, b, h['n'])
                slots = {**pair_slots(a, b, key), **house_slots(h, key)}
                houses.append(('%s en casa %d' % (pair, h['n']), '%s/%s en la casa %d' % (A['t'], B['t'], h['n']),
                               compose_text(PAIR_HOUSE, slots, key)))
            for c in bodies:
                C = datos.BODY[c]
                for asp in datos.ASPECTS:
                    key = ('mediopuntos', 'aspecto', c, asp['k'], a, b)
                    slots = {**body_slots(C, key), **pair_slots(a, b, key), **aspect_slots(asp, key)}
                    aspects.setdefault('aspectos-%s.txt' % C['w'].replace(' ', '-'), []).append((
                        '%s %s %s' % (C['w'], asp['w'], pair),
                        '%s %s %s/%s' % (C['t'], asp['c'], A['t'], B['t']),
                        compose_text(ASPECT, slots, key, asp['arm'])))
    check(meanings, 120, 200, 'mediopuntos par')
    check(signs, 40, 100, 'mediopuntos par en signo')
    check(houses, 40, 100, 'mediopuntos par en casa')
    for family in aspects.values():
        check(family, 40, 100, 'mediopuntos aspecto')
    files['pares.txt'] = meanings
    files['pares-signos.txt'] = signs
    files['pares-casas.txt'] = houses
    files.update(aspects)
    return files
