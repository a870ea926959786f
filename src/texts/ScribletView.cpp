/*
 * Shows one stored text at a time in a rich-text editor, lets three selectors choose which, and
 * writes edits back to the text database. The document holds the shared state: constellation,
 * code, text chart kind and the ID of the text on show. Opening or a choice in a selector sets the
 * code through ScribletRules; the code then becomes a text ID, the record is looked up, and its
 * title and body go into the editor. Saving goes the other way, splitting the editor's text and
 * filing it under the document's text ID. Changes are found by comparing the editor with the text
 * last shown or saved, so unsaved edits must be settled before the code moves on.
 */
#include "texts/ScribletView.h"

#include "controls/RichConnect.h"
#include "input/Dao.h"
#include "input/InputIds.h"
#include "input/UserTextCopy.h"
#include "input/TextKeys.h"
#include "model/IChartDocument.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/ExportIds.h"
#include "texts/FindReplaceDlg.h"
#include "texts/ScribletDoc.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <utility>

using namespace textids;

namespace {

// The record of the text on show: from the chart's database, or, for a user's copy that has none,
// from the shipped database it was copied from. A missing or unreadable database gives none.
FactorText StoredText(const QString& path, int textKind, const int numbers[3], const QString* textId)
{
    return LookUpFactorText({path, ShippedTextDatabase(path)}, textKind, numbers, textId);
}

} // namespace

CScribletView::CScribletView()
{
    MapHandlers();
}

CScribletView::~CScribletView() = default;

// The view's widget is a bare frame with no margins; Create puts the editor into its layout, so
// the editor fills the whole view.
QWidget* CScribletView::CreateViewWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

bool CScribletView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    if (!CView::Create(parent, id, context))
        return false;
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, QRect(),
                       this, kEditId))
        return false;
    // The control is inserted into the layout made by CreateViewWidget, and focus given to the
    // view passes on to it, so typing reaches the editor.
    QTextEdit* edit = m_edit.GetTextEdit();
    GetWidget()->layout()->addWidget(edit);
    GetWidget()->setFocusProxy(edit);
    // The control's own menu is replaced by the editor's, whose commands take the usual route.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The edit is the context object of the connection, so Qt drops the handler when the control
    // is destroyed. The signal gives viewport coordinates, while ShowPopup needs screen ones.
    QObject::connect(edit, &QTextEdit::customContextMenuRequested, edit,
                     [this, edit](const QPoint& at) { ShowPopup(edit->viewport()->mapToGlobal(at)); });
    m_edit.SetFontTable({LoadStringPart(IDS_TEXT_FACE, 0)});
    SetDefaultFont();
    return true;
}

// Null when the view has no document or one of another type; callers test for it before touching
// the code or the text ID.
CScribletDoc* CScribletView::GetScribletDoc() const
{
    return dynamic_cast<CScribletDoc*>(GetDocument());
}

IChartDocument* CScribletView::ChartDocument() const
{
    IScribletHost* host = GetScribletHost();
    return host ? host->GetScribletChartDocument() : nullptr;
}

// An empty path means that no chart is open. OnSave turns that into a message instead of trying to
// open a database.
QString CScribletView::DatabasePath() const
{
    IChartDocument* chart = ChartDocument();
    return chart ? chart->GetTextDatabasePath() : QString();
}

