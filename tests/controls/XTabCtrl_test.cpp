// The painted tab strip: layout, shortened labels, selection and its notifications.
#include "controls/XTabCtrl.h"
#include "platform/gui/DC.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

constexpr UINT kId = 801;

// Keeps the notification codes of the tab control in the order they arrive, then lets the base
// class answer them.
class Owner : public CWnd
{
public:
    Owner() { Create(nullptr, 0, QRect(0, 0, 400, 100)); }
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override
    {
        if (id == kId)
            codes.push_back(code);
        return CWnd::OnNotify(id, code, extra, result);
    }
    std::vector<int> codes;
};

class XTabCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tabs.Create(CXTabCtrl::kTabsBottom, QRect(0, 40, 301, 24), &owner, kId));
        for (const char* text : {"Aspectos", "Natal", "Sinastría"})
            tabs.AddTab(QString::fromUtf8(text));
    }

    // Windows rectangles exclude right and bottom; for a tab at (1, -1)-(101, 23) this gives (51,
    // 11). The tab number must be valid.
    QPoint Centre(int tab)
    {
        const CRect r = tabs.GetItem(tab)->GetRect();
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    Owner owner;
    CXTabCtrl tabs;
};

TEST_F(XTabCtrlTest, LayoutSharesTheWidthWhenTabsDoNotFit)
{
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(tabs.GetTabHeight(), 24);
    // The control is just as high as its tabs, so no page is left and the bottom comes out at -2,
    // above the top.
    EXPECT_EQ(tabs.GetPageRect(), CRect(2, 2, 299, 22 - 24));
    // Natural widths follow each other from x 1.
    EXPECT_EQ(tabs.GetItem(0)->m_x, 1);
    EXPECT_EQ(tabs.GetItem(1)->m_x, 1 + tabs.GetItem(0)->m_width);
    // Index 5 is past the three tabs: the width is then that of all of them together.
    EXPECT_EQ(tabs.GetItemSize(5).cx, tabs.GetItem(0)->m_width + tabs.GetItem(1)->m_width + tabs.GetItem(2)->m_width);

    // The tabs want 401 pixels and get 301: less the 1 pixel before the first, 300 / 3 gives 100
    // each, starting at 1, 101 and 201.
    tabs.FitTabs(401, 301);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.GetItem(i)->m_x, 1 + 100 * i);
        EXPECT_EQ(tabs.GetItem(i)->m_width, 100);
    }
    // Enough room: nothing changes.
    tabs.FitTabs(200, 301);
    EXPECT_EQ(tabs.GetItem(2)->m_x, 201);
    // Tabs at the bottom stand one pixel above the client's bottom.
    EXPECT_EQ(tabs.GetItem(0)->GetRect(), CRect(1, 24 - 24 - 1, 101, 24 - 1));
}

TEST_F(XTabCtrlTest, LabelsGiveWayToDotsThenTheDotsGo)
{
    // One pixel is enough, since the image is there just to measure text.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CImageDC dc(scratch);
    const QString text = QStringLiteral("WWWWW");  // wide letters: each step is narrower
    struct Case
    {
        QString fits;
    };
    const Case cases[] = {{QStringLiteral("WWWWW")}, {QStringLiteral("WWWW...")}, {QStringLiteral("WW...")},
                          {QStringLiteral("W...")},  {QStringLiteral("W.")},        {QStringLiteral("W")}};
    // The room is the measured width of the expected label itself, so no pixel widths are fixed
    // here, and a label exactly as wide as its room counts as fitting.
    for (const Case& c : cases)
        EXPECT_EQ(CXTabCtrl::ShortenLabel(dc, text, dc.GetTextExtent(c.fits).cx), c.fits);
    EXPECT_EQ(CXTabCtrl::ShortenLabel(dc, text, 0), QString());
}

TEST_F(XTabCtrlTest, ClicksSelectAndNotify)
{
    QTest::mouseClick(tabs.GetWidget(), Qt::LeftButton, {}, Centre(1));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(owner.codes, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));

    owner.codes.clear();
    // The tab is already selected, so there is no change to announce, just the click.
    QTest::mouseClick(tabs.GetWidget(), Qt::LeftButton, {}, Centre(1));
    EXPECT_EQ(owner.codes, std::vector<int>{NM_CLICK});

    owner.codes.clear();
    QTest::mouseClick(tabs.GetWidget(), Qt::LeftButton, {}, QPoint(0, 10));  // left of the first tab
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_EQ(tabs.GetCurSel(), 1);

    // Deleting the selected tab leaves the index as it was.
    EXPECT_TRUE(tabs.DeleteTab(1));
    // Two tabs are left, so 5 names none: the call is refused and the count stays at 2.
    EXPECT_FALSE(tabs.DeleteTab(5));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

TEST(ParseLogFontTest, ReadsTheFieldsAndTheFace)
{
    // Thirteen numbers in the order of the LOGFONT members, then the face name with its spaces. A
    // negative height is a character height, not a cell height.
    const LOGFONT lf = ParseLogFont(QStringLiteral("-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif"));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfOutPrecision, 1);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 34);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
}

}  // namespace
