#!/usr/bin/python3
"""Composes the synastry table's large families into OUTDIR/sinastria/*.txt.

Families: each body of person 1 in each sign and in each house of person 2, each aspect of a body of
person 1 to a body of person 2 (person 1's body first: "sol trígono luna" is person 1's Sun to
person 2's Moon), person 1's houses and their cusps as the ground the relationship touches. The
database is chosen by person 1's sex, so person 1 may carry gender forms; the other person never
gets a sex. Fragments are our own; each sentence joins pieces of two factors, and the phrasing is
chosen by the key, so the same sources always give the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from factores import casas  # noqa: E402
from factores.longitud import within  # noqa: E402
from factores.motor import cap, fill, order, pick, write_folder  # noqa: E402
from factores.zodiaco import HOUSES, RULERS, SIGN_ACTION, SIGNS  # noqa: E402

# Header word, person 1's body ("su Sol"), person 2's body with article, what person 1's body
# brings to the other (nouns), what it does to the other's factor (verb phrases taking an object).
BODIES = [
    ("sol", "su Sol", "el Sol",
     ["vitalidad y confianza", "una presencia que ilumina", "voluntad y sentido de dirección", "calor y reconocimiento"],
     ["ilumina", "anima", "reconoce", "fortalece"]),
    ("luna", "su Luna", "la Luna",
     ["ternura y necesidad de cercanía", "cuidados y sensibilidad", "emociones cambiantes", "un instinto protector"],
     ["acoge", "sensibiliza", "nutre", "envuelve en emoción"]),
    ("mercurio", "su Mercurio", "el Mercurio",
     ["ideas, palabras y preguntas", "curiosidad y conversación", "ingenio y capacidad de explicar", "agilidad mental"],
     ["estimula", "pone en palabras", "cuestiona", "aclara"]),
    ("venus", "su Venus", "la Venus",
     ["afecto, encanto y ganas de agradar", "dulzura y sentido estético", "atracción y placer compartido", "cortesía y armonía"],
     ["suaviza", "embellece", "atrae", "endulza"]),
    ("marte", "su Marte", "el Marte",
     ["deseo, empuje e iniciativa", "energía y ganas de actuar", "pasión y espíritu de lucha", "impaciencia y fuerza"],
     ["activa", "provoca", "acelera", "desafía"]),
    ("júpiter", "su Júpiter", "el Júpiter",
     ["confianza, generosidad y optimismo", "apoyo y visión amplia", "entusiasmo y buen humor", "fe en el futuro"],
     ["amplía", "protege", "anima a crecer", "llena de esperanza"]),
    ("saturno", "su Saturno", "el Saturno",
     ["seriedad, compromiso y límites", "estructura y sentido del deber", "paciencia y exigencia", "realismo y constancia"],
     ["ordena", "pone a prueba", "estabiliza", "frena"]),
    ("urano", "su Urano", "el Urano",
     ["sorpresas, libertad e ideas nuevas", "chispa e inquietud", "originalidad y cambio", "un aire de independencia"],
     ["sacude", "libera", "despierta", "revoluciona"]),
    ("neptuno", "su Neptuno", "el Neptuno",
     ["sensibilidad, sueños e inspiración", "compasión e idealismo", "misterio y fantasía", "una ternura sin bordes"],
     ["idealiza", "envuelve en niebla", "inspira", "sensibiliza hasta el extremo"]),
    ("plutón", "su Plutón", "el Plutón",
     ["intensidad, poder y deseo de verdad", "magnetismo y profundidad", "una fuerza que transforma", "pasión y control"],
     ["transforma", "remueve hasta el fondo", "fascina", "pone a prueba hasta la raíz"]),
    ("quirón", "su Quirón", "el Quirón",
     ["comprensión del dolor y deseo de sanar", "vulnerabilidad y empatía", "viejas heridas", "un saber que nace de la experiencia"],
     ["toca en su punto débil", "ayuda a sanar", "pone al descubierto", "acompaña con delicadeza"]),
    ("lilith", "su Lilith", "la Lilith",
     ["deseo sin permiso y rebeldía", "provocación y autenticidad", "lo que no se deja domesticar", "una inquietud difícil de nombrar"],
     ["provoca", "desafía", "incomoda", "saca a la luz"]),
    ("nodo norte", "su Nodo norte", "el Nodo norte",
     ["una dirección de crecimiento", "un propósito que llama", "ganas de aprender", "un rumbo nuevo"],
     ["orienta", "impulsa", "empuja hacia adelante", "convierte en aprendizaje"]),
    ("nodo sur", "su Nodo sur", "el Nodo sur",
     ["familiaridad y costumbres conocidas", "recuerdos y viejos talentos", "una comodidad heredada", "la sensación de reencuentro"],
     ["devuelve al pasado", "acomoda", "hace familiar", "ata a viejas costumbres"]),
    ("fortuna", "su Fortuna", "la Fortuna",
     ["bienestar y buena suerte", "alegría sencilla", "facilidad y buen ánimo", "una pequeña prosperidad"],
     ["favorece", "facilita", "alegra", "hace más ligero"]),
    ("ascendente", "su Ascendente", "el Ascendente",
     ["presencia física y primera impresión", "espontaneidad y estilo propio", "una manera de empezar", "impulso y carácter visible"],
     ["pone en escena", "despierta", "marca", "pone en marcha"]),
    ("medio cielo", "su Medio cielo", "el Medio cielo",
     ["ambición, metas e imagen pública", "vocación y sentido del logro", "prestigio y responsabilidad", "un proyecto de vida"],
     ["orienta hacia el logro", "impulsa en lo social", "expone", "lleva ante los demás"]),
]

# What the other person's body stands for, as the one who receives the contact (noun phrases).
PARTNER = {
    "sol": ["la identidad", "la voluntad y el orgullo", "la manera de brillar", "el sentido del propósito"],
    "luna": ["las emociones", "la necesidad de seguridad", "la vida íntima", "los hábitos y la sensibilidad"],
    "mercurio": ["la forma de pensar", "la manera de hablar", "las ideas y la curiosidad", "el modo de razonar"],
    "venus": ["la forma de amar", "los gustos y los afectos", "la capacidad de disfrutar", "el sentido de la belleza"],
    "marte": ["el deseo y la energía", "la iniciativa", "la manera de pelear", "el impulso vital"],
    "júpiter": ["las creencias", "el optimismo", "el deseo de crecer", "la generosidad"],
    "saturno": ["los miedos y los deberes", "el sentido de la responsabilidad", "los propios límites", "la ambición de largo plazo"],
    "urano": ["la necesidad de libertad", "la originalidad", "el deseo de cambio", "la independencia"],
    "neptuno": ["los sueños", "la sensibilidad espiritual", "la imaginación", "la capacidad de entrega"],
    "plutón": ["el poder personal", "las pasiones profundas", "los miedos más hondos", "la capacidad de transformarse"],
    "quirón": ["la herida antigua", "la vulnerabilidad", "el don para sanar", "el punto más sensible"],
    "lilith": ["los deseos ocultos", "la rebeldía íntima", "lo que suele esconder", "la parte indómita"],
    "nodo norte": ["la dirección de crecimiento", "el propósito vital", "el camino que está aprendiendo", "el rumbo futuro"],
    "nodo sur": ["los hábitos heredados", "los talentos conocidos", "la zona de comodidad", "las viejas inercias"],
    "fortuna": ["el bienestar", "la alegría", "la facilidad natural", "la sensación de plenitud"],
    "ascendente": ["la imagen personal", "la manera de presentarse", "el cuerpo y la presencia", "la forma de empezar"],
    "medio cielo": ["la carrera", "la imagen pública", "las metas sociales", "la vocación"],
}

OWNER = ["de la otra persona", "de su pareja"]
# Person 1, varied so that a reading of many texts does not repeat one noun.
NATIVE = ["{el nativo|la nativa}", "quien consulta", "{el consultante|la consultante}", "{el interesado|la interesada}"]

# Person 1's body {P}, the other's body {Q}, what P brings {g} and does {v}, what Q stands for {d} {e},
# person 1 {n}.
ASPECTS = [
    ("conjunción", "en conjunción con",
     ["En esta conjunción, {P} coincide con {Q}, y {n} aporta {g} justo donde la otra persona vive {d}.",
      "Al ocupar {P} y {Q} el mismo lugar del zodiaco, {n} mezcla {g} con {d} hasta hacerlos difíciles de separar.",
      "Esta conjunción une {P} con {Q} y pone {g} en el centro de {d}.",
      "Cuando se encuentran {P} y {Q}, {n} lleva {g} al corazón de {d}.",
      "Sobre el mismo grado coinciden {P} y {Q}, y {n} deja {g} en {d}.",
      "Desde el primer encuentro, {P} se superpone a {Q} y concentra {g} en {d}."],
     ["La conjunción es un contacto fuerte: {P} {v} {e} sin rodeos, y las dos personas lo notan desde el principio.",
      "Es uno de los rasgos centrales del vínculo, porque {P} {v} {e} de manera casi automática.",
      "Cada encuentro lo confirma: {P} {v} {e}, para bien y para mal.",
      "La influencia es directa: {P} {v} {e}, y la otra persona se siente tocada en lo esencial.",
      "Nada de lo que toca a {e} queda al margen, porque {P} {v} ese terreno desde dentro.",
      "Lo que {P} {v} en {e} se vive como algo propio de la relación."],
     ["Conviene que {n} use {g} con conciencia, porque con ello alcanza de lleno {e}.",
      "Lo mejor es reconocer abiertamente lo que {P} despierta en {e}, para que no se convierta en algo que se da por hecho.",
      "Ayuda que ambas personas hablen de cómo viven esta fusión entre {g} y {e}.",
      "Vale la pena cuidar el espacio propio de cada persona, ya que {g} y {e} tienden a confundirse.",
      "Es importante que {n} distinga entre {g} y lo que la otra persona busca en {e}.",
      "En lugar de fundirse del todo, conviene que cada persona conserve su forma de vivir {g} y {e}."]),
    ("oposición", "en oposición con",
     ["En esta oposición, {P} mira de frente a {Q}: {n} ofrece {g} desde el lado contrario a {d}.",
      "Frente a frente, {P} y {Q} plantean un pulso entre {g} y {d}.",
      "Esta oposición enfrenta {P} con {Q} y pone en una balanza {g} y {d}.",
      "Cuando {P} se opone a {Q}, su pareja ve en {g} un reflejo de {d}.",
      "Desde lados opuestos de la rueda, {P} tira de {Q} y enfrenta {g} con {d}.",
      "En el punto opuesto a {Q} está {P}, y {n} pone frente a frente {g} y {d}."],
     ["La oposición atrae y desafía a la vez: {P} {v} {e} desde un punto de vista opuesto.",
      "Es un contacto de espejo: {P} {v} {e}, y cada persona ve en la otra lo que no reconoce en sí.",
      "Puede haber atracción y choque a partes iguales, porque {P} {v} {e} desde enfrente.",
      "Las dos personas se complementan y se provocan: {P} {v} {e} sin ceder terreno.",
      "Cuesta ver con calma {e} cuando {P} {v} ese terreno desde fuera.",
      "Lo que para {n} es natural, para la otra persona es un desafío: {P} {v} {e}."],
     ["Conviene negociar, de modo que {g} y {e} encuentren un punto de equilibrio.",
      "Lo más útil es escuchar sin ceder del todo ni cerrarse, y dar a {g} un lugar junto a {e}.",
      "Ayuda reconocer qué parte de {e} se proyecta en {n}, y qué parte de {g} en la otra persona.",
      "Vale la pena convertir el tira y afloja entre {g} y {e} en un diálogo.",
      "Llega a ser muy fecundo que {n} busque el punto medio entre {g} y {e}.",
      "Antes que ganar la discusión, conviene entender qué aporta {P} a {e}."]),
    ("cuadratura", "en cuadratura con",
     ["En esta cuadratura, {P} presiona a {Q}, y {n} cruza {g} con {d}.",
      "Con {P} en ángulo recto sobre {Q}, {n} trae {g} en un momento que no siempre conviene a {d}.",
      "Esta cuadratura entre {P} y {Q} crea un roce entre {g} y {d}.",
      "Cuando {P} forma una cuadratura con {Q}, hace falta un ajuste entre {g} y {d}.",
      "A noventa grados de {Q}, {P} tensa la cuerda y empuja {g} contra {d}.",
      "Mientras {P} forma esta cuadratura con {Q}, {n} choca, con {g}, contra {d}."],
     ["La cuadratura produce fricción: {P} {v} {e} y no permite que la relación se duerma.",
      "Pueden surgir malentendidos o enfados en torno a {e}, porque {P} {v} sin pedir permiso.",
      "Lo que una persona vive como natural, la otra lo siente como presión: {P} {v} {e} con insistencia.",
      "Es un contacto exigente, ya que {P} {v} {e} y obliga a las dos personas a cambiar algo.",
      "Cada acuerdo sobre {e} cuesta algo más, porque {P} {v} ese terreno en el momento menos oportuno.",
      "Con prisa o con roce, {P} {v} {e} y pide respuesta."],
     ["Conviene no tomarse cada roce como algo personal y buscar qué cambio hace falta entre {g} y {e}.",
      "Lo mejor es canalizar la tensión entre {g} y {e} hacia un proyecto común.",
      "Ayuda pactar reglas claras para los momentos de choque entre {g} y {e}.",
      "Vale la pena que {n} aprenda a dosificar {g}, sin renunciar a ello, ante {e}.",
      "Toca que {n} revise cómo usa {g} cuando está en juego {e}.",
      "Mejor que pelear por tener razón, conviene usar {g} para reorganizar lo común en torno a {e}."]),
    ("trígono", "en trígono con",
     ["En este trígono, {P} apoya a {Q} y ofrece con naturalidad {g} a {d}.",
      "Con {P} en armonía con {Q}, {n} aporta sin esfuerzo {g} a {d}.",
      "Este trígono entre {P} y {Q} pone {g} al servicio de {d}.",
      "Cuando {P} forma un trígono con {Q}, {g} y {d} se entienden sin palabras.",
      "Bajo una luz favorable, {P} acompaña a {Q} y suma {g} a {d}.",
      "Este contacto armónico de {P} con {Q} lleva {g} a {d} sin tropiezos."],
     ["El trígono facilita la convivencia: {P} {v} {e} con suavidad, casi sin que se note.",
      "Es un contacto amable, porque {P} {v} {e} y las dos personas se sienten a gusto.",
      "La relación fluye en este terreno: {P} {v} {e} de manera espontánea.",
      "Hay una complicidad natural, ya que {P} {v} {e} sin esfuerzo.",
      "Todo fluye mejor en {e}: {P} {v} ese terreno a favor.",
      "Sin ruido, {P} {v} {e} y la relación gana confianza."],
     ["Conviene no dar por hecha esta armonía entre {g} y {e}, y cultivarla con gestos concretos.",
      "Lo mejor es apoyarse en la sintonía entre {g} y {e} cuando otras áreas de la relación se tensan.",
      "Ayuda agradecer la aportación de {g} a {e}, para que la facilidad no se vuelva rutina.",
      "Vale la pena que {n} use la armonía entre {g} y {e} para construir algo en común.",
      "Merece la pena que {n} dedique tiempo a {e}, aprovechando {g}.",
      "Sin dormirse en la facilidad, conviene sembrar ahora en {e} lo que {P} hace posible."]),
    ("sextil", "en sextil con",
     ["En este sextil, {P} tiende un puente hacia {Q} y ofrece {g} a {d}.",
      "Con {P} en sextil con {Q}, {n} pone {g} al alcance de {d}.",
      "Este sextil entre {P} y {Q} abre una puerta entre {g} y {d}.",
      "Cuando {P} forma un sextil con {Q}, surge una invitación entre {g} y {d}.",
      "Con discreción, {P} saluda a {Q} y acerca {g} a {d}.",
      "Gracias a este sextil, {n} deja {g} al alcance de {d} y favorece {Q}."],
     ["El sextil no impone nada: {P} {v} {e} y deja la iniciativa en manos de las dos personas.",
      "Es un contacto de oportunidades, porque {P} {v} {e} si las dos personas lo buscan.",
      "Aparecen ocasiones de colaborar: {P} {v} {e} con discreción.",
      "Basta un pequeño gesto para que {P} {v} {e}.",
      "Sin imponer nada, {P} {v} {e} y abre opciones para la relación.",
      "A modo de propuesta, no de obligación, {P} {v} {e}."],
     ["Conviene tomar la iniciativa y proponer actividades que unan {g} y {e}.",
      "Lo mejor es decir que sí a las ocasiones en que {g} y {e} pueden colaborar.",
      "Ayuda conversar a menudo sobre el intercambio entre {g} y {e}.",
      "Vale la pena que {n} dé el primer paso para acercar {g} a {e}.",
      "Puede ser útil que {n} pregunte a la otra persona qué espera en {e}, y ofrezca {g}.",
      "Sin aguardar a que todo llegue, conviene mover ficha en {e} con {g}."]),
]

CLOSING = [
    "Con el tiempo, lo que {P} despierta en {Q} se vuelve uno de los hilos de la historia compartida.",
    "Este contacto de {P} con {Q} no cambia: acompaña la relación en cada etapa, aunque se viva distinto con la madurez.",
    "Los tránsitos que toquen {P} o {Q} reactivarán este diálogo en distintos momentos de la relación.",
    "Lo que se aprenda entre {P} y {Q} sirve para la relación entera, más allá de este aspecto.",
    "En una amistad, una familia o un equipo de trabajo, este contacto de {P} con {Q} se vive con otro tono, pero con el mismo fondo.",
    "Si la relación dura, este diálogo entre {P} y {Q} madura y se vuelve más consciente.",
    "Este aspecto entre {P} y {Q} es uno más entre muchos: su peso crece cuando otros contactos repiten el mismo tema.",
    "Quien observe la relación a lo largo de los años verá que {P} y {Q} vuelven una y otra vez a este mismo punto de encuentro.",
]

SIGN_OPEN = [
    "En la relación, {P} expresa {g} {s}.",
    "Ante la otra persona, {n} vive {P} {s} y ofrece {g}.",
    "Con {P} en este signo, {n} pone {g} en el vínculo {s}.",
    "Dentro de una pareja o de una amistad, {P} muestra {g} {s}.",
]
SIGN_THEME = [
    "Lo que más busca compartir tiene que ver con {d}, y ahí {P} {v} la vida en común.",
    "Los temas de {d} ocupan un lugar importante en sus vínculos, porque {P} los vive con intensidad.",
    "Atrae a personas con las que puede compartir {d}, y con ellas {P} {v} lo mejor del encuentro.",
    "En cada relación, {P} se ocupa de {d} y {v} esa parte de la vida en común.",
]
SIGN_ADVICE = [
    "Para que el vínculo crezca, conviene que {n} sepa {a} sin que {P} imponga su ritmo a la otra persona.",
    "Un buen consejo para sus relaciones es {a}, cuidando que {P} deje espacio a la otra persona.",
    "La relación se enriquece cuando {n} se anima a {a} y pone {g} al servicio de quien comparte su vida.",
    "Ayuda {a} en compañía, y recordar que {P} en {S} es un estilo, no una regla para la otra persona.",
]
SIGN_END = [
    "Cuanto mejor se entienda esta forma de {P} en {S}, más fácil será encontrar contactos armónicos con la otra carta.",
    "En la comparación de cartas, los aspectos que reciba {P} en {S} dirán cómo encaja este estilo con el de la otra persona.",
    "Lo que {P} en {S} pide en una relación se ve mejor al mirar la casa de la otra carta en la que cae.",
    "Cada persona que se acerca responde de modo distinto a {P} en {S}; los aspectos con su carta lo precisan.",
]

HOUSE_OPEN = [
    "Cuando {P} cae en la casa {H} {O}, {n} lleva {g} a {h}.",
    "Con {P} en la casa {H} {O}, {n} toca {h} y aporta {g}.",
    "La presencia de {P} en la casa {H} de la otra carta dirige {g} hacia {h}.",
    "Al situarse {P} en la casa {H} {O}, {n} introduce {g} en {h}.",
]
HOUSE_ACT = [
    "La otra persona siente que {n} {v} {h2} con solo estar cerca.",
    "En este terreno, {P} {v} {h2}, y la relación gana un tema propio.",
    "Los asuntos de {h2} se mueven cuando aparece {n}, porque {P} los {v}.",
    "Es un contacto que se nota en lo cotidiano: {P} {v} {h2} {O}.",
]
HOUSE_ADVICE = [
    "Conviene que {n} use {g} con respeto, y que su pareja sepa {a} a su propio ritmo.",
    "En común, es un buen terreno para {a}, con la aportación de {P}.",
    "La propuesta de {P} aquí es sencilla: {a} en compañía.",
    "Lo más provechoso con {P} en esta casa es {a} sin invadir el espacio {O}.",
]
HOUSE_END = [
    "Lo que {P} siembra en la casa {H} {O} se recoge con el tiempo y con la confianza.",
    "Con los años, la huella de {P} en la casa {H} de la otra carta se vuelve parte de la historia común.",
    "Si la otra persona también tiene planetas en la casa {H} de esta carta, el intercambio se hace recíproco con {P}.",
    "Este contacto de {P} con la casa {H} ajena se vive cada día, no solo en los grandes momentos.",
]

HOUSE_TEXTS = {
    1: "La casa 1 es la imagen personal y la forma de presentarse. En una comparación de cartas, los planetas de la otra persona que caen aquí se sienten de forma inmediata, casi física: afectan a cómo {el nativo|la nativa} se ve a sí {mismo|misma} y a cómo se muestra cuando está en su compañía.",
    2: "La casa 2 guarda los recursos, el dinero y el sentido del propio valor. Cuando planetas de la otra carta caen aquí, la relación toca la seguridad material y la autoestima: puede aumentar la confianza en los propios talentos, o despertar inquietud por lo que se tiene y por lo que se comparte.",
    3: "La casa 3 es la comunicación, las ideas y la vida cotidiana cercana. Los planetas de la otra persona que caen aquí animan las conversaciones y los intercambios: hay mucho que decirse, que aprender en común y que contarse, a veces con acuerdo y a veces con discusión.",
    4: "La casa 4 es el hogar, la familia y la intimidad. Los planetas de la otra carta que caen aquí tocan la necesidad de sentirse en casa: pueden traer calidez y sentimiento de pertenencia, o remover recuerdos y hábitos familiares que piden ser revisados.",
    5: "La casa 5 es el placer, el juego, la creatividad y el amor que se vive con alegría. Los planetas de la otra persona que caen aquí hacen de la relación un espacio de diversión y de romance, a menudo con una chispa de enamoramiento o de afinidad creativa.",
    6: "La casa 6 es el trabajo diario, la salud y las rutinas. Los planetas de la otra carta que caen aquí se notan en lo cotidiano: la relación se vuelve práctica y útil, aunque también puede cargarse de obligaciones, de pequeñas críticas o de tareas compartidas.",
    7: "La casa 7 es la de los demás: pareja, socios y relaciones de igual a igual. Es la casa más sensible de una comparación de cartas, porque los planetas de la otra persona que caen aquí la convierten en un espejo: en esa persona se reconoce algo que se busca, se admira o se discute.",
    8: "La casa 8 guarda la intimidad profunda, los recursos compartidos y las transformaciones. Los planetas de la otra carta que caen aquí dan a la relación intensidad y fuerza de cambio: tocan el deseo, el miedo a perder y la confianza necesaria para compartirlo todo.",
    9: "La casa 9 es el horizonte: viajes, estudios, creencias y sentido de la vida. Los planetas de la otra persona que caen aquí abren el mundo {del nativo|de la nativa}: la relación invita a aprender, a viajar y a revisar las propias convicciones.",
    10: "La casa 10 es la carrera, las metas y la imagen pública. Los planetas de la otra carta que caen aquí influyen en la vocación y en la posición social: la otra persona puede apoyar una ambición, exigir resultados o convertirse en una figura de referencia.",
    11: "La casa 11 es la amistad, los grupos y los proyectos de futuro. Los planetas de la otra persona que caen aquí dan a la relación un fondo de camaradería y de ideales compartidos: es fácil sentirse amigos además de cualquier otra cosa.",
    12: "La casa 12 es lo oculto, lo interior y lo que se vive en silencio. Los planetas de la otra carta que caen aquí crean lazos difíciles de explicar: comprensión profunda, sacrificio, secretos o la sensación de un encuentro que viene de lejos.",
}
HOUSE_TEXT_TAIL = [
    "Para leer un contacto concreto conviene mirar qué planeta de la otra carta cae en esta casa: su naturaleza dice qué clase de experiencia trae a {h}, y varios planetas reunidos en la misma casa hacen de {h} un tema central del vínculo.",
    "Cada planeta que llega a esta casa desde la otra carta habla su propio lenguaje: el Sol ilumina {h}, la Luna los cuida, Saturno los pone a prueba, Venus los suaviza, y así {h} se viven muy distinto según quién los toque.",
    "Cuando esta casa recibe muchos planetas de la otra persona, {h} se convierten en uno de los escenarios principales de la relación, para bien y para mal.",
    "Si la casa no recibe planetas ajenos, su tema no desaparece: se expresa a través del regente de su cúspide y de los aspectos que este reciba desde la otra carta, con menos intensidad pero con la misma importancia en {h}.",
]
HOUSE_TEXT_END = [
    "Conviene hablar abiertamente de {h}, porque en ese terreno la relación pide atención y cuidado.",
    "Con los años, lo que sucede en {h} por la influencia de la otra persona suele ser uno de los aprendizajes más duraderos del vínculo.",
    "La relación crece cuando cada persona acepta lo que la otra trae a {h} sin querer controlarlo.",
]

CUSP_OPEN = [
    "Con {S} en la cúspide, {n} vive {h} de la relación {s}.",
    "La cúspide en {S} hace que {h} se compartan con otros {s}.",
    "Cuando alguien llega a esta casa, {n} responde {s}, porque el signo de la cúspide es {S}.",
    "El signo de la cúspide, {S}, da a {h} un tono reconocible en cada vínculo, {s}.",
]
CUSP_MIDDLE = [
    "En pareja o en amistad, conviene leer {h2} en clave de {d}.",
    "Por eso {h2} se relacionan, en sus vínculos, con {d}.",
    "Así, lo que ocurra con otros en {h2} acaba tocando también {d}.",
    "De este modo, {h2} van de la mano de {d} cuando hay otra persona cerca.",
]
CUSP_TAIL = [
    "Los planetas de la otra carta que toquen {R}, regente de {S}, influirán en {h} aunque no caigan en la casa; es tiempo de {a}.",
    "Conviene mirar dónde cae {R}, señor de {S}, en la otra carta: ahí se juega parte de {h}, y la invitación es {a}.",
    "Si la otra persona tiene planetas en contacto con {R}, regente del signo, {h} se activan y piden {a}.",
    "Cuando {R}, que rige {S}, recibe aspectos de la otra carta, {h} se ponen en movimiento y conviene {a}.",
]


def aspect_entries():
    for key, pname, _, gifts, verbs in BODIES:
        out = []
        for akey, aform, opens, middles, advices in ASPECTS:
            for qkey, _, qart, _, _ in BODIES:
                def make(salt):
                    k = (key, akey, qkey, salt)
                    d, e = order(PARTNER[qkey], *k, "d")[:2]
                    values = dict(P=pname, Pc=cap(pname), Q="%s %s" % (qart, pick(OWNER, *k, "q")),
                                  g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"), d=d, e=e, n=pick(NATIVE, *k, "n"))
                    return [fill(pick(opens, *k, "o"), **values) + " " + fill(pick(middles, *k, "m"), **values),
                            fill(pick(advices, *k, "a"), **values) + " " + fill(pick(CLOSING, *k, "c"), **values)]
                title = "%s %s %s de la otra persona" % (cap(pname), aform, qart)
                out.append(("%s %s %s" % (key, akey, qkey), title, within(make, 62, 118)))
        yield "aspectos-%s.txt" % key.replace(" ", "-").replace("ú", "u").replace("ó", "o"), out


def sign_entries():
    out = []
    for key, pname, _, gifts, verbs in BODIES:
        for skey, sname, styles, themes in SIGNS:
            def make(salt):
                k = (key, skey, salt)
                values = dict(P=pname, Pc=cap(pname), S=sname, g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"),
                              s=pick(styles, *k, "s"), d=pick(themes, *k, "d"), a=pick(SIGN_ACTION[skey], *k, "a"),
                              n=pick(NATIVE, *k, "n"))
                return [fill(pick(SIGN_OPEN, *k, "o"), **values) + " " + fill(pick(SIGN_THEME, *k, "t"), **values),
                        fill(pick(SIGN_ADVICE, *k, "a"), **values) + " " + fill(pick(SIGN_END, *k, "e"), **values)]
            out.append(("%s en %s" % (key, skey), "%s en %s, en la relación" % (cap(pname), sname),
                             within(make, 62, 118)))
    return out


def house_entries():
    out = []
    for key, pname, _, gifts, verbs in BODIES:
        for number, domains, actions in HOUSES:
            def make(salt):
                k = (key, str(number), salt)
                h, h2 = order(domains, *k, "h")[:2]
                values = dict(P=pname, Pc=cap(pname), H=str(number), g=pick(gifts, *k, "g"), v=pick(verbs, *k, "v"),
                              h=h, h2=h2, a=pick(actions, *k, "a"), n=pick(NATIVE, *k, "n"), O=pick(OWNER, *k, "w"))
                return [fill(pick(HOUSE_OPEN, *k, "o"), **values) + " " + fill(pick(HOUSE_ACT, *k, "c"), **values),
                        fill(pick(HOUSE_ADVICE, *k, "a"), **values) + " " + fill(pick(HOUSE_END, *k, "e"), **values)]
            out.append(("%s en casa %d" % (key, number), "%s en la casa %d de la otra persona" % (cap(pname), number),
                             within(make, 62, 118)))
    return out


TEXTS = dict(house_texts=HOUSE_TEXTS, tail=HOUSE_TEXT_TAIL, end=HOUSE_TEXT_END, cusp_open=CUSP_OPEN,
             cusp_middle=CUSP_MIDDLE, cusp_tail=CUSP_TAIL)


def houses_and_cusps():
    return casas.houses_and_cusps(TEXTS, 3, "Los planetas de la otra persona en la casa %d",
                                  "La casa %d con %s en la cúspide, en pareja",
                                  lambda k: dict(n=pick(NATIVE, *k, "n")))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sinastria.py OUTDIR")
    files = dict(aspect_entries())
    files["cuerpos-signos.txt"] = sign_entries()
    files["cuerpos-casas.txt"] = house_entries()
    files["casas-cuspides.txt"] = houses_and_cusps()
    write_folder(sys.argv[1], "sinastria", files)


if __name__ == "__main__":
    main()
