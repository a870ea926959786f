/*
 * Paints a two-item combo box whose list rows and closed field both go through DrawItem, so an
 * item looks the same in either place. Create builds the Qt widget and loads the bitmap, SetTexts
 * then fills the list, and the delegate and the paint event call back with a row number. The
 * painted text comes from m_Texts; the Qt items serve for selection, count and row size. The Qt
 * objects hold a plain pointer to the CComboMW, which has to outlive their painting.
 */
#include "input/ComboMW.h"

#include "platform/gui/Resources.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Item 0 (female) shows the middle third, item 1 (male) the first.
constexpr int kThirdOfItem[2] = {1, 0};

// The list rows, drawn by the box.
class ItemDelegate : public QStyledItemDelegate
{
public:
    ItemDelegate(const CComboMW* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_owner->DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Width 0 leaves the style's width alone. A picture 16 pixels high asks for at least 18,
        // one pixel above and one below; without a bitmap the style's height stands.
        return size.expandedTo(QSize(0, m_owner->ItemImage(0).height() + 2));
    }

private:
    const CComboMW* m_owner;
};

// The closed box: the style's frame and arrow, the current item drawn by the owner.
class ComboBox : public QComboBox
{
public:
    ComboBox(const CComboMW* owner, QWidget* parent) : QComboBox(parent), m_owner(owner)
    {
        setItemDelegate(new ItemDelegate(owner, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // With text and icon emptied the style has nothing of its own to put in the field that
        // DrawItem fills next.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (currentIndex() >= 0)
            m_owner->DrawItem(painter, field, currentIndex(), false);
    }

private:
    const CComboMW* m_owner;
};

}  // namespace

CComboMW::CComboMW() = default;
CComboMW::~CComboMW() = default;

bool CComboMW::Create(const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    auto* combo = new ComboBox(this, parent ? parent->GetWidget() : nullptr);
    combo->setGeometry(rect);
    // After a failed Attach the box has no owner here, and with a parent it would linger as its
    // child, so it is deleted at once.
    if (!Attach(combo, id)) {
        delete combo;
        return false;
    }
    if (parent)
        parent->WireControl(combo, id);
    m_Bitmap = Resources::LoadBitmap(kBitmapId);
    combo->show();
    return true;
}

QComboBox* CComboMW::GetComboBox() const
{
    return qobject_cast<QComboBox*>(GetWidget());
}

void CComboMW::SetTexts(const QString& female, const QString& male)
{
    // Kept even when there is no box yet, but Create adds no items, so the list is filled only by
    // a call made after Create.
    m_Texts[0] = female;
    m_Texts[1] = male;
    if (QComboBox* combo = GetComboBox()) {
        combo->clear();
        combo->addItem(female);
        combo->addItem(male);
        combo->setCurrentIndex(0);
    }
}

QString CComboMW::GetText(int item) const
{
    return item == 0 || item == 1 ? m_Texts[item] : QString();
}

int CComboMW::GetCurSel() const
{
    const QComboBox* combo = GetComboBox();
    return combo ? combo->currentIndex() : -1;
}

void CComboMW::SetCurSel(int item)
{
    // Before SetTexts the count is 0, so even item 0 ends up as -1, no selection.
    if (QComboBox* combo = GetComboBox())
        combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

QImage CComboMW::ItemImage(int item) const
{
    if (m_Bitmap.isNull() || (item != 0 && item != 1))
        return {};
    // Whole-number division: a bitmap 50 wide gives thirds of 16, item 0 starting at x 16 and item
    // 1 at 0, with the last two columns unused.
    const int width = m_Bitmap.width() / 3;
    return m_Bitmap.copy(kThirdOfItem[item] * width, 0, width, m_Bitmap.height());
}

void CComboMW::DrawItem(QPainter& painter, const QRect& rect, int item, bool selected) const
{
    if (item != 0 && item != 1)
        return;
    const QWidget* widget = GetWidget();
    const QPalette palette = widget ? widget->palette() : QPalette();
    painter.save();
    if (selected)
        painter.fillRect(rect, palette.color(QPalette::Highlight));
    painter.drawImage(rect.left(), rect.top() + kImageTop, ItemImage(item));
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The clamps keep a narrow field from giving a negative size: a width of 12 yields 0, not -8.
    const QRect text(rect.left() + kTextX, rect.top() + kTextTop, std::max(0, rect.width() - kTextX),
                     std::max(0, rect.height() - kTextTop));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_Texts[item]);
    painter.restore();
}
