#pragma once

#include "platform/gui/Menu.h"
#include "platform/gui/RichEditCtrl.h"
#include "platform/gui/View.h"
#include "texts/ScribletSelectors.h"

#include <QString>

class CScribletDoc;
class IChartDocument;

// The text editor's view: the interpretation text of the document's code in a rich-edit control,
// title, an empty line, then the body. The text counts as changed whenever it differs from the
// one last shown or saved; before another text is shown the user is asked whether to save it.
class CScribletView : public CView
{
public:
    static constexpr UINT kEditId = 1;

    CScribletView();
    ~CScribletView() override;

    bool Create(CWnd* parent, UINT id, CCreateContext* context) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnDestroy() override;

    CScribletDoc* GetScribletDoc() const;
    CRichEditCtrl& GetEdit() { return m_edit; }

    // Fills the chart toolbar's selectors for the document's text chart kind and constellation.
    void FillSelectors();
    // The text of the document's code, read from the chart's text database.
    void ShowCurrentText();
    void ShowText();
    void ShowMidpointText();
    // Writes the text back: title line and body, or deletes the record when the editor is empty.
    // False when nothing was written (the text lacks a title line or a body, the database
    // refused); the user has been told why and the text stays changed.
    bool OnSave();
    // Asks whether to save a changed text: false when the user wanted it saved and it could not be.
    bool AskSaveChanges();
    bool IsTextModified() const;
    // A file chosen by the user, streamed in at the selection.
    void InsertFile();
    void ClearText();
    // A choice in the selector 801, 802 or 803.
    void OnSelectorChanged(UINT id);
    // The TextID under which the text on show is read and saved.
    QString GetShownTextId() const;

    // The right-button menu of the control, at a screen position.
    void ShowPopup(const QPoint& at);

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;

private:
    void MapHandlers();
    void SetDefaultFont();
    // Title and body of a record into the empty control, each as rich text when it starts with "{".
    void ShowRecord(const QString& title, const QString& body);
    void AppendPart(const QString& part);
    void MarkShown();
    QString DatabasePath() const;
    IChartDocument* ChartDocument() const;
    ScribletRules::Names ChartNames() const;
    void FindText(bool askFirst);
    void ReplaceText();

    CRichEditCtrl m_edit;
    CMenu m_popup;
    // The text as last shown or saved.
    QString m_shownText;
    QString m_findText;
    bool m_findCase = false;
};
