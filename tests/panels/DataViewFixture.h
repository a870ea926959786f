#pragma once

// A data view beside a chart pane, both views of a document whose text database the tests fill.
#include "support/SymbolChartTest.h"

#include "input/Dao.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "panels/DataView.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/Document.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class PanelDocument : public CDocument, public IChartDocument
{
public:
    PanelDocument() { m_bAutoDelete = false; }
    CKVObjects* GetObjects() override { return model; }
    uint32_t GetSelectedElementCode() const override { return factor.Code(); }
    CElementCode* GetCurrentFactor() override { return &factor; }
    QString GetTextDatabasePath() const override { return path; }
    void ToggleChartKind() override {}
    int Recalculate() override { return 1; }

    CKVObjects* model = nullptr;
    CElementCode factor;
    QString path;
};

template <class Pane>
class DataViewFixture : public SymbolChartTest
{
protected:
    // The document on the model, with a text database of empty tables.
    void OpenTexts(CDaoDatabase& db)
    {
        ASSERT_TRUE(dir.isValid());
        document.model = model.get();
        document.path = dir.filePath("textos.adb");
        db.Create(document.path);
        CreateTextTables(db);
    }
    // Chart pane and data view shown in one window, both views of the document.
    void ShowViews()
    {
        host.Create(nullptr, 0, QRect(0, 0, 420, 640));
        ASSERT_TRUE(pane.Create(&host, 1, nullptr));
        ASSERT_TRUE(data.Create(&host, 2, nullptr));
        document.AddView(&pane);
        document.AddView(&data);
        data.GetWidget()->setGeometry(0, 0, 420, 640);
        data.GetWidget()->show();
        host.GetWidget()->show();
    }
    void TearDown() override
    {
        document.RemoveView(&pane);
        document.RemoveView(&data);
    }

    QTemporaryDir dir;
    PanelDocument document;
    CWnd host;
    Pane pane;
    CDataView data;
};
