// The paged place list over the largest country of the generated atlas: its query with the first
// page, type-ahead jumps and page loads, each timed directly. Prints the best time of each and
// last "placelist ms T", T the slowest.
#include "BestMs.h"
#include "Version.h"
#include "input/SmartListBox.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/gui/FrameworkIds.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(ORVANTA_SOURCE_ROOT "/data/weltatlas.mdb");
    CDaoDatabase db;
    int country = 0;
    int places = 0;
    try {
        db.Open(path, false, true);
        CDaoRecordset rs(&db);
        rs.OpenQuery("SELECT LandNummer, COUNT(*) AS n FROM Orte GROUP BY LandNummer ORDER BY n DESC LIMIT 1");
        country = rs.GetFieldValue(0).toInt();
        places = rs.GetFieldValue(1).toInt();
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "bench_placelist: %s\n", qPrintable(e.m_strError));
        return 1;
    }

    CWnd host;
    host.Create(nullptr, 0, QRect(0, 0, 300, 300), false);
    CSmartEdit edit;
    edit.Create(QRect(0, 0, 200, 20), &host, 1101);
    CSmartListBox list;
    list.Create(&host, 1142, QRect(0, 20, 200, 150));
    CSmartScrollBar bar;
    bar.Create(&host, 1001, QRect(200, 20, 16, 150));
    list.SetDatabase(&db);
    list.SetControls(&edit, &bar);

    const int rounds = 7;
    const double query = bench::BestMs(rounds, [&] { list.Query("Orte.LandNummer = ?", {country}, true); });
    std::printf("country %d: %d places, %d rows\n", country, places, list.GetRowCount());
    std::printf("query and first page: %.2f ms\n", query);

    // Each round starts from a fresh query, outside the time: only the jumps are timed.
    const auto fresh = [&] { list.Query("Orte.LandNummer = ?", {country}, true); };
    const QStringList prefixes = {"san", "w", "mad", "ocean", "zz", "a", "new y", "lake", "spring", "port"};
    const double typeAhead = bench::BestMs(rounds, fresh, [&] {
        for (const QString& prefix : prefixes)
            edit.SetWindowText(prefix);
    });
    std::printf("%d type-ahead jumps: %.3f ms each\n", int(prefixes.size()), typeAhead / prefixes.size());

    const int jumps = 100;
    const double pages = bench::BestMs(rounds, fresh, [&] {
        for (int i = 0; i < jumps; ++i)
            bar.VScroll(SB_THUMBPOSITION, (i * 7919) % std::max(list.GetRowCount(), 1));
    });
    std::printf("%d scroll jumps with page loads: %.3f ms each\n", jumps, pages / jumps);

    const double slowest = std::max({query, typeAhead / prefixes.size(), pages / jumps});
    std::printf("placelist ms %.2f\n", slowest);
    return 0;
}
