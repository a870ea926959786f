// The export options dialog driven by control id through the modal hook.
#include <gtest/gtest.h>

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Registry.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"
#include "support/SunkenFrame.h"
#include "texts/ExportIds.h"
#include "texts/ExportTemplateDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStyle>

using namespace exportids;

namespace {

constexpr UINT kSections[] = {1022, 1025, 1026, 1028, 1029, 1030, 1033, 1034, 1035, 1036};

class ExportOptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_PrintOptions = {0x0064BFFF, 0x6};
        g_ShowPrintSettings = 1;
    }
    // Runs the dialog of a kind; `act` works its controls before the answer.
    int Run(int kind, const std::function<void(CExportTemplateDlg&)>& act, int answer = IDOK)
    {
        CExportTemplateDlg dialog;
        dialog.m_nChartKind = kind;
        ScriptedModal modal;
        modal.Then([&](const ModalRequest& request) {
            title = request.caption;
            templateId = request.id;
            act(dialog);
            return ModalAnswer(answer);
        });
        return dialog.DoModal();
    }
    static QCheckBox* Box(CExportTemplateDlg& d, UINT id) { return d.GetDlgItemAs<QCheckBox>(id); }
    static bool Ok(CExportTemplateDlg& d) { return d.GetDlgItem(IDOK)->isEnabled(); }
    static uint32_t Stored(const char* name)
    {
        CRegKey key;
        uint32_t value = 0;
        if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Print")), KEY_READ) == ERROR_SUCCESS)
            key.QueryDWORDValue(QString::fromLatin1(name), value);
        return value;
    }
    QString title;
    int templateId = 0;
};

// Every section on: all boxes and "Todo" checked, OK enabled; OK keeps the print options and the
// zoom (they used to be cleared, and 0x0064B7EA stored).
TEST_F(ExportOptionsDialog, InitialWordAndOk)
{
    bool all = false, ok = false, glyphs = false, sortHidden = false;
    int checked = 0;
    ASSERT_EQ(Run(0, [&](CExportTemplateDlg& d) {
        for (UINT id : kSections)
            checked += Box(d, id)->isChecked() ? 1 : 0;
        all = Box(d, 1032)->isChecked();
        ok = Ok(d);
        glyphs = Box(d, 1010)->isChecked();
        sortHidden = Box(d, 1011)->isHidden();
    }), IDOK);
    EXPECT_EQ(templateId, 9504);
    EXPECT_EQ(title, "Exportar: Natal");
    EXPECT_EQ(checked, 10);
    EXPECT_TRUE(all && ok && glyphs && sortHidden);
    EXPECT_EQ(g_PrintOptions[0], 0x0064BFFFu);
    EXPECT_EQ(Stored("PrintOptions"), 0x0064BFFFu);
    EXPECT_EQ(g_PrintOptions[1], 0x6u);

    // Clearing the glyph box and the settings switch is what OK stores.
    ASSERT_EQ(Run(0, [&](CExportTemplateDlg& d) {
        Box(d, 1010)->click();
        Box(d, 1031)->click();
        Box(d, 1026)->click();
    }), IDOK);
    EXPECT_EQ(g_PrintOptions[0], 0x0064BFFFu & ~0x8000u & ~0x8u);
    EXPECT_EQ(g_ShowPrintSettings, 0);
    EXPECT_EQ(Stored("ShowPrintSettings"), 0u);
}

