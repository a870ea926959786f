#pragma once

#include "platform/gui/Wnd.h"

#include <QImage>
#include <QString>

class QComboBox;
class QPainter;

// The sex box of the new-chart dialog: two items drawn by the box itself, each with its picture
// (a third of bitmap 475: item 0 the middle third, item 1 the first) at the left, one pixel below
// the item's top, and its text at x 20, two pixels below the top.
class CComboMW : public CWnd
{
public:
    static constexpr UINT kBitmapId = 475;
    static constexpr int kTextX = 20;
    static constexpr int kImageTop = 1;
    static constexpr int kTextTop = 2;

    CComboMW();
    ~CComboMW() override;

    bool Create(const QRect& rect, CWnd* parent, UINT id);
    // Item 0 (female) and item 1 (male); the selection goes to item 0.
    void SetTexts(const QString& female, const QString& male);
    QString GetText(int item) const;
    int GetCurSel() const;
    void SetCurSel(int item);
    QComboBox* GetComboBox() const;

    // The third of the bitmap an item shows; null for an item that is not there.
    QImage ItemImage(int item) const;
    // Paints one item into its rectangle, as the list and the box's field show it.
    void DrawItem(QPainter& painter, const QRect& rect, int item, bool selected) const;

private:
    QImage m_Bitmap;
    QString m_Texts[2];
};
