/*
 * Keeps track of which text the editor shows, as a factor code, a text chart kind and a
 * constellation, and changes it on menu commands. The constructor maps the commands. A choice
 * first lets the view ask about unsaved changes, then stores the new state, and last has the view
 * refill the selectors and show the text. The document holds no text itself, so the save question,
 * clearing and inserting go to the first CScribletView among its views.
 */
#include "texts/ScribletDoc.h"

#include "platform/gui/CmdTarget.h"
#include "texts/ExportIds.h"
#include "texts/ScribletSelectors.h"
#include "texts/ScribletView.h"

using namespace textids;

CScribletDoc::CScribletDoc()
{
    MapHandlers();
}

CScribletDoc::~CScribletDoc() = default;

bool CScribletDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

bool CScribletDoc::SaveModified()
{
    CScribletView* view = GetScribletView();
    // Without an editor view there is no text to ask about, so the caller may go on.
    return view ? view->AskSaveChanges() : true;
}

CScribletView* CScribletDoc::GetScribletView() const
{
    for (CView* view : GetViews()) {
        if (auto* scriblet = dynamic_cast<CScribletView*>(view))
            return scriblet;
    }
    return nullptr;
}

void CScribletDoc::MapHandlers()
{
    for (int c = 0; c < kConstellationCount; ++c) {
        const UINT id = kConstellationCommands[c];
        // The loop value is captured by copy, since the handler runs after the loop has ended.
        MapCommand(id, [this, c] { OnSelectConstellation(c); });
        MapUpdate(id, [this, c](CCmdUI* ui) {
            ui->SetCheck(m_nConstellation == c ? 1 : 0);
            ui->Enable(ScribletRules::ConstellationEnabled(c, m_nTextChartKind));
        });
    }
    for (const KindCommand& command : kKindCommands) {
        const int kind = command.kind;
        MapCommand(command.id, [this, kind] { OnSelectChartKind(kind); });
        MapUpdate(command.id, [this, kind](CCmdUI* ui) {
            ui->Enable(true);
            ui->SetCheck(m_nTextChartKind == kind ? 1 : 0);
        });
    }
    MapUpdate(IDC_SELECTOR_1, [](CCmdUI* ui) {
        // Looked up at each update, not when mapping, because the host can be null or set later.
        IScribletHost* host = GetScribletHost();
        ui->Enable(host && host->GetSelectorCount(IDC_SELECTOR_1) > 0);
    });
    MapUpdate(IDC_SELECTOR_2, [this](CCmdUI* ui) { ui->Enable(ScribletRules::SecondSelectorEnabled(m_nConstellation)); });
    MapUpdate(IDC_SELECTOR_3, [this](CCmdUI* ui) { ui->Enable(ScribletRules::ThirdSelectorEnabled(m_nConstellation)); });
    // The drop-down buttons open their menus; a click on the button itself does nothing more
    // (the frame takes 32831).
    MapUpdate(ID_TEXT_KIND_MENU, [](CCmdUI* ui) { ui->Enable(true); });
    MapCommand(ID_SELECT_TEXT, [] {});
    MapUpdate(ID_SELECT_TEXT, [](CCmdUI* ui) { ui->Enable(true); });
}

void CScribletDoc::OnSelectConstellation(int constellation)
{
    CScribletView* view = GetScribletView();
    // A changed text is asked about before another one takes its place.
    if (view && !view->AskSaveChanges())
        return;
    m_nConstellation = constellation;
    // The new code is derived from the previous one, so a body can survive the change: index 5 in
    // a house becomes index 5 in a sign.
    m_Code.Set(ScribletRules::ConstellationCode(constellation, m_Code.Take(), m_nTextChartKind));
    if (view) {
        view->FillSelectors();
        view->ShowCurrentText();
    }
}

void CScribletDoc::OnSelectChartKind(int kind)
{
    CScribletView* view = GetScribletView();
    if (view && !view->AskSaveChanges())
        return;
    // Stored before UpdateTitle, which builds the title from it; code and constellation stay as
    // they were.
    m_nTextChartKind = kind;
    UpdateTitle();
    if (view) {
        view->FillSelectors();
        view->ShowCurrentText();
    }
}

void CScribletDoc::UpdateTitle()
{
    SetTitle(ScribletRules::Title(m_nTextChartKind, m_nConstellation));
}

void CScribletDoc::ClearText()
{
    if (CScribletView* view = GetScribletView())
        view->ClearText();
}

void CScribletDoc::InsertFile()
{
    if (CScribletView* view = GetScribletView())
        view->InsertFile();
}
