#include "input/OptionsTemplateDlg.h"

#include "platform/core/MessageBoxIds.h"
#include "platform/gui/FrameworkIds.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>

namespace {
// The sunken frame around the options, over the client area above the OK button and 4 pixels
// inside it; it follows the dialog when the dialog grows (for a long title). Grey on the top and
// left, white on the bottom and right, and a second line the other way round inside it: a white
// edge alone does not show on a light dialog face, and the frame would lose two of its sides.
class SunkenFrame : public QWidget
{
public:
    explicit SunkenFrame(QWidget* dialog) : QWidget(dialog)
    {
        setObjectName(QString::fromLatin1(COptionsTemplateDlg::kSunkenFrameName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        dialog->installEventFilter(this);
    }
    void Place()
    {
        QWidget* dialog = parentWidget();
        QRect area = dialog->rect();
        for (const QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (CWnd::ControlId(control) == IDOK)
                area.setBottom(control->y() - 1);
        setGeometry(area.adjusted(kInset, kInset, -kInset, -kInset));
        lower();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Place();
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        const auto edges = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        };
        edges(r.adjusted(1, 1, 0, 0), Qt::white, kShadow);
        edges(r.adjusted(0, 0, -1, -1), kShadow, Qt::white);
    }

private:
    static constexpr int kInset = 4;
    static constexpr QColor kShadow{0x80, 0x80, 0x80};
};
}  // namespace

bool COptionsTemplateDlg::IsChecked(UINT id) const
{
    const auto* box = GetDlgItemAs<QCheckBox>(id);
    return box && box->isChecked();
}

void COptionsTemplateDlg::SetChecked(UINT id, bool checked)
{
    if (auto* box = GetDlgItemAs<QCheckBox>(id))
        box->setChecked(checked);
}

void COptionsTemplateDlg::UpdateAllCheck()
{
    bool all = true;
    bool any = false;
    for (UINT id : AllSet()) {
        const bool on = IsChecked(id);
        all = all && on;
        any = any || on;
    }
    SetChecked(kAllBox, all);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(any);
}

uint32_t COptionsTemplateDlg::WithBoxBits(uint32_t word, const std::vector<std::pair<UINT, uint32_t>>& boxes) const
{
    for (const auto& [id, bit] : boxes)
        word = IsChecked(id) ? (word | bit) : (word & ~bit);
    return word;
}

void COptionsTemplateDlg::AddSunkenFrame()
{
    if (QWidget* dialog = GetWidget())
        (new SunkenFrame(dialog))->Place();
}
