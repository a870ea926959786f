#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class CDaoDatabase;

// Case- and accent-folded form of a place name, as the atlas stores it in Orte.Suchname
// ("Ávila" and "AVILA" both give "avila"). tools/make-atlas folds the same way.
QString FoldPlaceName(const QString& name);

struct PlaceMatch
{
    qint32 number = 0;
    QString name;
    QString country;
};

// Places whose folded name starts with the folded prefix, in folded-name order, at most limit.
std::vector<PlaceMatch> FindPlacesByPrefix(CDaoDatabase& db, const QString& prefix, int limit);

// One row of the place chooser.
struct PlaceRow
{
    qint32 number = 0;
    QString name;
    QString country;
    QString longitude;  // atlas texts, e.g. "003W42"
    QString latitude;   // "40N25"
};

// Places named as the folded name, alone or followed by a blank and more words; with prefix set,
// every place whose folded name starts with it. The places named exactly so come first; each
// group is ordered by the longitude text. Every character is taken as typed ('%', '_', '*' included); database failures propagate as CDaoException.
std::vector<PlaceRow> QueryPlacesByName(CDaoDatabase& db, const QString& name, bool prefix);

struct PlaceNameSearch
{
    std::vector<PlaceRow> rows;
    bool widened = false;  // the rows came from a prefix query
    QStringList tried;     // the queries in order, a prefix query shown with a trailing '*'
};

// The chooser's search: the name as typed; while nothing is found and the name is longer than
// two characters, the name as a prefix, dropping its last letter before each further try
// ("Madri": Madri, Madri*, Madr*, Mad*). Blanks around the name are dropped.
PlaceNameSearch SearchPlaceName(CDaoDatabase& db, const QString& name);
