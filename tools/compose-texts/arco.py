#!/usr/bin/python3
# Solar-arc directions (SonnenbogenTexte): every body moved by the Sun's progressed arc, about one
# degree a year, in its sign and in the natal houses, and its aspects to the natal bodies, read as
# the years in which they come due.
#   arco.py OUTDIR  ->  OUTDIR/arco/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='arco',
    aspect_rule='moving',
    asc_any_house=True,
    titles=dict(body='%(N)s dirigid%(g)s', house='La casa %(H)s natal en las direcciones',
                sign='%(N)s dirigid%(g)s en %(s)s', inhouse='%(N)s dirigid%(g)s en la casa %(H)s natal',
                cusp='Cúspide de la casa %(H)s en %(s)s en las direcciones',
                aspect='%(N)s dirigid%(g)s %(c)s %(on)s natal'),
    prologue=('Prólogo de las direcciones de arco solar', [
        'En las direcciones de arco solar toda la carta natal avanza en bloque: cada cuerpo y cada ángulo se '
        'desplaza tantos grados como ha recorrido el Sol progresado, cerca de un grado por año de vida. Así, a '
        'los treinta años todos los puntos de la carta se han movido unos treinta grados y forman aspectos '
        'nuevos con las posiciones de nacimiento.',
        'Esta técnica es muy precisa para fechar: un aspecto dirigido suele hacerse exacto en un año concreto y '
        'actúa sobre todo en los meses que lo rodean. Por eso se usa para reconocer los años clave de una '
        'biografía, cuando una decisión, un encuentro o un cambio de rumbo llegan a su momento.',
        'Las páginas siguientes describen cada cuerpo dirigido en su signo y en la casa natal que alcanza, y los '
        'aspectos que forma con la carta de nacimiento. Conviene leerlas junto con la fecha en que cada aspecto '
        'se hace exacto.']),
    epilogue=('Epílogo de las direcciones de arco solar', [
        'Aquí termina la lectura de las direcciones. Cada aspecto dirigido es una cita con el tiempo: se acerca '
        'durante meses, se hace exacto y se aleja despacio. No todas las citas traen acontecimientos visibles; '
        'algunas se viven por dentro, como una toma de conciencia o un cambio de prioridades.',
        'Para sacar partido de esta técnica, lo mejor es anotar los años en que se hacen exactos los aspectos '
        'más importantes y compararlos con lo que ocurrió o con lo que se planea. Con la práctica, '
        '{el nativo|la nativa} aprende a reconocer cuándo su vida entra en un año decisivo y a prepararse con '
        'tiempo.',
        'Las direcciones señalan momentos, no destinos. Lo que se haga con cada uno de esos momentos sigue '
        'dependiendo de la libertad de quien los vive.']),
    body=[
        ['En las direcciones de arco solar, <n> dirigid<g> muestra cuándo llega el momento de <d1>.',
         'Dirigido, <n> avanza cerca de un grado por año y va marcando los años clave de <d1>.',
         'Con el arco solar, <n> señala en qué años <d1> [alcanza|alcanzan] sus citas importantes.'],
        ['Su signo dirigido da el tono de la época, la casa natal que alcanza indica el terreno y sus aspectos '
         'los años en que la necesidad de <a1> se vuelve urgente.',
         'El signo en que se encuentra, la casa natal a la que llega y los aspectos que forma dicen cuándo '
         'y dónde aparece la ocasión de <a1>.'],
        '/',
        ['Cuando <n> dirigid<g> cambia de signo o de casa, <d2> [entra|entran] en un capítulo nuevo, y el año del cambio '
         'suele recordarse con claridad.',
         'El año en que <n> dirigid<g> cruza una cúspide o entra en otro signo abre una época distinta para '
         '<d2>.'],
        ['{El nativo|La nativa} puede calcular en qué año se hará exacto el próximo aspecto de <n> dirigid<g> y '
         'prepararse para lo que [pida|pidan>] <d3>.',
         'Conocer la fecha del siguiente aspecto de <n> dirigid<g> permite a {el nativo|la nativa} anticipar lo '
         'que <d3> [va|van] a necesitar.'],
    ],
    house=[
        ['En las direcciones, <h> natal se activa el año en que un cuerpo dirigido cruza su cúspide y pone en '
         'juego <hd1>.',
         'Dentro de las direcciones de arco solar, <h> de nacimiento indica en qué años ganan peso <hd1>.'],
        ['El paso de un cuerpo dirigido por esta casa convierte <hd2> en el asunto de una época.',
         'Mientras un cuerpo dirigido la recorre, <hd2> reciben una atención especial.'],
        '/',
        ['Su cúspide mantiene el signo natal; lo que cambia es qué cuerpo dirigido la alcanza y en qué año '
         'empieza a moverse <hd3>.',
         'La cúspide sigue en su signo de nacimiento, pero cada cuerpo dirigido que llega a su cúspide fecha un cambio '
         'en <hd3>.'],
        ['{El nativo|La nativa} puede buscar en su historia los años en que <hd1> dieron un giro y comprobar '
         'qué cuerpo dirigido llegaba entonces a esta casa.',
         'Repasar los años decisivos de <hd2> ayuda a {el nativo|la nativa} a comprender el calendario de sus '
         'direcciones.'],
        ['Cuando un cuerpo dirigido deja atrás <h>, lo vivido en <hd3> queda como una etapa cerrada.',
         'Cada cuerpo dirigido que pasa por <h> deja en <hd3> la memoria de un año decisivo.'],
    ],
    sign=[
        ['En esta época, <k1> se orienta <m1>.',
         'Mientras siga dirigid<g> en <s>, <k1> se expresa <m1>.',
         'Durante los años de esta posición dirigida, <k1> se vive <m1>.'],
        ['{El nativo|La nativa} aprende en esta época a <a1> con <q1>.',
         'Son años para <a1> <m2>, con una fecha de comienzo bastante nítida.',
         'Lo que afecta a <k2> toma en esta época el sello de <q1>.'],
        ['Conviene vigilar que <q2> no [pese|pesen] demasiado en <d3> durante estos años.',
         'El riesgo de la época es que <q2> se [adueñe|adueñen] de <d3>.',
         'Bien usado, <q2> [permite|permiten] que <d3> [dé|den] un paso firme en esta época.'],
        ['Cuando la posición dirigida deje <s>, lo aprendido sobre <a2> quedará como un recurso fijo.',
         'Los años en <s> dejan como herencia una manera más firme de <a2>.'],
    ],
    inhouse=[
        ['En esta época, <k1> se vuelca en <hd1>.',
         'Mientras el cuerpo dirigido recorre esta casa, <k1> se orienta hacia <hd1>.',
         'Durante estos años, <hd1> reciben <d1>.'],
        ['{El nativo|La nativa} encontrará ocasiones de <a1> a través de <hd2>.',
         'Es una época en que <hd2> dan el escenario para <a1>.',
         'Las oportunidades de <a1> llegan estos años por la vía de <hd2>.'],
        ['Conviene atender <hd3> mientras <d2> [marca|marcan] la época.',
         'El reto de estos años es dar a <hd3> su sitio sin frenar <d2>.',
         'El año en que la dirección llegó aquí suele recordarse como un giro en <hd3> y en <d2>.'],
    ],
    cusp=[
        ['En las direcciones, <h> conserva su cúspide natal en <s>: <hd1> se encaran <m1>.',
         'Con <s> en la cúspide natal de <h>, cada cuerpo dirigido que la alcanza trae a <hd1> el tono de '
         '<q1>.',
         'La cúspide de <h> en <s> hace que <hd1> se vivan <m1> en cada año de cambio.'],
        ['Los años en que <rn>, regente de <s>, forma aspectos dirigidos son los años clave de <hd2>.',
         'El regente de <s>, <rn>, fecha con sus direcciones los cambios de <hd2>.',
         'Las direcciones de <rn>, que rige <s>, marcan el calendario de <hd2>.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2> cuando llegue el año del cambio.',
         'El consejo para <hd3>: preparar con <q2> los años decisivos.',
         'En <hd3> rinden con el tiempo los pasos guiados por <q2>.'],
    ],
    aspect=[
        ['El año en que <n> dirigid<g> y <on> natal forman <aq1>, <k1> se encuentra con <ok1>.',
         'Cuando el arco solar une <n> con <on> natal en <aq1>, <k1> alcanza a <ok1>.',
         'Esta dirección pone <k1> frente a <ok1> por medio de <aq1>.'],
        {1: ['Es un año en el que {el nativo|la nativa} apoya con facilidad sus ganas de <a1> en <ok2>.',
             'En torno a la fecha exacta, {el nativo|la nativa} ve que el deseo de <a1> y el de <oa1> se ayudan.'],
         -1: ['En los meses próximos a la fecha exacta, {el nativo|la nativa} siente que las ganas de <a1> chocan con la necesidad de <oa1> y '
              'obligan a decidir.',
              'Ese año pone a prueba cómo equilibra {el nativo|la nativa} <a1> y <oa1>, con consecuencias duraderas.'],
         0: ['Ese año, el deseo de <a1> y el de <oa1> se suman o se estorban según lo que haga {el nativo|la nativa}.',
             'La fecha de esta dirección mezcla en {el nativo|la nativa} las ganas de <a1> con la necesidad de <oa1>.']},
        ['El año que marca <ae> invita a unir <k3> con <ok3> <am2>.',
         'Lo que <ae> propone en su año es acercar <k3> a <ok3>.',
         'Pasado el año de <ae>, queda una forma nueva de combinar <k3> con <ok3>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
