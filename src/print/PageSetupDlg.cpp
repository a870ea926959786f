/*
 * Lets the user choose a paper and four margins for printing. The controls are built first, then
 * filled from m_paperCode, m_margins and m_minMargins, which therefore have to be set before the
 * dialog opens. OK reads the controls back, checks that the margins leave room on the paper and
 * then stores both, so after a cancel the members still hold the old values. Margins are held in
 * hundredths of a millimetre and shown in millimetres.
 */
#include "print/PageSetupDlg.h"

#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"
#include "print/PrintConstants.h"
#include "print/PrintSettings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace print;

namespace {
struct Paper {
    int code;
    const char* name;
};
// The list box shows the papers in this order. Names are UTF-8 and need fromUtf8 for characters
// such as the º.
constexpr Paper kPapers[] = {
    {9, "A4"},           {8, "A3"},           {11, "A5"},          {12, "B4 (JIS)"},     {13, "B5 (JIS)"},
    {1, "Carta"},        {5, "Legal"},        {7, "Ejecutivo"},    {6, "Media carta"},   {3, "Tabloide"},
    {14, "Folio"},       {15, "Cuarto"},      {20, "Sobre n.º 10"}, {27, "Sobre DL"},    {28, "Sobre C5"},
    {30, "Sobre C4"},    {31, "Sobre C6"},    {34, "Sobre B5"},    {37, "Sobre Monarch"},
};
constexpr UINT IDC_PAPER_LABEL = 1089;
constexpr UINT IDC_PAPER_GROUP = 1073;
constexpr UINT IDC_MARGIN_GROUP = 1075;
constexpr UINT IDC_ORIENTATION_GROUP = 1072;
constexpr UINT IDC_LEFT_LABEL = 1090;
constexpr UINT IDC_RIGHT_LABEL = 1091;
constexpr UINT IDC_TOP_LABEL = 1092;
constexpr UINT IDC_BOTTOM_LABEL = 1093;
constexpr UINT IDC_LANDSCAPE = 1057;
constexpr double kMaxMarginMm = 500.0;

// One decimal means that the box rounds what it is given: a margin of 1234 (12.34 mm) shows as
// 12.3 and is read back as 1230. Values above the maximum are cut to it.
QDoubleSpinBox* MarginBox()
{
    auto* box = new QDoubleSpinBox;
    box->setDecimals(1);
    box->setRange(0.0, kMaxMarginMm);
    box->setSingleStep(1.0);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}
} // namespace

CPageSetupDlg::CPageSetupDlg(CWnd* parent) : CDialog(IDD_PAGE_SETUP, parent)
{
    SetDialogSize(QSize(220, 170));
}

// A code that is not in the table still gets a readable name, such as "Papel 99" for 99.
QString CPageSetupDlg::PaperName(int paperCode)
{
    for (const Paper& paper : kPapers)
        if (paper.code == paperCode)
            return QString::fromUtf8(paper.name);
    return QStringLiteral("Papel %1").arg(paperCode);
}

void CPageSetupDlg::CreateControls()
{
    AddControl(IDC_PAPER_GROUP, new QGroupBox(QStringLiteral("Papel")), QRect(7, 4, 206, 34));
    AddControl(IDC_PAPER_LABEL, new QLabel(QStringLiteral("Tamaño:")), QRect(14, 19, 40, 10));
    AddControl(IDC_PAPER, new QComboBox, QRect(56, 17, 150, 14));
    AddControl(IDC_ORIENTATION_GROUP, new QGroupBox(QStringLiteral("Orientación")), QRect(7, 42, 70, 84));
    auto* portrait = new QRadioButton(QStringLiteral("&Vertical"));
    auto* landscape = new QRadioButton(QStringLiteral("&Horizontal"));
    AddControl(IDC_PORTRAIT, portrait, QRect(14, 56, 58, 12));
    AddControl(IDC_LANDSCAPE, landscape, QRect(14, 72, 58, 12));
    AddControl(IDC_MARGIN_GROUP, new QGroupBox(QStringLiteral("Márgenes")), QRect(83, 42, 130, 84));
    AddControl(IDC_LEFT_LABEL, new QLabel(QStringLiteral("Izquierdo:")), QRect(88, 55, 40, 10));
    AddControl(IDC_MARGIN_LEFT, MarginBox(), QRect(88, 66, 56, 14));
    AddControl(IDC_RIGHT_LABEL, new QLabel(QStringLiteral("Derecho:")), QRect(150, 55, 40, 10));
    AddControl(IDC_MARGIN_RIGHT, MarginBox(), QRect(150, 66, 56, 14));
    AddControl(IDC_TOP_LABEL, new QLabel(QStringLiteral("Superior:")), QRect(88, 94, 40, 10));
    AddControl(IDC_MARGIN_TOP, MarginBox(), QRect(88, 105, 56, 14));
    AddControl(IDC_BOTTOM_LABEL, new QLabel(QStringLiteral("Inferior:")), QRect(150, 94, 40, 10));
    AddControl(IDC_MARGIN_BOTTOM, MarginBox(), QRect(150, 105, 56, 14));
    auto* ok = new QPushButton(QStringLiteral("Aceptar"));
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(104, 148, 52, 14));
    AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancelar")), QRect(161, 148, 52, 14));
    // The layouts assume a page higher than wide.
    portrait->setChecked(true);
    portrait->setEnabled(false);
    landscape->setEnabled(false);
}

