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
class CFactorTexts;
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
    // The box the chart wheel is fitted into, in page units, and the lowest edge of the wheel
    // itself (a square centred in that box).
    CRect ChartWheelBox() const;
    int ChartWheelBottom() const;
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

    // Appends a text to the lines of the text pages, wrapped to the frame as the printer measures
    // it: 1 title, 2 body, 3 glyph line; 4, 5 and 6 title, subtitle and glyph line with no blank
    // line after them; 7 subtitle. Another type adds nothing.
    void AddText(int type, const QString& text);
    // House and cusp texts, then the texts of every shown body, from the chart's text database.
    void PrintObjectSections();
    // The aspect texts of each body: the lists are rebuilt from the chart's aspects.
    void BuildAspectLists();
    const QStringList& GetLines() const { return m_lines; }
    const QStringList& GetContents() const { return m_contents; }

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
    // The fonts of the text pages: title, body and glyph lines.
    struct TextFonts {
        CFont title;
        CFont text;
        CFont symbol;
    };
    void CreateTextFonts(TextFonts& fonts) const;
    // The chart's texts on the table of a text kind, or of a chart kind 0-14 when one is given,
    // read as the panes read them (CFactorTexts); null without a document.
    std::unique_ptr<CDao> OpenTexts(int textKind, int chartKind = -1);
    // Adds a found text: its title, the glyph line when there is one, its body.
    void AddFoundText(const CDao& texts, const QString& glyphs = QString());
    // Reads the text of a TextID into the recordset; true when it has a body.
    bool FindText(CDao* texts, const QString& textId);
    // The house texts, then the cusp texts, of every house or of the selected ones.
    void AddHouseTexts(CDao* texts, bool selectedOnly);
    // The house section of a body's texts (option 0x80).
    virtual void PrintBodyHouseTexts(CDao* texts, int body);
    // Begins a text or contents page with its number, black text on no background.
    void BeginTextPage();
    void EndTextPage();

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
    std::unique_ptr<CFactorTexts> m_pTexts;  // the chart's texts, for one job
};

// The layouts by chart kind. A kind without a layout cannot be printed or previewed.
using PrintLayoutFactory = std::function<std::unique_ptr<CPrint>()>;
// Replaces the layout of a kind; an empty factory removes it.
void RegisterPrintLayout(int chartKind, PrintLayoutFactory factory);
bool HasPrintLayout(int chartKind);
std::unique_ptr<CPrint> CreatePrintLayout(int chartKind);
