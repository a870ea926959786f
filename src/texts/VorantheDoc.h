#pragma once

#include "platform/gui/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Menu.h"
#include "platform/gui/View.h"

#include <QString>
#include <QUrl>

class QTextBrowser;

// The didactic pages: a document with no data of its own, shown in a child window that fills
// the main window's client area, in a browser view that starts on the pages' index.
class CVorantheDoc : public CDocument
{
public:
    CVorantheDoc();
    ~CVorantheDoc() override;
    bool OnNewDocument() override;
};

class CVorantheFrame : public CMDIChildWnd
{
public:
    bool OnCreateClient(CCreateContext* context) override;
    // The pages coming to the front close the floating time bar, as activating their view does.
    void OnMDIActivate(bool activate) override;
};

class CVorantheExView : public CView
{
public:
    CVorantheExView();
    ~CVorantheExView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;

    // The start page in the program folder (given with or without its trailing separator).
    static QUrl StartPage(const QString& programFolder);
    void OnShowStartPage();
    void OnBack();
    void OnForward();
    QTextBrowser* GetBrowser() const;
    // The three-command menu of a right click, at a screen position.
    void ShowPopup(const QPoint& at);

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;

private:
    CMenu m_popup;
};
