#pragma once

#include <memory>

class CDC;
class CPrint;
class CPrintInfo;
class IPrintDocument;

// The print bridge of the chart view, one per print or preview job: it makes the layout of the
// document's chart kind as the job begins, records the pages, plays them one by one and deletes
// the layout with itself at the end of the job.
class COrvantaPrint
{
public:
    COrvantaPrint();
    ~COrvantaPrint();
    COrvantaPrint(const COrvantaPrint&) = delete;
    COrvantaPrint& operator=(const COrvantaPrint&) = delete;

    // Enters the layout of every chart kind that prints, unless one was entered before (the
    // tests' own).
    static void EnterLayouts();
    // The layout of a chart kind; null for a kind that does not print.
    static std::unique_ptr<CPrint> CreateLayout(int chartKind);

    // Makes the layout for the document's kind and records the whole printout; false when the
    // kind has no layout.
    bool BeginPrinting(IPrintDocument* doc, int chartKind, CDC* dc, CPrintInfo* info);
    // Plays the page the job asks for, in the layout's map mode.
    void PrintPage(CDC* dc, CPrintInfo* info);
    CPrint* GetLayout() const { return m_pLayout.get(); }

private:
    std::unique_ptr<CPrint> m_pLayout;
};
