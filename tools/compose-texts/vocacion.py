#!/usr/bin/python3
# Vocational chart (BerufsTexte): the natal factors read for work and calling, and the rulers of the
# chosen houses' cusp signs in the houses where they stand.
#   vocacion.py OUTDIR  ->  OUTDIR/vocacion/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='vocacion',
    aspect_rule='natal',
    titles=dict(body='%(N)s en la vocación', house='La casa %(H)s en la vocación', sign='%(N)s en %(s)s',
                inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s',
                aspect='%(N)s %(c)s %(on)s', ruler='%(N)s, regente de la casa %(rH)s, en la casa %(H)s'),
    prologue=('Prólogo de la orientación profesional', [
        'Esta lectura mira la carta natal con una sola pregunta en mente: qué clase de trabajo da sentido a una '
        'vida. No busca un oficio concreto, porque un mismo talento puede servir en profesiones '
        'muy distintas, sino las condiciones en las que el esfuerzo rinde y deja satisfacción.',
        'Para ello se destacan las casas elegidas en las opciones de orientación, habitualmente la sexta, que '
        'habla del trabajo diario, y la décima, que habla de la carrera y de la meta pública. Se interpretan los '
        'cuerpos que las ocupan y los regentes de los signos de sus cúspides, allí donde se encuentren: esos '
        'regentes cuentan de dónde sale la energía para trabajar y hacia dónde se orienta.',
        'Lo que sigue puede leerse como una conversación con un orientador que conoce bien la carta. Conviene '
        'contrastarlo con la experiencia: qué tareas hacen olvidar el reloj, qué ambientes agotan y qué logros '
        'han dado verdadero orgullo.']),
    epilogue=('Epílogo de la orientación profesional', [
        'Aquí termina la orientación profesional. La carta no elige un oficio en lugar de nadie; muestra '
        'talentos, necesidades y estilos de trabajo que pueden encajar en caminos muy variados. A veces el '
        'empleo actual ya los aprovecha y basta con ajustar algunos detalles; otras veces conviene pensar en un '
        'cambio más amplio, con calma y con un plan.',
        'Una forma práctica de usar esta lectura es escribir tres frases: qué se hace bien sin esfuerzo, qué '
        'condiciones hacen falta para rendir y qué meta daría sentido a los próximos años. Si las tres encajan '
        'con lo descrito aquí, {el nativo|la nativa} tiene ya una brújula para sus decisiones profesionales.',
        'La vocación no es un destino fijo, sino algo que se descubre trabajando. Cada experiencia, incluso la '
        'que sale mal, aclara un poco más el camino.']),
    body=[
        ['En la orientación profesional, <n> muestra qué aporta <d1> al trabajo.',
         'Desde el punto de vista de la vocación, <n> dice cómo se [pone|ponen>] <d1> al servicio de un oficio.',
         'Para entender la vocación, <n> indica el papel que desempeña <d1> en la vida laboral.'],
        ['Su signo describe el estilo de trabajo, su casa el ámbito donde se emplea la energía y sus aspectos '
         'si la necesidad de <a1> encuentra apoyo en la profesión.',
         'El signo, la casa y los aspectos que recibe indican cómo puede la profesión dar cauce al deseo de '
         '<a1>.'],
        '/',
        ['Un empleo que deja fuera <d2> suele cansar más de la cuenta, aunque esté bien pagado.',
         'Cuando el trabajo da espacio a <d2>, el esfuerzo pesa menos y los resultados duran más.'],
        ['{El nativo|La nativa} puede preguntarse qué tareas le permiten hoy poner en juego <d3> y cómo ampliar '
         'ese margen.',
         'Para {el nativo|la nativa}, un buen criterio al elegir empleo es comprobar si deja sitio a <d3>.'],
    ],
    house=[
        ['En la orientación profesional, <h> señala qué papel tienen <hd1> en la vocación.',
         'Mirada desde el trabajo, <h> habla de <hd1> como parte del camino profesional.'],
        ['Los cuerpos que la ocupan muestran qué talentos se ponen en juego en <hd2>.',
         'Si contiene cuerpos, <hd2> tendrán un peso notable en las decisiones laborales.'],
        '/',
        ['El signo de la cúspide da el estilo con que se afrontan <hd3> en el trabajo, y su regente, allí donde '
         'esté, dice de dónde sale la energía.',
         'La cúspide marca la actitud ante <hd3> en la profesión, y la casa de su regente el terreno que la '
         'alimenta.'],
        ['{El nativo|La nativa} puede preguntarse si su empleo actual atiende a <hd1> o los deja de lado.',
         'Una pregunta útil para {el nativo|la nativa}: ¿qué lugar ocupan <hd2> en su vida laboral?'],
        ['Cuando el trabajo tiene en cuenta lo que <h> pide, <hd3> se convierten en una fuente de '
         'satisfacción.',
         'Integrar <hd3> en el proyecto profesional es la manera de aprovechar <h>.'],
    ],
    sign=[
        ['En el trabajo, <k1> se expresa <m1>.',
         'En la profesión, <k1> adopta el estilo de <s> y se mueve <m1>.',
         'Cuando se trata de trabajar, <k1> actúa <m1>.'],
        ['{El nativo|La nativa} rinde más cuando puede <a1> con <q1>.',
         'Le convienen tareas que le permitan <a1> <m2>.',
         'En la vida laboral, todo lo que toca a <k2> lleva el sello de <q1>.'],
        ['Conviene que <q2> no se [vuelva|vuelvan] un obstáculo para <d3> en el entorno de trabajo.',
         'En la oficina o en el taller, el riesgo es que <q2> se [imponga|impongan] a <d3>.',
         'Bien aprovechado, <q2> [convierte|convierten] <d3> en un talento profesional.'],
    ],
    inhouse=[
        ['En la vocación, <k1> se orienta hacia <hd1>.',
         'Profesionalmente, <k1> encuentra su terreno en <hd1>.',
         'Para el trabajo, <hd1> son el lugar natural de <d1>.'],
        ['{El nativo|La nativa} puede <a1> en oficios relacionados con <hd2>.',
         'Las ocupaciones ligadas a <hd2> le permiten <a1>.',
         'Un empleo que toque <hd2> da cauce a las ganas de <a1>.'],
        ['Conviene cuidar <hd3> para que <d2> no se [quede|queden] sin salida laboral.',
         'El reto profesional es unir <hd3> con <d2>.',
         'Cuanto más atienda a <hd3>, mejor rendirá <d2> en el trabajo.'],
    ],
    cusp=[
        ['En la orientación profesional, <h> se abre en <s>: <hd1> se encaran <m1>.',
         'Con <s> en la cúspide de <h>, en el trabajo <hd1> toman el tono de <q1>.',
         'Para la vocación, <s> en la entrada de <h> hace que <hd1> se vivan <m1>.'],
        ['La casa donde está <rn>, regente de <s>, indica de dónde sale la energía profesional para <hd2>.',
         'El regente de <s>, <rn>, dice desde qué terreno se mueven <hd2> en la carrera.',
         'La posición de <rn>, que rige <s>, completa la lectura laboral de <hd2>.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2> en su oficio.',
         'El consejo profesional para <hd3>: usar <q2> como herramienta.',
         'En el trabajo, <hd3> mejoran cuando se les aplica <q2>.'],
    ],
    aspect=[
        ['En la vocación, <n> y <on> forman <aq1> entre <k1> y <ok1>.',
         'En el trabajo se encuentran <k1> y <ok1> en <aq1>.',
         'Profesionalmente, <n> y <on> mantienen <aq1>: <k1> y <ok1> se influyen <am1>.'],
        {1: ['En el empleo, las ganas de <a1> se apoyan con facilidad en <ok2>.',
             'La profesión permite que el deseo de <a1> y el de <oa1> trabajen juntos.'],
         -1: ['En el trabajo, las ganas de <a1> chocan a veces con la necesidad de <oa1>, y eso obliga a '
              'elegir prioridades.',
              'La vida laboral pone a prueba el equilibrio entre <a1> y <oa1>.'],
         0: ['Según el puesto, el deseo de <a1> y el de <oa1> se suman o compiten.',
             'En la profesión conviven las ganas de <a1> y las de <oa1>, no siempre en armonía.']},
        ['Un oficio que una <k3> con <ok3> <am2> saca partido de <ae>.',
         'La tarea profesional que propone <ae>: combinar <k3> con <ok3>.',
         'Con experiencia, <ae> se convierte en una habilidad laboral que une <k3> con <ok3>.'],
    ],
    ruler=[
        ['Como regente de <rh>, <n> lleva los asuntos de <rhd1> hacia <hd1>.',
         'Al regir la cúspide de <rh>, <n> enlaza <rhd1> con <hd1>.',
         'Desde <h>, <n> gobierna <rh>: lo que se juega en <rhd1> se resuelve a través de <hd1>.'],
        ['En la vida profesional, las ganas de <a1> en relación con <rhd2> encuentran su vía en <hd2>.',
         '{El nativo|La nativa} descubre que <rhd2> avanzan cuando se apoya en <hd2>.',
         'Para el trabajo, esto significa que <rhd2> dependen en buena parte de <hd2>.'],
        ['Un empleo que una <rhd3> con <hd3> aprovecha bien esta posición de <n>.',
         'El consejo vocacional: buscar tareas que conecten <rhd3> con <hd3>.',
         'Conviene que {el nativo|la nativa} no separe <rhd3> de <hd3> al pensar en su carrera.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
