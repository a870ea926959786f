#pragma once

#include "panels/DataPage.h"
#include "panels/StatTitle.h"
#include "platform/gui/TreeCtrlWnd.h"

#include <array>
#include <cstdint>

class CImageList;
class CKVObjects;

// Number of pictures of the factor tree: bodies, signs, houses, aspects to bodies, body pairs.
inline constexpr int kTreePictureCount = 1837;

// The picture list every factor tree draws with, and what it was drawn from. Rebuilt only when
// one of the 62 values it depends on changed.
class CTreePictures
{
public:
    // True when the list was drawn anew.
    bool Build(CKVObjects& model);
    const CImageList& List() const;
    int BuildCount() const { return m_builds; }
    void Invalidate() { m_valid = false; }

private:
    std::array<int32_t, 37> m_bodyColours{};
    std::array<int32_t, 12> m_signColours{};
    std::array<int32_t, 11> m_aspectColours{};
    int32_t m_glyphStyle = 0;
    int32_t m_houseMode = 0;
    bool m_valid = false;
    int m_builds = 0;
};
// Shared by every tree page for the whole run.
CTreePictures& TreePictures();

// The first page of the data sheet: the chart header, the tree of the chart's factors and, below
// it, the interpretation text of the selected factor, or the chart thumbnail while the chart
// view shows the factor's text as an HTML page.
class CDataPageTree : public CDataPage
{
public:
    CDataPageTree();
    ~CDataPageTree() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    void RefreshFromView(int rebuild);
    // Change notice (message 7000): refill and show the factor's text.
    void OnChartChanged();
    void FillTree(int rebuild);

    // The three text lookups by chart kind; each shows the text in the pane or as a page.
    void ShowFactorText(uint32_t key);
    void ShowMidpointText(uint32_t key);
    void ShowVocationalText(uint32_t key);
    // The natal and vocational lookups: the factor's TextID, shown as a page or in the pane.
    void ShowKeyedText(uint32_t key, int chartKind, bool vocational);
    // The three TextID numbers of a factor and its text kind (chart kinds but 12); false when the
    // element kind has none.
    static bool FactorTextId(uint32_t key, int chartKind, bool vocational, int& textKind, int numbers[3]);

    CTreeCtrlWnd& Tree() { return m_Tree; }

private:
    int ChartKind() const;
    // The factor to show: the current one, or the default key of this element kind.
    void ShowTextOfCurrentFactor(uint32_t defaultKind);
    void ShowTextOf(uint32_t key);
    void SelectCurrentItem();
    void RepaintHeader();

    CStatTitle m_Title;
    CTreeCtrlWnd m_Tree;
};
