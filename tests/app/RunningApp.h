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
#include "support/Settle.h"

#include <memory>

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

    CMainFrame* Frame() const { return m_app ? m_app->GetOrvantaMainFrame() : nullptr; }
    COrvantaDoc* Doc() const { return Frame() ? Frame()->GetActiveChartDocument() : nullptr; }

    std::unique_ptr<COrvantaApp> m_app;
    bool m_started = false;
};
