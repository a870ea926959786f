#!/usr/bin/python3
# Solar return (SolarTexte): each factor of the chart cast for the Sun's return, read as the year
# from one birthday to the next.
#   solar.py OUTDIR  ->  OUTDIR/solar/*.txt
import os
import sys

# No bytecode caches in the source tree: the build watches this folder.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import carta  # noqa: E402

KIND = dict(
    folder='solar',
    aspect_rule='natal',
    titles=dict(body='%(N)s en el año solar', house='La casa %(H)s en el año solar', sign='%(N)s en %(s)s',
                inhouse='%(N)s en la casa %(H)s', cusp='Cúspide de la casa %(H)s en %(s)s',
                aspect='%(N)s %(c)s %(on)s'),
    prologue=('Prólogo de la revolución solar', [
        'Cada año, en torno al cumpleaños, el Sol vuelve exactamente al grado que ocupaba en el momento del '
        'nacimiento. La carta levantada para ese instante, la revolución solar, describe el clima del año que '
        'empieza: los asuntos que ganarán peso, las energías disponibles y los terrenos en los que convendrá '
        'poner atención hasta el próximo cumpleaños.',
        'No sustituye a la carta natal, que sigue siendo el fondo permanente del carácter. La revolución solar se '
        'lee como una estación del año dentro de una vida: cuenta qué se siembra, qué se cosecha y qué conviene '
        'dejar descansar durante doce meses. Por eso sus casas tienen tanta importancia, ya que señalan los '
        'escenarios concretos donde ocurrirá lo importante.',
        'Las páginas que siguen recorren las casas del año, los cuerpos celestes con su signo y su casa y los '
        'aspectos que forman entre sí. Conviene leerlas al principio del ciclo y volver a ellas hacia la mitad, '
        'cuando ya se ve qué temas han despertado.']),
    epilogue=('Epílogo de la revolución solar', [
        'Con esto termina la lectura del año solar. Lo descrito no es una lista de acontecimientos fijados, sino '
        'un mapa de tendencias: qué puertas estarán más abiertas, qué esfuerzos darán fruto con mayor facilidad y '
        'dónde puede aparecer cansancio o resistencia. {El nativo|La nativa} sigue siendo quien decide cómo '
        'recorrer ese mapa.',
        'Una buena costumbre es anotar al comienzo del ciclo dos o tres propósitos que encajen con lo leído y '
        'revisarlos cada pocos meses. Al llegar el próximo cumpleaños, comparar lo vivido con esta carta ayuda a '
        'entender mejor cómo se expresan en la propia vida los temas de cada casa.',
        'Si el año trae pruebas, conviene recordar que también traen aprendizaje, y que ninguna revolución solar '
        'dura más de doce meses. Lo que se construya en ellos, en cambio, puede quedarse mucho más tiempo.']),
    body=[
        ['En la revolución solar, <n> muestra cómo se [vivirá|vivirán>] <d1> durante los doce meses que siguen al '
         'cumpleaños.',
         'Durante el año que abre el cumpleaños, <n> indica qué lugar ocupa <d1>.',
         'Al levantar la carta del año, <n> cuenta qué ocurrirá con <d1> hasta el próximo cumpleaños.'],
        ['Su signo da el tono del año en este terreno, su casa señala el escenario y sus aspectos dicen si '
         'las ganas de <a1> encontrarán apoyo o resistencia.',
         'El signo que ocupa en la revolución, la casa en la que cae y los aspectos que recibe dicen cómo '
         'intentará <a1> a lo largo del ciclo.'],
        '/',
        ['Conviene comparar su posición anual con la natal: cuando coinciden, <d2> se [vive|viven] con naturalidad; '
         'cuando difieren, el año invita a ensayar otra manera.',
         'Si la posición del año se parece a la de nacimiento, <d2> [fluye|fluyen] sin sorpresas; si se aparta, el ciclo '
         'pide probar algo distinto.'],
        ['{El nativo|La nativa} hará bien en preguntarse al empezar el año qué quiere lograr en relación con '
         '<d3>, y en revisar la respuesta a mitad del camino.',
         'Un propósito sencillo para {el nativo|la nativa}: dedicar este año un espacio fijo a <d3> y observar '
         'lo que cambia.'],
    ],
    house=[
        ['En la revolución solar, <h> señala hasta qué punto <hd1> ocupará la atención del año.',
         'Dentro del año solar, <h> se ocupa de <hd1> durante los doce meses del ciclo.'],
        ['Cuanto más poblada esté de cuerpos, más protagonismo tendrán <hd2> entre un cumpleaños y el '
         'siguiente.',
         'Los cuerpos que caigan en esta casa durante este ciclo dirán quién toma la palabra en <hd2>.'],
        '/',
        ['El signo de su cúspide indica con qué actitud conviene encarar <hd3> este año, y su regente dónde '
         'se encuentra la energía para hacerlo.',
         'Su cúspide marca el estilo con que se afrontarán <hd3> en el ciclo, y el regente de ese signo muestra '
         'de dónde saldrán los recursos.'],
        ['{El nativo|La nativa} puede aprovechar el comienzo del año para decidir qué espera de <hd1> y qué '
         'está dispuesto a cambiar.'.replace('dispuesto', '{dispuesto|dispuesta}'),
         'Para {el nativo|la nativa}, una pregunta útil al principio del ciclo: ¿qué pequeño paso mejoraría '
         '<hd2> antes del próximo cumpleaños?'],
        ['Al cumplir años de nuevo será el momento de hacer balance de <hd3> y de ver qué se ha sembrado en '
         '<h> durante el ciclo.',
         'Cuando el ciclo se cierre, mirar atrás hacia <hd3> dirá cuánto ha dado de sí <h> en este año.'],
    ],
    sign=[
        ['Este año <k1> se vive <m1>.',
         'En el ciclo que empieza, <k1> adopta el estilo de <s> y avanza <m1>.',
         'Durante los próximos doce meses, <k1> se expresa <m1>.'],
        ['{El nativo|La nativa} notará que las ganas de <a1> toman el color de <q1>, algo que puede diferir de '
         'su manera habitual.',
         'Es un año para <a1> <m2>, aprovechando <q1>.',
         'Las decisiones relacionadas con <k2> llevarán el sello de <q1> hasta el próximo cumpleaños.'],
        ['Conviene vigilar que <q2> no se [convierta|conviertan] en exceso cuando se trate de <d3>.',
         'El riesgo del año es que <q2> [pese|pesen] demasiado en <d3>; la medida está en dosificarlo.',
         'Si <q2> se [usa|usan] con conciencia, <d3> [saldrá fortalecido|saldrán fortalecidos] de este ciclo.'],
        ['Al acercarse el siguiente cumpleaños, se verá cuánto ha crecido la capacidad de <a2> con la ayuda de '
         '<s>.',
         'Lo aprendido este año sobre <a2> y sobre <s> servirá mucho después de que el ciclo termine.'],
    ],
    inhouse=[
        ['Este año <k1> se concentra en <hd1>.',
         'Durante el ciclo solar, los asuntos de <hd1> atraen <d1>.',
         'Hasta el próximo cumpleaños, <k1> encuentra su escenario en <hd1>.'],
        ['Es probable que <hd2> reclamen tiempo y energía, y que {el nativo|la nativa} descubra ahí cómo <a1>.',
         '{El nativo|La nativa} tendrá ocasiones de <a1> a través de <hd2>.',
         'Los meses que vienen pondrán <hd2> en primer plano como terreno donde <a1>.'],
        ['Conviene no descuidar <hd3> mientras se atiende a <d2>; el equilibrio entre ambos marcará el '
         'balance del año.',
         'El reto del ciclo será cuidar <hd3> sin que <d2> lo [ocupe|ocupen] todo.',
         'Hacia la mitad del año será útil revisar qué ha cambiado en <hd3> gracias a <d2>.'],
    ],
    cusp=[
        ['En la revolución solar, <h> se abre en <s>: este año <hd1> se vivirán <m1>.',
         'Con <s> en la cúspide de <h> durante este ciclo, <hd1> toman el tono de <q1>.',
         'Este año <s> marca la entrada de <h>, y <hd1> se encaran <m1>.'],
        ['Para saber de dónde vendrá la energía de <hd2>, hay que mirar la casa que ocupa <rn>, regente de <s>, '
         'en la carta del año.',
         'El regente de <s>, <rn>, dice desde qué terreno se moverán <hd2> durante estos doce meses.',
         'La posición anual de <rn>, que rige <s>, completa la lectura de <hd2> en este ciclo.'],
        ['{El nativo|La nativa} hará bien en tratar <hd3> <m2> hasta el próximo cumpleaños.',
         'El consejo del año para <hd3>: aprovechar <q2> sin dejarse llevar por sus extremos.',
         'En <hd3> funcionará mejor este año lo que se haga con <q2>.'],
    ],
    aspect=[
        ['En la carta del año, <n> y <on> ponen en relación <k1> con <ok1> en <aq1>.',
         'Este año se encuentran <k1> y <ok1> en <aq1>.',
         'Durante el ciclo solar, <n> y <on> se miran en <aq1>: <k1> y <ok1> se influyen <am1>.'],
        {1: ['Es un año en el que las ganas de <a1> pueden apoyarse en <ok2> con facilidad.',
             'Las circunstancias del año favorecen que el deseo de <a1> y el de <oa1> colaboren.'],
         -1: ['Habrá momentos del año en que las ganas de <a1> choquen con la necesidad de <oa1>, y esa tensión '
              'pedirá decisiones.',
              'El año pone a prueba el equilibrio entre <a1> y <oa1>, y esa fricción puede ser un motor.'],
         0: ['Según la etapa del año, las ganas de <a1> y la necesidad de <oa1> se sumarán o se estorbarán.',
             'Este ciclo mezcla el deseo de <a1> con el de <oa1>, y el resultado depende del uso que se haga.']},
        ['Conviene aprovechar <ae> para unir <k3> con <ok3> antes del próximo cumpleaños.',
         'La tarea que <ae> propone para este año: combinar <k3> con <ok3> <am2>.',
         'Al cerrar el ciclo se verá qué ha dado de sí <ae> entre <k3> y <ok3>.'],
    ],
)

if __name__ == '__main__':
    carta.compose(KIND, sys.argv[1])
