/*
 * Answers message boxes, dialogs, popup menus and file dialogs in place of a person and checks
 * both the result handed back and the request recorded. Scripted answers are consumed in the order
 * they were queued, so each test has to make its calls in that same order. The parameterized cases
 * go round the script: they bring up a real QMessageBox and operate it from a timer. A call made
 * with neither script nor screen must return at once with a fixed answer.
 */
#include "platform/core/StringTable.h"
#include "platform/gui/ModalRuns.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

TEST(ModalHook, MessageBoxesAreAnsweredFromTheScriptAndRecorded)
{
    ScriptedModal script;
    script.Then(IDYES).Then(IDCANCEL);
    EXPECT_EQ(AfxMessageBox("¿Guardar?", MB_YESNO | MB_ICONQUESTION, 42), IDYES);
    EXPECT_EQ(AfxMessageBox(0, MB_OKCANCEL), IDCANCEL);

    // Stops the test here if a request is missing, since the lines below index into the list.
    ASSERT_EQ(script.Asked().size(), 2u);
    const ModalRequest& first = script.Asked()[0];
    EXPECT_EQ(first.kind, ModalKind::MessageBox);
    EXPECT_EQ(first.text, "¿Guardar?");
    EXPECT_EQ(first.type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(first.id, 42);
    const ModalRequest& second = script.Asked()[1];
    // The numeric overload records the text it looked up, so the expectation goes through the same
    // string table instead of a literal.
    EXPECT_EQ(second.text, LoadString(0));
    EXPECT_EQ(second.id, 0);
}

TEST(ModalHook, ScopesNestAndRestore)
{
    // The hook is shared by the whole process, so a scope left over from an earlier test would
    // show up here.
    EXPECT_FALSE(ModalHook::IsScripted());
    {
        ModalHook::Scope outer([](const ModalRequest&) { return IDRETRY; });
        {
            // The innermost scope answers: IDIGNORE inside this block, then the outer scope's
            // IDRETRY once the block has ended.
            ModalHook::Scope inner([](const ModalRequest&) { return IDIGNORE; });
            EXPECT_EQ(AfxMessageBox("x", MB_ABORTRETRYIGNORE), IDIGNORE);
        }
        EXPECT_EQ(AfxMessageBox("x", MB_ABORTRETRYIGNORE), IDRETRY);
    }
    EXPECT_FALSE(ModalHook::IsScripted());
}

TEST(ModalHook, WithoutScreenOrScriptNothingWaits)
{
    // Each button set gives the answer that declines: Cancel where there is one, otherwise No or
    // Abort. A lone OK can only give IDOK.
    const std::pair<unsigned, int> cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const auto& [type, answer] : cases)
        EXPECT_EQ(AfxMessageBox("sin pantalla", type), answer) << type;
    QDialog dialog;
    EXPECT_EQ(RunDialog(dialog, 100), IDCANCEL);
}

// The real box, answered by a key press or a click once it is up.
struct RealCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // googletest accepts in names.
    const char* name;
    unsigned type;
    // Runs inside the box's own event loop and has to close the box; otherwise ShowMessageBox
    // never returns.
    std::function<void(QMessageBox&)> act;
    int expected;
    QMessageBox::Icon icon;
};

class ModalHookRealBox : public testing::TestWithParam<RealCase>
{
};

TEST_P(ModalHookRealBox, ButtonsDefaultsAndEscapeMapToWindowsAnswers)
{
    QApplication::setApplicationDisplayName("Orvanta");
    // Icon and title are copied out while the box is up, because it is no longer there to ask once
    // ShowMessageBox has returned.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before acting, so that a later tick cannot act on the box a second time.
        poll.stop();
        icon = box->icon();
        title = box->windowTitle();
        GetParam().act(*box);
    });
    // Must start before the next line, which blocks until the box is answered; the ticks are
    // delivered by the box's event loop.
    poll.start(5);
    EXPECT_EQ(ShowMessageBox("texto", GetParam().type), GetParam().expected);
    EXPECT_EQ(icon, GetParam().icon);
    EXPECT_EQ(title, "Orvanta");
}

