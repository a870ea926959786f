#!/usr/bin/python3
# Short interpretation (KurzdeutungTexte): each factor of the natal chart in a few lines.
#   abreviada.py OUTDIR  ->  OUTDIR/abreviada/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='abreviada',
    aspect_rule='natal',
    titles=dict(body='%(N)s: lo esencial', house='Casa %(H)s: lo esencial', sign='%(N)s en %(s)s',
                inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s',
                aspect='%(N)s %(c)s %(on)s'),
    prologue=('Prólogo de la interpretación abreviada', [
        'Esta interpretación abreviada recorre la carta natal sin detenerse demasiado en cada punto. Cada factor se '
        'cuenta en unas pocas líneas: lo justo para reconocer un rasgo, ponerle nombre y decidir si merece una '
        'lectura más larga. Es una buena puerta de entrada para quien se acerca por primera vez a su carta o para '
        'quien quiere repasarla deprisa antes de una consulta.',
        'Primero aparecen las casas y el signo que abre cada una; después los cuerpos celestes, con su signo, su '
        'casa y los aspectos que forman entre sí. Las frases son breves a propósito, de modo que algunas ideas '
        'quedan apenas esbozadas. Si una posición despierta interés o duda, la interpretación natal completa la '
        'desarrolla con más calma.',
        'Conviene leer estas páginas como se mira un mapa de carreteras: muestra los caminos principales, no cada '
        'piedra del camino. La carta describe tendencias; lo que se hace con ellas depende de quien la vive.']),
    epilogue=('Epílogo de la interpretación abreviada', [
        'Aquí termina el resumen. En pocas páginas han pasado por delante el carácter, los afectos, la manera de '
        'pensar, de trabajar y de relacionarse, cada tema en su versión más corta. Es natural que algunas frases '
        'encajen de inmediato y que otras parezcan ajenas: una carta reúne impulsos distintos, y no todos se '
        'expresan con la misma fuerza en cada etapa de la vida.',
        'Para profundizar, lo mejor es elegir dos o tres posiciones que hayan llamado la atención y leer su '
        'interpretación completa. También ayuda volver a este resumen de vez en cuando, porque lo que hoy pasa '
        'inadvertido puede cobrar sentido en otro momento. {El nativo|La nativa} siempre es más que cualquier '
        'descripción, y estas líneas solo pretenden ser una primera pista para conocerse mejor, con curiosidad y '
        'sin juicios apresurados.']),
    body=[
        ['En una lectura breve de la carta, <n> resume <d1>.',
         'Cuando se quiere entender en pocas líneas <d1>, el primer dato que conviene mirar es <n>.',
         'Para un resumen de la carta, <n> es la clave de <d1>.'],
        ['Su signo dice con qué estilo se expresa, su casa en qué terreno actúa y sus aspectos con qué aliados o '
         'rivales cuenta para <a1>.',
         'El signo de <n> muestra el tono, la casa el escenario y los aspectos la compañía con la que intenta '
         '<a1>.',
         'Tres datos bastan para situar <n>: el signo que le da estilo, la casa donde se ejerce y los aspectos que '
         'le ayudan o le frenan a la hora de <a1>.'],
        '/',
        ['En este resumen cada posición de <n> se cuenta en pocas frases, suficientes para reconocer el rasgo y '
         'pensar en cómo usarlo.',
         'Las líneas dedicadas a <n> son deliberadamente cortas: buscan que el rasgo se reconozca, no agotarlo.'],
        ['Si algo de lo dicho sobre <d2> resuena, vale la pena leer después la interpretación completa.',
         'Cuando una frase sobre <d2> toque una fibra sensible, conviene anotarla y releerla con calma.'],
        ['{El nativo|La nativa} puede tomar estas líneas como un recordatorio de que <a2> forma parte de su manera '
         'de ser.',
         'Para {el nativo|la nativa}, <a2> no es un adorno, sino una necesidad que pide un lugar en su vida.'],
    ],
    house=[
        ['En el resumen de la carta, <h> habla de <hd1>.',
         'Dentro de esta lectura breve, <h> ocupa el terreno de <hd1>.'],
        ['Su cúspide indica con qué actitud se encaran estos asuntos, y los cuerpos que la ocupan dicen quién '
         'toma la palabra en <hd2>.',
         'El signo de la cúspide da el tono de <hd2>, y cualquier cuerpo que se encuentre dentro le añade '
         'protagonismo.'],
        '/',
        ['Una casa sin cuerpos también habla: su regente, allí donde se encuentre, sigue contando cómo se vive '
         '<hd3>.',
         'Cuando ningún cuerpo ocupa <h>, su regente toma el relevo y señala desde dónde se atiende a <hd3>.'],
        ['{El nativo|La nativa} puede preguntarse qué lugar ocupa hoy <hd2> en su agenda y si ese lugar le '
         'satisface.',
         'Una buena pregunta para {el nativo|la nativa}: ¿qué pequeño cambio mejoraría <hd2> este mismo mes?'],
        ['Las frases que siguen sobre <h> son breves, pero señalan lo esencial de <hd1>.',
         'Lo que se dice a continuación de <h> cabe en pocas líneas, como corresponde a un resumen de <hd1>.'],
    ],
    sign=[
        ['En pocas palabras, <k1> se expresa aquí <m1>.',
         'Lo esencial de esta posición: <k1> toma el color de <s> y actúa <m1>.',
         'Con <n> en <s>, <k1> se vive <m1>.',
         'En esta posición se [reconoce|reconocen>] <d1> con el sello de <q1>, tan característico de <s>.'],
        ['{El nativo|La nativa} tiende a <a1> <m2>, y eso se nota pronto en su trato.',
         'Su fuerza está en <q2>; su riesgo, en llevar <d2> hasta el exceso.',
         'Quien {lo|la} conoce percibe enseguida la unión de <d2> con <q2>.',
         'Cuando <n> se mueve <m2>, {el nativo|la nativa} encuentra su mejor versión.'],
        ['Le conviene recordar que <q3> [es|son] un recurso para <a2>, no una obligación.',
         'Un buen consejo es cultivar <d3> sin perder <q3>.',
         'La clave está en <a2> sin renunciar a lo mejor de <s>, que [es|son>] <q3>.',
         'Crece cuando aprende a <a2> y deja que <q3> [trabaje|trabajen] a su favor.'],
    ],
    inhouse=[
        ['En el terreno de <hd1>, <n> pone en juego <d1>.',
         'Esta posición lleva <d1> al ámbito de <hd1>.',
         'Aquí <d1> se [juega|juegan], sobre todo, en <hd1>.'],
        ['{El nativo|La nativa} busca <a1> especialmente a través de <hd2>.',
         'Es en <hd2> donde <k2> se muestra con más claridad.',
         'Los asuntos de <hd2> le sirven de escenario para <a1>.'],
        ['Conviene cuidar <hd3> con la misma atención que se dedica a <d3>.',
         'El aprendizaje consiste en <a2> sin descuidar <hd3>.',
         'Cuanto más consciente sea de <d3>, mejor se ordena <hd3>.'],
    ],
    cusp=[
        ['<h> se abre en <s>: <hd1> se viven <m1>.',
         'Con <s> en la cúspide de <h>, los asuntos de <hd1> se encaran <m1>.',
         'Cuando <s> marca la entrada de <h>, <hd1> adquieren <q1>.'],
        ['El regente de <s>, <rn>, dice por dónde se activa <hd2>.',
         'Para saber cómo se mueve <hd2>, hay que mirar dónde está <rn>, regente de <s>.',
         'La posición de <rn>, que rige <s>, completa el cuadro de <hd2>.'],
        ['{El nativo|La nativa} descubre aquí que puede ordenar <hd3> gracias a <q2>.',
         'En la práctica, <hd3> mejoran cuando se les aplica <q2>.',
         'Un consejo breve: tratar <hd3> <m2>.'],
    ],
    aspect=[
        ['<n> y <on> forman <aq1> entre <k1> y <ok1>.',
         'Aquí se encuentran <k1> y <ok1> en <aq1>.',
         'Entre <n> y <on> hay <aq1>, de modo que <k1> y <ok1> se influyen <am1>.'],
        {1: ['{El nativo|La nativa} puede <a1> apoyándose en <ok2>, casi sin buscarlo.',
             'Las ganas de <a1> encuentran un buen aliado en el deseo de <oa1>.'],
         -1: ['A menudo las ganas de <a1> chocan con el deseo de <oa1>, y esa fricción le obliga a madurar.',
              'Querer <a1> y, a la vez, <oa1> le pone a veces entre la espada y la pared.'],
         0: ['Según el momento, las ganas de <a1> y el deseo de <oa1> se refuerzan o se estorban.',
             'El deseo de <a1> y el de <oa1> conviven, aunque no siempre al mismo ritmo.']},
        ['Integrar <ok3> con <k3> <am2> es la tarea que propone <ae>.',
         'La lección de <ae>: unir <k3> con <ok3> <am2>.',
         'Con el tiempo, <ae> enseña a combinar <k3> con <ok3> <am2>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
