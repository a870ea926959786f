#!/usr/bin/python3
# Lunar return (LunarTexte): each factor of the chart cast for the Moon's return, read as the month
# until the Moon comes back to its birth place.
#   lunar.py OUTDIR  ->  OUTDIR/lunar/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='lunar',
    aspect_rule='natal',
    titles=dict(body='%(N)s en el mes lunar', house='La casa %(H)s en el mes lunar', sign='%(N)s en %(s)s',
                inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s',
                aspect='%(N)s %(c)s %(on)s'),
    prologue=('Prólogo de la revolución lunar', [
        'La Luna recorre el zodiaco entero en algo menos de un mes. Cada vez que regresa al grado exacto que '
        'ocupaba en el nacimiento se puede levantar una carta nueva, la revolución lunar, que describe el ánimo '
        'y las circunstancias de las cuatro semanas siguientes. Es una herramienta de corto alcance, pensada para '
        'organizar el día a día más que para tomar decisiones de largo plazo.',
        'Lo que esta carta muestra cambia deprisa: un mes pone el acento en el trabajo, el siguiente en la casa o '
        'en los amigos. Por eso conviene leerla con ligereza, como se consulta el tiempo antes de salir, y '
        'combinarla con la revolución solar del año, que da el marco más amplio en el que se mueven estos meses.',
        'Las páginas siguientes presentan las casas del mes, los cuerpos celestes con su signo y su casa y los '
        'aspectos que forman. Sirven para elegir bien los momentos, repartir las fuerzas y no pedirle a un mes lo '
        'que no puede dar.']),
    epilogue=('Epílogo de la revolución lunar', [
        'Aquí acaba la lectura del mes lunar. Cuatro semanas pasan rápido, y lo descrito en estas páginas se '
        'notará sobre todo en el humor, en los encuentros y en las pequeñas decisiones de cada día. Pocas veces '
        'una revolución lunar marca un giro de la vida por sí sola; más a menudo acompaña y colorea lo que ya '
        'está en marcha.',
        'Resulta útil llevar un breve diario durante el mes y compararlo después con la carta: poco a poco se '
        'aprende qué casas y qué cuerpos hablan con más fuerza en la propia experiencia. Con esa práctica, '
        '{el nativo|la nativa} gana un calendario personal para repartir el esfuerzo y el descanso.',
        'Cuando la Luna vuelva a su lugar de nacimiento empezará otro ciclo con otra carta. Lo que no salió este '
        'mes tendrá pronto una nueva oportunidad.']),
    body=[
        ['En la revolución lunar, <n> dice cómo se [moverá|moverán>] <d1> durante las próximas cuatro semanas.',
         'Durante el mes lunar, <n> describe el estado de <d1> hasta que la Luna vuelva a su lugar.',
         'Para el mes que empieza, <n> retrata <d1> a corto plazo.'],
        ['Su signo marca el tono de estas semanas, su casa el escenario cotidiano y sus aspectos la facilidad o '
         'la dificultad para <a1>.',
         'El signo, la casa y los aspectos que tiene en la carta del mes indican cómo se presentará la ocasión '
         'de <a1>.'],
        '/',
        ['Como todo en la revolución lunar, lo que muestra sobre <d2> dura poco: es un clima pasajero que '
         'conviene aprovechar o dejar pasar con calma.',
         'Lo que señala acerca de <d2> no es permanente; dura lo que tarda la Luna en completar su vuelta.'],
        ['{El nativo|La nativa} puede elegir una pequeña acción relacionada con <d3> y realizarla antes de que '
         'termine el mes.',
         'Un gesto concreto en favor de <d3> basta para que {el nativo|la nativa} sienta que el mes ha tenido '
         'sentido.'],
    ],
    house=[
        ['En la revolución lunar, <h> indica cuánto espacio pedirán <hd1> durante las cuatro semanas del '
         'ciclo.',
         'Dentro del mes lunar, <h> habla de <hd1> y del lugar que ocuparán en la agenda.'],
        ['Si acoge varios cuerpos, <hd2> serán el centro de estas semanas; si no contiene ninguno, ocuparán un '
         'segundo plano discreto.',
         'Los cuerpos que la ocupan este mes señalan qué aspecto de <hd2> se moverá primero.'],
        '/',
        ['La cúspide dice con qué ánimo se atenderán <hd3> durante el mes, y su regente de qué lado vendrá el '
         'impulso.',
         'El signo de la cúspide da el tono de <hd3> en estas semanas, y la casa de su regente indica el origen '
         'de los cambios.'],
        ['{El nativo|La nativa} puede reservar algunas horas del mes para ocuparse de <hd1> con atención.',
         'Si {el nativo|la nativa} dedica este mes un rato a <hd2>, notará el efecto antes del siguiente ciclo.'],
        ['Al terminar la vuelta de la Luna será fácil ver qué ha cambiado en <hd3> gracias a <h>.',
         'Cuando el mes se cierre, una mirada a <hd3> mostrará lo que <h> ha puesto en marcha.'],
    ],
    sign=[
        ['Este mes <k1> se mueve <m1>.',
         'En las próximas semanas, <k1> toma el estilo de <s> y actúa <m1>.',
         'Durante el mes lunar, <k1> se expresa <m1>.'],
        ['El ánimo de {el nativo|la nativa} invita a <a1> con <q1>.',
         'Son semanas para <a1> <m2>.',
         'Cualquier asunto ligado a <d2> tendrá este mes el sello de <q1>.'],
        ['Conviene que <q2> no [desborde|desborden] <d3> en los días más intensos del ciclo.',
         'El riesgo de estas semanas es que <q2> se [imponga|impongan] en <d3> más de la cuenta.',
         'Bien medido, <q2> [ayuda|ayudan] a que <d3> [avance|avancen] antes de que acabe el mes.'],
        ['Cuando la Luna complete su vuelta, el deseo de <a2> habrá aprendido algo de <s>.',
         'Lo que el mes enseñe sobre <a2> con el estilo de <s> servirá en ciclos posteriores.'],
    ],
    inhouse=[
        ['Este mes <k1> se orienta hacia <hd1>.',
         'En estas semanas, <hd1> reclaman <d1>.',
         'Durante el ciclo lunar, <k1> encuentra su escenario en <hd1>.'],
        ['Es probable que {el nativo|la nativa} intente <a1> por medio de <hd2>.',
         'Las ocasiones de <a1> aparecerán sobre todo en <hd2>.',
         'Este mes <hd2> ofrecen el terreno más natural para <a1>.'],
        ['Conviene equilibrar la atención entre <hd3> y <d2> para que ninguna de las dos cosas quede '
         'desatendida.',
         'El pequeño reto del mes consiste en cuidar <hd3> sin que <d2> lo [invada|invadan] todo.',
         'A mitad del ciclo vale la pena revisar qué ha aportado <d2> a <hd3>.'],
    ],
    cusp=[
        ['En la revolución lunar, <h> se abre en <s>: este mes <hd1> se viven <m1>.',
         'Con <s> en la cúspide de <h>, durante estas semanas <hd1> adoptan el tono de <q1>.',
         'Este mes <s> ocupa la entrada de <h>, y <hd1> se abordan <m1>.'],
        ['La casa donde cae <rn>, regente de <s>, en la carta del mes señala de dónde vendrá el impulso para '
         '<hd2>.',
         'El regente de <s>, <rn>, muestra desde qué ámbito se moverán <hd2> estas semanas.',
         'La posición mensual de <rn>, que rige <s>, completa la lectura de <hd2>.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2> mientras dure el ciclo.',
         'El consejo del mes para <hd3>: usar <q2> con medida.',
         'En <hd3> darán buen resultado este mes los gestos guiados por <q2>.'],
    ],
    aspect=[
        ['En la carta del mes, <n> y <on> forman <aq1> entre <k1> y <ok1>.',
         'Durante estas semanas se encuentran <k1> y <ok1> en <aq1>.',
         'En el ciclo lunar, <n> y <on> dibujan <aq1>: <k1> y <ok1> se influyen <am1>.'],
        {1: ['Son semanas en que las ganas de <a1> encuentran apoyo en <ok2> sin mucho esfuerzo.',
             'El mes favorece que el deseo de <a1> y el de <oa1> se den la mano.'],
         -1: ['Algún día del mes las ganas de <a1> chocarán con la necesidad de <oa1>, y convendrá no decidir '
              'en caliente.',
              'Este ciclo tensa la cuerda entre <a1> y <oa1>, y esa tensión puede aprovecharse para ajustar '
              'prioridades.'],
         0: ['Según el día, las ganas de <a1> y la necesidad de <oa1> irán juntas o por separado.',
             'El mes combina el deseo de <a1> con el de <oa1>, con resultados que dependen del momento.']},
        ['Antes de que la Luna regrese, <ae> invita a unir <k3> con <ok3>.',
         'Lo que <ae> propone para estas semanas: acercar <k3> a <ok3> <am2>.',
         'Al final del mes se notará qué ha dejado <ae> entre <k3> y <ok3>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