bool CPageSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Configurar página"));
    auto* combo = GetDlgItemAs<QComboBox>(IDC_PAPER);
    bool listed = false;
    for (const Paper& paper : kPapers) {
        int w = 0;
        int h = 0;
        PaperSize(paper.code, &w, &h);
        // PaperSize gives tenths of a millimetre, and the decimal is shown just when it is not
        // zero: 2100 becomes 210, 2159 becomes 215.9. The code goes along as item data, which is
        // what ChosenPaper reads, so the wording is free to change.
        combo->addItem(QStringLiteral("%1 (%2 × %3 mm)")
                           .arg(QString::fromUtf8(paper.name))
                           .arg(QString::number(w / 10.0, 'f', w % 10 ? 1 : 0))
                           .arg(QString::number(h / 10.0, 'f', h % 10 ? 1 : 0)),
                       paper.code);
        listed = listed || paper.code == m_paperCode;
    }
    // Adds a paper missing from the table, so that findData below finds it and the present choice
    // shows as selected.
    if (!listed)
        combo->addItem(PaperName(m_paperCode), m_paperCode);
    combo->setCurrentIndex(combo->findData(m_paperCode));
    const std::pair<UINT, int> margins[] = {{IDC_MARGIN_LEFT, m_margins.left},
                                            {IDC_MARGIN_TOP, m_margins.top},
                                            {IDC_MARGIN_RIGHT, m_margins.right},
                                            {IDC_MARGIN_BOTTOM, m_margins.bottom}};
    // Must keep the order of the array above, because the loop pairs the two by index.
    const std::pair<UINT, int> minimum[] = {{IDC_MARGIN_LEFT, m_minMargins.left},
                                            {IDC_MARGIN_TOP, m_minMargins.top},
                                            {IDC_MARGIN_RIGHT, m_minMargins.right},
                                            {IDC_MARGIN_BOTTOM, m_minMargins.bottom}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* box = GetDlgItemAs<QDoubleSpinBox>(margins[i].first);
        // A negative minimum counts as 0. The box raises a smaller margin to its minimum: with a
        // minimum of 500, a margin of 300 shows as 5.0 mm.
        box->setMinimum(std::max(0, minimum[i].second) / 100.0);
        box->setValue(margins[i].second / 100.0);
    }
    return true;
}

// Falls back to the stored paper when nothing is selected.
int CPageSetupDlg::ChosenPaper() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(IDC_PAPER);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : m_paperCode;
}

// The CRect serves as four separate distances from the paper's edges, not as a rectangle's
// coordinates.
CRect CPageSetupDlg::ChosenMargins() const
{
    const auto value = [this](UINT id) {
        const auto* box = GetDlgItemAs<QDoubleSpinBox>(id);
        // Rounded, not truncated: 2.3 * 100 comes out just below 230 in floating point and would
        // become 229.
        return box ? int(std::lround(box->value() * 100.0)) : 0;
    };
    return CRect(value(IDC_MARGIN_LEFT), value(IDC_MARGIN_TOP), value(IDC_MARGIN_RIGHT), value(IDC_MARGIN_BOTTOM));
}

void CPageSetupDlg::OnOK()
{
    const int paper = ChosenPaper();
    const CRect margins = ChosenMargins();
    if (!MarginsLeaveRoom(paper, margins)) {
        AfxMessageBox(QStringLiteral("Los márgenes no dejan espacio para imprimir en este papel."),
                      MB_OK | MB_ICONEXCLAMATION);
        // Returns without calling the base class, so the dialog stays open with the user's entries
        // and the members are unchanged.
        return;
    }
    m_paperCode = paper;
    m_margins = margins;
    CDialog::OnOK();
}