void CScribletView::MapHandlers()
{
    MapCommand(ID_SAVE, [this] { OnSave(); });
    MapUpdate(ID_SAVE, [this](CCmdUI* ui) { ui->Enable(IsTextModified()); });
    for (UINT id : {IDC_SELECTOR_1, IDC_SELECTOR_2, IDC_SELECTOR_3})
        MapControl(CBN_SELENDOK, id, [this, id] { OnSelectorChanged(id); });

    // The control is fetched at the moment a command runs, not captured here, because the handlers
    // are mapped in the constructor, before Create has made the editor. The update handlers below
    // test it for null for the same reason.
    const auto edit = [this] { return m_edit.GetTextEdit(); };
    MapCommand(ID_EDIT_UNDO, [edit] { edit()->undo(); });
    MapUpdate(ID_EDIT_UNDO, [edit](CCmdUI* ui) { ui->Enable(edit() && edit()->document()->isUndoAvailable()); });
    MapCommand(ID_EDIT_CUT, [edit] { edit()->cut(); });
    MapCommand(ID_EDIT_COPY, [edit] { edit()->copy(); });
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY})
        MapUpdate(id, [edit](CCmdUI* ui) { ui->Enable(edit() && edit()->textCursor().hasSelection()); });
    MapCommand(ID_EDIT_PASTE, [edit] { edit()->paste(); });
    MapUpdate(ID_EDIT_PASTE, [edit](CCmdUI* ui) { ui->Enable(edit() && edit()->canPaste()); });
    MapCommand(ID_EDIT_SELECT_ALL, [edit] { edit()->selectAll(); });
    MapCommand(ID_EDIT_FIND, [this] { FindText(true); });
    // Repeating a search opens the dialog only while there is no search text yet; after that it
    // goes straight to the next match.
    MapCommand(ID_EDIT_REPEAT, [this] { FindText(m_findText.isEmpty()); });
    MapCommand(ID_EDIT_REPLACE, [this] { ReplaceText(); });
    for (UINT id : {ID_EDIT_SELECT_ALL, ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
}

// Gives the document its default font and applies the same face, size and black colour to what it
// holds and to what is typed next. It also wipes the undo history and moves the caret to the
// start, so it belongs before a text is loaded, as in ShowRecord.
void CScribletView::SetDefaultFont()
{
    QTextEdit* edit = m_edit.GetTextEdit();
    if (!edit)
        return;
    QFont font(LoadStringPart(IDS_TEXT_FACE, 0));
    // A twip is a twentieth of a point: a value of 240 would give 12 points.
    font.setPointSizeF(kTextTwips / 20.0);
    edit->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(QColor(Qt::black));
    // With everything selected the format reaches existing text; in an empty editor it becomes the
    // format for typing.
    edit->selectAll();
    edit->setCurrentCharFormat(format);
    edit->moveCursor(QTextCursor::Start);
    edit->document()->clearUndoRedoStacks();
    edit->document()->setModified(false);
}

void CScribletView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CScribletDoc* doc = GetScribletDoc();
    if (!doc)
        return;
    // The opening code, constellation and text chart kind are stored in the document first,
    // because FillSelectors and ShowCurrentText read them from there. A chart without objects
    // counts as kind 0; with no chart at all the document keeps the values it has.
    if (IChartDocument* chart = ChartDocument()) {
        const int chartKind = chart->GetObjects() ? chart->GetObjects()->GetChartKind() : 0;
        const ScribletRules::Opening opening =
            ScribletRules::OpenOn(chart->GetSelectedElementCode(), chartKind, doc->GetConstellation());
        doc->GetCode().Set(opening.code);
        doc->SetConstellation(opening.constellation);
        doc->SetTextChartKind(ScribletRules::TextChartKind(chartKind));
    }
    if (IScribletHost* host = GetScribletHost())
        host->StartEditorTimer();
    // The selectors come before the text, since filling them can change the text chart kind, which
    // decides how the text is looked up.
    FillSelectors();
    ShowCurrentText();
}

void CScribletView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CView::OnActivateView(activate, activated, deactivated);
}

void CScribletView::OnDestroy()
{
    // Asked before the base class tears the view down, while the editor's text can still be read
    // and saved.
    AskSaveChanges();
    if (IScribletHost* host = GetScribletHost()) {
        // The selectors belong to the host and outlive this view, so their lists are emptied here.
        for (UINT id : {IDC_SELECTOR_1, IDC_SELECTOR_2, IDC_SELECTOR_3})
            host->FillSelector(id, {});
    }
    CView::OnDestroy();
}

// Starts from the default names and overwrites bodies, houses and body data with those of the open
// chart. Without a chart model the defaults are returned whole, so the selectors can still be
// filled.
ScribletRules::Names CScribletView::ChartNames() const
{
    ScribletRules::Names names = ScribletRules::DefaultNames();
    IChartDocument* chart = ChartDocument();
    CKVObjects* model = chart ? chart->GetObjects() : nullptr;
    if (!model)
        return names;
    CKVLayout& layout = model->GetSingleLayout();
    CKVCalc* calc = model->GetCalc();
    for (int i = 0; i < 37; ++i) {
        names.bodies[size_t(i)] = layout.GetPlanetLayout().GetName(i);
        // A body the calculation doesn't supply keeps its default data; its name still comes from
        // the layout.
        if (CKVPlanet* planet = calc ? calc->GetPlanet(i) : nullptr)
            names.bodyData[size_t(i)] = planet->m_Index;
    }
    for (int i = 0; i < 12; ++i)
        names.houses[size_t(i)] = layout.GetHouseLayout().GetNumeral(i);
    return names;
}