// Delivers the key straight to the box, so the result does not depend on which window has the
// keyboard focus.
void Press(QMessageBox& box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

// The text has to match exactly, mnemonic ampersand included; with no match nothing is clicked and
// the box stays open.
void Click(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            b->click();
}

// Without an icon flag, the OK and OK/Cancel boxes show Warning and the Yes/No ones Question; an
// explicit flag decides otherwise. Return takes the default button, so MB_DEFBUTTON2 on
// Yes/No/Cancel gives IDNO.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ModalHookRealBox,
    testing::Values(
        RealCase{"OkEscape", MB_OK, [](QMessageBox& b) { Press(b, Qt::Key_Escape); }, IDOK, QMessageBox::Warning},
        RealCase{"OkCancelEscape", MB_OKCANCEL, [](QMessageBox& b) { Press(b, Qt::Key_Escape); }, IDCANCEL,
                 QMessageBox::Warning},
        RealCase{"YesNoCancelSecondDefault", MB_YESNOCANCEL | MB_DEFBUTTON2,
                 [](QMessageBox& b) { Press(b, Qt::Key_Return); }, IDNO, QMessageBox::Question},
        RealCase{"YesNoClickYes", MB_YESNO, [](QMessageBox& b) { Click(b, "&Sí"); }, IDYES, QMessageBox::Question},
        RealCase{"AbortRetryIgnoreThirdDefault", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONHAND,
                 [](QMessageBox& b) { Press(b, Qt::Key_Return); }, IDIGNORE, QMessageBox::Critical},
        RealCase{"RetryCancelInformation", MB_RETRYCANCEL | MB_ICONINFORMATION,
                 [](QMessageBox& b) { Click(b, "&Reintentar"); }, IDRETRY, QMessageBox::Information}),
    [](const testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

TEST(ModalHook, PopupMenuChoiceTriggersTheEntry)
{
    QMenu menu;
    int triggered = 0;
    menu.addAction("&Copiar", [&] { triggered = 1; });
    menu.addSeparator();
    QAction* disabled = menu.addAction("&Pegar", [&] { triggered = 2; });
    disabled->setEnabled(false);
    QMenu* sub = menu.addMenu("&Ver");
    QAction* zoom = sub->addAction("Zoom", [&] { triggered = 3; });

    ScriptedModal script;
    // An entry in a submenu is named by its path of titles joined with a slash. The second answer
    // picks a disabled entry and the third picks nothing; both must give nullptr and trigger no
    // action.
    script.Then(ModalAnswer::Choose("&Ver/Zoom")).Then(ModalAnswer::Choose("&Pegar")).Then(ModalAnswer());
    EXPECT_EQ(RunPopupMenu(menu, QPoint()), zoom);
    EXPECT_EQ(triggered, 3);
    EXPECT_EQ(RunPopupMenu(menu, QPoint()), nullptr);
    EXPECT_EQ(RunPopupMenu(menu, QPoint()), nullptr);
    EXPECT_EQ(triggered, 3);
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[0].kind, ModalKind::PopupMenu);
    // The separator is left out and the submenu appears only through its entry, while the disabled
    // entry is still listed.
    EXPECT_EQ(script.Asked()[0].items, QStringList({"&Copiar", "&Pegar", "&Ver/Zoom"}));
}

TEST(ModalHook, FileDialogsAreQtsOwnAndScripted)
{
    QFileDialog dialog(nullptr, "Abrir", "/tmp", "Horóscopos (*.kvd)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    ScriptedModal script;
    // An answer can also be computed from the request: the folder "/tmp" arrives as its text, so
    // the chosen file is "/tmp/a.kvd".
    script.Then([](const ModalRequest& r) {
        EXPECT_NE(r.object, nullptr);
        return ModalAnswer::Files({r.text + "/a.kvd"});
    });
    const ModalAnswer answer = RunFileDialog(dialog);
    EXPECT_EQ(answer.result, IDOK);
    EXPECT_EQ(answer.files, QStringList({"/tmp/a.kvd"}));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    const ModalRequest& asked = script.Asked().at(0);
    EXPECT_EQ(asked.kind, ModalKind::FileDialog);
    EXPECT_EQ(asked.caption, "Abrir");
    // The type is 1 here for a dialog set to save.
    EXPECT_EQ(asked.type, 1u);
    EXPECT_EQ(asked.items, QStringList({"Horóscopos (*.kvd)"}));
}
