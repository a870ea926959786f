#pragma once

#include "graphics/CDList.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/View.h"

#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class CColourPicker;
class CKVGradus;
class CKVHouseLayout;
class CKVLayout;
class CKVObjects;
class CKVPlanet;
class CKVPlanetLayout;
class CUserSlider;
class IChartDesignerHost;
class IDesignerDocument;
class QComboBox;

// The chart designer: a view in the main frame's designer bar that edits the display layouts
// of the active chart window's model part by part, with a colour picker, two sliders, a part
// group and sub-part combo and the item list. It has no document of its own: every handler
// works on the document the host names active, or on the one found last while that stays open.
class CChartDesigner : public CView
{
public:
    CChartDesigner();
    ~CChartDesigner() override;

    void SetHost(IChartDesignerHost* host) { m_host = host; }
    // A chart document going away: the cache no longer names it.
    void ForgetDocument(const IDesignerDocument* document);
    // A chart document became the main frame's current chart while the bar is visible.
    void SetActiveDocument(IDesignerDocument* document) { m_pActiveDoc = document; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint) override;
    void OnDraw(QPainter& painter) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnHScroll(UINT sbCode, int pos, CWnd* scrollBar) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    bool OnCommand(UINT id, int code) override;

    // Project operations, also used by the project dialog and the document.
    bool LoadProject(const QString& fileName);
    void OnStandardDesign();
    void OnSaveIntoChart();
    void OnSaveProject();
    void OnOpenProject();
    // The active document's design shown anew in every control, after a project replaced it.
    void ShowDocumentDesign();
    void OnCloseDesigner();
    void SetModified(int modified) { m_bModified = modified; }
    int IsModified() const { return m_bModified; }

    void OnPartGroupChanged();
    void OnSubPartChanged();
    void SelectPartGroup(int group);

    // Slider set-ups and moves, captions, colours and transparency.
    void UpdateFirstSlider();
    void UpdateSecondSlider();
    void OnFirstSliderChanged();
    void OnSecondSliderChanged();
    void SetAspectCaptions();
    void SetRingCaptions();
    void ShowPartColour();
    LRESULT OnColourDropDown();
    LRESULT OnColourSelected(COLORREF colour, UINT controlId);
    void ResetPartColours();
    void SetAllTransparent(int flag);
    bool IsAllTransparent();

    // The document every handler works on, found afresh; null without an open chart document.
    IDesignerDocument* FindActiveDocument();
    CKVObjects* Model();
    bool HasSecondChart();
    bool ScaleHasSecondChart();
    int SubPart() const;
    int SelectedRow() const { return m_list.GetCurSel(); }
    // Layouts the parts use; null where the container holds none.
    CKVHouseLayout* HouseLayoutInUse();
    CKVGradus* ScaleForColours();
    CKVGradus* SecondScale();
    CKVPlanet* SelectedBody();
    CKVPlanetLayout* SelectedBodyLayout();

    // Controls and state, for the item list and the tests.
    CColourPicker* Picker() const { return m_colourPicker; }
    QComboBox* PartCombo() const { return m_comboPart; }
    QComboBox* SubPartCombo() const { return m_comboSubPart; }
    CUserSlider* Slider1() const { return m_slider1; }
    CUserSlider* Slider2() const { return m_slider2; }
    CWnd& Slider1Wnd() { return m_slider1Wnd; }
    CWnd& Slider2Wnd() { return m_slider2Wnd; }
    CCDList& List() { return m_list; }
    int PartGroup() const { return m_nPartGroup; }
    const QString& Caption1() const { return m_strCaption1; }
    const QString& Caption2() const { return m_strCaption2; }
    QRect CaptionRect1() const { return m_rcCaption1; }
    QRect CaptionRect2() const { return m_rcCaption2; }
    int m_bSecondChart = 0;
    int m_bCentreTransparent = 0;
    COLORREF m_crSavedCentre = 255;
    int m_bAllBodies = 0;

    // Whether the Ctrl key is down now; the tests put their own in.
    std::function<bool()> m_ctrlHeld;

private:
    void CreateControls();
    void SetControlFont();
    void FillPartGroups();
    void FillSubParts();
    void SetCaptions(const QString& first, const QString& second);
    void InvalidateCaptions();
    void SetPicker(COLORREF colour, COLORREF text);
    void SetPickerLabel(const QString& label);
    // The colour with its inverse as text colour, so the label stays readable.
    void SetPickerWithInverse(COLORREF colour);
    void SetSlider(CUserSlider* slider, int lo, int hi, int pos);
    // A ring slider's set-up, one range and position per sub part; a sub part without one has no
    // value on this slider, which is disabled, and no sub part leaves the slider as it is.
    struct SliderRange
    {
        int lo;
        int hi;
        int pos;
    };
    void SetSliderBySubPart(CUserSlider* slider, int sub, std::initializer_list<SliderRange> bySub);
    // A scale slider shows the scale's outer radius, which becomes its reference position.
    void SetScaleSlider(CUserSlider* slider, const CKVGradus& scale, double& reference);
    void EnableSlider(CUserSlider* slider, bool enable);
    void ShiftScale(CKVGradus& scale, int pos, double& reference, bool secondScale);
    void ShowTrackedPopup(QPoint screen);
    // Interior and Exterior differ only where the kind has a second chart; kind 12 has one set of bodies.
    void EnableBodySubParts(CKVObjects* model);
    void MapDesignerCommands();

    IChartDesignerHost* m_host = nullptr;
    IDesignerDocument* m_pActiveDoc = nullptr;
    QString m_strCaption1;
    QString m_strCaption2;
    CUserSlider* m_slider1 = nullptr;
    CUserSlider* m_slider2 = nullptr;
    CWnd m_slider1Wnd;
    CWnd m_slider2Wnd;
    int m_nPartGroup = 0;
    QRect m_rcCaption1;
    QRect m_rcCaption2;
    int m_bModified = 0;
    CColourPicker* m_colourPicker = nullptr;
    QComboBox* m_comboPart = nullptr;
    QComboBox* m_comboSubPart = nullptr;
    CCDList m_list;
    // Each scale slider moves its ring by the change of the position it shows.
    double m_dLastScalePos = 0.0;
    double m_dLastScalePos2 = 0.0;
};
