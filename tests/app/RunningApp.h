#pragma once

// The whole program started in a fresh home, with the frame's first one-shot timer run; the main
// frame is closed after each test.
#include "ShellFixture.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "input/Dao.h"
#include "platform/core/DaoDatabase.h"
#include "support/Settle.h"

#include <QDir>

#include <array>
#include <memory>
#include <vector>

class RunningAppFixture : public ShellFixture
{
protected:
    void StartApp(const QStringList& arguments)
    {
        m_app = std::make_unique<COrvantaApp>(arguments);
        m_started = m_app->InitInstance();
        SettleFrame();
    }
    // Runs the event loop until the frame's re-layout timer has fired.
    void SettleFrame()
    {
        SettleUntil([this] { return !Frame() || !Frame()->IsTimerRunning(shell::TIMER_CHART_CHANGED); });
    }
    void TearDown() override
    {
        if (CMainFrame* frame = Frame(); frame && frame->IsWindow())
            frame->OnClose();
        m_app.reset();
    }

    // The program started on one natal chart of the test's own.
    void StartOnChart()
    {
        const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
        ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
        StartApp({chart});
        ASSERT_TRUE(m_started);
    }
    COrvantaView* ChartView() const
    {
        CChildFrame* child = Frame() ? Frame()->GetActiveChartFrame() : nullptr;
        return child ? child->GetChartView() : nullptr;
    }

    // Both installed editions, each holding the same AstroTexte rows (TextID, title, text).
    void WriteTextEditions(const std::vector<std::array<QString, 3>>& rows) const
    {
        const QString folder = ProgramFolder() + QStringLiteral("Textos/");
        QDir().mkpath(folder);
        for (const char* name : {"kv50esp_m.adb", "kv50esp_f.adb"}) {
            CDaoDatabase db;
            db.Create(folder + name);
            CreateTextTables(db);
            for (const auto& [id, title, text] : rows)
                db.Execute(QStringLiteral("INSERT INTO AstroTexte VALUES (?, ?, ?)"), {id, title, text});
        }
    }

    CMainFrame* Frame() const { return m_app ? m_app->GetOrvantaMainFrame() : nullptr; }
    COrvantaDoc* Doc() const { return Frame() ? Frame()->GetActiveChartDocument() : nullptr; }

    std::unique_ptr<COrvantaApp> m_app;
    bool m_started = false;
};