// Carries out the plan made by PlanSelectors. A selector marked Keep isn't touched, so it holds
// both its list and its selection.
void CScribletView::FillSelectors()
{
    CScribletDoc* doc = GetScribletDoc();
    if (!doc)
        return;
    const ScribletRules::Plan plan = ScribletRules::PlanSelectors(
        doc->GetTextChartKind(), doc->GetConstellation(), doc->GetCode().Code(), ChartNames());
    // Control passes to the document's own command for the additional texts, and the rest of this
    // plan is dropped: no selector is filled and the title isn't updated here.
    if (plan.switchToAdditional) {
        doc->OnSelectAdditionalTexts();
        return;
    }
    // The plan's kind is stored because later selector choices and text lookups read it from the
    // document.
    doc->SetTextChartKind(plan.textChartKind);
    if (IScribletHost* host = GetScribletHost()) {
        const UINT ids[3] = {IDC_SELECTOR_1, IDC_SELECTOR_2, IDC_SELECTOR_3};
        for (int i = 0; i < 3; ++i) {
            const ScribletRules::Plan::Selector& selector = plan.selectors[i];
            if (selector.action == ScribletRules::Plan::Action::Fill)
                host->FillSelector(ids[i], selector.list);
            else if (selector.action == ScribletRules::Plan::Action::Clear)
                host->FillSelector(ids[i], {});
        }
    }
    doc->UpdateTitle();
}

void CScribletView::OnSelectorChanged(UINT id)
{
    CScribletDoc* doc = GetScribletDoc();
    IScribletHost* host = GetScribletHost();
    if (!doc || !host)
        return;
    // Settled before the code changes: OnSave files the text under the document's current ID, so
    // saving after the change would put the old text under the new key.
    if (!AskSaveChanges()) {
        // The text stays; so do the selectors, put back on it.
        FillSelectors();
        return;
    }
    const int kind = doc->GetTextChartKind();
    const uint32_t current = doc->GetCode().Code();
    ScribletRules::Choice choice =
        ScribletRules::ChoiceCode(kind, doc->GetConstellation(), id, current, host->GetSelectorData(IDC_SELECTOR_1),
                                  host->GetSelectorData(IDC_SELECTOR_2), host->GetSelectorData(IDC_SELECTOR_3));
    // A choice in the first selector can change which bodies may follow it. The third is refilled
    // from the new first choice, and only then is its data read again, because the first
    // ChoiceCode call saw the old list.
    if (choice.refillThird) {
        host->FillSelector(IDC_SELECTOR_3,
                           ScribletRules::FollowingBodies(host->GetSelectorData(IDC_SELECTOR_1), current, ChartNames()));
        // The code again with the body the refilled 803 shows, as any other choice in it makes.
        choice = ScribletRules::ChoiceCode(kind, doc->GetConstellation(), IDC_SELECTOR_3, current,
                                           host->GetSelectorData(IDC_SELECTOR_1), host->GetSelectorData(IDC_SELECTOR_2),
                                           host->GetSelectorData(IDC_SELECTOR_3));
    }
    doc->GetCode().Set(choice.code);
    ShowCurrentText();
}

// Midpoint texts are found by a text ID built from the pair, the others by three numbers, so the
// text chart kind picks the path.
void CScribletView::ShowCurrentText()
{
    CScribletDoc* doc = GetScribletDoc();
    if (doc && doc->GetTextChartKind() == kMidpointKind)
        ShowMidpointText();
    else
        ShowText();
}

QString CScribletView::GetShownTextId() const
{
    CScribletDoc* doc = GetScribletDoc();
    return doc ? doc->GetTextId() : QString();
}

