#include "input/PlaceSearch.h"

#include "input/AtlasLookup.h"
#include "platform/core/DaoRecordset.h"

#include <QChar>
#include <QHash>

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
