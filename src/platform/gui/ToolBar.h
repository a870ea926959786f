#pragma once

#include "platform/gui/ControlBar.h"

#include <QImage>
#include <QRect>

#include <vector>

class QAction;

// One position of a toolbar: a button with the image at 'image' of the bar's strip, or a
// separator of 'width' pixels that may hold controls.
struct ToolButton
{
    enum class Style { Button, DropDown, Separator };
    UINT id = 0;
    int image = -1;
    Style style = Style::Button;
    int width = 6;

    static ToolButton Button(UINT id, int image) { return {id, image, Style::Button, 0}; }
    static ToolButton DropDown(UINT id, int image) { return {id, image, Style::DropDown, 0}; }
    static ToolButton Separator(int width = 6) { return {0, -1, Style::Separator, width}; }
};

// What a drop-down arrow tells the frame (notification TBN_DROPDOWN from the bar's id).
struct NMTOOLBAR
{
    UINT barId;
    UINT iItem;     // the button's command
    QRect rcButton; // in bar coordinates
};

// A toolbar over QToolBar. Buttons mirror their command's shared action (enabled, checked,
// prompt) but take their image from the bar's own strip.
class CToolBar : public CControlBar
{
public:
    CToolBar();
    ~CToolBar() override;

    bool CreateEx(CFrameWnd* parent, UINT id, unsigned style = CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Image strip by bitmap id (hot strip optional), images of width x height, mask colour transparent.
    bool SetImageStrip(UINT bitmap, UINT hotBitmap, int width, int height, QRgb mask);
    // Buttons and images as a toolbar resource describes them, one button per image.
    bool LoadToolBar(UINT resourceId);

    void SetButtons(const std::vector<ToolButton>& buttons);
    const std::vector<ToolButton>& GetButtons() const { return m_buttons; }
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void SetButtonInfo(int index, const ToolButton& button);
    QRect GetItemRect(int index) const;

    // The separator at index holds the control at the offset and width given (pixels from the
    // separator's left edge); a control keeps its id and survives later button sets.
    bool PlaceControl(int separatorIndex, QWidget* control, int offset, int width);
    void SetWindowTitle(const QString& title) { SetWindowText(title); }

protected:
    bool IsOwnButton(const QWidget* widget) const override;

private:
    void Rebuild();
    QWidget* MakeItem(const ToolButton& button);

    std::vector<ToolButton> m_buttons;
    std::vector<QWidget*> m_items;
    std::vector<QAction*> m_itemActions;
    QImage m_strip;
    QImage m_hotStrip;
    int m_imageWidth = 16;
    int m_imageHeight = 16;
    QRgb m_mask = qRgb(0xC0, 0xC0, 0xC0);
};
