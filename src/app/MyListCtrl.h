#pragma once

#include "app/Popup.h"
#include "platform/gui/ListCtrl.h"

#include <functional>

class COrvantaDoc;

// The main frame's list of return years, lent to a pop-up under the chart toolbar's "Temporizador"
// button: an icon view of years whose item data is the year. Closing the pop-up normally applies
// the chosen year to the active solar or lunar return chart.
class CMyListCtrl : public CListCtrl
{
public:
    // Hidden child of the frame: icon view, single selection always shown, 195 x 125, id 2,
    // icon spacing 40 x 20, the item under the pointer selected.
    bool CreateList(CWnd* parent);
    // Where the chosen year goes: the document of the active chart window when its active view
    // is the chart or the data view, else null.
    void SetDocumentSource(std::function<COrvantaDoc*()> source) { m_documentSource = std::move(source); }
    IPopupCtrlEvent* GetPopupEvent() { return &m_xPopupCtrlEvent; }

    class XPopupCtrlEvent : public IPopupCtrlEvent
    {
    public:
        explicit XPopupCtrlEvent(CMyListCtrl& list) : m_list(list) {}
        bool OnInit() override;
        void OnShow() override;
        void OnHide(bool abort) override;
        int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
        int OnLButtonDown(UINT flags, const QPoint& point) override;
        int OnLButtonUp(UINT flags, const QPoint& point) override;
        IPopupCtrlEvent* GetInterfaceOf(CWnd*) override { return nullptr; }

    private:
        CMyListCtrl& m_list;
    };

private:
    XPopupCtrlEvent m_xPopupCtrlEvent{*this};
    std::function<COrvantaDoc*()> m_documentSource;
};
