#include "input/PlaceSearch.h"

#include "input/AtlasLookup.h"
#include "platform/core/DaoRecordset.h"

#include <QChar>
#include <QHash>

#include <iterator>

QString FoldPlaceName(const QString& name)
{
    // Letters that carry no decomposition but are read as plain Latin letters by searchers.
    static const QHash<char32_t, QString> extra = {
        {U'ß', QStringLiteral("ss")}, {U'æ', QStringLiteral("ae")}, {U'œ', QStringLiteral("oe")},
        {U'ø', QStringLiteral("o")},  {U'ł', QStringLiteral("l")},  {U'đ', QStringLiteral("d")},
        {U'ð', QStringLiteral("d")},  {U'þ', QStringLiteral("th")}, {U'ı', QStringLiteral("i")},
        {U'ħ', QStringLiteral("h")},  {U'ŧ', QStringLiteral("t")},
    };
    QString stripped;
    for (const char32_t c : name.normalized(QString::NormalizationForm_KD).toUcs4())
        if (QChar::combiningClass(c) == 0)
            stripped += QString::fromUcs4(&c, 1);
    QString folded;
    for (const char32_t c : stripped.toLower().toUcs4()) {
        const auto it = extra.constFind(c);
        folded += it != extra.constEnd() ? *it : QString::fromUcs4(&c, 1);
    }
    return folded;
}

std::vector<PlaceMatch> FindPlacesByPrefix(CDaoDatabase& db, const QString& prefix, int limit)
{
    const QString low = FoldPlaceName(prefix);
    // Everything that starts with the prefix sorts below prefix + the highest code point.
    const char32_t top = 0x10FFFF;
    const QString high = low + QString::fromUcs4(&top, 1);
    QString sql = QStringLiteral("SELECT Orte.OrtsNummer, Orte.OrtsName, Laender_^.LandName FROM Orte "
                                 "INNER JOIN Laender_^ ON Orte.LandNummer = Laender_^.LandNummer "
                                 "WHERE Orte.Suchname >= ? AND Orte.Suchname < ? "
                                 "ORDER BY Orte.Suchname, Orte.OrtsNummer LIMIT ?");
    InsertLanguageCode(sql);
    CDaoRecordset rs(&db);
    rs.OpenQuery(sql, {low, high, limit});
    std::vector<PlaceMatch> found;
    for (; !rs.IsEOF(); rs.MoveNext())
        found.push_back({rs.GetFieldValue(0).toInt(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString()});
    return found;
}

std::vector<PlaceRow> QueryPlacesByName(CDaoDatabase& db, const QString& name, bool prefix)
{
    // Ranges and equality over the folded column instead of LIKE: nothing the user types can act
    // as a wildcard, and the index on Suchname serves both forms.
    const char32_t top = 0x10FFFF;
    const QString highest = QString::fromUcs4(&top, 1);
    const QString folded = FoldPlaceName(name);
    QString sql = QStringLiteral("SELECT Orte.OrtsName, Laender_^.LandName, Orte.Laengengrad, Orte.Breitengrad, "
                                 "Orte.OrtsNummer, Orte.Suchname FROM Orte INNER JOIN Laender_^ ON Orte.LandNummer = "
                                 "Laender_^.LandNummer WHERE ");
    QVariantList params;
    if (prefix) {
        sql += QStringLiteral("Orte.Suchname >= ? AND Orte.Suchname < ?");
        params = {folded, folded + highest};
    } else {
        const QString words = folded + u' ';
        sql += QStringLiteral("Orte.Suchname = ? OR (Orte.Suchname >= ? AND Orte.Suchname < ?)");
        params = {folded, words, words + highest};
    }
    sql += QStringLiteral(" ORDER BY Orte.Laengengrad ASC, Orte.OrtsNummer ASC");
    InsertLanguageCode(sql);
    CDaoRecordset rs(&db);
    rs.OpenQuery(sql, params);
    std::vector<PlaceRow> rows;
    std::vector<PlaceRow> longer;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Places named exactly as typed come first, so that the first row is the place meant
        // ("Sevilla" before "Sevilla La Nueva"); each group keeps the longitude order.
        PlaceRow row{rs.GetFieldValue(4).toInt(), rs.GetFieldValue(0).toString(), rs.GetFieldValue(1).toString(),
                     rs.GetFieldValue(2).toString(), rs.GetFieldValue(3).toString()};
        (rs.GetFieldValue(5).toString() == folded ? rows : longer).push_back(std::move(row));
    }
    rows.insert(rows.end(), std::make_move_iterator(longer.begin()), std::make_move_iterator(longer.end()));
    return rows;
}

PlaceNameSearch SearchPlaceName(CDaoDatabase& db, const QString& name)
{
    PlaceNameSearch search;
    QString typed = name.trimmed();
    search.tried << typed;
    search.rows = QueryPlacesByName(db, typed, false);
    // A prefix needs at least three letters.
    while (search.rows.empty() && typed.size() > 2) {
        search.tried << typed + u'*';
        search.rows = QueryPlacesByName(db, typed, true);
        search.widened = true;
        typed.chop(1);
    }
    return search;
}
