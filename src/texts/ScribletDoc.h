#pragma once

#include "model/ElementCode.h"
#include "platform/gui/Document.h"

#include <QString>

class CScribletView;

// The text editor's document: which text is on show (the factor's code, the text table by text
// chart kind, the kind of factor by constellation) and the TextID it was read under.
class CScribletDoc : public CDocument
{
public:
    CScribletDoc();
    ~CScribletDoc() override;

    bool OnNewDocument() override;
    // The text on show is asked about, not the document: false when a wanted save failed.
    bool SaveModified() override;

    CScribletView* GetScribletView() const;

    CElementCode& GetCode() { return m_Code; }
    void SetTextId(const QString& id) { m_strTextId = id; }
    const QString& GetTextId() const { return m_strTextId; }
    int GetTextChartKind() const { return m_nTextChartKind; }
    void SetTextChartKind(int kind) { m_nTextChartKind = kind; }
    int GetConstellation() const { return m_nConstellation; }
    void SetConstellation(int constellation) { m_nConstellation = constellation; }

    // The constellation commands (0-10) and the chart-kind commands.
    void OnSelectConstellation(int constellation);
    void OnSelectAdditionalTexts() { OnSelectConstellation(7); }
    void OnSelectChartKind(int kind);
    void UpdateTitle();
    void ClearText();
    void InsertFile();

private:
    void MapHandlers();

    CElementCode m_Code;
    QString m_strTextId;
    int m_nTextChartKind = 0;
    int m_nConstellation = 0;
};
