#pragma once

#include <QString>

// Grammars of the headers of the chart kinds' text tables beyond the natal one (see
// TextSourceTables). Each gives the TextID of its table, or empty with a reason.

// Composite and combination: the natal shapes; any aspect between two different bodies.
QString CompositeTextIdForFactor(const QString& factor, QString* error);

// Progressions and directions: the natal shapes; an aspect names the moving body first and the natal
// body second, in either order and the same body on both sides; a moving Ascendant in any house.
QString DirectionTextIdForFactor(const QString& factor, QString* error);

// Vocational chart: the natal shapes and a ruler of a house standing in a house,
// "marte regente de casa 10 en casa 6" (the body, the house whose cusp sign it rules, its own house).
QString VocationalTextIdForFactor(const QString& factor, QString* error);

// Midpoint chart: decimal element codes through MidpointTextId. "prólogo" and "epílogo" (the
// printout's), "prólogo de exportación" and "epílogo de exportación" (the three-number keys of the
// export), "casa 7" and "cúspide 7 en aries" (three-number keys), "sol", "sol en aries",
// "sol en casa 7", the pair "sol/luna" (lower body first), "sol/luna en aries", "sol/luna en casa 7",
// and a body's aspect to a pair "marte cuadratura sol/luna".
QString MidpointTextIdForFactor(const QString& factor, QString* error);
