// Place search by name prefix and zone lookup of a place over the full generated atlas.
// Prints the mean time of each operation and last "atlas ms T", T the slower of the two means.
#include "Version.h"
#include "input/AtlasLookup.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

// Opens the atlas named by the first argument, or the one in the source tree, and ends with 1 if
// that throws. The searches must run before the zone lookups, because the places they find are the
// lookups' input. Matches and zone characters are counted and printed along with the times, so a
// run that found nothing shows up.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(ORVANTA_SOURCE_ROOT "/data/weltatlas.mdb");
    CDaoDatabase db;
    try {
        db.Open(path, false, true);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "bench_atlas: %s\n", qPrintable(e.m_strError));
        return 1;
    }

    const QStringList prefixes = {"san", "ma", "ávila", "bue", "l'aq", "mont", "villa", "sa", "guada", "ber",
                                  "c",   "ciudad", "new", "to", "pu"};
    std::vector<qint32> places;
    std::size_t found = 0;
    QElapsedTimer timer;
    timer.start();
    const int rounds = 20;
    for (int r = 0; r < rounds; ++r)
        for (const QString& prefix : prefixes) {
            const auto matches = FindPlacesByPrefix(db, prefix, 100);
            found += matches.size();
            // The later rounds repeat the same searches, so only the first one collects places.
            // Prefixes overlap ("sa" and "san"), and a place matched by both is kept twice.
            if (r == 0)
                for (const PlaceMatch& m : matches)
                    places.push_back(m.number);
        }
    // Mean over 20 rounds of 15 prefixes, that is 300 searches.
    const double searchMs = timer.nsecsElapsed() / 1e6 / (rounds * prefixes.size());

    const COleDateTime dates[] = {COleDateTime(1890, 3, 1, 12, 0, 0), COleDateTime(1943, 7, 15, 3, 30, 0),
                                  COleDateTime(1978, 10, 29, 2, 30, 0), COleDateTime(2024, 3, 31, 2, 30, 0),
                                  COleDateTime(2060, 7, 1, 12, 0, 0)};
    int lookups = 0;
    std::size_t chars = 0;
    timer.restart();
    for (std::size_t i = 0; i < places.size(); ++i)
        for (const COleDateTime& date : dates) {
            QString zone;
            // Only the zone is received; the arguments after it are null.
            LookupPlace(&db, places[i], date, &zone, nullptr, nullptr, nullptr, nullptr, nullptr);
            chars += zone.size();
            ++lookups;
        }
    // Without any place there are no lookups, and the 1 keeps the division defined.
    const double lookupMs = timer.nsecsElapsed() / 1e6 / std::max(lookups, 1);

    std::printf("atlas search %zu prefixes x %d: %.3f ms each (%zu matches)\n", static_cast<std::size_t>(prefixes.size()),
                rounds, searchMs, found);
    std::printf("atlas zone lookup %d places and dates: %.3f ms each (%zu chars)\n", lookups, lookupMs, chars);
    std::printf("atlas ms %.3f\n", std::max(searchMs, lookupMs));
    return 0;
}
