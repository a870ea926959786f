#!/usr/bin/python3
# Combination and composite charts (Komposit_&_KombinTexte): each factor of the one chart two people
# make together, read as the relationship itself, a third party with a life of its own.
#   compuesto.py OUTDIR  ->  OUTDIR/compuesto/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='compuesto',
    aspect_rule='any',
    titles=dict(body='%(N)s de la relación', house='La casa %(H)s de la relación', sign='%(N)s en %(s)s',
                inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s',
                aspect='%(N)s %(c)s %(on)s'),
    prologue=('Prólogo de la carta de la relación', [
        'Cuando dos personas se unen, ya sea como pareja, como socios o como amigos, entre ellas nace algo que no '
        'pertenece del todo a ninguna de las dos: la relación misma. La carta compuesta, hecha con los puntos '
        'medios de ambas cartas natales, y la carta combinada, levantada para el momento y el lugar intermedios '
        'entre los dos nacimientos, retratan ese tercer protagonista con su propio carácter.',
        'Leerla así ayuda a salir de la pregunta de quién tiene la culpa o quién aporta más. La relación tiene '
        'sus necesidades, sus talentos y sus puntos débiles, igual que una persona, y ambos miembros pueden '
        'cuidarla o descuidarla. Lo que describen estas páginas vale para el vínculo, no para cada uno por '
        'separado.',
        'A continuación se recorren las casas de la relación, los cuerpos celestes con su signo y su casa y los '
        'aspectos que forman. Conviene leerlas juntos, en voz alta si es posible, y comentar qué rasgos se '
        'reconocen en la vida compartida.']),
    epilogue=('Epílogo de la carta de la relación', [
        'Aquí termina el retrato de la relación. Como cualquier ser vivo, el vínculo cambia con los años: algunas '
        'de sus tendencias se suavizan, otras maduran y otras aparecen solo cuando las circunstancias las '
        'despiertan. La carta no decide si la unión durará; describe de qué está hecha y qué necesita para '
        'sostenerse.',
        'Una buena práctica es elegir juntos uno o dos temas de esta lectura y convertirlos en acuerdos '
        'concretos: más tiempo para el ocio común, una forma nueva de discutir, un proyecto que dé sentido al '
        'camino compartido. Lo que se cuida crece, y eso vale para las relaciones tanto como para las personas.',
        'Cada miembro sigue teniendo su propia carta natal. La relación no borra a nadie; al contrario, cuando '
        'funciona bien ayuda a que cada uno sea más plenamente quien es.']),
    body=[
        ['En la carta de la relación, <n> describe cómo vive la pareja <d1>.',
         'Dentro del vínculo, <n> muestra el lugar que ocupa <d1> en la vida compartida.',
         'Para entender la relación como un ser con vida propia, <n> cuenta qué hace con <d1>.'],
        ['Su signo revela el estilo del vínculo en este terreno, su casa el ámbito donde se expresa y sus '
         'aspectos si la necesidad de <a1> une o separa.',
         'El signo, la casa y los aspectos que tiene en la carta común indican cómo busca la relación <a1>.'],
        '/',
        ['Lo que aquí se dice de <d2> no pertenece a ninguno de los dos por separado: nace del encuentro y solo '
         'existe mientras el encuentro dura.',
         'Estos rasgos de <d2> son del vínculo: cada uno puede vivirlos de forma distinta fuera de él.'],
        ['Cuando los dos se preguntan qué necesita la relación en cuanto a <d3>, suelen encontrar respuestas que '
         'por separado no verían.',
         'Hablar abiertamente de <d3> como asunto de la pareja, y no de cada cual, evita muchos malentendidos.'],
    ],
    house=[
        ['En la carta de la relación, <h> indica el peso que tienen <hd1> en la vida en común.',
         'Dentro del vínculo, <h> habla de <hd1> vividos entre dos.'],
        ['Los cuerpos que la ocupan muestran cómo intervienen <hd2> en el día a día de la pareja o la '
         'sociedad.',
         'Si contiene varios cuerpos, <hd2> serán un eje de la relación; si no contiene ninguno, quedarán en '
         'segundo plano.'],
        '/',
        ['El signo de la cúspide da el tono con que los dos encaran <hd3>, y su regente indica de dónde sale la '
         'energía común para ello.',
         'La cúspide marca el estilo compartido ante <hd3>, y la casa de su regente señala el origen de los '
         'impulsos.'],
        ['Una conversación tranquila sobre <hd1> fortalece el vínculo más que cualquier gesto aislado.',
         'Conviene que ambos acuerden qué esperan de <hd2> antes de que surjan las diferencias.'],
        ['Con el tiempo se ve qué ha construido la relación en <hd3> a partir de lo que <h> propone.',
         'Mirar de vez en cuando cómo están <hd3> dice mucho de la salud de <h> en el vínculo.'],
    ],
    sign=[
        ['En la relación, <k1> se vive <m1>.',
         'La pareja expresa <d1> con el estilo de <s>, es decir, <m1>.',
         'Dentro del vínculo, <k1> se manifiesta <m1>.'],
        ['{El nativo|La nativa} y su pareja tienden juntos a <a1> <m2>, aunque por separado quizá no lo harían.',
         'El encuentro de ambos tiñe el deseo de <a1> de <q1>.',
         'Todo lo que toca a <k2> lleva en esta unión la marca de <q1>.'],
        ['El peligro está en que <q2> [domine|dominen] <d3> y deje poco margen a cada uno.',
         'Si <q2> se [exagera|exageran], <d3> [puede|pueden] volverse un terreno de disputa.',
         'Usado con acierto, <q2> [hace|hacen] de <d3> un punto fuerte de la pareja.'],
        ['La relación madura cuando aprende a <a2> sin renunciar a lo mejor de <s>.',
         'Con los años, el vínculo descubre que <a2> y el estilo de <s> pueden ir de la mano.'],
    ],
    inhouse=[
        ['En la vida compartida, <k1> se dirige hacia <hd1>.',
         'La relación pone <d1> al servicio de <hd1>.',
         'Para esta unión, <hd1> son el escenario principal de <d1>.'],
        ['Es en <hd2> donde {el nativo|la nativa} y su pareja encuentran más ocasiones de <a1>.',
         'El vínculo busca <a1> sobre todo a través de <hd2>.',
         'Las decisiones que {el nativo|la nativa} toma con su pareja sobre <hd2> muestran cómo intentan los dos <a1>.'],
        ['Conviene que ambos cuiden <hd3> sin olvidar lo que <d2> [pide|piden] a la relación.',
         'El reto de esta unión es equilibrar <hd3> con <d2>.',
         'Cuando los dos prestan atención a <hd3>, <k2> se vive con menos roces.'],
    ],
    cusp=[
        ['En la carta común, <h> se abre en <s>: la relación vive <hd1> <m1>.',
         'Con <s> en la cúspide de <h>, <hd1> toman en el vínculo el tono de <q1>.',
         'Para esta pareja, <s> marca la entrada de <h>, y <hd1> se afrontan <m1>.'],
        ['La casa donde está <rn>, regente de <s>, dice de dónde saca la relación la energía para <hd2>.',
         'El regente de <s>, <rn>, señala desde qué ámbito se mueven <hd2> en la vida común.',
         'La posición de <rn>, que rige <s>, completa lo que la pareja hace con <hd2>.'],
        ['{El nativo|La nativa} y su pareja harán bien en tratar <hd3> <m2>.',
         'El consejo para el vínculo en <hd3>: aprovechar <q2> sin caer en sus excesos.',
         'En <hd3> la relación funciona mejor cuando se guía por <q2>.'],
    ],
    aspect=[
        ['En la carta de la relación, <n> y <on> enlazan <k1> con <ok1> en <aq1>.',
         'Dentro del vínculo se encuentran <k1> y <ok1> en <aq1>.',
         'En la vida compartida, <n> y <on> mantienen <aq1>: <k1> y <ok1> se influyen <am1>.'],
        {1: ['{El nativo|La nativa} y su pareja encuentran con facilidad el modo de <a1> apoyándose en <ok2>.',
             'En esta unión el deseo de <a1> y el de <oa1> suelen colaborar.'],
         -1: ['A veces la necesidad de <a1> choca en la relación con la de <oa1>, y {el nativo|la nativa} y su pareja deben negociar.',
              'El vínculo vive un tira y afloja entre <a1> y <oa1> que, bien llevado, lo hace más fuerte.'],
         0: ['Según la etapa que vivan {el nativo|la nativa} y su pareja, el deseo de <a1> y el de <oa1> se suman o compiten.',
             'En esta unión, <a1> y <oa1> conviven con un equilibrio que cambia con el tiempo.']},
        ['La tarea que <ae> propone al vínculo es unir <k3> con <ok3> <am2>.',
         'Gracias a <ae>, la relación aprende a combinar <k3> con <ok3>.',
         'Con los años, <ae> enseña a la pareja a poner de acuerdo <k3> y <ok3>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
