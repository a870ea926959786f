// Prints, for every atlas place of a name, what the program takes for it at a local moment:
//   atlas-lookup [--atlas FILE] NAME "YYYY-MM-DD hh:mm"
// After a line "# atlas: FILE" one line per place, tab-separated: place number, name, country
// (continent), latitude, longitude, the offset from GMT as a chart takes it, the zone text. The
// name is compared case- and accent-folded, as the place search folds it. Without --atlas the
// shared folder's atlas is read, seeded as on the program's first start. Status 1 for a date that
// is not valid, a missing or unreadable atlas or no place of that name; 2 for wrong arguments.
#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kTool = "atlas-lookup";

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", kTool, qUtf8Printable(message));
    return 1;
}

// "YYYY-MM-DD hh:mm" (seconds allowed) as a local moment; invalid status otherwise.
COleDateTime ParseMoment(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2}))?\s*$)"));
    COleDateTime moment;
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        moment.SetStatus(COleDateTime::invalid);
        return moment;
    }
    moment.SetDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
    return moment;
}

// 145500 arc seconds, 'N', 'S' -> "40°25'N".
QString Angle(qint32 arcSeconds, char positive, char negative)
{
    const qint32 minutes = std::abs(arcSeconds) / 60;
    return QString::asprintf("%d°%02d'%c", minutes / 60, minutes % 60, arcSeconds < 0 ? negative : positive);
}

std::vector<qint32> PlacesNamed(CDaoDatabase& db, const QString& name)
{
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT OrtsNummer FROM Orte WHERE Suchname = ? ORDER BY OrtsNummer"),
                 {FoldPlaceName(name)});
    std::vector<qint32> numbers;
    for (; !rs.IsEOF(); rs.MoveNext())
        numbers.push_back(rs.GetFieldValue(0).toInt());
    return numbers;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString atlasPath;
    if (args.size() >= 2 && args[0] == QLatin1String("--atlas")) {
        atlasPath = args[1];
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: %s [--atlas ARCHIVO] NOMBRE \"AAAA-MM-DD hh:mm\"\n", kTool);
        return 2;
    }
    const QString& name = args[0];
    const COleDateTime moment = ParseMoment(args[1]);
    if (moment.GetStatus() != COleDateTime::valid)
        return Fail(QStringLiteral("la fecha «%1» no es válida: se espera AAAA-MM-DD hh:mm, con un año entre 100 y "
                                   "9999")
                        .arg(args[1]));

    if (atlasPath.isEmpty()) {
        // A missing atlas is reported below with its path.
        Folders::EnsureSharedFolder();
        atlasPath = GetAtlasPath();
    }
    if (!QFileInfo(atlasPath).isFile())
        return Fail(QStringLiteral("no se encuentra el atlas de lugares en «%1»").arg(atlasPath));

    try {
        CDaoDatabase db;
        db.Open(atlasPath, false, true);
        const std::vector<qint32> numbers = PlacesNamed(db, name);
        if (numbers.empty())
            return Fail(QStringLiteral("ningún lugar del atlas se llama «%1»").arg(name));
        std::printf("# atlas: %s\n", qUtf8Printable(atlasPath));
        for (const qint32 number : numbers) {
            // The chart's own path: the place's zone text at the moment, then its parsed offset.
            QString zone, placeName, country, continent;
            qint32 longitude = 0, latitude = 0;
            LookupPlace(&db, number, moment, &zone, &placeName, &longitude, &latitude, &country, &continent);
            QString code, gmt;
            qint32 hours = 0, minutes = 0;
            ParseTimeZoneText(zone, &code, &gmt, &hours, &minutes, nullptr, nullptr, 0);
            const qint32 offset = hours * 60 + minutes;
            std::printf("%d\t%s\t%s (%s)\t%s\t%s\tGMT %c%02d:%02d\t%s\n", number, qUtf8Printable(placeName),
                        qUtf8Printable(country), qUtf8Printable(continent), qUtf8Printable(Angle(latitude, 'N', 'S')),
                        qUtf8Printable(Angle(longitude, 'E', 'O')), offset < 0 ? '-' : '+', std::abs(offset) / 60,
                        std::abs(offset) % 60, qUtf8Printable(zone));
        }
    } catch (const CDaoException& e) {
        return Fail(QStringLiteral("no se puede leer el atlas «%1» (%2)").arg(atlasPath, e.m_strError));
    }
    return 0;
}
