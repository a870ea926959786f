// Demonstration of the masked date, time and coordinate edits and of the time bar in a given
// locale: "edits_demo LOCALE OUT.png [BAR.png]" saves screenshots and ends.
#include "app/TimeBar.h"
#include "input/DateTime.h"
#include "input/EditDate.h"
#include "input/EditPlace.h"
#include "input/EditTime.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QPixmap>

// Ends with 0 when the pictures were saved, 1 when a save failed, 2 for missing arguments and 3
// when the bar could not be created.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    // Set before any control exists, so whatever reads the default locale from here on sees the
    // requested one.
    QLocale::setDefault(QLocale(QString::fromLatin1(argv[1])));

    CWnd window;
    window.Create(nullptr, 0, QRect(0, 0, 330, 110));
    window.GetWidget()->setWindowTitle(QString::fromLatin1(argv[1]));
    const COleDateTime moment(1987, 11, 23, 18, 45, 0);
    CEditDate date;
    date.Create(QRect(10, 10, 100, 22), &window, 1109);
    date.Initialize();
    date.SetDate(moment);
    CEditTime time;
    time.Create(QRect(120, 10, 90, 22), &window, 1034);
    time.Initialize();
    time.SetTime(moment);
    CEditPlace longitude;
    longitude.Create(QRect(10, 44, 100, 22), &window, 1);
    longitude.Initialize();
    longitude.m_bLongitude = 1;
    // The value is in seconds of arc with a sign: 3 degrees 41' 42" is 10800 + 2460 + 42 = 13302,
    // here negative.
    longitude.SetValue(-(3 * 3600 + 41 * 60 + 42));
    CEditPlace latitude;
    latitude.Create(QRect(120, 44, 90, 22), &window, 2);
    latitude.Initialize();
    latitude.SetValue(40 * 3600 + 25 * 60 + 1);
    auto* facts = new QLabel(window.GetWidget());
    facts->setGeometry(10, 76, 310, 24);
    facts->setText(QStringLiteral("mes primero %1, separadores '%2' '%3', 12 h %4")
                       .arg(CDateTime::IsMonthFirst())
                       .arg(QLatin1Char(CDateTime::GetDateSeparator()))
                       .arg(QLatin1Char(CDateTime::GetTimeSeparator()))
                       .arg(CDateTime::Is12HourClock()));
    window.GetWidget()->show();
    // Lets the pending show and paint events run before the picture is taken.
    QApplication::processEvents();
    bool ok = window.GetWidget()->grab().save(QString::fromLocal8Bit(argv[2]));

    if (argc > 3) {
        CUserTimer bar;
        if (bar.CreateBar(nullptr) < 0)
            return 3;
        bar.SetDateTime(moment);
        auto* dock = qobject_cast<QDockWidget*>(bar.GetWidget());
        dock->show();
        QApplication::processEvents();
        // The save stands before && so that it runs even when the first picture failed.
        ok = dock->grab().save(QString::fromLocal8Bit(argv[3])) && ok;
        // Created without a parent, the bar is taken down here, while the application object still
        // exists.
        bar.DestroyWindow();
    }
    return ok ? 0 : 1;
}
