/*
 * Scrolls a list of styled lines and pictures through an off-screen image that painting copies to
 * the window. The first paint fills that image with the lines that fit and notes where the
 * scrolling goes on. Each timer tick then runs Step, which decides whether the next line is due,
 * lets ScrollStep move the image up one row and draw the incoming part at the bottom, and asks for
 * a repaint. The credits should be set before the first paint, or the first page has no lines to
 * show. With a background, the image's key colour marks where the tiles show through.
 */
#include "controls/CreditStatic.h"

#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Resources.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {
// A marker's position here is its Style value, so the order must match the enum: a line ending in
// a tab is Heading1, "299^" is Picture.
constexpr QChar kMarkers[4] = {u'\t', u'\n', u'\r', u'^'};
constexpr int kPlainWeight = 100;
constexpr int kHeadingWeight = 700;
constexpr int kFontQuality = 2;
constexpr int kFontPitchAndFamily = 6;
} // namespace

// Colour 0 is the ground, 1 to 3 belong to the headings and 4 to plain text. The step limit is
// read from a string resource; text that is no number gives the default of 440.
CCreditStatic::CCreditStatic()
    : m_colours{RGB(0, 0, 0), RGB(255, 255, 255), 0x00FFFF, RGB(255, 255, 255), RGB(255, 255, 255)}
{
    bool ok = false;
    const int limit = LoadString(int(kCreditsStepLimitString)).toInt(&ok);
    m_stepLimit = ok ? limit : kCreditsDefaultStepLimit;
}

// Restarts the list only: the work image, the step count and the line now scrolling in are kept.
// An empty text still yields one empty line.
bool CCreditStatic::SetCredits(const QString& text, QChar delimiter)
{
    // Empty pieces count, the one after the last delimiter too.
    m_lines = text.split(delimiter, Qt::KeepEmptyParts);
    m_next = m_lines.isEmpty() ? -1 : 0;
    m_lineCounter = 1;
    m_shown = 0;
    return true;
}

// A value of 0 selects the speed without changing it. An index out of range changes nothing and
// returns the one in use. A running timer keeps its interval until StartScrolling is called again.
int CCreditStatic::SetSpeed(int index, int value)
{
    if (index < 0 || index >= kCreditsSpeedCount)
        return m_speed;
    if (value != 0)
        m_speeds[std::size_t(index)] = value;
    m_speed = index;
    return index;
}

void CCreditStatic::SetColor(int index, COLORREF colour)
{
    if (index >= 0 && index < int(m_colours.size()))
        m_colours[std::size_t(index)] = colour;
}

