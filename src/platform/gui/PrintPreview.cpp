/*
 * Shows a begun print job as scaled sheets and steers it from a button bar, the keyboard and the
 * close box. These inputs meet in RunCommand, which asks IsCommandEnabled, changes the first page,
 * the number of pages or the zoom, and then refreshes the bar and the canvas. The canvas works out
 * the scale and calls PaintPage for each shown sheet, where the view draws the page into an image.
 * Ending the job is left to the view's ClosePrintPreview; once m_view is null, commands are
 * refused and no page is drawn.
 */
#include "platform/gui/PrintPreview.h"

#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/View.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kGap = 16;           // around and between the sheets, in screen pixels
constexpr int kShadow = 4;
// Indexed by the zoom level and multiplied with the fitting resolution: a fit of 48 dpi becomes 96
// at level 1 and 144 at level 2.
constexpr int kZoomFactor[] = {1, 2, 3};
// Has to agree with the resolution PreparePrinter sets, because the sheet size in printer dots is
// divided by it to get screen pixels.
constexpr int kPrinterDpi = 300;

// The area the sheets are painted on.
class PreviewCanvas : public QWidget
{
public:
    explicit PreviewCanvas(CPrintPreviewWnd* owner) : m_owner(owner)
    {
        // paintEvent fills the whole widget itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Pixels per inch at which the shown sheets fit the given size.
    int FitDpi(QSize area) const
    {
        const QSize sheet = m_owner->SheetPixels();
        // Uses the chosen number of pages, not the number shown, so the scale stays the same when
        // only one sheet is left for a pair.
        const int n = int(std::max(1u, m_owner->Info()->m_nNumPreviewPages));
        if (sheet.isEmpty())
            return 1;
        // The gaps come off before scaling, n + 1 across and 2 down. One sheet of 2480 x 3508 dots
        // in 800 x 600 pixels gives 768 / 2480 = 0.31 and 568 / 3508 = 0.16; the smaller one fits
        // both ways, and 300 times it is 48 dpi.
        const double sx = double(area.width() - kGap * (n + 1)) / (double(sheet.width()) * n);
        const double sy = double(area.height() - 2 * kGap) / double(sheet.height());
        return std::max(1, int(kPrinterDpi * std::min(sx, sy)));
    }
    int Dpi() const { return m_dpi; }
    void SetDpi(int dpi) { m_dpi = dpi; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // While no resolution is set, the fit is worked out at every paint and so follows the
        // window size.
        const int dpi = m_dpi > 0 ? m_dpi : FitDpi(size());
        const QSize sheet = m_owner->SheetPixels();
        const int w = sheet.width() * dpi / kPrinterDpi;
        const int h = sheet.height() * dpi / kPrinterDpi;
        const unsigned shown = m_owner->PagesShown();
        const int total = int(shown) * w + int(shown - 1) * kGap;
        // Sheets are centred, but on a canvas too small for them they start at the gap instead of
        // a negative position.
        int x = std::max(kGap, (width() - total) / 2);
        const int y = std::max(kGap, (height() - h) / 2);
        for (unsigned i = 0; i < shown; ++i) {
            // The white sheet covers most of this black one, leaving a strip at the right and
            // bottom as the shadow.
            painter.fillRect(QRect(x + kShadow, y + kShadow, w, h), Qt::black);
            painter.fillRect(QRect(x, y, w, h), Qt::white);
            painter.save();
            m_owner->PaintPage(painter, m_owner->CurrentPage() + i, QPoint(x, y), dpi);
            painter.restore();
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // The frame lies one pixel outside the sheet, so it hides nothing of the page.
            painter.drawRect(QRect(x - 1, y - 1, w + 1, h + 1));
            x += w + kGap;
        }
    }

private:
    CPrintPreviewWnd* m_owner;
    int m_dpi = 0;  // 0: fit the window
};

struct BarEntry
{
    unsigned id;
    const char* text;
};
// The order here is the order on the bar. An id that IsCommandEnabled does not handle would give a
// button that stays disabled.
constexpr BarEntry kBar[] = {
    {ID_PREVIEW_PRINT, "&Imprimir..."},   {ID_PREVIEW_NEXT, "Página &siguiente"},
    {ID_PREVIEW_PREV, "Página an&terior"}, {ID_PREVIEW_NUMPAGE, "&Dos páginas"},
    {ID_PREVIEW_ZOOMIN, "&Acercar"},       {ID_PREVIEW_ZOOMOUT, "A&lejar"},
    {ID_PREVIEW_CLOSE, "&Cerrar"},
};
}  // namespace

