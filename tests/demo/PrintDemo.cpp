// Demonstration of printing's windows for screenshots: "print_demo OUT_DIR" saves the options
// dialog of a natal and of a midpoint chart, the page setup and the preview of a small test
// layout, then ends.
#include "../print/TestLayout.h"
#include "model/Globals.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrintPreview.h"
#include "platform/gui/View.h"
#include "print/PageSetupDlg.h"
#include "print/PrintSettings.h"
#include "print/PrintTemplateDlg.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>

namespace {
// Hooks the test layout into printing: it is built when printing or preview begins, draws the
// pages in between and is dropped at the end, so OnPrint depends on OnBeginPrinting having run.
class DemoView : public CView
{
public:
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        m_layout = std::make_unique<TestLayout>();
        // As in MFC, the first line is the text for one page shown and the second for two.
        info->m_strPageDesc = QString::fromUtf8("Página %u\nPáginas %u-%u\n");
        m_layout->BuildPages(info, dc);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        // MM_LOMETRIC counts in tenths of a millimetre with y growing upwards; the old mode is put
        // back for whatever is drawn next on this DC.
        const int saved = dc->SetMapMode(MM_LOMETRIC);
        m_layout->PrintPage(info, dc);
        dc->SetMapMode(saved);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_layout.reset(); }

private:
    std::unique_ptr<TestLayout> m_layout;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    InstallWindowModalRuns();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    int shot = 0;
    const QStringList names = {QStringLiteral("options-natal.png"), QStringLiteral("options-midpoints.png"),
                               QStringLiteral("options-forecast.png"), QStringLiteral("page-setup.png")};
    // Answers the dialogs opened below in turn: the counter pairs the three option kinds and then
    // the page setup with the four names, and a further dialog would get extra.png.
    ModalHook::Scope scope([&](const ModalRequest& request) {
        auto* dialog = qobject_cast<QDialog*>(request.object);
        const QString file = out.filePath(names.value(shot++, QStringLiteral("extra.png")));
        // The timer has to be started before exec(), which blocks until the dialog closes; it
        // fires inside the dialog's own loop, once there has been time to paint.
        QTimer::singleShot(500, dialog, [dialog, file] {
            dialog->grab().save(file);
            dialog->done(QDialog::Rejected);
        });
        dialog->exec();
        return ModalAnswer(IDCANCEL);
    });
    for (int kind : {0, 12, 8})
        MakePrintTemplateDlg(kind)->DoModal();
    CPageSetupDlg setup;
    setup.m_margins = g_PaperMargins;
    setup.DoModal();

    g_PrintOptions[0] = 0x00640C03;
    DemoView view;
    view.OnFilePrintPreview();
    CPrintPreviewWnd* preview = view.GetPrintPreview();
    if (!preview)
        return 3;
    preview->resize(1000, 760);
    preview->show();
    // These steps run inside app.exec(), so the locals they hold by reference are still alive. The
    // second wait lets the preview redraw after the commands.
    QTimer::singleShot(600, [&] {
        preview->grab().save(out.filePath(QStringLiteral("preview.png")));
        preview->RunCommand(0xE301);
        preview->RunCommand(0xE302);
        QTimer::singleShot(400, [&] {
            preview->grab().save(out.filePath(QStringLiteral("preview-two.png")));
            preview->RunCommand(0xE300);
            QTimer::singleShot(100, &app, &QApplication::quit);
        });
    });
    return app.exec();
}