bool CCreditStatic::SetBkImage(UINT bitmapId)
{
    // Dropped before loading, so a failed load leaves no background, not the former one.
    m_background = QImage();
    const QImage image = Resources::LoadBitmap(bitmapId);
    if (image.isNull())
        return false;
    // Drawing targets are true-colour: the picture needs no palette of its own.
    m_background = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

void CCreditStatic::StartScrolling()
{
    SetTimer(kCreditsTimer, UINT(std::max(1, m_speeds[std::size_t(m_speed)])));
}

// The colour of empty ground in the work image. When there is a background, ShowWork replaces
// every pixel of exactly this colour by the tiles, so text drawn in it would vanish.
COLORREF CCreditStatic::KeyColour() const
{
    return m_transparent && !m_background.isNull() ? kCreditsKeyColour : m_colours[0];
}

CCreditStatic::Style CCreditStatic::StyleOf(const QString& line) const
{
    if (line.isEmpty())
        return Plain;
    const QChar last = line.back();
    for (int i = 0; i < 4; ++i) {
        if (last == kMarkers[i])
            return Style(i);
    }
    return Plain;
}

// Heights hold the headings at 0 to 2 and plain text at 3; colours sit one higher because 0 is the
// ground. Heading2 thus takes height 19 and colour 2, plain text height 15 and colour 4. It also
// sets m_lineHeight, by which Step times the next line. The caller owns the font and must keep it
// alive while it is selected.
void CCreditStatic::SelectStyle(CDC& dc, Style style, CFont& font)
{
    const int index = style == Plain ? 3 : int(style);
    const int colour = style == Plain ? 4 : int(style) + 1;
    font.CreateFont(m_heights[std::size_t(index)], 0, 0, 0, style == Plain ? kPlainWeight : kHeadingWeight, 0, 0, 0,
                    0, 0, 0, kFontQuality, kFontPitchAndFamily, QStringLiteral("Arial"));
    dc.SelectObject(&font);
    dc.SetTextColor(m_colours[std::size_t(colour)]);
    m_lineHeight = m_heights[std::size_t(index)];
}

CRect CCreditStatic::ClientRect() const
{
    // Built from width and height because QRect's right and bottom lie one short of the edge that
    // CRect expects.
    const QRect r = GetClientRect();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void CCreditStatic::CentreColumn(CRect& column, const CRect& client) const
{
    const int left = client.left + (client.Width() - m_columnWidth) / 2;
    column = CRect(left, client.top, left + m_columnWidth, client.bottom);
}

void CCreditStatic::OnTimer(UINT_PTR id)
{
    if (id != kCreditsTimer) {
        CWnd::OnTimer(id);
        return;
    }
    Step();
}

void CCreditStatic::Step()
{
    if (m_stopped)
        return;
    bool measure = false;
    if (!m_pictureInProgress) {
        // The counter measures the rows since the last line was taken. With a height of 15, the
        // fifteenth call takes a line and resets the counter to 1, so the next comes 15 steps
        // later, just when this one is fully in. While a picture scrolls in, the counter rests.
        const int b = m_lineCounter++;
        if (m_lineHeight > 0 && b % m_lineHeight == 0) {
            m_lineCounter = 1;
            if (m_next >= 0 && m_next < m_lines.size()) {
                m_current = m_lines[m_next++];
                // Read before m_firstPass is cleared below, so the last line of the first round is
                // still measured.
                measure = m_firstPass;
            }
            // Wrapping at once lets the test below also work for a round that began at 0. With
            // five lines and a start at 3, the order is 3, 4, 0, 1, 2, and the round ends when
            // m_next is 3 again.
            if (m_next >= m_lines.size())
                m_next = m_lines.isEmpty() ? -1 : 0;
            // Once round the list from where the scrolling began, every line has been measured.
            if (m_next == m_passStart)
                m_firstPass = false;
            m_shown = 0;
        }
    }
    const CRect client = ClientRect();
    CRect column;
    CentreColumn(column, client);
    ScrollStep(client, column, measure);
    if (QWidget* widget = GetWidget())
        widget->update();
    ++m_steps;
    // Past the limit the credits stand still; where they show a picture, not with one half
    // scrolled away but when one has just come in whole.
    if (m_steps > m_stepLimit && (!m_pictureSeen || m_pictureCompleted))
        m_stopped = true;
    // The flag lasts one step: ScrollStep sets it and the stop test above reads it.
    m_pictureCompleted = false;
}

void CCreditStatic::ScrollStep(const CRect& client, CRect& column, bool measure)
{
    if (client.IsRectEmpty())
        return;
    // A changed window size starts again from an empty image; what had scrolled in before is gone.
    if (m_work.isNull() || m_work.size() != QSize(client.Width(), client.Height())) {
        m_work = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
        m_work.fill(QColorFromRef(KeyColour()));
    }
    // Everything moves up one pixel, the first page too, whose lines may be wider than the
    // column is yet: a part left standing would be written over by the lines that follow.
    const CRect strip(client.left, client.bottom - 1, client.right, client.bottom);
    // The rows must be copied from the top down. The other way round, the bottom row would be
    // repeated over the whole image.
    for (int y = 0; y + 1 < m_work.height(); ++y)
        std::memcpy(m_work.scanLine(y), m_work.constScanLine(y + 1), std::size_t(m_work.bytesPerLine()));
    ++m_shown;

    CImageDC dc(m_work);
    CFont font;
    const Style style = StyleOf(m_current);
    QString text = m_current;
    if (!m_current.isEmpty()) {
        if (style == Picture && !m_pictureInProgress) {
            bool numbered = false;
            const UINT id = m_current.chopped(1).toUInt(&numbered);
            const QImage picture = numbered ? Resources::LoadBitmap(id) : QImage();
            if (!picture.isNull()) {
                m_linePicture = picture.convertToFormat(QImage::Format_RGB32);
                // Position and bottom are fixed when the picture starts, so the rows drawn in
                // later steps line up with those already shown.
                m_pictureX = column.left + column.Width() / 2 - m_linePicture.width() / 2;
                m_pictureBottom = column.bottom;
                m_pictureInProgress = true;
                m_pictureSeen = true;
            }
        }
        if (style != Picture) {
            SelectStyle(dc, style, font);
            if (style != Plain)
                text.chop(1);
            // The next line comes when this one has scrolled in whole, accents and descenders
            // included.
            m_lineHeight = std::max(m_lineHeight, dc.GetTextExtent(text).cy);
        }
        // A picture that cannot be loaded is shown as its text, marker and all.
    }
    // After the shift the bottom row still holds its old content, so it is cleared before anything
    // is drawn there.
    dc.FillSolidRect(strip, KeyColour());
    dc.SetBkMode(TRANSPARENT);

    if (m_pictureInProgress) {
        if (measure && m_linePicture.width() > m_columnWidth) {
            m_columnWidth = std::min(m_linePicture.width(), client.Width());
            CentreColumn(column, client);
        }
        const int rows = std::min(m_shown, m_linePicture.height());
        // With a background the grey pixels may be copied, as grey is then the key colour that
        // ShowWork turns into tiles. Without one they have to be skipped here.
        const bool keyed = m_transparent && m_background.isNull();
        for (int y = 0; y < rows; ++y) {
            // With a bottom of 100 and 10 rows shown, picture row 0 lands at 90 and row 9 at 99.
            // Rows of a tall picture that have left at the top are skipped.
            const int to = m_pictureBottom - m_shown + y;
            if (to < 0 || to >= m_work.height())
                continue;
            const auto* from = reinterpret_cast<const QRgb*>(m_linePicture.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(m_work.scanLine(to));
            for (int x = 0; x < m_linePicture.width(); ++x) {
                const int at = m_pictureX + x;
                if (at < 0 || at >= m_work.width())
                    continue;
                // Over no background, light grey is the picture's own transparent colour.
                if (keyed && (from[x] & 0xFFFFFF) == (kCreditsKeyColour & 0xFFFFFF))
                    continue;
                row[at] = from[x];
            }
        }
        if (m_shown >= m_linePicture.height()) {
            m_linePicture = QImage();
            m_pictureInProgress = false;
            m_pictureCompleted = true;
            m_shown = 0;
            // With no current line, empty rows follow the picture until the counter reaches the
            // line height; at 15 that makes 14 of them.
            m_current.clear();
            m_lineCounter = 1;
        }
        return;
    }
    if (text.isEmpty())
        return;
    if (measure) {
        const int width = dc.GetTextExtent(text).cx;
        // The column only grows, up to the client's width.
        if (width > m_columnWidth) {
            m_columnWidth = std::min(width, client.Width());
            CentreColumn(column, client);
        }
    }
    // The whole line is drawn anew each step, its top m_shown rows above the bottom; the rest
    // falls outside the image. At 5 rows shown and a bottom of 100 it starts at 95.
    CRect line(column.left, column.bottom - m_shown, column.right, column.bottom);
    dc.DrawText(text, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CCreditStatic::ShowWork(QPainter& painter, const CRect& client)
{
    if (m_background.isNull()) {
        painter.drawImage(client.left, client.top, m_work);
        return;
    }
    // The tiles show wherever the work image holds the key colour.
    QImage composed(m_work.size(), QImage::Format_RGB32);
    {
        QPainter tiles(&composed);
        tiles.drawTiledPixmap(composed.rect(), QPixmap::fromImage(m_background));
    }
    // Pixels of an RGB32 image carry a full alpha byte, as does this colour, so they can be
    // compared as whole values.
    const QRgb key = QColorFromRef(KeyColour()).rgb();
    for (int y = 0; y < m_work.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(m_work.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(composed.scanLine(y));
        for (int x = 0; x < m_work.width(); ++x) {
            if (from[x] != key)
                to[x] = from[x];
        }
    }
    painter.drawImage(client.left, client.top, composed);
}

void CCreditStatic::DrawFirstPage(const CRect& client)
{
    m_work = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
    m_work.fill(QColorFromRef(KeyColour()));
    CImageDC dc(m_work);
    dc.SetBkMode(TRANSPARENT);
    int y = client.top;
    // The page holds the lines that fit whole; the scrolling goes on with the first one that
    // did not, so that no line waits for the next round of the list.
    int index = 0;
    for (; index < m_lines.size(); ++index) {
        const QString& entry = m_lines[index];
        const Style style = StyleOf(entry);
        if (style == Picture) {
            bool numbered = false;
            const QImage picture = Resources::LoadBitmap(entry.chopped(1).toUInt(&numbered));
            // A number that cannot be read or a picture that cannot be loaded falls through and is
            // laid out as text, marker included.
            if (numbered && !picture.isNull()) {
                if (y + picture.height() > client.bottom)
                    break;
                QPainter p(&m_work);
                p.drawImage(client.left + (client.Width() - picture.width()) / 2, y, picture);
                y += picture.height();
                continue;
            }
        }
        CFont font;
        QString text = entry;
        if (!entry.isEmpty() && style != Picture) {
            SelectStyle(dc, style, font);
            if (style != Plain)
                text.chop(1);
        }
        // An empty line takes the height of a "W" in the font selected now. A line holding just a
        // heading marker is therefore as tall as that heading.
        const int height = dc.GetTextExtent(text.isEmpty() ? QStringLiteral("W") : text).cy;
        if (y + height > client.bottom) {
            dc.SelectStockObject(SYSTEM_FONT);
            break;
        }
        CRect line(client.left, y, client.right, y + height);
        if (!text.isEmpty())
            dc.DrawText(text, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        y += height;
        // The stock font replaces the line's own, which is destroyed at the end of this round of
        // the loop.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    // Applies only while no step has run and the list is at its start. If four of six lines fit,
    // scrolling goes on with index 4; if all fit, it begins again at 0.
    if (!m_lines.isEmpty() && m_steps == 0 && m_next == 0) {
        m_next = index < m_lines.size() ? int(index) : 0;
        m_passStart = m_next;
    }
}

void CCreditStatic::OnPaint()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const CRect client = ClientRect();
    if (client.IsRectEmpty())
        return;
    // The page is laid out at the first paint with a non-empty client, because its size decides
    // which lines fit.
    if (m_work.isNull())
        DrawFirstPage(client);
    QPainter painter(widget);
    ShowWork(painter, client);
}

void CCreditStatic::OnDestroy()
{
    // Step copes with the emptied list: no line is taken and m_next falls back to -1.
    m_lines.clear();
    CWnd::OnDestroy();
}
