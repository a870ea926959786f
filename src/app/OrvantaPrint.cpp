/*
 * Keeps the table that leads from a chart kind number to its print layout, and runs one print job
 * with the layout found. EnterLayouts has to fill the table before a job starts, since
 * BeginPrinting looks its layout up there. BeginPrinting then has that layout build the pages, and
 * PrintPage draws from the same object for each page asked for.
 */
#include "app/OrvantaPrint.h"

#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "print/Print.h"
#include "print/PrintBeruf.h"
#include "print/PrintConstants.h"
#include "print/PrintCombin.h"
#include "print/PrintFortuna.h"
#include "print/PrintHalbsumme.h"
#include "print/PrintPremier.h"
#include "print/PrintPrognose.h"
#include "print/PrintPrognoseDiagram.h"
#include "print/PrintPrognoseList.h"
#include "print/PrintRadix.h"
#include "print/PrintSekundar.h"
#include "print/PrintSolar.h"
#include "print/PrintSynastrie.h"

namespace {
template <class Layout>
void Enter(int chartKind)
{
    if (!HasPrintLayout(chartKind))
        RegisterPrintLayout(chartKind, [] { return std::make_unique<Layout>(); });
}
} // namespace

COrvantaPrint::COrvantaPrint() = default;
COrvantaPrint::~COrvantaPrint() = default;

void COrvantaPrint::EnterLayouts()
{
    Enter<CPrintRadix>(0);
    Enter<CPrintSolar>(1);
    Enter<CPrintLunar>(2);
    Enter<CPrintCombin>(3);
    Enter<CPrintComposite>(4);
    Enter<CPrintSynastrie>(5);
    Enter<CPrintTransit>(6);
    Enter<CPrintPrognose>(7);
    Enter<CPrintPrognoseDiagram>(8);
    Enter<CPrintPrognoseList>(9);
    Enter<CPrintSekundar>(10);
    Enter<CPrintPremier>(11);
    Enter<CPrintHalbsumme>(12);
    Enter<CPrintFortuna>(13);
    Enter<CPrintBeruf>(14);
}

std::unique_ptr<CPrint> COrvantaPrint::CreateLayout(int chartKind)
{
    return CreatePrintLayout(chartKind);
}

bool COrvantaPrint::BeginPrinting(IPrintDocument* doc, int chartKind, CDC* dc, CPrintInfo* info)
{
    // A null document counts like a kind without a layout. The layout of an earlier job is dropped
    // here too, so PrintPage draws nothing after a failed start.
    m_pLayout = doc ? CreateLayout(chartKind) : nullptr;
    if (!m_pLayout)
        return false;
    m_pLayout->SetDocument(doc);
    info->m_strPageDesc = LoadString(print::IDS_PAGE_DESCRIPTION);
    m_pLayout->BuildPages(info, dc);
    return true;
}

void COrvantaPrint::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!m_pLayout)
        return;
    // One logical unit is 0.1 mm in this mode, with y growing upwards.
    const int saved = dc->SetMapMode(MM_LOMETRIC);
    m_pLayout->PrintPage(info, dc);
    dc->SetMapMode(saved);
}
