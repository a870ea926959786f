#!/usr/bin/python3
"""Composes the transit table's large families into OUTDIR/transito/*.txt.

Families: each transiting body in each sign and in each natal house, each aspect of a transiting
body to a natal body (the moving body first, the Sun to the Sun included), the twelve natal houses
and their cusps as the ground that transits cross. The fragments below are our own writing; each
sentence joins a piece of two factors, so no sentence stands in more than a handful of entries, and
the phrasing is chosen by the key, so the same sources always give the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import casas  # noqa: E402
from factores.longitud import within  # noqa: E402
from factores.motor import cap, fill, order, pick, write_folder  # noqa: E402
from factores.zodiaco import HOUSES, RULERS, SIGN_ACTION, SIGNS  # noqa: E402

# Header word, title name, name with article, how long it stays in a sign or house, how long an
# aspect lasts, what it brings (nouns), what it does (verb phrases, third person).
BODIES = [
    ("sol", "Sol", "el Sol", "alrededor de un mes", "unos pocos días",
     ["atención y ganas de brillar", "vitalidad y voluntad", "claridad sobre lo que se quiere", "un deseo sano de protagonismo"],
     ["ilumina", "pone en primer plano", "llena de energía", "revitaliza"]),
    ("luna", "Luna", "la Luna", "unos dos días y medio", "apenas unas horas",
     ["sensibilidad y necesidad de amparo", "cambios de humor y recuerdos", "ganas de cuidar y de ser cuidado", "una receptividad a flor de piel"],
     ["sensibiliza", "tiñe de emoción", "remueve", "llena de nostalgia"]),
    ("mercurio", "Mercurio", "Mercurio", "entre tres semanas y dos meses", "de unos días a varias semanas",
     ["noticias, ideas y conversaciones", "curiosidad y movimiento mental", "trámites, mensajes y decisiones prácticas", "ganas de entender y de explicar"],
     ["agita", "pone en palabras", "convierte en tema de conversación", "agiliza"]),
    ("venus", "Venus", "Venus", "de uno a cuatro meses", "unos pocos días",
     ["afecto, gusto y ganas de agradar", "armonía y placer", "encuentros amables y deseo de belleza", "un sentido más fino del valor de las cosas"],
     ["suaviza", "embellece", "endulza", "llena de deseo de armonía"]),
    ("marte", "Marte", "Marte", "de seis semanas a siete meses", "alrededor de una semana",
     ["impulso, prisa y ganas de actuar", "iniciativa y espíritu de lucha", "energía física y deseo de conquista", "una impaciencia que pide salida"],
     ["activa", "acelera", "enciende", "pone en pie de guerra"]),
    ("júpiter", "Júpiter", "Júpiter", "alrededor de un año", "unas semanas",
     ["confianza, oportunidades y ganas de crecer", "generosidad y visión amplia", "optimismo y apoyo", "un deseo de ir más lejos"],
     ["amplía", "abre", "llena de esperanza", "hace crecer"]),
    ("saturno", "Saturno", "Saturno", "unos dos años y medio", "varios meses",
     ["responsabilidad, límites y exigencia", "orden, paciencia y realismo", "compromisos y cuentas pendientes", "una seriedad que pide estructura"],
     ["pone a prueba", "ordena", "hace madurar", "somete a examen"]),
    ("urano", "Urano", "Urano", "unos siete años", "cerca de un año",
     ["cambios repentinos y deseo de libertad", "sorpresas, ideas nuevas y rupturas", "inquietud y ganas de experimentar", "un viento de independencia"],
     ["sacude", "libera", "revoluciona", "despierta de golpe"]),
    ("neptuno", "Neptuno", "Neptuno", "unos catorce años", "uno o dos años",
     ["sensibilidad, sueños e intuición", "idealismo y cierta confusión", "compasión e inspiración", "una niebla que borra los contornos"],
     ["disuelve", "idealiza", "sensibiliza hasta el extremo", "envuelve en niebla"]),
    ("plutón", "Plutón", "Plutón", "entre doce y treinta años", "dos o tres años",
     ["crisis de fondo y deseo de renovación", "poder, intensidad y verdad", "pérdidas que abren paso a algo nuevo", "una presión que llega hasta la raíz"],
     ["transforma", "remueve hasta el fondo", "despoja de lo superfluo", "regenera"]),
    ("quirón", "Quirón", "Quirón", "de dos a ocho años", "unos meses",
     ["viejas heridas y ocasiones de sanar", "vulnerabilidad y aprendizaje", "sensibilidad hacia el dolor propio y ajeno", "una conciencia nueva de los propios límites"],
     ["pone al descubierto", "sensibiliza", "revisa con delicadeza", "toca en su punto más débil"]),
    ("lilith", "Lilith", "Lilith", "unos nueve meses", "unas pocas semanas",
     ["deseos reprimidos y rebeldía", "inquietud, atracción y rechazo", "lo que se calla o se esconde", "una insatisfacción que pide atención"],
     ["provoca", "incomoda", "saca a la luz", "desafía"]),
    ("nodo norte", "Nodo norte", "el Nodo norte", "alrededor de año y medio", "varias semanas",
     ["una dirección de crecimiento", "encuentros que orientan", "llamadas a salir de lo conocido", "aprendizajes que marcan el rumbo"],
     ["orienta", "impulsa", "empuja hacia adelante", "convierte en aprendizaje"]),
    ("nodo sur", "Nodo sur", "el Nodo sur", "alrededor de año y medio", "varias semanas",
     ["balance, despedidas y regresos", "viejos hábitos y talentos conocidos", "asuntos del pasado que vuelven", "una invitación a soltar"],
     ["devuelve al pasado", "somete a balance", "revisa a la luz de lo vivido", "despoja de viejas inercias"]),
    ("fortuna", "Fortuna", "la Fortuna del momento", "apenas un par de horas", "unos minutos",
     ["bienestar y facilidad", "un pequeño golpe de suerte", "comodidad y buen ánimo", "la sensación de estar en su sitio"],
     ["favorece", "facilita", "alegra", "suaviza"]),
    ("ascendente", "Ascendente", "el Ascendente del momento", "apenas un par de horas", "unos minutos",
     ["un comienzo y un tono", "la primera impresión del momento", "un ambiente que se presenta", "una manera de empezar"],
     ["pone en escena", "hace visible", "pone en marcha", "saca a la luz"]),
    ("medio cielo", "Medio cielo", "el Medio cielo del momento", "apenas un par de horas", "unos minutos",
     ["metas, imagen pública y reconocimiento", "una mirada hacia la carrera", "exposición y responsabilidad visible", "un objetivo en lo alto"],
     ["pone a la vista", "expone", "hace público", "lleva ante los demás"]),
]
FAST = {"fortuna", "ascendente", "medio cielo"}

# Natal name, and what the natal body stands for (noun phrases).
NATAL = {
    "sol": ("el Sol natal", ["la identidad y la voluntad", "el sentido de dirección personal", "la confianza en sí", "la vitalidad y el orgullo"]),
    "luna": ("la Luna natal", ["el mundo emocional", "la necesidad de amparo", "el hogar y la familia", "los hábitos que dan seguridad"]),
    "mercurio": ("Mercurio natal", ["la manera de pensar y de hablar", "los estudios y los contactos", "la comunicación cotidiana", "la capacidad de análisis"]),
    "venus": ("Venus natal", ["la vida afectiva", "el gusto y el placer", "las relaciones y el dinero", "la forma de amar y de valorar"]),
    "marte": ("Marte natal", ["la iniciativa y el deseo", "la forma de luchar", "la energía física", "el coraje y la rabia"]),
    "júpiter": ("Júpiter natal", ["las creencias y la confianza", "el deseo de crecer", "la generosidad y la fe en el futuro", "los estudios superiores y los viajes"]),
    "saturno": ("Saturno natal", ["las responsabilidades y los límites", "la ambición a largo plazo", "los miedos y las estructuras", "la disciplina y el deber"]),
    "urano": ("Urano natal", ["la necesidad de libertad", "la originalidad", "el deseo de cambio", "la independencia y las ideas propias"]),
    "neptuno": ("Neptuno natal", ["los sueños y los ideales", "la sensibilidad espiritual", "la imaginación y la compasión", "la intuición"]),
    "plutón": ("Plutón natal", ["el poder personal", "los miedos profundos", "la capacidad de transformarse", "las pasiones intensas"]),
    "quirón": ("Quirón natal", ["la herida antigua", "la vulnerabilidad", "el don de sanar a otros", "el punto sensible de la historia personal"]),
    "lilith": ("Lilith natal", ["los deseos reprimidos", "la rebeldía íntima", "lo que no se deja domesticar", "la parte que se esconde"]),
    "nodo norte": ("el Nodo norte natal", ["la dirección de crecimiento", "el propósito vital", "lo que se está aprendiendo", "el camino que da sentido"]),
    "nodo sur": ("el Nodo sur natal", ["los hábitos heredados", "los talentos ya conocidos", "la zona de comodidad", "las viejas inercias"]),
    "fortuna": ("la Fortuna natal", ["el bienestar", "la facilidad natural", "lo que trae alegría", "la sensación de plenitud"]),
    "ascendente": ("el Ascendente natal", ["la imagen personal", "el cuerpo y la manera de presentarse", "el modo de empezar las cosas", "la forma de encarar el mundo"]),
    "medio cielo": ("el Medio cielo natal", ["la carrera y la vocación", "la imagen pública", "las metas sociales", "la relación con la autoridad"]),
}

# Header word, title form, and sentence templates of each aspect type. {T} the moving body with
# article, {N} the natal body, {g} what the moving body brings, {v} what it does, {d} {e} what the
# natal body stands for, {p} how long the aspect lasts, {n} the native.
ASPECTS = [
    ("conjunción", "en conjunción con",
     ["Durante este paso, {T} se coloca sobre {N} y concentra {g} en {d}.",
      "Mientras dura este tránsito, {T} se funde con {N} y lleva {g} al centro de {d}.",
      "En estos días o semanas, {T} pasa por encima de {N} y vuelca {g} sobre {d}.",
      "Este encuentro de {T} con {N} reúne en un mismo punto {g}, por un lado, y {d}, por otro.",
      "Ahora {T} cruza exactamente por {N} y deja {g} en {d}.",
      "El paso de {T} por el grado de {N} concentra {g} en {d}."],
     ["La conjunción no matiza: {T} {v} {e} de forma directa, y es difícil no notarlo.",
      "Es un comienzo: lo que {T} siembra ahora en {e} marcará el ciclo que empieza.",
      "Todo lo relacionado con {e} gana intensidad, porque {T} actúa aquí sin intermediarios.",
      "{Tc} {v} {e}, y lo que estaba latente se vuelve evidente.",
      "Nada de lo que toca a {e} queda al margen: {T} {v} ese terreno desde dentro.",
      "Lo que {T} {v} ahora en {e} se siente como propio, no como algo que llega de fuera."],
     ["Conviene dar un cauce concreto a {g} dentro de {e}, sin dejar que todo se disperse.",
      "Lo mejor es asumir el protagonismo en {e} y usar {g} con intención.",
      "Vale la pena empezar algo nuevo en {e} aprovechando {g}.",
      "Ayuda observar cómo reacciona {n} ante {g} en {e}: ahí está la enseñanza de este paso.",
      "Es hora de que {n} tome decisiones sobre {e}, contando con {g}.",
      "En lugar de resistirse, conviene abrir {e} a {g}."]),
    ("oposición", "en oposición con",
     ["Mientras dura esta oposición, {T} mira de frente a {N} y plantea un pulso entre {g} y {d}.",
      "Durante este tránsito, {T} se opone a {N} y trae desde fuera {g}, en contraste con {d}.",
      "Con {T} frente a {N}, otras personas reflejan {d} y traen {g}.",
      "Esta oposición de {T} a {N} pone en una balanza {g} y {d}.",
      "Desde el otro lado de la carta, {T} tira de {N} y enfrenta {g} con {d}.",
      "En el punto opuesto a {N}, {T} pone frente a frente {g} y {d}."],
     ["La oposición se vive a menudo a través de otros: alguien encarna {g} y obliga a revisar {e}.",
      "Es un tiempo de tomar conciencia: {T} {v} {e} desde el lado contrario, como en un espejo.",
      "Puede aparecer la sensación de tener que elegir entre {g} y {e}, aunque la salida suele estar en integrar ambos.",
      "{Tc} {v} {e} desde enfrente, y las tensiones se hacen visibles en las relaciones.",
      "Las relaciones hacen de espejo: lo que {T} {v} en {e} aparece a menudo en boca de otra persona.",
      "Cuesta ver con claridad {e}, porque {T} {v} ese terreno desde fuera."],
     ["Conviene escuchar al otro sin ceder del todo ni cerrarse, y dar a {g} un lugar junto a {e}.",
      "Lo más útil es buscar acuerdos y no convertir {g} en un tira y afloja sobre {e}.",
      "Ayuda reconocer qué parte de {e} se proyecta en los demás mientras {T} está enfrente.",
      "Vale la pena negociar: {n} puede integrar {g} sin renunciar a {e}.",
      "Llega el momento de que {n} busque el punto medio entre {g} y {e}.",
      "Antes que ganar la discusión, conviene entender qué parte de razón trae {T} sobre {e}."]),
    ("cuadratura", "en cuadratura con",
     ["Durante esta cuadratura, {T} presiona a {N} y cruza {g} con {d}.",
      "Mientras dura este tránsito, {T} roza a {N} y somete {d} a la fricción de {g}.",
      "Esta cuadratura de {T} a {N} crea un roce entre {g} y {d}.",
      "Con {T} en ángulo recto sobre {N}, hace falta un ajuste entre {d} y {g}.",
      "A noventa grados de {N}, {T} tensa la cuerda y empuja {g} contra {d}.",
      "Mientras forma esta cuadratura con {N}, {T} enfrenta {g} con las costumbres de {d}."],
     ["La cuadratura obliga a moverse: {T} {v} {e} y no permite seguir como antes.",
      "Pueden surgir obstáculos, prisas o enfados en torno a {e}, que {T} usa para forzar un cambio.",
      "Lo que no funcionaba en {e} se hace evidente, porque {T} insiste sobre ese punto.",
      "Es un tiempo de crisis pequeñas y útiles: {T} {v} {e} hasta encontrar otra forma.",
      "Cada paso en {e} cuesta algo más mientras {T} {v} ese terreno.",
      "Con prisa o con roce, {T} {v} {e} y pide respuesta."],
     ["Conviene actuar con decisión, pero sin forzar: ante {g}, los ajustes pequeños en {e} rinden más que las rupturas.",
      "Lo mejor es canalizar {g} en una tarea concreta relacionada con {e}.",
      "Ayuda no tomarse cada roce como algo personal y preguntarse qué cambio reclama {T} en {e}.",
      "Vale la pena que {n} use la tensión de {g} como motor, y no como excusa para el desánimo en {e}.",
      "Toca que {n} revise lo que no funciona en {e}, con la energía de {g}.",
      "Mejor que pelear con las circunstancias, conviene usar {g} para reorganizar {e}."]),
    ("trígono", "en trígono con",
     ["Durante este trígono, {T} apoya a {N} y ofrece con naturalidad {g} a {d}.",
      "Mientras dura este tránsito, {T} armoniza con {N} y aporta sin esfuerzo {g} a {d}.",
      "Este trígono de {T} a {N} pone {g} al servicio de {d}.",
      "Con {T} en armonía con {N}, aparece un apoyo inesperado para {d}, hecho de {g}.",
      "Bajo una luz favorable, {T} acompaña a {N} y suma {g} a {d}.",
      "Este tránsito armónico de {T} sobre {N} lleva {g} a {d} sin tropiezos."],
     ["El trígono facilita las cosas: {T} {v} {e} con suavidad, casi sin que se note.",
      "Es un tiempo de soltura en {e}, porque {T} empuja a favor.",
      "Lo que se emprende en {e} encuentra menos resistencia gracias a {T}.",
      "{Tc} {v} {e}, y surgen ayudas, talentos o encuentros en el momento oportuno.",
      "Todo fluye mejor en {e}: {T} {v} ese terreno a favor.",
      "Sin ruido, {T} {v} {e} y lo nuevo se integra con naturalidad."],
     ["Conviene aprovecharlo activamente: la facilidad de {g} en {e} no dura para siempre.",
      "Lo mejor es poner en marcha, con {g}, lo que en {e} estaba esperando un buen momento.",
      "Ayuda no confiarse y acompañar {g} con un poco de esfuerzo en {e}.",
      "Vale la pena que {n} consolide ahora lo que funciona en {e}, con el apoyo de {T}.",
      "Merece la pena que {n} invierta tiempo en {e} aprovechando {g}.",
      "Sin esperar demasiado, conviene sembrar ahora en {e} lo que {T} hace posible."]),
    ("sextil", "en sextil con",
     ["Durante este sextil, {T} tiende un puente hacia {N} y ofrece {g} a {d}.",
      "Mientras dura este tránsito, {T} forma un sextil con {N} y pone {g} al alcance de {d}.",
      "Este sextil de {T} a {N} abre una puerta entre {g} y {d}.",
      "Con {T} en sextil con {N}, llega una invitación para {d}, hecha de {g}.",
      "Con discreción, {T} saluda a {N} y acerca {g} a {d}.",
      "Gracias a este sextil, {T} deja {g} al alcance de {d} y favorece a {N}."],
     ["El sextil no impone nada: {T} {v} {e} y deja la iniciativa en manos de quien lo vive.",
      "Es un tiempo de pequeñas oportunidades en {e}, que {T} presenta con discreción.",
      "Aparecen ocasiones de mejorar {e}, y {T} las ofrece a quien les presta atención.",
      "{Tc} {v} {e}, y basta un gesto para que la ocasión se concrete.",
      "Sin imponer nada, {T} {v} {e} y abre opciones.",
      "A modo de propuesta, no de obligación, {T} {v} {e}."],
     ["Conviene tomar la iniciativa: una llamada, una propuesta o un estudio bastan para aprovechar {g} en {e}.",
      "Lo mejor es decir que sí a lo que {T} trae para {e}, aunque parezca modesto.",
      "Ayuda prestar atención a los contactos y a las ideas que, con {g}, tocan {e}.",
      "Vale la pena que {n} dé el primer paso, porque {T} ofrece {g} a {e} pero no decide por nadie.",
      "Puede ser útil que {n} pida consejo sobre {e}, con el apoyo de {g}.",
      "Sin aguardar a que todo llegue, conviene mover ficha en {e} con {g}."]),
]

# Closing sentences: how long the transit lasts, for a day as for a period. {p} the duration.
TIMING = [
    "Como {T} tarda {p} en recorrer el orbe de este aspecto, lo dicho sobre {N} vale para {n} durante todo ese tiempo, con más fuerza cerca del paso exacto.",
    "Si se mira un periodo, este clima entre {T} y {N} dura {p}; en un día concreto se nota tanto más cuanto más cerca está del aspecto exacto.",
    "El paso de {T} por este aspecto con {N} dura {p}, y lo que describe acompaña a {n} durante todo ese intervalo.",
    "Este contacto de {T} con {N} se mantiene {p}: basta con leerlo como el tono de esa temporada, no como un suceso de un solo día.",
    "Quien mire un periodo largo verá que {T} sostiene este contacto con {N} {p}; en un día suelto, su fuerza depende de lo cerca que esté el aspecto exacto.",
    "En un calendario, este aspecto de {T} con {N} ocupa {p}, con una fase de aproximación, un punto exacto y una fase de separación.",
    "No es cosa de un día: {T} mantiene este vínculo con {N} {p}, y {n} puede observar cómo evoluciona.",
]
# The Moon forms each aspect for hours and again every month.
TIMING_MOON = [
    "La Luna pasa por este aspecto con {N} en {p} y vuelve a formarlo cada mes, de modo que en un periodo largo marca un pequeño ritmo mensual.",
    "Este contacto lunar con {N} dura {p}; a lo largo de un periodo se repite cada mes y colorea el ánimo de esos días.",
    "Como la Luna tarda {p} en cruzar este aspecto con {N}, su efecto es breve, y en un periodo largo reaparece una vez al mes.",
    "Durante {p} la Luna toca {N}; en un calendario más amplio, este momento vuelve cada cuatro semanas y conviene reconocerlo.",
]
TIMING_FAST = [
    "Como {T} cambia en {p}, este contacto con {N} describe la hora del cálculo; a lo largo de un periodo se repite cada día y vale como pequeña señal para elegir el momento.",
    "{Tc} se mueve deprisa: este aspecto con {N} dura {p} y cuenta sobre todo para elegir la hora de un acto dentro del periodo observado.",
    "El aspecto de {T} con {N} apenas dura {p}; en un periodo largo vuelve cada día, y su sentido es el de un matiz que se puede aprovechar al fijar una cita.",
    "Durante {p} {T} toca {N}; dentro de una temporada más larga es un detalle que se repite a diario y sirve para escoger el instante oportuno.",
    "Solo durante {p} se sostiene este contacto de {T} con {N}, aunque vuelve cada día: es una señal fina para elegir la hora, no para describir una etapa.",
    "Para una fecha concreta, el contacto de {T} con {N} cuenta durante {p}; para un periodo, conviene fijarse antes en los planetas lentos.",
]

# The native, varied so that a reading of many texts does not repeat one noun.
NATIVE = ["{el nativo|la nativa}", "{el consultante|la consultante}", "{el interesado|la interesada}", "quien vive este tránsito"]

SIGN_OPEN = [
    "A su paso por este signo, {T} expresa {g} {s}.",
    "Mientras recorre este signo, {T} trae {g} y lo vive todo {s}.",
    "Durante esta etapa, {T} atraviesa el signo y expresa {g} {s}.",
    "En este signo, {T} muestra {g} {s}.",
]
SIGN_THEME = [
    "El tránsito pone el acento en {d}: {T} {v} esos asuntos en la vida de todos, y en la carta de {n} los toca allí donde cae el signo.",
    "Los temas de {d} se vuelven más presentes; {T} los {v} en el ambiente general y en la casa natal que ocupa este signo.",
    "Durante este paso, {T} {v} {d} en el ambiente general y, en lo personal, en la casa natal que ocupa el signo.",
    "Lo que tiene que ver con {d} se anima: {T} lo {v}, y {n} lo vive según la casa natal donde se encuentra el signo.",
]
SIGN_ADVICE = [
    "Conviene aprovechar este clima para {a}, sin perder de vista lo que {T} pide.",
    "Es un buen momento para {a}, mientras {T} siga en este signo.",
    "La invitación de {T} en esta etapa es {a}.",
    "Quien sepa {a} sacará partido de {T} en este signo.",
]
SIGN_TIME = [
    "{Tc} permanece {p} en {S}, de modo que este tono acompaña toda esa etapa y no solo un día.",
    "La estancia de {T} en {S} dura {p}; lo descrito vale para todo ese periodo.",
    "Como {T} pasa {p} en {S}, este clima se extiende a toda esa temporada.",
    "Este paso por {S} dura {p}, y su tono se mantiene de principio a fin, con matices según los aspectos que forme {T}.",
]
SIGN_TIME_FAST = [
    "{Tc} pasa {p} en {S}, de modo que este tono describe la hora del cálculo; a lo largo de un periodo se repite cada día.",
    "Como {T} solo permanece {p} en {S}, esta lectura vale para el momento exacto y vuelve a diario durante cualquier periodo.",
    "La estancia de {T} en {S} dura {p}: es un matiz del momento que se repite cada día.",
    "Este paso de {T} por {S} dura {p}; si se observa un periodo largo, aparece cada día durante un rato.",
]

HOUSE_OPEN = [
    "Cuando {T} recorre esta casa natal, lleva {g} a {h}.",
    "Mientras {T} pasa por esta casa, trae {g} a {h}.",
    "Durante este paso de {T}, la atención se dirige hacia {h}, con {g}.",
    "Este tránsito de {T} toca {h} y trae {g}.",
]
HOUSE_ACT = [
    "{Tc} {v} esa zona de la vida y pone en primer plano {h2}.",
    "En este sector, {T} {v} {h2}, y lo que allí ocurre pide una respuesta de {n}.",
    "Los asuntos de {h2} se mueven: {T} los {v}, y piden tiempo y energía.",
    "Es un tiempo en que {T} {v} {h2}, y {n} lo nota en su vida diaria.",
]
HOUSE_ADVICE = [
    "Conviene {a} mientras dure el tránsito de {T}.",
    "Es un buen periodo para {a}, con la energía que aporta {T}.",
    "La propuesta de {T} aquí es sencilla: {a}.",
    "Lo más provechoso con {T} en esta casa es {a}.",
]
HOUSE_TIME = [
    "{Tc} permanece {p} en un signo, y su paso por la casa {H} dura un tiempo parecido, según el tamaño de la casa; lo dicho vale para toda esa etapa.",
    "El paso de {T} por la casa {H} dura, de media, {p}; este tono acompaña todo ese periodo.",
    "Como {T} tarda de ordinario {p} en cruzar la casa {H}, este clima se extiende a toda la temporada.",
    "Este tránsito dura tanto como {T} tarde en cruzar la casa {H}, habitualmente {p}, y su sentido vale de principio a fin.",
]
HOUSE_TIME_FAST = [
    "{Tc} cruza la casa {H} en {p}, de modo que esta lectura vale para la hora del cálculo y se repite cada día a lo largo de un periodo.",
    "Como {T} pasa {p} en la casa {H}, este matiz describe el momento exacto y vuelve a diario.",
    "Este paso por la casa {H} dura {p}: basta para elegir la hora de un acto, y a lo largo de un periodo se repite cada día.",
    "{Tc} solo tarda {p} en cruzar la casa {H}; es un tono del instante que reaparece cada jornada.",
]

# The house texts: how transits through each natal house are read (hand-written, one per house).
HOUSE_TEXTS = {
    1: "La casa 1 es la puerta de la carta: el cuerpo, la imagen y la manera de empezar. Cuando un planeta la cruza, la vida pone el foco en la propia persona. Los tránsitos rápidos traen días de más presencia o de más cansancio; los lentos cambian, a lo largo de años, la forma de presentarse y de decidir.",
    2: "La casa 2 habla de lo que se tiene y de lo que se vale: dinero, bienes, talentos y autoestima. Los tránsitos por esta casa mueven la economía personal y la seguridad material. Los planetas rápidos marcan gastos, cobros y compras; los lentos transforman, poco a poco, la relación con el dinero y con el propio valor.",
    3: "La casa 3 es el entorno cercano: hermanos, vecinos, estudios, mensajes y desplazamientos cortos. Un tránsito por esta casa activa la mente y la agenda. Los planetas rápidos llenan los días de llamadas y recados; los lentos cambian la manera de pensar, de aprender y de relacionarse con quienes están más cerca.",
    4: "La casa 4 es el hogar, la familia y las raíces, el lugar al que se vuelve para recuperar fuerzas. Los tránsitos por esta casa tocan la vida privada. Los planetas rápidos traen visitas, arreglos o emociones familiares; los lentos pueden marcar mudanzas, cambios en la familia o una revisión profunda de la propia historia.",
    5: "La casa 5 es la alegría de vivir: creatividad, juego, amores, hijos y aficiones. Los tránsitos por esta casa invitan a expresarse y a disfrutar. Los planetas rápidos traen salidas, citas y ocasiones de diversión; los lentos abren etapas creativas, amores importantes o cambios en la relación con los hijos.",
    6: "La casa 6 es la vida cotidiana: trabajo diario, rutinas, salud y servicio. Los tránsitos por esta casa ponen a prueba la organización. Los planetas rápidos traen tareas, urgencias o pequeñas molestias; los lentos transforman los hábitos, el puesto de trabajo y la manera de cuidar el cuerpo.",
    7: "La casa 7 es el otro: la pareja, los socios, los acuerdos y también los adversarios declarados. Los tránsitos por esta casa se viven a través de las relaciones. Los planetas rápidos traen encuentros y conversaciones; los lentos marcan compromisos, crisis de pareja o alianzas que cambian el rumbo.",
    8: "La casa 8 guarda lo que se comparte y lo que se transforma: intimidad, bienes comunes, herencias, crisis y finales. Los tránsitos por esta casa remueven lo profundo. Los planetas rápidos tocan deudas, deseos y miedos; los lentos abren procesos de cambio radical y de renacimiento personal.",
    9: "La casa 9 es el horizonte amplio: viajes lejanos, estudios superiores, creencias y filosofía de vida. Los tránsitos por esta casa despiertan el deseo de comprender y de explorar. Los planetas rápidos traen proyectos de viaje o lecturas; los lentos cambian la visión del mundo y lo que da sentido a la vida.",
    10: "La casa 10 es la cima de la carta: carrera, vocación, imagen pública y autoridad. Los tránsitos por esta casa se notan en la vida profesional. Los planetas rápidos traen reuniones, encargos y momentos de visibilidad; los lentos marcan ascensos, cambios de rumbo o etapas en que se construye una reputación.",
    11: "La casa 11 es la de los amigos, los grupos y los proyectos de futuro. Los tránsitos por esta casa mueven la vida social y las esperanzas. Los planetas rápidos traen reuniones y contactos; los lentos cambian el círculo de amistades, las causas que se apoyan y los planes a largo plazo.",
    12: "La casa 12 es la trastienda de la carta: retiro, vida interior, inconsciente y cierres de ciclo. Los tránsitos por esta casa piden calma y reflexión. Los planetas rápidos traen cansancio o intuiciones; los lentos abren etapas de soledad fecunda, de trabajo espiritual o de ayuda silenciosa a otros.",
}
HOUSE_TEXT_TAIL = [
    "Para leer un tránsito concreto por esta casa conviene mirar qué planeta la cruza: su naturaleza dice qué clase de experiencia llega a {h}, mientras el signo de la cúspide da el tono de fondo y los aspectos que ese planeta forma al pasar marcan los momentos fuertes.",
    "Cada planeta que entra en esta casa trae su propio lenguaje a {h}: el Sol los ilumina, Saturno los ordena, Júpiter los amplía, Urano los sacude, de modo que {h} se viven de manera muy distinta según quién los visite.",
    "Lo que dure un tránsito por {h} depende del planeta, horas para la Luna, semanas para el Sol, años para los lentos, y durante todo ese tiempo {h} reciben una atención especial, más intensa al entrar en la casa y cuando se forman aspectos.",
]
HOUSE_TEXT_END = [
    "Un buen hábito es anotar qué ocurre en {h} cada vez que un planeta lento entra aquí: con los años se descubre un ritmo propio y se aprende a preparar cada etapa.",
    "Quien observa estos pasos con atención aprende a anticipar cuándo {h} piden esfuerzo y cuándo ofrecen descanso, y puede organizar la vida en consecuencia.",
    "Leídos a lo largo de un periodo, los tránsitos por esta casa forman un calendario de {h}: cuándo sembrar, cuándo cuidar y cuándo recoger.",
]

# Cusp texts: the sign on a natal cusp colours every transit through that house.
CUSP_OPEN = [
    "Con {S} en la cúspide, los tránsitos por esta casa se viven {s}.",
    "La cúspide en {S} da a {h} un tono particular: todo lo que llega se expresa {s}.",
    "Cuando un planeta cruza esta casa, {h} responden {s}, porque el signo de la cúspide es {S}.",
    "El signo de la cúspide, {S}, hace que {h} reaccionen a cada tránsito {s}.",
]
CUSP_MIDDLE = [
    "En la práctica, conviene leer {h2} en clave de {d}.",
    "Por eso {h2} se relacionan, en esta carta, con {d}.",
    "Así, lo que ocurra en {h2} acaba tocando también {d}.",
    "De este modo, {h2} van de la mano de {d} en cada tránsito.",
]
CUSP_TAIL = [
    "Los pasos por la cúspide, y los de {R} en tránsito, que rige el signo, marcan los momentos clave para {a}.",
    "Conviene vigilar también los tránsitos de {R}, regente de {S}: cuando se mueve, {h} lo notan, y es tiempo de {a}.",
    "Los tránsitos de {R}, regente del signo, despiertan {h} aunque no entren en la casa; su llegada invita a {a}.",
    "Cuando {R}, señor de {S}, forma aspectos importantes, {h} se activan y piden {a}.",
]


def aspect_entries():
    for body in BODIES:
        key, tname, tart, _, lasts, gifts, verbs = body
        out = []
        for akey, aform, opens, middles, advices in ASPECTS:
            for nkey, (nname, domains) in NATAL.items():
                def make(salt):
                    k = (key, akey, nkey, salt)
                    d, e = order(domains, *k, "d")[:2]
                    values = dict(T=tart, Tc=cap(tart), N=nname, g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"),
                                  d=d, e=e, n=pick(NATIVE, *k, "n"), p=lasts)
                    timing = TIMING_FAST if key in FAST else TIMING_MOON if key == "luna" else TIMING
                    first = [fill(pick(opens, *k, "o"), **values), fill(pick(middles, *k, "m"), **values)]
                    second = [fill(pick(advices, *k, "a"), **values), fill(pick(timing, *k, "t"), **values)]
                    return [" ".join(first), " ".join(second)]
                title = "%s %s %s" % (tname, aform, nname)
                out.append(("%s %s %s" % (key, akey, nkey), title, within(make, 62, 118)))
        yield "aspectos-%s.txt" % key.replace(" ", "-").replace("ú", "u").replace("ó", "o"), out


def sign_entries():
    out = []
    for key, tname, tart, stay, _, gifts, verbs in BODIES:
        for skey, sname, styles, themes in SIGNS:
            k = (key, skey)
            values = dict(T=tart, Tc=cap(tart), g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"),
                          s=pick(styles, *k, "s"), d=pick(themes, *k, "d"), a=pick(SIGN_ACTION[skey], *k, "a"), p=stay,
                          S=sname, n=pick(NATIVE, *k, "n"))
            timing = SIGN_TIME_FAST if key in FAST else SIGN_TIME
            paragraphs = [fill(pick(SIGN_OPEN, *k, "o"), **values) + " " + fill(pick(SIGN_THEME, *k, "t"), **values),
                          fill(pick(SIGN_ADVICE, *k, "a"), **values) + " " + fill(pick(timing, *k, "p"), **values)]
            out.append(("%s en %s" % (key, skey), "%s en tránsito por %s" % (tname, sname), paragraphs))
    return out


def house_entries():
    out = []
    for key, tname, tart, stay, _, gifts, verbs in BODIES:
        for number, domains, actions in HOUSES:
            k = (key, str(number))
            h, h2 = order(domains, *k, "h")[:2]
            values = dict(T=tart, Tc=cap(tart), g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"), h=h, h2=h2,
                          a=pick(actions, *k, "a"), n=pick(NATIVE, *k, "n"), p=stay, H=str(number))
            timing = HOUSE_TIME_FAST if key in FAST else HOUSE_TIME
            paragraphs = [fill(pick(HOUSE_OPEN, *k, "o"), **values) + " " + fill(pick(HOUSE_ACT, *k, "c"), **values),
                          fill(pick(HOUSE_ADVICE, *k, "a"), **values) + " " + fill(pick(timing, *k, "p"), **values)]
            out.append(("%s en casa %d" % (key, number), "%s en tránsito por la casa %d" % (tname, number), paragraphs))
    return out


TEXTS = dict(house_texts=HOUSE_TEXTS, tail=HOUSE_TEXT_TAIL, end=HOUSE_TEXT_END, cusp_open=CUSP_OPEN,
             cusp_middle=CUSP_MIDDLE, cusp_tail=CUSP_TAIL)


def houses_and_cusps():
    return casas.houses_and_cusps(TEXTS, 2, "Tránsitos por la casa %d",
                                  "Tránsitos por la casa %d con %s en la cúspide")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: transito.py OUTDIR")
    files = dict(aspect_entries())
    files["cuerpos-signos.txt"] = sign_entries()
    files["cuerpos-casas.txt"] = house_entries()
    files["casas-cuspides.txt"] = houses_and_cusps()
    write_folder(sys.argv[1], "transito", files)


if __name__ == "__main__":
    main()
