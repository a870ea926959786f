#pragma once

#include "platform/gui/DC.h"

#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class CPrintInfo;
class CView;

// The print preview: the pages of a begun job, played through the view's OnPrint at the window's
// own scale, with print, next, previous, one or two pages, zoom and close. Made by the view's
// preview command and deleted when it is closed.
class CPrintPreviewWnd : public QWidget
{
public:
    CPrintPreviewWnd(CView* view, std::unique_ptr<QPrinter> printer, std::unique_ptr<CPrinterDC> attrib,
                     std::unique_ptr<CPrintInfo> info, QWidget* parent);
    ~CPrintPreviewWnd() override;

    CDC* AttribDC() const { return m_attrib.get(); }
    CPrintInfo* Info() const { return m_info.get(); }
    // The view has ended the job: nothing more is played.
    void Detach() { m_view = nullptr; }

    // The commands of the bar by their framework ids (0xE300 to 0xE306); false when disabled.
    bool RunCommand(unsigned id);
    bool IsCommandEnabled(unsigned id) const;
    int PageCount() const;
    unsigned CurrentPage() const;
    unsigned PagesShown() const;
    int ZoomLevel() const { return m_zoom; }
    QString CounterText() const;
    // Plays page 'page' (1-based) onto a painter, the sheet's corner at 'corner', 'dpi' pixels
    // per inch.
    void PaintPage(QPainter& painter, unsigned page, QPoint corner, int dpi);
    // The sheet size in pixels of the printer.
    QSize SheetPixels() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateBar();

    CView* m_view;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CPrinterDC> m_attrib;
    std::unique_ptr<CPrintInfo> m_info;
    DeviceInfo m_device;
    int m_zoom = 0;  // 0 whole pages, 1 and 2 larger
    unsigned m_firstPage = 1;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
    QLabel* m_counter = nullptr;
    std::map<unsigned, QPushButton*> m_buttons;
};
