/*
 * Runs dialogs, popup menus, file dialogs and property sheets with a ModalHook scope standing in
 * for the user. The modal call hands the scope's callback a request and then acts on the answer it
 * returns, so the callback is where live controls can be read, filled in or measured. Values
 * needed after the run are copied into locals captured by reference, and some tests change such a
 * local between calls to change the next answer. Filter conversion is checked directly, without a
 * window.
 */
#include "ShellFixture.h"

#include "platform/core/ModalHook.h"
#include "platform/core/QtTranslations.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Menu.h"
#include "platform/gui/PropertySheet.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A dialog with one edit and one OK button that accepts only a non-empty name. Sizes and positions
// are in dialog units, which become pixels according to the font.
class NameDialog : public CDialog
{
public:
    NameDialog() : CDialog(900) { SetDialogSize(QSize(120, 60)); }
    QString name;
    void CreateControls() override
    {
        AddControl(1001, new QLineEdit, QRect(7, 7, 100, 12));
        AddControl(IDOK, new QPushButton(QStringLiteral("Aceptar")), QRect(7, 30, 50, 14));
    }
    void OnOK() override
    {
        // Copied into a member because the edit goes away with the window when the run ends.
        name = GetDlgItemAs<QLineEdit>(1001)->text();
        if (!name.isEmpty())
            CDialog::OnOK();  // an empty name keeps the dialog open
    }
};

// Counts how often the sheet passes OK on to this page.
class Page : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;
    int oks = 0;
    void OnOK() override { ++oks; }
};

// A page of a given size in dialog units whose one control may reach beyond it.
class SizedPage : public CPropertyPage
{
public:
    SizedPage(const QString& caption, QSize size, QRect control) : CPropertyPage(0, caption), m_control(control)
    {
        SetDialogSize(size);
    }
    void CreateControls() override { AddControl(1001, new QLineEdit, m_control); }

private:
    // Kept from the constructor because CreateControls, which places the control, is called later.
    QRect m_control;
};

}  // namespace

TEST_F(ShellTest, ModalDialogIsAnsweredThroughTheHook)
{
    struct Case
    {
        const char* name;
        QString typed;
        int answer;
        int expected;
    };
    // In the third case the answer is IDOK but the edit is empty, so OnOK does not reach the base
    // class and DoModal reports IDCANCEL.
    for (const Case& c : {Case{"ok", QStringLiteral("Ana"), IDOK, IDOK}, Case{"cancel", QStringLiteral("Ana"), IDCANCEL, IDCANCEL},
                          Case{"ok refused by OnOK", QString(), IDOK, IDCANCEL}}) {
        NameDialog dialog;
        int requests = 0;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            ++requests;
            EXPECT_EQ(request.kind, ModalKind::Dialog);
            EXPECT_EQ(request.id, 900);
            // Controls are found by their numbers, placed in dialog units.
            auto* edit = static_cast<QDialog*>(request.object)->findChild<QLineEdit*>();
            EXPECT_EQ(CWnd::ControlId(edit), 1001u);
            // The edit was given a width of 100 dialog units; more than 100 pixels shows that the
            // units were converted.
            EXPECT_GT(edit->width(), 100);
            edit->setText(c.typed);
            return ModalAnswer(c.answer);
        });
        EXPECT_EQ(dialog.DoModal(), c.expected) << c.name;
        // A refused OK does not ask the hook again; the run ends after the one answer.
        EXPECT_EQ(requests, 1) << c.name;
        // Cancelling skips OnOK, so the typed "Ana" is not copied and the name stays empty.
        EXPECT_EQ(dialog.name, c.answer == IDOK ? c.typed : QString()) << c.name;
        EXPECT_FALSE(dialog.IsWindow()) << "the window lasts one run";
    }
}

TEST_F(ShellTest, PopupMenuChoiceGoesToItsTarget)
{
    TestDoc* doc = NewDocument();
    std::vector<UINT> kinds;
    // Both handlers sit on the document while the menu is tracked for the main window, so a
    // command arrives only if it is routed from the window to the document.
    doc->MapCommandRange(32700, 32712, [&](UINT id) { kinds.push_back(id); });
    doc->MapUpdate(32702, [](CCmdUI* ui) { ui->Enable(false); });

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(132));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    QStringList offered;
    // Captured by reference, so assigning a new title below changes what the same scope answers
    // next.
    QString choice = QStringLiteral("Solar");
    ModalHook::Scope answers([&](const ModalRequest& request) {
        offered = request.items;
        return ModalAnswer::Choose(choice);
    });
    EXPECT_EQ(popup->TrackPopupMenu(0, 10, 10, main), 32701u);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Natal"), QStringLiteral("Solar"), QStringLiteral("Lunar")}));
    EXPECT_EQ(kinds, std::vector<UINT>{32701}) << "once, through the target's route";

    // With TPM_RETURNCMD the id comes back but no command is sent, so the count stays at the one
    // from the call before.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, main), 32701u);
    EXPECT_EQ(kinds.size(), 1u) << "only returned";

    choice = QStringLiteral("Lunar");
    // The entry is still offered by title, but choosing it returns 0 and sends nothing.
    EXPECT_EQ(popup->TrackPopupMenu(0, 10, 10, main), 0u) << "disabled by its update handler";
    EXPECT_EQ(kinds.size(), 1u);
}

