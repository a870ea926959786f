#pragma once

#include "platform/gui/Wnd.h"

#include <QUrl>

class IChartDocument;
class QTextBrowser;

// The HTML text panel the chart view lays over the wheel (child 51) to show interpretation
// pages. The page's background picture is tiled here, since the text browser shows only the
// background colour.
class CTextView : public CWnd
{
public:
    static constexpr UINT kId = 51;

    CTextView();
    ~CTextView() override;

    bool Create(CWnd* parent, const QRect& rect);
    // Shows the page at the URL; a page written anew at the same place is read again.
    void Navigate(IChartDocument* document, const QUrl& url);
    void GoBack();
    // The start page of the didactic pages.
    void ShowStartPage();

    IChartDocument* GetShownDocument() const { return m_pShownDoc; }
    QTextBrowser* GetBrowser() const;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

private:
    void ApplyBackground();

    IChartDocument* m_pShownDoc = nullptr;
};