// "Todo" clears every section and disables OK; one section enables OK again without "Todo".
// Cancel keeps the words.
TEST_F(ExportOptionsDialog, AllBoxAndOkRule)
{
    bool okAfterClear = true, anyChecked = true, okAfterOne = false, allAfterOne = true;
    ASSERT_EQ(Run(0, [&](CExportTemplateDlg& d) {
        Box(d, 1032)->click();
        okAfterClear = Ok(d);
        anyChecked = std::any_of(std::begin(kSections), std::end(kSections), [&](UINT id) { return Box(d, id)->isChecked(); });
        Box(d, 1029)->click();
        okAfterOne = Ok(d);
        allAfterOne = Box(d, 1032)->isChecked();
    }, IDCANCEL), IDCANCEL);
    EXPECT_FALSE(okAfterClear);
    EXPECT_FALSE(anyChecked);
    EXPECT_TRUE(okAfterOne);
    EXPECT_FALSE(allAfterOne);
    EXPECT_EQ(g_PrintOptions[0], 0x0064BFFFu);
    EXPECT_EQ(g_ShowPrintSettings, 1);
}

// Forecasts: "Lista", the sort box shown with its two captions, no house boxes, the glyph box
// disabled and unchecked (the glyph bit stays for the other kinds). Midpoints: house and sort
// boxes hidden, still counted.
TEST_F(ExportOptionsDialog, KindsChangeTheBoxes)
{
    QString list, sortCaption, sortAfter;
    bool housesHidden = false, glyphEnabled = true, glyphChecked = true;
    ASSERT_EQ(Run(8, [&](CExportTemplateDlg& d) {
        list = Box(d, 1025)->text();
        housesHidden = Box(d, 1034)->isHidden() && Box(d, 1035)->isHidden();
        glyphEnabled = Box(d, 1010)->isEnabled();
        glyphChecked = Box(d, 1010)->isChecked();
        sortCaption = Box(d, 1011)->isHidden() ? QString() : Box(d, 1011)->text();
        Box(d, 1011)->click();
        sortAfter = Box(d, 1011)->text();
    }), IDOK);
    EXPECT_EQ(list, "Lista");
    EXPECT_TRUE(housesHidden);
    EXPECT_FALSE(glyphEnabled);
    EXPECT_FALSE(glyphChecked);
    EXPECT_EQ(sortCaption, "Ordenar según fecha");
    EXPECT_FALSE(sortAfter.isEmpty());
    EXPECT_EQ(g_PrintOptions[1], 0x7u);
    EXPECT_EQ(g_PrintOptions[0] & 0x8000u, 0x8000u);

    bool hidden = false, all = false, okAfterHouses = false;
    g_PrintOptions[0] = 0x0064BFFF & ~0x2000u;
    ASSERT_EQ(Run(12, [&](CExportTemplateDlg& d) {
        hidden = Box(d, 1034)->isHidden() && Box(d, 1035)->isHidden() && Box(d, 1011)->isHidden();
        all = Box(d, 1032)->isChecked();
        Box(d, 1032)->click();
        okAfterHouses = Ok(d);
    }), IDOK);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(all) << "the hidden house box counts";
    EXPECT_TRUE(okAfterHouses);
    EXPECT_EQ(g_PrintOptions[0] & 0x3000u, 0x3000u);
}

// The box that asks for the options before printing is two lines high: its whole text shows,
// broken between words where a line would run past the box.
TEST_F(ExportOptionsDialog, LongCaptionGoesOnToASecondLine)
{
    QStringList lines;
    int room = 0;
    QFontMetrics metrics{QFont()};
    ASSERT_EQ(Run(0, [&](CExportTemplateDlg& d) {
        QCheckBox* box = Box(d, IDC_EXPORT_SHOW);
        lines = box->text().split(u'\n');
        room = box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        metrics = QFontMetrics(box->font());
        EXPECT_GE(box->height(), lines.size() * metrics.height());
    }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(lines.join(u' '), QStringLiteral("Mostrar opciones antes de imprimir o exportar"));
    EXPECT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
}

// The sunken frame shows on all four sides, the forecast's dialog widened for its long title too.
TEST_F(ExportOptionsDialog, TheFrameShowsEveryEdge)
{
    for (const int kind : {0, 7}) {
        SCOPED_TRACE(kind);
        Run(kind, [&](CExportTemplateDlg& d) { EXPECT_TRUE(SunkenFrameReads(d)); }, IDCANCEL);
    }
}

}  // namespace