TEST(FileDialog, ConvertsTheProgramsFilters)
{
    // The input alternates descriptions and patterns between bars and ends with two. Patterns
    // already shown in the description are not repeated, "*.*" becomes "*", and
    // "Texto|*.rtf;*.txt||" gains its patterns in parentheses, separated by spaces. An empty
    // filter gives an empty list.
    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("Documento Orvanta (*.kvd)|*.kvd|Todos los documentos (*.*)|*.*||"),
         {QStringLiteral("Documento Orvanta (*.kvd)"), QStringLiteral("Todos los documentos (*)")}},
        {QStringLiteral("GIF (*.gif)|*.gif||"), {QStringLiteral("GIF (*.gif)")}},
        {QStringLiteral("Texto|*.rtf;*.txt||"), {QStringLiteral("Texto (*.rtf *.txt)")}},
        {QString(), {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(CFileDialog::ConvertFilter(filter), expected) << filter.toStdString();
}

TEST(FileDialog, RunsThroughTheHookInSpanishWithTheProgramsFilters)
{
    // Has to come before the dialog is built, since its button texts are read below and must
    // already be in Spanish.
    ASSERT_TRUE(InstallQtTranslations()) << "Qt's Spanish translations are not installed";
    ModalRequest seen;
    ModalAnswer answer = ModalAnswer::Files({QStringLiteral("/tmp/Ana López.kvd")});
    QStringList buttons;
    ModalHook::Scope answers([&](const ModalRequest& request) {
        // The buttons are read here because they belong to the dialog, which is only certain to
        // exist during the callback.
        for (auto* button : request.object->findChildren<QPushButton*>())
            buttons << button->text();
        seen = request;
        return answer;
    });
    // The initial name joins a folder and a wildcard; the folder part, "/tmp", is what the request
    // carries as its text.
    CFileDialog open(true, QString(), QStringLiteral("/tmp/*.kvd"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     QStringLiteral("Documento Orvanta (*.kvd)|*.kvd|Todos los documentos (*.*)|*.*||"));
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(seen.kind, ModalKind::FileDialog);
    EXPECT_EQ(seen.text, QStringLiteral("/tmp"));
    // The wildcard name chooses the filter that holds it instead of adding one of its own.
    EXPECT_EQ(seen.items, (QStringList{QStringLiteral("Documento Orvanta (*.kvd)"), QStringLiteral("Todos los documentos (*)")}));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar"))) << buttons.join(u',').toStdString();
    EXPECT_EQ(open.GetPathName(), QStringLiteral("/tmp/Ana López.kvd"));
    EXPECT_EQ(open.GetFileTitle(), QStringLiteral("Ana López"));
    EXPECT_EQ(open.GetFileExt(), QStringLiteral("kvd"));

    // The same object runs a second time, and cancelling must clear the path left by the first
    // run.
    answer = ModalAnswer(IDCANCEL);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(open.GetPathName().isEmpty());
    // The kind column of its list names a folder in Spanish too.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Carpeta"));
}

TEST_F(ShellTest, PropertySheetOkReachesEveryPage)
{
    Page first(0, QStringLiteral("Preferencias"));
    Page second(0, QStringLiteral("Orbe de cúspide"));
    // The last argument is the page to open on, counted from 0, so the second page is showing
    // during the run.
    CPropertySheet sheet(QStringLiteral("Configuración"), main, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    int activeDuringRun = -1;
    ModalHook::Scope answers([&](const ModalRequest&) {
        activeDuringRun = sheet.GetActiveIndex();
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(activeDuringRun, 1);
    // OK has to reach the first page as well, although the sheet opened on the second.
    EXPECT_EQ(first.oks + second.oks, 2);
}

TEST_F(ShellTest, PropertySheetOpensShowingEveryControlOfItsPages)
{
    // The first page is the largest by its size, the second by a control beyond its size.
    SizedPage large(QStringLiteral("Preferencias"), QSize(260, 214), QRect(7, 7, 100, 12));
    // The control spans 7 to 287 across and 200 to 212 down, far beyond its page's 60 by 40. It is
    // also wider than the 260 of the first page, so the sheet must take its width from this
    // control and its height from the first page's 214.
    SizedPage small(QStringLiteral("Orbe de cúspide"), QSize(60, 40), QRect(7, 200, 280, 12));
    CPropertySheet sheet(QStringLiteral("Configuración"), main, 0);
    sheet.AddPage(&large);
    sheet.AddPage(&small);
    ModalHook::Scope answers([&](const ModalRequest& request) {
        auto* dialog = qobject_cast<QDialog*>(request.object);
        EXPECT_NE(dialog, nullptr);
        // A failed EXPECT does not stop the callback, and googletest's ASSERT macros cannot be
        // used in a lambda that returns a value, so the null case leaves by hand.
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        // Shown, and its events processed, so that the layouts have settled before anything is
        // measured.
        dialog->show();
        QApplication::processEvents();
        // Dialog units depend on the font, so the needed size is worked out with the dialog's own.
        const QSize need = MapDialogSize(QSize(260, 214), dialog->font());
        for (CPropertyPage* page : {static_cast<CPropertyPage*>(&large), static_cast<CPropertyPage*>(&small)}) {
            // Each page is measured while it is the active one, after another round of events has
            // laid it out.
            sheet.SetActivePage(page == &large ? 0 : 1);
            QApplication::processEvents();
            QWidget* widget = page->GetWidget();
            SCOPED_TRACE(page->GetCaption().toStdString());
            EXPECT_GE(widget->width(), need.width());
            EXPECT_GE(widget->height(), need.height());
            // Every control lies inside the page, and the page inside the dialog.
            for (QWidget* control : widget->findChildren<QWidget*>())
                EXPECT_TRUE(widget->rect().contains(control->geometry())) << control->geometry().x();
            // The page's rectangle is moved into the dialog's coordinates first, as the two
            // widgets need not share an origin.
            EXPECT_TRUE(dialog->rect().contains(QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size())));
        }
        dialog->hide();
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