// m_device is read from *m_printer, so m_printer has to stay declared before it in the class;
// members are initialized in that order. The printer and the info must not be null.
CPrintPreviewWnd::CPrintPreviewWnd(CView* view, std::unique_ptr<QPrinter> printer, std::unique_ptr<CPrinterDC> attrib,
                                   std::unique_ptr<CPrintInfo> info, QWidget* parent)
    : QWidget(parent, Qt::Window), m_view(view), m_printer(std::move(printer)), m_attrib(std::move(attrib)),
      m_info(std::move(info)), m_device(DeviceInfo::ForPrinter(*m_printer))
{
    setWindowTitle(QStringLiteral("Vista preliminar"));
    setWindowModality(Qt::ApplicationModal);
    m_firstPage = m_info->GetMinPage();
    m_info->m_nNumPreviewPages = std::clamp(m_info->m_nNumPreviewPages, 1u, 2u);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    for (const BarEntry& entry : kBar) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text));
        // A click on the bar leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        const unsigned id = entry.id;
        connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
        barLayout->addWidget(button);
        m_buttons[id] = button;
    }
    m_counter = new QLabel;
    barLayout->addStretch(1);
    barLayout->addWidget(m_counter);
    layout->addWidget(bar);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new PreviewCanvas(this);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    if (parent)
        resize(parent->size().expandedTo(QSize(800, 600)));
    else
        resize(900, 700);
    UpdateBar();
}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    // Closed through Qt without the view: the job still ends.
    if (m_view) {
        CView* view = m_view;
        // Cleared before the view is called, so the view meets a window that is already detached.
        // The comparison below leaves alone a view that no longer holds this preview.
        m_view = nullptr;
        if (view->GetPrintPreview() == this)
            view->ClosePrintPreview();
    }
}

int CPrintPreviewWnd::PageCount() const
{
    const unsigned min = m_info->GetMinPage();
    const unsigned max = m_info->GetMaxPage();
    return max >= min ? int(max - min + 1) : 0;
}

unsigned CPrintPreviewWnd::CurrentPage() const
{
    return m_firstPage;
}

unsigned CPrintPreviewWnd::PagesShown() const
{
    // Counts the pages from the first shown one to the end of the range: with pages 1 to 5 in
    // pairs and page 5 first, 1 is left and a single sheet is shown.
    const int left = PageCount() - int(m_firstPage - m_info->GetMinPage());
    return unsigned(std::clamp(left, 0, int(m_info->m_nNumPreviewPages)));
}

QString CPrintPreviewWnd::CounterText() const
{
    if (PageCount() == 0)
        return QString();
    return m_info->PageCounter(m_firstPage, PagesShown());
}

QSize CPrintPreviewWnd::SheetPixels() const
{
    return QSize(m_device.physWidth, m_device.physHeight);
}

bool CPrintPreviewWnd::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    // With pages 1 to 5 in pairs, page 3 may advance (3 + 2 <= 5) and page 4 may not, since page 5
    // is already in view.
    case ID_PREVIEW_NEXT: return m_view && m_firstPage + m_info->m_nNumPreviewPages <= m_info->GetMaxPage();
    case ID_PREVIEW_PREV: return m_view && m_firstPage > m_info->GetMinPage();
    // Refused while zoomed, because the canvas size set by the zoom depends on how many sheets
    // were shown at that moment.
    case ID_PREVIEW_NUMPAGE: return m_view && m_zoom == 0;
    case ID_PREVIEW_ZOOMIN: return m_view && m_zoom < 2;
    case ID_PREVIEW_ZOOMOUT: return m_view && m_zoom > 0;
    case ID_PREVIEW_PRINT:
    case ID_PREVIEW_CLOSE: return m_view != nullptr;
    default: return false;
    }
}