// Adds a title or a body at the end of the editor. A leading brace marks stored RTF, which is
// streamed in; other text is inserted as it stands and takes the current format.
void CScribletView::AppendPart(const QString& part)
{
    QTextEdit* edit = m_edit.GetTextEdit();
    edit->moveCursor(QTextCursor::End);
    if (part.startsWith(u'{')) {
        // Stored rich text is seven-bit RTF; anything else is taken as the code page it names.
        const std::optional<QByteArray> bytes = EncodeCp1252(part);
        // If the part can't be encoded in code page 1252, its UTF-8 bytes are streamed instead, so
        // it isn't lost.
        m_edit.StreamIn(SF_RTF | SFF_SELECTION, bytes ? *bytes : part.toUtf8());
    } else {
        m_edit.ReplaceSel(part);
    }
}

// Replaces the editor's contents with one record and makes it the new baseline for changes. A
// record with an empty title leaves the editor blank, which is also how a record emptied by OnSave
// appears.
void CScribletView::ShowRecord(const QString& title, const QString& body)
{
    QTextEdit* edit = m_edit.GetTextEdit();
    if (!edit)
        return;
    m_edit.SetRedraw(false);
    // Switching undo off clears its history and keeps the loading out of it, so the user can't
    // undo back into the previous record.
    edit->document()->setUndoRedoEnabled(false);
    edit->clear();
    SetDefaultFont();
    if (!title.isEmpty()) {
        AppendPart(title);
        edit->moveCursor(QTextCursor::End);
        // The blank line between the parts is what SplitText relies on when saving: "Sol", two
        // line breaks and "Texto" come apart again as title "Sol" and body "Texto".
        m_edit.ReplaceSel(QStringLiteral("\r\n\r\n"));
        AppendPart(body);
        edit->moveCursor(QTextCursor::Start);
    }
    edit->document()->setUndoRedoEnabled(true);
    m_edit.SetRedraw(true);
    // Taken from the editor after loading, not from the record, so that conversions made by the
    // control don't count as the user's changes.
    MarkShown();
}

void CScribletView::MarkShown()
{
    m_shownText = m_edit.GetText();
}

// Compares the text itself rather than the Qt modified flag, so typing a letter and deleting it
// again leaves nothing to save.
bool CScribletView::IsTextModified() const
{
    return m_edit.GetTextEdit() && m_edit.GetText() != m_shownText;
}

void CScribletView::ShowText()
{
    CScribletDoc* doc = GetScribletDoc();
    if (!doc)
        return;
    const uint32_t code = doc->GetCode().Take();
    const std::array<int, 3> numbers = ScribletRules::TextNumbers(code, doc->GetTextChartKind());
    // This object has no database and is never opened; it serves only to turn the chart kind into
    // the text kind used in the lookup.
    CDao probe(nullptr, QString());
    probe.SetChartKind(doc->GetTextChartKind());
    // Stored even when no record is found, because OnSave uses this ID to create one.
    doc->SetTextId(MakeTextId(numbers[0], numbers[1], numbers[2]));
    const FactorText text = StoredText(DatabasePath(), probe.GetTextKind(), numbers.data(), nullptr);
    ShowRecord(text.title, text.body);
}

void CScribletView::ShowMidpointText()
{
    CScribletDoc* doc = GetScribletDoc();
    if (!doc)
        return;
    const uint32_t code = doc->GetCode().Take();
    // One key for each midpoint text, whichever form of the pair the selectors gave: the key
    // the data pages and the pages of the text panel read.
    // A pair in code form with the Sun second would read as a wheel label: ordered first.
    const uint32_t key = KeyIndex(code) == ElementKind::Midpoint
                             ? MakeObjectKey(ElementKind::Midpoint, 0, 0, OrderedMidpointPair(KeyRest(code)))
                             : code;
    const QString id = MidpointTextId(key);
    doc->SetTextId(id);
    CDao probe(nullptr, QString());
    probe.SetChartKind(kMidpointKind);
    // The ID alone names a midpoint text, so the three numbers stay zero.
    const int none[3] = {0, 0, 0};
    const FactorText text = StoredText(DatabasePath(), probe.GetTextKind(), none, &id);
    ShowRecord(text.title, text.body);
}

