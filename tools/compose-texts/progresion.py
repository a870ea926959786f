#!/usr/bin/python3
# Secondary progressions (SekDirectionTexte): the progressed bodies, one day after birth for each
# year of life, in their signs and in the natal houses, and their aspects to the natal bodies,
# read as phases of life and their timing.
#   progresion.py OUTDIR  ->  OUTDIR/progresion/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='progresion',
    aspect_rule='moving',
    asc_any_house=True,
    titles=dict(body='%(N)s progresad%(g)s', house='La casa %(H)s natal en las progresiones',
                sign='%(N)s progresad%(g)s en %(s)s', inhouse='%(N)s progresad%(g)s en la casa %(H)s natal',
                cusp='Cúspide de la casa %(H)s en %(s)s en las progresiones',
                aspect='%(N)s progresad%(g)s %(c)s %(on)s natal'),
    prologue=('Prólogo de las progresiones secundarias', [
        'Las progresiones secundarias siguen una regla antigua y sencilla: cada día que pasó después del '
        'nacimiento equivale a un año de vida. La posición de los cuerpos celestes treinta días después de nacer '
        'describe, así, el clima interior de los treinta años. Es un reloj lento que marca la maduración de la '
        'personalidad y las grandes etapas de la biografía.',
        'Los cuerpos progresados avanzan a ritmos muy distintos. La Luna recorre un signo en unos dos años y '
        'medio y da el tono de cada temporada; el Sol, Mercurio, Venus y Marte cambian de signo pocas veces en '
        'toda una vida, y cuando lo hacen señalan un cambio profundo. Los planetas lentos apenas se mueven, de '
        'modo que sus aspectos duran décadas.',
        'Las páginas siguientes describen cada cuerpo progresado en su signo y en la casa natal que atraviesa, y '
        'los aspectos que forma con la carta de nacimiento. Un aspecto progresado actúa durante los meses en que '
        'se acerca a la exactitud y se deshace despacio después.']),
    epilogue=('Epílogo de las progresiones secundarias', [
        'Aquí termina la lectura de las progresiones. Lo que describen no son sucesos sueltos, sino etapas: '
        'temporadas de la vida en las que ciertos temas maduran, piden atención o se transforman. Muchas veces '
        'los acontecimientos externos llegan de la mano de los tránsitos, mientras que las progresiones explican '
        'por qué un mismo suceso se vive de manera tan distinta a los veinte que a los cincuenta años.',
        'Conviene volver a esta lectura cada año, por ejemplo en el cumpleaños, y comprobar qué aspectos se '
        'acercan a la exactitud y cuáles ya se alejan. Con el tiempo, {el nativo|la nativa} reconocerá el ritmo '
        'de su propio reloj interior y sabrá anticipar las temporadas de siembra y de cosecha.',
        'Ninguna etapa es definitiva. Cada progresión abre una puerta y, al cabo de un tiempo, la cierra para '
        'abrir otra: lo importante es atravesar cada umbral con los ojos abiertos.']),
    body=[
        ['En las progresiones, <n> muestra cómo [madura|maduran>] <d1> a lo largo de los años.',
         'Progresado, <n> describe la evolución lenta de <d1> a medida que pasa la vida.',
         'Con el reloj de un día por año, <n> cuenta en qué etapa se encuentra <d1>.'],
        ['Su signo progresado indica el tono de la etapa actual, la casa natal que atraviesa el terreno donde se '
         'nota y sus aspectos los momentos en que el deseo de <a1> se activa.',
         'El signo que ocupa ahora, la casa natal por la que avanza y los aspectos que forma señalan cuándo y '
         'dónde se expresa la necesidad de <a1>.'],
        '/',
        ['Un cambio de signo de <n> progresad<g> marca un antes y un después en <d2>, aunque se perciba poco a '
         'poco y solo se reconozca al mirar atrás.',
         'Cuando <n> progresad<g> entra en otro signo, <d2> [cambia|cambian] de registro: el giro se nota despacio, a lo '
         'largo de meses.'],
        ['{El nativo|La nativa} puede reconocer las etapas de <d3> comparando su biografía con las fechas en que '
         'cada aspecto progresado se hizo exacto.',
         'Para {el nativo|la nativa}, seguir las fechas de los aspectos progresados aclara cómo ha ido '
         'cambiando <d3> con los años.'],
    ],
    house=[
        ['En las progresiones, <h> natal se activa cuando un cuerpo progresado entra en esta casa y pone en '
         'movimiento <hd1>.',
         'Dentro de las progresiones, <h> de nacimiento indica cuándo ganan importancia <hd1>.'],
        ['Mientras un cuerpo progresado la recorre, <hd2> ocupan un lugar central en esa etapa de la vida.',
         'El paso lento de un cuerpo progresado por esta casa convierte <hd2> en un tema de años, no de semanas.'],
        '/',
        ['La cúspide conserva su signo natal, pero los cuerpos que la cruzan cambian con la edad, y con ellos '
         'la manera de vivir <hd3>.',
         'El signo de la cúspide es el de nacimiento; lo que cambia con el tiempo es quién entra en esta casa y cómo '
         'se transforman <hd3>.'],
        ['{El nativo|La nativa} puede preguntarse en qué etapa de su vida <hd1> tomaron más protagonismo y qué '
         'cuerpo progresado pasaba entonces por allí.',
         'Repasar la propia historia de <hd2> ayuda a {el nativo|la nativa} a reconocer el ritmo de sus '
         'progresiones.'],
        ['Cuando un cuerpo progresado abandona <h>, lo vivido en <hd3> queda como experiencia asentada.',
         'Cada paso por <h> deja en <hd3> una huella que madura durante años.'],
    ],
    sign=[
        ['En esta etapa de la vida, <k1> madura <m1>.',
         'Mientras permanezca en <s>, <k1> evoluciona <m1>.',
         'Durante los años que dura esta posición, <k1> se vive <m1>.'],
        ['{El nativo|La nativa} descubre poco a poco una manera nueva de <a1>, marcada por <q1>.',
         'Es una temporada para <a1> <m2>, aunque el cambio solo se note con el tiempo.',
         'Las decisiones que afectan a <d2> adquieren en esta etapa el sello de <q1>.'],
        ['Conviene que <q2> no se [imponga|impongan] en <d3> mientras dure la etapa.',
         'El riesgo de esta temporada es que <q2> [ocupe|ocupen] demasiado espacio en <d3>.',
         'Si <q2> se [integra|integran] con paciencia, <d3> [sale reforzado|salen reforzados] de estos años.'],
        ['Cuando la posición cambie de signo, lo aprendido sobre <a2> en <s> seguirá formando parte del '
         'carácter.',
         'Esta etapa en <s> deja como herencia una forma más madura de <a2>.'],
    ],
    inhouse=[
        ['En esta etapa, <k1> se dirige hacia <hd1>.',
         'Mientras recorre esta casa natal, <k1> se concentra en <hd1>.',
         'Durante los años que pasa aquí, <hd1> reciben <d1>.'],
        ['{El nativo|La nativa} buscará <a1> sobre todo a través de <hd2>.',
         'Es una temporada en la que <hd2> ofrecen el terreno para <a1>.',
         'Las ocasiones de <a1> llegan en esta etapa de la mano de <hd2>.'],
        ['Conviene cuidar <hd3> mientras <k2> evoluciona, porque ambos temas se influyen durante años.',
         'El reto de la etapa es dar a <hd3> su lugar sin frenar <d2>.',
         'Con los años se verá cuánto ha cambiado <hd3> gracias a <d2>.'],
    ],
    cusp=[
        ['En las progresiones, <h> conserva su cúspide natal en <s>: <hd1> se viven <m1>.',
         'Con <s> en la cúspide natal de <h>, cada cuerpo progresado que entra vive <hd1> con el tono de '
         '<q1>.',
         'La cúspide de <h> en <s> sigue marcando, etapa tras etapa, que <hd1> se encaren <m1>.'],
        ['Cuando <rn>, regente de <s>, forma un aspecto progresado, <hd2> se ponen en movimiento.',
         'El regente de <s>, <rn>, marca con sus progresiones los momentos clave de <hd2>.',
         'Las etapas de <rn>, que rige <s>, son también las de <hd2>.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2> en las etapas de cambio.',
         'El consejo para <hd3>: dejar que <q2> [madure|maduren] con calma.',
         'En <hd3> darán fruto con los años los pasos guiados por <q2>.'],
    ],
    aspect=[
        ['Cuando <n> progresad<g> y <on> natal forman <aq1>, <k1> se encuentra con <ok1>.',
         'En esta etapa de la vida, <n> progresad<g> alcanza a <on> natal en <aq1>: <k1> toca <ok1>.',
         'Este aspecto progresado pone <k1> en relación con <ok1> por medio de <aq1>.'],
        {1: ['Es una temporada en que {el nativo|la nativa} apoya sin esfuerzo sus ganas de <a1> en <ok2>.',
             'Durante los meses de exactitud, {el nativo|la nativa} nota que el deseo de <a1> y el de <oa1> colaboran.'],
         -1: ['Mientras el aspecto se forma, {el nativo|la nativa} siente que las ganas de <a1> chocan con la necesidad de <oa1>, y esa tensión '
              'marca una etapa de decisiones.',
              'Esta etapa pone a prueba cómo equilibra {el nativo|la nativa} el deseo de <a1> con el de <oa1> mientras el aspecto sigue en orbe.'],
         0: ['Durante esta etapa, en {el nativo|la nativa} el deseo de <a1> y el de <oa1> se suman o se estorban según las '
             'circunstancias.',
             'La temporada mezcla las ganas de <a1> con la necesidad de <oa1>, y el resultado depende del uso '
             'que {el nativo|la nativa} haga de ellas.']},
        ['La etapa que abre <ae> invita a unir <k3> con <ok3> <am2>.',
         'Lo que <ae> propone en las progresiones es acercar <k3> a <ok3>, un trabajo que lleva su tiempo.',
         'Cuando <ae> se deshaga, quedará una manera más madura de combinar <k3> con <ok3>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
