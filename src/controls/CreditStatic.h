#pragma once

#include "controls/ControlConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

class CDC;
class CFont;
class QPainter;

// Credits that scroll upwards one pixel a step, each line styled by the marker at its end (tab,
// line feed, carriage return: three heading sizes; "^": the rest names a picture), over an
// optional tiled background. The first page shows the lines that fit; the scrolling goes on from
// there round the list. They stop after the step limit, when a picture has just come in whole
// (at once where the list has none).
class CCreditStatic : public CWnd
{
public:
    CCreditStatic();

    bool SetCredits(const QString& text, QChar delimiter);
    int SetSpeed(int index, int value = 0);
    void SetColor(int index, COLORREF colour);
    void SetTransparent(bool on = true) { m_transparent = on; }
    // A bitmap resource by its number; false when it cannot be loaded.
    bool SetBkImage(UINT bitmapId);
    // Starts the step timer at the selected speed, in milliseconds.
    void StartScrolling();

    // One timer step, as the timer runs it (tests drive it).
    void Step();
    int StepsDone() const { return m_steps; }
    int StepLimit() const { return m_stepLimit; }
    bool IsStopped() const { return m_stopped; }
    // The line scrolling in now.
    const QString& CurrentLine() const { return m_current; }
    int ColumnWidth() const { return m_columnWidth; }
    const QStringList& Lines() const { return m_lines; }
    const QImage& WorkImage() const { return m_work; }

    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    enum Style { Heading1, Heading2, Heading3, Picture, Plain };
    Style StyleOf(const QString& line) const;
    COLORREF KeyColour() const;
    void SelectStyle(CDC& dc, Style style, CFont& font);
    void ScrollStep(const CRect& client, CRect& column, bool measure);
    void ShowWork(QPainter& painter, const CRect& client);
    void DrawFirstPage(const CRect& client);
    CRect ClientRect() const;
    void CentreColumn(CRect& column, const CRect& client) const;

    std::array<COLORREF, 5> m_colours;
    std::array<int, 4> m_heights{21, 19, 17, 15};
    std::array<int, kCreditsSpeedCount> m_speeds{70, 40, 10};
    int m_speed = 1;
    QStringList m_lines;
    QString m_current;
    int m_lineCounter = 1;
    int m_next = -1;
    int m_shown = 0;
    int m_lineHeight = 15;
    QImage m_linePicture;
    int m_pictureX = 0;
    int m_pictureBottom = 0;
    bool m_pictureInProgress = false;
    QImage m_work;
    QImage m_background;
    bool m_firstPass = true;
    // Where the first round of the list began: after the first page's lines.
    int m_passStart = 0;
    bool m_pictureSeen = false;
    bool m_pictureCompleted = false;
    bool m_stopped = false;
    bool m_transparent = false;
    int m_columnWidth = 0;
    int m_steps = 0;
    int m_stepLimit;
};