// Writes the editor's text under the document's text ID and returns true when nothing is left to
// save. A text without both title and body is refused before the database is touched, while an
// empty editor goes on and removes the stored text. Database errors arrive as CDaoException, are
// shown, and give false, leaving the baseline as it was so the text still counts as changed.
bool CScribletView::OnSave()
{
    CScribletDoc* doc = GetScribletDoc();
    if (!doc)
        return false;
    const QString text = m_edit.GetText();
    std::optional<ScribletRules::Split> split;
    if (!text.isEmpty()) {
        split = ScribletRules::SplitText(text);
        if (!split) {
            AfxMessageBox(LoadString(IDS_NEEDS_TITLE_AND_BODY), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    const QString path = DatabasePath();
    // Starts as the chart's own path so that a failure before a writable database is found still
    // names a file in the message.
    QString target = path;
    bool madeCopy = false;
    try {
        if (path.isEmpty())
            throw CDaoException(QStringLiteral("No hay ningún horóscopo abierto cuyos textos se puedan guardar."));
        // The program folder is never written: a shipped database's texts go to the user's copy.
        QString reason;
        if (!WritableTextDatabase(path, &target, &madeCopy, &reason))
            throw CDaoException(reason);
        bool written = false;
        {
            CDao dao(nullptr, target);
            dao.SetChartKind(doc->GetTextChartKind());
            const int textKind = dao.GetTextKind();
            dao.SetFilter(textKind, doc->GetTextId());
            dao.Open();
            const bool found = !dao.IsEOF();
            // Edits the record found under the ID or adds one. A new record must be given its text
            // ID, or the next lookup wouldn't find it.
            const auto store = [&](const QString& title, const QString& body) {
                if (found) {
                    dao.Edit();
                } else {
                    dao.AddNew();
                    dao.m_TextID = doc->GetTextId();
                }
                dao.m_Titel = title;
                dao.m_Text = body;
                dao.Update();
                written = true;
            };
            if (split) {
                store(split->title, split->body);
            } else {
                // Only an emptied editor removes the text. In a user's copy an empty record
                // stands in for it, or the shipped text would show through again.
                const QString shipped = ShippedTextDatabase(target);
                const int none[3] = {0, 0, 0};
                const QString id = doc->GetTextId();
                // The list holds just the shipped database, so source 0 means that it has this
                // text. For a database with no shipped counterpart this is false and the record
                // can simply be deleted.
                const bool shadows =
                    !shipped.isEmpty() && LookUpFactorText({shipped}, textKind, none, &id).source == 0;
                if (shadows) {
                    // A record already blank is left alone, so nothing is written and a copy made
                    // for this save can be dropped below.
                    if (!found || !dao.m_Titel.isEmpty() || !dao.m_Text.isEmpty())
                        store(QString(), QString());
                } else if (found) {
                    dao.Delete();
                    written = true;
                }
            }
            dao.Close();
        }
        // The copy was made before it was known whether anything would be written. If nothing was,
        // it is removed, and clearing the flag also suppresses the message about a new copy.
        if (madeCopy && !written) {
            DiscardUserTextCopy(target);
            madeCopy = false;
        }
    } catch (const CDaoException& e) {
        if (madeCopy)
            DiscardUserTextCopy(target);
        AfxMessageBox(LoadString(IDS_TEXT_NOT_SAVED).arg(target, DaoReasonText(e)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The saved text becomes the baseline, which disables the save command until the next change.
    MarkShown();
    if (madeCopy)
        AfxMessageBox(LoadString(InputIds::kStrUserCopyMade).arg(QDir::toNativeSeparators(target)),
                      MB_OK | MB_ICONINFORMATION);
    return true;
}

// Returns false only when the user chose to save and saving failed; callers can then keep the text
// on show. Answering No returns true.
bool CScribletView::AskSaveChanges()
{
    if (!IsTextModified())
        return true;
    if (AfxMessageBox(LoadString(IDS_SAVE_CHANGES), MB_YESNO | MB_ICONQUESTION) == IDYES && !OnSave())
        return false;
    // After a No the edited text becomes the baseline, so the same changes aren't asked about
    // twice.
    MarkShown();
    return true;
}

// Inserts a file at the caret or over the selection. The baseline isn't moved, so the inserted
// text counts as an unsaved change.
void CScribletView::InsertFile()
{
    // The dialog may change the working folder; it is put back whatever the user does.
    const QString folder = QDir::currentPath();
    CFileDialog dialog(true, QString(), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LoadString(IDS_INSERT_FILTER), this);
    if (dialog.DoModal() == IDOK) {
        // The chosen filter decides how the file is read, plain text or RTF; the selection flag
        // keeps the rest of the editor's text in place.
        const int format = (dialog.GetFilterIndex() == kInsertTextFilter ? SF_TEXT : SF_RTF) | SFF_SELECTION;
        m_edit.SetRedraw(false);
        const int32_t read = CRichConnect().StreamInFromFile(m_edit, format, dialog.GetPathName());
        m_edit.SetRedraw(true);
        if (read < 0)
            AfxMessageBox(CRichConnect::LastError(), MB_OK | MB_ICONEXCLAMATION);
        else if (!CRichConnect::LastNotice().isEmpty())
            AfxMessageBox(CRichConnect::LastNotice(), MB_OK | MB_ICONINFORMATION);
    }
    QDir::setCurrent(folder);
}

// Empties the editor but not the baseline or the database: the text then counts as changed, and
// saving it removes the stored record. Clearing a QTextEdit also drops its undo history.
void CScribletView::ClearText()
{
    if (QTextEdit* edit = m_edit.GetTextEdit())
        edit->clear();
}

// Builds the menu anew at each call. This view is passed as its owner, so the chosen command
// reaches the handlers set in MapHandlers.
void CScribletView::ShowPopup(const QPoint& at)
{
    m_popup.DestroyMenu();
    if (!m_popup.LoadMenu(IDR_SCRIBLET))
        return;
    m_popup.LoadToolbar(IDB_EDIT);
    // The editor menu's second popup, "Edición".
    if (CMenu* popup = m_popup.GetSubMenu(1))
        popup->TrackPopupMenu(TPM_LEFTALIGN, at.x(), at.y(), this);
    m_popup.DestroyMenu();
}

// Selects the next match after the caret, wrapping once to the top. The search text and the case
// choice are kept for repeats; a cancelled dialog or an empty search text changes neither.
void CScribletView::FindText(bool askFirst)
{
    if (askFirst) {
        CFindReplaceDlg dialog(false, m_findText, QString(), this);
        if (dialog.DoModal() != IDOK || dialog.GetFindText().isEmpty())
            return;
        m_findText = dialog.GetFindText();
        m_findCase = dialog.MatchCase();
    }
    QTextEdit* edit = m_edit.GetTextEdit();
    const QTextDocument::FindFlags flags = m_findCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    if (edit->find(m_findText, flags))
        return;
    // From the top once more before saying it is not there.
    QTextCursor top = edit->textCursor();
    top.movePosition(QTextCursor::Start);
    const QTextCursor found = edit->document()->find(m_findText, top, flags);
    if (!found.isNull()) {
        edit->setTextCursor(found);
        return;
    }
    AfxMessageBox(LoadString(IDS_NOT_FOUND).arg(m_findText), MB_OK | MB_ICONINFORMATION);
}

// Replaces all matches in the whole text, wherever the caret is, without asking at each one. The
// search text is remembered for later repeats.
void CScribletView::ReplaceText()
{
    CFindReplaceDlg dialog(true, m_findText, QString(), this);
    if (dialog.DoModal() != IDOK || dialog.GetFindText().isEmpty())
        return;
    m_findText = dialog.GetFindText();
    m_findCase = dialog.MatchCase();
    QTextEdit* edit = m_edit.GetTextEdit();
    const QTextDocument::FindFlags flags = m_findCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor cursor(edit->document());
    // The edit block joins the replacements into one step, so a single undo takes them all back.
    cursor.beginEditBlock();
    int count = 0;
    // After insertText the cursor stands behind the new text and the next search starts there, so
    // a replacement that contains the search text can't loop: replacing "a" by "aa" in "aba" gives
    // "aabaa" with a count of 2.
    for (QTextCursor at = edit->document()->find(m_findText, 0, flags); !at.isNull();
         at = edit->document()->find(m_findText, at, flags)) {
        at.insertText(dialog.GetReplaceText());
        ++count;
    }
    cursor.endEditBlock();
    if (count == 0)
        AfxMessageBox(LoadString(IDS_NOT_FOUND).arg(m_findText), MB_OK | MB_ICONINFORMATION);
}
