#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CAdvancedGridCtrl;
class CDC;
class CDao;
class CKVObjects;
class CPrintInfo;
class CPrintObject;
class IPrintDocument;

// The base of every print layout. A layout lives for one print or preview job: BuildPages
// records the whole printout once, a page per metafile, and PrintPage plays one page back.
// Lengths are 0.1 mm in MM_LOMETRIC (y up); content runs down from the top of the page frame.
class CPrint
{
public:
    struct AspInfo {
        int32_t body = 0;
        int32_t type = 0;
        int32_t partner = 0;
    };

    CPrint();
    virtual ~CPrint();
    CPrint(const CPrint&) = delete;
    CPrint& operator=(const CPrint&) = delete;

    void SetDocument(IPrintDocument* doc) { m_pDoc = doc; }
    IPrintDocument* GetDocument() const { return m_pDoc; }
    CKVObjects* GetObjects() const;
    CPrintObject* GetPages() const { return m_pPages.get(); }

    virtual void PrintObjectTexts(CDao* texts, int body);
    virtual void DrawDataSheetPage();
    virtual void DrawChartPage();
    virtual void DrawCoverPage();
    virtual void DrawChartWheel();
    virtual void PrintTexts();
    virtual void DrawHeading();
    virtual void PrintIntroduction();
    virtual void PrintClosing();
    virtual void SetPageCount();
    virtual void Prepare();
    virtual void PrintSelectedSignAndHouseTexts(CDao* texts);
    virtual void PrintSignAndHouseTexts(CDao* texts);
    virtual void PrintPage(CPrintInfo* info, CDC* dc);
    virtual void BuildPages(CPrintInfo* info, CDC* dc);
    // The text pages and the contents of a printout.
    virtual void PrintTextPages();
    virtual void PrintContents();

    // The unit u, text height t, cell margin m and half unit, and the page frame, of a printable
    // area; the paper width (0.1 mm, 0 for the printer's paper) keeps the frame on the sheet.
    void CalcPageGeometry(CRect area, int paperWidth = 0);
    void DrawPageBorder();
    void DrawPageNumber(int page, CDC* dc = nullptr);
    COLORREF GetPrintColor(COLORREF color) const;
    void CreateSymbolFont(CFont& font) const;
    void DrawCountBar(CAdvancedGridCtrl& grid, int column, int count, int value);
    static QString FormatLongitude(int arcSeconds);
    static QString FormatLatitude(int arcSeconds);
    // The zoom of an options word in percent; a value outside 20 to 100 counts as 100.
    static int ZoomOf(uint32_t options);

    // Ends the open page and begins the next, which becomes m_pDC; a page that cannot be begun
    // ends the job (see BuildPages) and drawing goes nowhere.
    CDC* NewPage();

    // The printer font (32855) and page setup (32856) commands.
    static void OnFontSetup();
    static void OnPageSetup();

    int GetUnit() const { return m_nUnit; }
    int GetTextHeight() const { return m_nTextHeight; }
    int GetCellMargin() const { return m_nCellMargin; }
    int GetHalfUnit() const { return m_nHalfUnit; }
    const CRect& GetFrame() const { return m_rcFrame; }
    uint32_t GetOptions() const { return m_nOptions; }
    int GetTextKind() const { return m_nTextKind; }
    CDC* GetDC() const { return m_pDC; }
    bool PageFailed() const { return m_bPageFailed; }

protected:
    // Begins a page into m_pDC; false when the recorder gave no page.
    bool BeginRecordedPage();

    AspInfo m_curAspInfo;
    std::array<std::vector<AspInfo>, 37> m_aspInfo;
    std::unique_ptr<CPrintObject> m_pPages;
    IPrintDocument* m_pDoc = nullptr;
    LOGFONT m_lfPrinter;
    int m_nCellMargin;
    int m_nHalfUnit;
    int m_nTextHeight;
    int m_nUnit;
    int m_nTextKind = 2;
    int m_nSavedMapMode = 0;
    CRect m_rcFrame;
    QStringList m_lines;
    QStringList m_contents;
    uint32_t m_nOptions;
    CDC* m_pDC = nullptr;
    CPrintInfo* m_pInfo = nullptr;

private:
    std::unique_ptr<CDC> m_pSink;  // takes the drawing of a page that could not be begun
    bool m_bPageFailed = false;
};

// The layouts by chart kind. A kind without a layout cannot be printed or previewed.
using PrintLayoutFactory = std::function<std::unique_ptr<CPrint>()>;
// Replaces the layout of a kind; an empty factory removes it.
void RegisterPrintLayout(int chartKind, PrintLayoutFactory factory);
bool HasPrintLayout(int chartKind);
std::unique_ptr<CPrint> CreatePrintLayout(int chartKind);
