// Owner-drawn rows: what each draw request carries on a full paint and on a change of selection,
// and a row painter recorded without a window.
#include "platform/gui/ListBox.h"
#include "platform/gui/MetaFileDC.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// Copies the fields out of the request before the base draws, since the pointer belongs to the
// caller.
class RecordingList : public CListBox
{
public:
    struct Request {
        UINT id;
        UINT action;
        UINT state;
        CRect rect;
        std::uintptr_t data;
    };
    std::vector<Request> requests;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        requests.push_back({dis->itemID, dis->itemAction, dis->itemState, dis->rcItem, dis->itemData});
        CListBox::DrawItem(dis);
    }
};

void Settle(CListBox& list)
{
    // repaint() paints at once; the event loop then delivers what is still queued.
    list.GetWidget()->repaint();
    QApplication::processEvents();
}

}  // namespace

TEST(ListBox, PaintsAskEveryRowWholeAndSelectionChangesOnlyTheRowsConcerned)
{
    RecordingList list;
    ASSERT_TRUE(list.Create(nullptr, 1005, QRect(0, 0, 120, 100)));
    list.SetItemHeight(20);
    // Data runs from 100 to 103, so a request can be matched to its row as 100 + id.
    for (int i = 0; i < 4; ++i)
        list.SetItemData(list.AddString(QString::number(i)), std::uintptr_t(100 + i));
    list.SetCurSel(1);
    list.GetWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.GetWidget()));
    // Showing the window may already have painted rows; those requests must not count.
    list.requests.clear();
    list.Invalidate();
    Settle(list);
    ASSERT_EQ(list.requests.size(), 4u);
    for (const auto& r : list.requests) {
        EXPECT_EQ(r.action, ODA_DRAWENTIRE);
        EXPECT_EQ(r.data, 100 + r.id);
        // Row 2, for example, spans y 40 to 60 over the full width of 120.
        EXPECT_EQ(r.rect, CRect(0, int(r.id) * 20, 120, int(r.id) * 20 + 20));
        EXPECT_EQ((r.state & ODS_SELECTED) != 0, r.id == 1);
    }

    list.requests.clear();
    list.SetCurSel(3);
    // No Invalidate() here: the requests must come from the change of selection alone.
    QApplication::processEvents();
    ASSERT_EQ(list.requests.size(), 2u);
    for (const auto& r : list.requests) {
        EXPECT_EQ(r.action, ODA_SELECT) << r.id;
        EXPECT_EQ((r.state & ODS_SELECTED) != 0, r.id == 3);
    }
    // The two requests may come in either order: row 1 loses the selection, row 3 gains it, and 1
    // + 3 = 4.
    EXPECT_EQ(list.requests[0].id + list.requests[1].id, 4u);
}

TEST(ListBox, ARowDrawnOnARecordingKeepsItsRectangleAndText)
{
    CListBox list;
    ASSERT_TRUE(list.Create(nullptr, 7, QRect(0, 0, 90, 60)));
    list.SetItemHeight(15);
    list.AddString(QStringLiteral("uno"));
    list.AddString(QStringLiteral("dos"));
    CMetaFileDC meta;
    ASSERT_TRUE(meta.Create());
    // With rows 15 high, row 1 covers y 15 to 30. The request is built for the recording, so no
    // widget has to be shown.
    DRAWITEMSTRUCT dis = list.MakeDrawItem(meta, 1, ODA_DRAWENTIRE);
    EXPECT_EQ(dis.CtlID, 7u);
    EXPECT_EQ(dis.rcItem, CRect(0, 15, 90, 30));
    list.DrawItem(&dis);
    bool filled = false;
    QString text;
    for (const MetaRecord& r : meta.Records()) {
        // args[1] is compared with 15, the top of row 1; the size is checked first so that a short
        // record is not read past its end.
        if (r.op == MetaOp::FillSolidRect)
            filled = filled || (r.args.size() >= 4 && r.args[1] == 15);
        // Pieces are joined, so the painter may write the text in one call or several.
        if (r.op == MetaOp::TextOut || r.op == MetaOp::ExtTextOut)
            text += r.text;
    }
    EXPECT_TRUE(filled);
    EXPECT_EQ(text, QStringLiteral("dos"));
}
