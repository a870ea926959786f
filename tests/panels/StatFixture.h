#pragma once

// Chart files for the statistics made from a sample chart with other persons and birth moments,
// the progress messages of a search, and what a chart document calculates of each file.
#include "support/TempHome.h"

#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "panels/StatSearch.h"
#include "platform/core/Folders.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <tuple>
#include <vector>

class StatFixture : public ::testing::Test
{
public:
    using Message = std::tuple<UINT, WPARAM, LPARAM>;

protected:

    // A chart as a chart document opens and calculates it.
    struct Oracle
    {
        QString name;
        int house[2] = {-1, -1};   // Sun, Moon
        int sign[2] = {-1, -1};
        // The first pair of bodies (lower code first) that forms an aspect, and its type.
        int pairA = -1;
        int pairB = -1;
        int aspect = -1;
    };

    static void SetUpTestSuite()
    {
        CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
        LoadOrbTables(nullptr, -1, 0);
    }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }

    StatFixture() { QDir().mkpath(Folder()); }

    QString Folder() const { return m_home.Path() + QStringLiteral("/cartas/"); }

    StatMessageSink Sink()
    {
        return [this](UINT m, WPARAM w, LPARAM l) { messages.emplace_back(m, w, l); };
    }

    // The sample with another person born at another moment (local time, zone of the sample).
    QString WriteChart(const QString& file, const QString& name, int year, int month, int day, int hour)
    {
        CKVObjects model;
        EXPECT_TRUE(CChartFile::Load(QStringLiteral(ORVANTA_FIXTURES "/charts/Einstein Albert.kvd"), model).Ok());
        model.GetPersonInfo()->SetName(name);
        model.GetPersonInfo()->GetBirthTimePlace().SetDateTime(COleDateTime(year, month, day, hour, 0, 0));
        const QString path = Folder() + file + QStringLiteral(".kvd");
        EXPECT_TRUE(CChartFile::Save(path, model).Ok());
        return path;
    }

    // Forty charts: twenty spread over a year and the hours of the day, twenty at the full moons
    // of 1975 around sunrise (Sun in the first house, Moon often in the seventh).
    QStringList WriteSeries()
    {
        static const int fullMoon[12] = {27, 26, 27, 25, 25, 24, 23, 21, 20, 20, 18, 18};
        QStringList paths;
        for (int i = 0; i < 40; ++i) {
            const int month = 1 + i % 12;
            const int day = i < 20 ? 1 + (i * 7) % 28 : fullMoon[month - 1];
            const int hour = i < 20 ? (i * 5) % 24 : 3 + i % 5;
            paths << WriteChart(QStringLiteral("serie%1").arg(i), QStringLiteral("Serie %1").arg(i), 1975, month,
                                day, hour);
        }
        return paths;
    }

    static Oracle Calculate(const QString& path)
    {
        Oracle o;
        CKVObjects model;
        if (!CChartFile::Load(path, model).Ok() || !model.ShowChart(0))
            return o;
        CKVCalc& chart = *model.GetCalc();
        o.name = model.GetPersonInfo()->GetName();
        for (int b = 0; b < 2; ++b) {
            o.house[b] = chart.GetPlanet(b)->m_House;
            o.sign[b] = chart.GetPlanet(b)->m_Sign;
        }
        for (int a = 0; a < kBodyCount && o.aspect == -1; ++a)
            for (int b = a + 1; b < kBodyCount && o.aspect == -1; ++b)
                if (const int type = chart.GetAspects()->GetAt(a, b)->GetType(); type != -1)
                    std::tie(o.pairA, o.pairB, o.aspect) = std::tuple(a, b, type);
        return o;
    }

    TempHome m_home;
    std::vector<Message> messages;
};