bool CPrintPreviewWnd::RunCommand(unsigned id)
{
    if (!IsCommandEnabled(id))
        return false;
    auto* canvas = static_cast<PreviewCanvas*>(m_canvas);
    switch (id) {
    // Moves by one page even when two are shown: 1-2 is followed by 2-3.
    case ID_PREVIEW_NEXT: m_firstPage += 1; break;
    case ID_PREVIEW_PREV: m_firstPage -= 1; break;
    case ID_PREVIEW_NUMPAGE: m_info->m_nNumPreviewPages = m_info->m_nNumPreviewPages == 1 ? 2 : 1; break;
    case ID_PREVIEW_ZOOMIN:
    case ID_PREVIEW_ZOOMOUT: {
        m_zoom += id == ID_PREVIEW_ZOOMIN ? 1 : -1;
        if (m_zoom == 0) {
            canvas->SetDpi(0);
            m_scroll->setWidgetResizable(true);
        } else {
            // The fit is taken from the viewport at this moment; resizing the window later does
            // not change a zoomed scale.
            const int dpi = canvas->FitDpi(m_scroll->viewport()->size()) * kZoomFactor[m_zoom];
            canvas->SetDpi(dpi);
            // Must be off before the canvas is resized, or the scroll area would fit it to the
            // viewport again.
            m_scroll->setWidgetResizable(false);
            const QSize sheet = SheetPixels() * dpi / kPrinterDpi;
            const int n = int(PagesShown());
            canvas->resize(n * sheet.width() + (n + 1) * kGap, sheet.height() + 2 * kGap);
        }
        break;
    }
    case ID_PREVIEW_PRINT: {
        // The view is copied first because closing ends this window. After that no member may be
        // used, which is why this case and the close case return instead of going on to UpdateBar.
        CView* view = m_view;
        view->ClosePrintPreview();
        view->OnFilePrint(false);
        return true;
    }
    case ID_PREVIEW_CLOSE:
        m_view->ClosePrintPreview();
        return true;
    default: return false;
    }
    UpdateBar();
    m_canvas->update();
    return true;
}

void CPrintPreviewWnd::UpdateBar()
{
    for (auto& [id, button] : m_buttons)
        button->setEnabled(IsCommandEnabled(id));
    // The label names what a click will switch to, not the present state.
    m_buttons[ID_PREVIEW_NUMPAGE]->setText(m_info->m_nNumPreviewPages == 1 ? QStringLiteral("&Dos páginas")
                                                                            : QStringLiteral("&Una página"));
    m_counter->setText(CounterText());
}

void CPrintPreviewWnd::PaintPage(QPainter& painter, unsigned page, QPoint corner, int dpi)
{
    if (!m_view || page < m_info->GetMinPage() || page > m_info->GetMaxPage())
        return;
    // The page is played into a sheet of the preview's resolution, so fonts scale with it.
    QImage sheet(std::max(1, m_device.physWidth * dpi / kPrinterDpi), std::max(1, m_device.physHeight * dpi / kPrinterDpi),
                 QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi gives 3780 dots per metre after rounding.
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    sheet.fill(Qt::white);
    {
        // The inner scope destroys the device context before the image is drawn on the canvas.
        CImageDC dc(sheet);
        dc.m_bPrinting = true;
        // The page number reaches the view through the info, so it has to be set before OnPrint.
        m_info->m_nCurPage = page;
        try {
            m_view->OnPrint(&dc, m_info.get());
        } catch (...) {
            // A page that cannot be played stays blank; the preview goes on.
        }
    }
    painter.drawImage(corner, sheet);
}

void CPrintPreviewWnd::keyPressEvent(QKeyEvent* event)
{
    // These keys are used up even when their command is disabled, as with Page Down at the last
    // page.
    switch (event->key()) {
    case Qt::Key_Escape: RunCommand(ID_PREVIEW_CLOSE); return;
    case Qt::Key_PageDown: RunCommand(ID_PREVIEW_NEXT); return;
    case Qt::Key_PageUp: RunCommand(ID_PREVIEW_PREV); return;
    default: QWidget::keyPressEvent(event);
    }
}

void CPrintPreviewWnd::closeEvent(QCloseEvent* event)
{
    // The close box ends the job as the close button does.
    if (m_view) {
        // Qt must not close the window itself here, since the view does it. A close event that
        // comes after the view has detached takes the normal path below.
        event->ignore();
        RunCommand(ID_PREVIEW_CLOSE);
        return;
    }
    QWidget::closeEvent(event);
}
