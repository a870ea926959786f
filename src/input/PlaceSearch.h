#pragma once

#include <QString>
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
