#pragma once

#include "input/OptionsTemplateDlg.h"

#include <cstdint>
#include <memory>
#include <vector>

// The print options dialog shown before a printout or preview of a chart kind: which page blocks
// and text sections are printed, black and white, border, zoom, and whether it is shown next
// time. OK stores the options word and the flags in the registry. The midpoint and forecast
// kinds have their own variants below.
class CPrintTemplateDlg : public COptionsTemplateDlg
{
public:
    explicit CPrintTemplateDlg(UINT templateId = 167, CWnd* parent = nullptr);

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    void LocalizeControls();

protected:
    std::vector<UINT> AllSet() const override;
    // Whether boxes 1034 and 1035 are read and written.
    virtual bool ExchangesHouseBoxes() const { return true; }
    virtual UINT ZoomLabelId() const;
    virtual void InitSortBox() {}
    virtual void StoreSortBox() {}
    virtual void CreateHouseBoxes();
    virtual void CreateSortBox() {}

    void OnBox(UINT id);
    void OnChartGraphic();
    void OnAll();
};

// Midpoints (kind 12): the house boxes are not offered, and the sort box is g_PrintSort.
class CPrintTemplateHZDlg : public CPrintTemplateDlg
{
public:
    explicit CPrintTemplateHZDlg(CWnd* parent = nullptr);

protected:
    std::vector<UINT> AllSet() const override;
    bool ExchangesHouseBoxes() const override { return false; }
    UINT ZoomLabelId() const override;
    void InitSortBox() override;
    void StoreSortBox() override;
    void CreateHouseBoxes() override;
    void CreateSortBox() override;
};

// Transit periods (kinds 7 to 9): "Lista" for the data sheet, and the date order of bit 0 of the
// second options word.
class CPrintTemplatePrognose : public CPrintTemplateDlg
{
public:
    explicit CPrintTemplatePrognose(CWnd* parent = nullptr);

    uint32_t m_nOptions2 = 0;

protected:
    std::vector<UINT> AllSet() const override;
    void InitSortBox() override;
    void StoreSortBox() override;
    void CreateHouseBoxes() override;
    void CreateSortBox() override;
    void OnSortOrder();
};

// The dialog of a chart kind, ready to run.
std::unique_ptr<CPrintTemplateDlg> MakePrintTemplateDlg(int chartKind, CWnd* parent = nullptr);
