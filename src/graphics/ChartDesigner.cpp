/*
 * Runs the panel in which a user picks a part of the chart figure and edits its colours, radii and
 * sizes. The group combo sets m_nPartGroup, and from it the item list, the sub-part combo, the
 * captions and the two sliders are filled, so the group has to be stored before any of them is
 * refreshed. Handlers look up the active document and its model afresh through FindActiveDocument
 * and Model, and both can be null while no chart is open. Slider moves and menu commands change
 * that model or its files and then ask the document to repaint, refresh or recalculate. The
 * controls are built in CreateControls after the view exists, which is why many methods test a
 * control pointer before using it.
 */
#include "graphics/ChartDesigner.h"

#include "controls/ColourPicker.h"
#include "controls/ControlConstants.h"
#include "controls/UserSlider.h"
#include "graphics/ChartDesignerHost.h"
#include "graphics/DesignerIds.h"
#include "graphics/IOLayout.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace designer;

namespace {

// The old raster sans face has nothing below its 8-point size: smaller requests get that size.
QFont SansFont(int height)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The sign is dropped and 11 pixels is the floor: -14 gives a 14-pixel font, while -6 gives
    // 11.
    font.setPixelSize(std::max(11, height < 0 ? -height : height));
    font.setWeight(QFont::Normal);
    return font;
}

QString Text(int id) { return LoadStringPart(id, 0); }

// The list row of the selected element's index; an index past the group's rows selects the
// group's first element instead.
int RowOfSelectedElement(IDesignerDocument& document, uint32_t index, int rows, uint32_t firstKey)
{
    // The index is unsigned, so one comparison covers both ends: with 12 rows, index 11 is row 11,
    // while 12 or a huge value falls through. In that case the document's selection is rewritten
    // too, so that it agrees with the row returned.
    if (index < uint32_t(rows))
        return int(index);
    document.SelectedElement().Set(firstKey);
    return 0;
}

// The project dialog's chosen name; empty when cancelled.
QString AskProjectName(CChartDesigner& designer, bool saveMode)
{
    CIOLayout dialog(&designer);
    dialog.m_pDesigner = &designer;
    dialog.m_bSaveMode = saveMode ? 1 : 0;
    // An empty name, from a cancelled dialog or from OK with nothing chosen, is what both callers
    // take as the sign to stop.
    return dialog.DoModal() == IDOK ? dialog.m_strName : QString();
}

} // namespace

CChartDesigner::CChartDesigner() : m_list(this)
{
    // The key test is held in a callable member, so OnHScroll asks for the state through it rather
    // than calling Qt directly.
    m_ctrlHeld = [] { return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0; };
    MapDesignerCommands();
    MapMessage(WM_COLOURPICK_DROPDOWN, [this](WPARAM, LPARAM) { return OnColourDropDown(); });
    // Closing or cancelling the drop-down changes no colour. The message is only answered as
    // handled; OnColourSelected runs on SELENDOK alone.
    MapMessage(WM_COLOURPICK_CLOSEUP, [](WPARAM, LPARAM) { return LRESULT(1); });
    MapMessage(WM_COLOURPICK_SELENDCANCEL, [](WPARAM, LPARAM) { return LRESULT(1); });
    MapMessage(WM_COLOURPICK_SELENDOK,
               [this](WPARAM w, LPARAM l) { return OnColourSelected(COLORREF(w), UINT(l)); });
}

CChartDesigner::~CChartDesigner() = default;

void CChartDesigner::MapDesignerCommands()
{
    for (int group = 0; group < kGroupCount; ++group) {
        // The group number is captured by value, because the loop variable is gone by the time the
        // command runs.
        MapCommand(kGroupCommands[group], [this, group] { SelectPartGroup(group); });
        MapUpdate(kGroupCommands[group], [this, group](CCmdUI* ui) {
            ui->Enable(true);
            // Before the group combo exists no entry is checked, whatever m_nPartGroup holds.
            ui->SetCheck(m_comboPart && m_nPartGroup == group ? 1 : 0);
        });
    }
    MapCommand(ID_STANDARD_DESIGN, [this] { OnStandardDesign(); });
    MapCommand(ID_SAVE_INTO_CHART, [this] { OnSaveIntoChart(); });
    MapCommand(ID_SAVE_PROJECT, [this] { OnSaveProject(); });
    MapCommand(ID_OPEN_PROJECT, [this] { OnOpenProject(); });
    MapCommand(ID_CLOSE_DESIGNER, [this] { OnCloseDesigner(); });
    // Opening a project is greyed when there is none to open. ShowTrackedPopup and OnSaveProject
    // refresh the count this test relies on.
    MapUpdate(ID_OPEN_PROJECT, [](CCmdUI* ui) { ui->Enable(CIOLayout::ProjectCount() > 0); });
    MapUpdate(ID_CLOSE_DESIGNER, [this](CCmdUI* ui) {
        ui->Enable(true);
        ui->SetCheck(m_host && m_host->IsDesignerBarVisible() ? 1 : 0);
    });
    for (UINT id : {ID_SAVE_INTO_CHART, ID_SAVE_PROJECT, ID_STANDARD_DESIGN})
        MapUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
}

// ---- active document ----

void CChartDesigner::ForgetDocument(const IDesignerDocument* document)
{
    // Must be called before a document is destroyed: FindActiveDocument keeps the last pointer
    // when the host names none, and would otherwise hand out a dead one. Passing another document
    // changes nothing.
    if (m_pActiveDoc == document)
        m_pActiveDoc = nullptr;
}

IDesignerDocument* CChartDesigner::FindActiveDocument()
{
    // The host's answer wins and is remembered. When the host has no active chart, the previous
    // document stays in use, so the panel goes on editing the chart it last showed.
    if (m_host) {
        if (IDesignerDocument* document = m_host->ActiveChartDocument())
            m_pActiveDoc = document;
    }
    return m_pActiveDoc;
}

CKVObjects* CChartDesigner::Model()
{
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = document ? document->GetObjects() : nullptr;
    // A model without its calculation counts as no model. Callers that got a non-null result
    // therefore use GetCalc() without testing it again.
    return model && model->GetCalc() ? model : nullptr;
}

bool CChartDesigner::HasSecondChart()
{
    CKVObjects* model = Model();
    // The answer comes from the chart's kind: a ResetViewMode result of 1 or more means a second
    // chart, 0 or less means a single one.
    return model && model->ResetViewMode(model->GetChartKind()) >= 1;
}

bool CChartDesigner::ScaleHasSecondChart()
{
    CKVObjects* model = Model();
    // Kind 12 has a second scale even if HasSecondChart says no. For bodies the same kind is held
    // to the first chart, see EnableBodySubParts, so the two tests cannot be swapped.
    return model && (HasSecondChart() || model->GetChartKind() == 12);
}

int CChartDesigner::SubPart() const
{
    // Gives -1 while the combo is missing or empty, which the comparison in SelectedBody treats
    // like the first chart.
    return m_comboSubPart ? m_comboSubPart->currentIndex() : -1;
}

CKVHouseLayout* CChartDesigner::HouseLayoutInUse()
{
    CKVObjects* model = Model();
    if (!model)
        return nullptr;
    CKVLayout& layout = model->GetActiveLayout();
    // The second-chart flag alone is not enough: it may still be set when a single chart becomes
    // active, so the chart is asked as well. The result points into the model's layout and is not
    // the caller's to delete.
    if (m_bSecondChart && HasSecondChart())
        return layout.GetHouseLayout2();
    return &layout.GetHouseLayout();
}

CKVGradus* CChartDesigner::SecondScale()
{
    CKVObjects* model = Model();
    // The second scale belongs to the two-chart layout, not to the active layout that holds the
    // first one.
    return model ? model->GetTwoChartLayout().GetGradus2() : nullptr;
}

CKVGradus* CChartDesigner::ScaleForColours()
{
    CKVObjects* model = Model();
    if (!model)
        return nullptr;
    if (m_bSecondChart && ScaleHasSecondChart())
        return SecondScale();
    return &model->GetActiveLayout().GetGradus();
}

CKVPlanet* CChartDesigner::SelectedBody()
{
    CKVObjects* model = Model();
    const int row = SelectedRow();
    // With no row selected, or a row beyond the bodies, there is no body. Callers have to expect
    // null even when a chart is open.
    if (!model || row < 0 || row >= kBodyCount)
        return nullptr;
    // Entry 1 of the sub-part combo means the second chart's body in the same row; 0 and -1 both
    // mean the first chart's.
    return SubPart() == 1 ? model->GetCalc()->GetPlanet2(row) : model->GetCalc()->GetPlanet(row);
}

CKVPlanetLayout* CChartDesigner::SelectedBodyLayout()
{
    CKVPlanet* body = SelectedBody();
    return body ? body->m_Layout : nullptr;
}

// ---- creation and layout ----

void CChartDesigner::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The picker is made only once, and before CreateControls, because the OnSize call that ends
    // CreateControls gives it its place.
    if (!m_colourPicker) {
        m_colourPicker = new CColourPicker;
        m_colourPicker->Create(Text(IDS_COLOURS), QRect(0, 0, kPickerWidth, kPickerHeight), this, IDC_COLOUR_PICKER);
    }
    CreateControls();
}

// Each control is created only if it is still missing, so a repeated call adds no duplicates and
// just renews fonts, captions, list position and layout. The list comes before the sliders and the
// sliders before the sub-part combo, since filling that combo updates both sliders.
void CChartDesigner::CreateControls()
{
    QWidget* view = GetWidget();
    if (!view)
        return;
    // The part-group combo sits right of the fixed-width picker: a narrower bar would hide it.
    view->setMinimumWidth(kPickerWidth + kPartComboMinWidth);
    if (!m_comboPart) {
        // The view is the Qt parent and deletes the combo together with itself.
        m_comboPart = new QComboBox(view);
        m_comboPart->setMaxVisibleItems(kGroupCount);
        SetControlId(m_comboPart, IDC_PART_COMBO);
        WireControl(m_comboPart, IDC_PART_COMBO);
        m_comboPart->show();
        FillPartGroups();
    }
    const QRect client = GetClientRect();
    // These caption rectangles are provisional, as are the 10-pixel sizes below: the OnSize call
    // at the end replaces them with the real halves of the bar.
    m_rcCaption1 = QRect(0, kPickerHeight - 1, kPickerWidth, kCaptionBelow + 1);
    m_rcCaption2 = QRect(kPickerWidth, kPickerHeight - 1, std::max(0, client.width() - kPickerWidth), kCaptionBelow + 1);
    if (!m_list.IsWindow()) {
        m_list.Create(this, IDC_ITEM_LIST, QRect(0, 0, 10, 10));
        m_list.SetItemHeight(kListRowHeight);
        m_list.Fill();
        m_list.SetCurSel(0);
    }
    if (!m_slider1Wnd.IsWindow()) {
        m_slider1 = new CUserSlider;
        m_slider1->Create(Text(IDS_RADIUS), QRect(0, 0, 10, kSliderHeight), this, IDC_SLIDER1);
        // OnHScroll tells the two sliders apart by these control ids.
        m_slider1Wnd.Attach(m_slider1, IDC_SLIDER1);
        UpdateFirstSlider();
        m_slider2 = new CUserSlider;
        m_slider2->Create(Text(IDS_SIZE), QRect(0, 0, 10, kSliderHeight), this, IDC_SLIDER2);
        m_slider2Wnd.Attach(m_slider2, IDC_SLIDER2);
        UpdateSecondSlider();
    }
    if (!m_comboSubPart) {
        m_comboSubPart = new QComboBox(view);
        SetControlId(m_comboSubPart, IDC_SUBPART_COMBO);
        WireControl(m_comboSubPart, IDC_SUBPART_COMBO);
        m_comboSubPart->show();
        FillSubParts();
        m_comboSubPart->setCurrentIndex(0);
        ShowPartColour();
    }
    SetControlFont();
    m_list.SetCurSel(0);
    m_list.SetTopIndex(0);
    m_strCaption1 = Text(IDS_RADIUS);
    m_strCaption2 = Text(IDS_SIZE);
    // Lays out at the present size, since the view may have received its last size message before
    // the controls existed, when OnSize returns early.
    OnSize(0, client.width(), client.height());
}

void CChartDesigner::SetControlFont()
{
    const QFont font = SansFont(-14);
    for (QComboBox* combo : {m_comboPart, m_comboSubPart}) {
        if (combo)
            combo->setFont(font);
    }
}

void CChartDesigner::OnSize(UINT type, int cx, int cy)
{
    // Stacks the controls from the top: picker and group combo, captions, sliders, sub-part combo,
    // and the list in what is left. Nothing is placed until the group combo exists.
    CView::OnSize(type, cx, cy);
    if (!m_comboPart)
        return;
    const int w = cx, h = cy;
    // Qt's right() and bottom() name the last pixel inside a rectangle. The combo therefore starts
    // at right() + 1, while the captions start on the picker's last row, as they do in
    // CreateControls.
    const QRect picker(0, 0, kPickerWidth, kPickerHeight);
    if (m_colourPicker)
        m_colourPicker->setGeometry(picker);
    // A drop-down list's height is its closed height here; the list opens as long as it needs.
    m_comboPart->setGeometry(picker.right() + 1, picker.top(), std::max(0, w - kPickerWidth), kPickerHeight);
    // Each caption stands over its own slider, whatever the width of the bar.
    m_rcCaption1 = QRect(QPoint(0, picker.bottom()), QPoint(w / 2 - 1, picker.bottom() + kCaptionBelow));
    // The corners are inclusive and the second half takes the odd pixel: at a width of 301 the
    // first caption covers 0 to 149 and the second 150 to 300.
    m_rcCaption2 = QRect(QPoint(w / 2, picker.bottom()), QPoint(w - 1, picker.bottom() + kCaptionBelow));
    // The 1 steps past the caption's inclusive bottom and the 2 is the gap above the slider.
    const int sliderTop1 = m_rcCaption1.bottom() + 1 + 2;
    const int sliderTop2 = m_rcCaption2.bottom() + 1 + 2;
    if (m_slider1)
        m_slider1->setGeometry(0, sliderTop1, w / 2, kSliderHeight);
    // Using w - w / 2 instead of w / 2 keeps the right edge covered at odd widths: 301 gives 150
    // and 151 pixels.
    if (m_slider2)
        m_slider2->setGeometry(w / 2, sliderTop2, w - w / 2, kSliderHeight);
    const int comboTop = sliderTop1 + kSliderHeight;
    if (m_comboSubPart) {
        m_comboSubPart->setGeometry(0, comboTop, w, kPickerHeight);
        FillSubParts();
    }
    if (m_list.IsWindow()) {
        const int listTop = comboTop + (m_comboSubPart ? m_comboSubPart->height() : 0) + 2;
        // In a bar too short for all controls the list shrinks to height 0 rather than getting a
        // negative one.
        m_list.MoveWindow(0, listTop, w, std::max(0, h - listTop));
        m_list.Invalidate();
    }
    if (QWidget* view = GetWidget())
        view->update();
}

void CChartDesigner::OnDraw(QPainter& painter)
{
    // The view paints opaquely: the gaps between its controls would keep what was there before.
    painter.fillRect(GetClientRect(), QColorFromRef(GetSysColor(COLOR_BTNFACE)));
    auto caption = [&](const QRect& rect, const QString& text) {
        painter.fillRect(rect, QColorFromRef(GetSysColor(COLOR_BTNFACE)));
        // The request of -6 lies below the floor in SansFont, so captions are drawn at 11 pixels.
        painter.setFont(SansFont(-6));
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    };
    if (m_comboPart)
        caption(m_rcCaption1, m_strCaption1);
    if (m_list.IsWindow())
        caption(m_rcCaption2, m_strCaption2);
}

// ---- combos ----

void CChartDesigner::FillPartGroups()
{
    m_comboPart->clear();
    // Part 1 of a group's string is preferred; a string without that part shows part 0. The
    // entries must stay in group order, because the combo's index is taken as the group number.
    for (int id : kGroupStrings)
        m_comboPart->addItem(LoadStringPart(id, 1).isEmpty() ? Text(id) : LoadStringPart(id, 1));
    m_comboPart->setCurrentIndex(0);
}

// Rebuilds the choices for the current group, goes back to the first one and sets both sliders to
// match. A caller cannot expect the user's earlier sub-part to survive this call.
void CChartDesigner::FillSubParts()
{
    if (!m_comboSubPart)
        return;
    // Indexed by group number, each row listing string ids in the order of the combo's entries.
    // Reordering a row changes which index the rest of the designer sees, for example 1 for the
    // second chart's bodies.
    static const std::vector<int> kSubParts[kGroupCount] = {
        {9006, 9007}, {7232, 7234}, {9013, 7234, 9008}, {9027, 7234, 9008}, {9021, 9008}, {9008}, {9021, 9008}};
    // Clearing and refilling a combo changes its current index. Without the blocker those changes
    // would be signalled as if the user had chosen something.
    const QSignalBlocker quiet(m_comboSubPart);
    m_comboSubPart->setEnabled(true);
    m_comboSubPart->clear();
    for (int id : kSubParts[std::clamp(m_nPartGroup, 0, kGroupCount - 1)])
        m_comboSubPart->addItem(Text(id));
    m_comboSubPart->setCurrentIndex(0);
    // Only the bodies group needs a second chart for its sub-parts; other groups keep the combo
    // enabled here.
    if (m_nPartGroup == kGroupBodies)
        m_comboSubPart->setEnabled(HasSecondChart());
    UpdateFirstSlider();
    UpdateSecondSlider();
}

void CChartDesigner::SelectPartGroup(int group)
{
    if (!m_comboPart)
        return;
    m_comboPart->setCurrentIndex(group);
    // The combo is set first because OnPartGroupChanged reads the new group back from it.
    OnPartGroupChanged();
}

bool CChartDesigner::OnCommand(UINT id, int code)
{
    // Only a completed choice acts on the designer. The combo's other notifications are reported
    // as handled and go no further, while BN_CLICKED is left to the base class.
    if (id == IDC_PART_COMBO && code != BN_CLICKED) {
        if (code == CBN_SELENDOK)
            OnPartGroupChanged();
        return true;
    }
    if (id == IDC_SUBPART_COMBO && code != BN_CLICKED) {
        if (code == CBN_SELENDOK)
            OnSubPartChanged();
        return true;
    }
    return CView::OnCommand(id, code);
}

void CChartDesigner::SetCaptions(const QString& first, const QString& second)
{
    // Only stores the texts. The new captions appear at the next paint, so a caller follows up
    // with InvalidateCaptions.
    m_strCaption1 = first;
    m_strCaption2 = second;
}

void CChartDesigner::InvalidateCaptions()
{
    if (QWidget* view = GetWidget()) {
        view->update(m_rcCaption1);
        view->update(m_rcCaption2);
    }
}

void CChartDesigner::SetPicker(COLORREF colour, COLORREF text)
{
    if (!m_colourPicker)
        return;
    m_colourPicker->SetColour(colour);
    m_colourPicker->SetTextColour(text);
}

void CChartDesigner::SetPickerLabel(const QString& label)
{
    if (m_colourPicker)
        m_colourPicker->setText(label);
}

void CChartDesigner::EnableSlider(CUserSlider* slider, bool enable)
{
    if (slider)
        slider->setEnabled(enable);
}

void CChartDesigner::OnPartGroupChanged()
{
    if (!m_comboPart)
        return;
    // Both sliders are switched on first, because the graphic group turns them off and the next
    // group has to get them back.
    EnableSlider(m_slider1, true);
    EnableSlider(m_slider2, true);
    // The group must be stored before the list and the sub-parts are filled, since both read it.
    // The clamp turns the combo's -1 for no choice into group 0.
    m_nPartGroup = std::clamp(m_comboPart->currentIndex(), 0, kGroupCount - 1);
    m_list.Fill();
    FillSubParts();
    if (m_comboSubPart)
        m_comboSubPart->setCurrentIndex(0);
    CKVObjects* model = Model();
    // With no row selected the label shows the first row's name instead of asking for name -1.
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (model && model->GetCalc()->GetPlanetLayout())
            SetPickerLabel(model->GetCalc()->GetPlanetLayout()->GetName(row));
        EnableBodySubParts(model);
        SetCaptions(Text(IDS_RADIUS), Text(IDS_SIZE));
        break;
    case kGroupAspects:
        if (model)
            SetPickerLabel(model->GetActiveLayout().GetAspectLayout().GetName(row));
        SetCaptions(Text(IDS_LINE_STYLE), Text(IDS_LINE_WIDTH));
        break;
    case kGroupZodiac:
        if (model)
            SetPickerLabel(model->GetActiveLayout().GetZodiakLayout().GetSignName(row));
        SetCaptions(Text(IDS_RADIUS), Text(IDS_SIZE));
        break;
    case kGroupHouses: {
        m_comboSubPart->setEnabled(true);
        SetPickerLabel(Text(IDS_HOUSES));
        SetCaptions(Text(IDS_RADIUS), Text(IDS_SIZE));
        // A group change lets the numerals range only over the free band between the aspect
        // circle and the degree scale, and smaller.
        CKVHouseLayout* houses = HouseLayoutInUse();
        if (model && houses) {
            CKVLayout& layout = model->GetActiveLayout();
            SetSlider(m_slider1, int(layout.GetAspectLayout().m_CircleOuterRadius), int(layout.GetGradus().m_InnerRadius),
                      int(houses->m_NumeralRadius));
            // The font height is kept negative and shown positive: a stored -16 puts the slider at
            // 16. These ranges replace the ones FillSubParts has set just before.
            SetSlider(m_slider2, kGlyphSizeMin, kHouseNumeralSizeMaxOnGroupChange, int(-houses->m_NumeralFontHeight));
        }
        break;
    }
    case kGroupScale:
        m_comboSubPart->setEnabled(true);
        UpdateFirstSlider();
        UpdateSecondSlider();
        SetPickerLabel(Text(IDS_SCALE));
        SetCaptions(Text(IDS_RADIUS), QString());
        break;
    case kGroupGraphic:
        m_comboSubPart->setEnabled(true);
        EnableSlider(m_slider1, false);
        EnableSlider(m_slider2, false);
        // The whole figure has no radius or size here, only a background colour, so both sliders
        // stay off and both captions are empty.
        SetPickerLabel(Text(IDS_GRAPHIC));
        if (model && m_colourPicker)
            m_colourPicker->SetColour(COLORREF(model->m_BackgroundColour));
        SetCaptions(QString(), QString());
        break;
    case kGroupCentre:
        SetPickerLabel(Text(IDS_CENTRAL_CIRCLE));
        if (model) {
            const auto& disc = model->GetActiveLayout().GetCentreDisc();
            SetPicker(COLORREF(disc.m_FillColour), COLORREF(disc.m_PenColour));
        }
        SetCaptions(Text(IDS_RADIUS), QString());
        break;
    }
    InvalidateCaptions();
    ShowPartColour();
}

// The list is not refilled, as its rows depend on the group alone. Captions, sliders and colours
// follow the new sub-part, and the document is told last, when the panel is already consistent.
void CChartDesigner::OnSubPartChanged()
{
    EnableSlider(m_slider2, true);
    switch (m_nPartGroup) {
    case kGroupBodies:
        UpdateFirstSlider();
        UpdateSecondSlider();
        // SelectedBody follows the sub-part, so the label names the body of the chart just chosen.
        if (CKVPlanet* body = SelectedBody())
            SetPickerLabel(body->GetName());
        break;
    case kGroupAspects: SetAspectCaptions(); break;
    case kGroupZodiac:
    case kGroupHouses: SetRingCaptions(); break;
    case kGroupScale:
    case kGroupCentre:
        SetCaptions(Text(IDS_RADIUS), QString());
        InvalidateCaptions();
        UpdateFirstSlider();
        UpdateSecondSlider();
        break;
    case kGroupGraphic:
        SetCaptions(QString(), QString());
        EnableSlider(m_slider1, false);
        EnableSlider(m_slider2, false);
        if (CKVObjects* model = Model(); model && m_colourPicker)
            m_colourPicker->SetColour(COLORREF(model->m_BackgroundColour));
        break;
    }
    // Focus moves off the combo, so keys pressed next go to the list and do not change the
    // sub-part again.
    m_list.SetFocus();
    m_list.Invalidate();
    ShowPartColour();
    if (IDesignerDocument* document = FindActiveDocument())
        document->RefreshDesignerData();
}

// ---- refresh ----

void CChartDesigner::OnUpdate(CView*, long)
{
    // An update may arrive before CreateControls has run; there is nothing to refresh then.
    if (!m_list.IsWindow() || !m_comboSubPart)
        return;
    // The sub-part goes back to the first entry before the model is tested, so the combo is valid
    // even without a chart. The sliders are set again further down, once a model is known.
    FillSubParts();
    m_comboSubPart->setCurrentIndex(0);
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return;
    m_crSavedCentre = COLORREF(model->GetActiveLayout().GetCentreDisc().m_FillColour);
    UpdateFirstSlider();
    UpdateSecondSlider();
    switch (m_nPartGroup) {
    case kGroupBodies:
        // The body's row comes from the key's sub-index, while the aspect's row below comes from
        // the key's group. The row has to be selected before ShowSelectedBody, which works from
        // the selection.
        m_list.SetCurSel(
            RowOfSelectedElement(*document, KeySubIndex(document->SelectedElement().Take()), kBodyCount, MakeObjectKey(4, 0, 0, 0)));
        m_list.ShowSelectedBody();
        EnableBodySubParts(model);
        break;
    case kGroupAspects:
        m_list.SetCurSel(RowOfSelectedElement(*document, KeyGroup(document->SelectedElement().Take()), kAspectTypeCount,
                                              MakeObjectKey(2, 0, 0, 0)));
        m_list.ShowSelectedAspect();
        m_comboSubPart->setEnabled(true);
        break;
    case kGroupZodiac: m_list.ShowSelectedSign(); m_comboSubPart->setEnabled(true); break;
    case kGroupHouses: m_list.ShowHouseColours(); m_comboSubPart->setEnabled(true); break;
    case kGroupScale: m_list.ShowScaleColours(); m_comboSubPart->setEnabled(true); break;
    case kGroupCentre: m_list.ShowCentralCircle(); m_comboSubPart->setEnabled(true); break;
    case kGroupGraphic: m_comboSubPart->setEnabled(true); break;
    }
    m_list.Invalidate();
}

void CChartDesigner::EnableBodySubParts(CKVObjects* model)
{
    if (!m_comboSubPart)
        return;
    m_comboSubPart->setEnabled(HasSecondChart());
    // Kind 12 overrides the line above: its bodies are edited as one chart, so the choice is
    // forced to the first entry and locked even if HasSecondChart is true.
    if (model && model->GetChartKind() == 12) {
        m_comboSubPart->setCurrentIndex(0);
        m_comboSubPart->setEnabled(false);
    }
}

// ---- input ----

void CChartDesigner::OnHScroll(UINT sbCode, int pos, CWnd* scrollBar)
{
    SetModified(1);
    const UINT id = scrollBar ? scrollBar->GetDlgCtrlID() : 0;
    // The Ctrl key is read as the slider moves: its release may have gone to another window.
    m_bAllBodies = m_ctrlHeld && m_ctrlHeld() ? 1 : 0;
    // The flag for all bodies has to be set before this point, as it belongs to the slider move
    // being handled. The chart is repainted only after the new value has been processed.
    if (id == IDC_SLIDER1)
        OnFirstSliderChanged();
    else if (id == IDC_SLIDER2)
        OnSecondSliderChanged();
    SetModified(1);
    if (IDesignerDocument* document = FindActiveDocument())
        document->RepaintChart();
    CView::OnHScroll(sbCode, pos, scrollBar);
}

bool CChartDesigner::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Ctrl is consumed on press and release, so the focused control does not see it. The flag
        // kept here is read anew by OnHScroll at every slider move.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
            m_bAllBodies = event->type() == QEvent::KeyPress ? 1 : 0;
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press is taken whatever child it was aimed at, so the menu also opens over the
        // panel's controls. The popup needs screen coordinates, hence the global position.
        ShowTrackedPopup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return CView::PreTranslateMessage(target, event);
}

void CChartDesigner::ShowTrackedPopup(QPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_TAB_POPUP))
        return;
    menu.LoadToolbar(IDR_TAB_POPUP_IMAGES);
    // The count has to be renewed before the popup opens, or the entry for opening a project would
    // be enabled or greyed by an old number.
    CIOLayout::RefreshProjectCount();
    // The checks and the greyed project entry come from the designer's update handlers as the
    // menu opens, the folder counted afresh.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(0, screen.x(), screen.y(), this);
    menu.DestroyMenu();
}

// ---- projects ----

void CChartDesigner::OnStandardDesign()
{
    // Done before the document is looked up, so the remembered project is replaced even when no
    // chart is open.
    CIO().SaveLastLayout(QString());
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return;
    model->BindLayouts();
    model->m_BackgroundColour = int32_t(GetSysColor(COLOR_WINDOW));
    SetPicker(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
    SetAllTransparent(0);
    // The centre's fill is set after BindLayouts, so it goes to the layout that is active from
    // then on.
    model->GetActiveLayout().GetCentreDisc().m_FillColour = int32_t(kCentreDefaultFill);
    m_list.Invalidate();
    document->RepaintChart();
}

void CChartDesigner::OnSaveIntoChart()
{
    IDesignerDocument* document = FindActiveDocument();
    if (!document || !Model())
        return;
    // The chart's own file, never another chart that happens to carry the native's name.
    if (document->SaveChartFile())
        SetModified(0);
}

void CChartDesigner::OnSaveProject()
{
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return;
    const QString name = AskProjectName(*this, true);
    if (name.isEmpty())
        return;
    QString error;
    // If saving fails the message is shown and the design still counts as modified.
    if (!model->SaveDefaultSettings(name, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CIOLayout::RefreshProjectCount();
    document->RecalculateChart();
    document->RefreshDesignerData();
    OnUpdate(nullptr, 0);
    // Comes last, so nothing done by the refresh above can leave the saved design marked as
    // modified.
    SetModified(0);
}

void CChartDesigner::OnOpenProject()
{
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return;
    const QString name = AskProjectName(*this, false);
    if (name.isEmpty())
        return;
    QString error;
    if (!model->LoadProject(name, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The name is remembered only after the project has loaded, so a failed attempt keeps the
    // earlier one.
    CIO().SaveLastLayout(name);
    document->RecalculateChart();
    document->RepaintChart();
    ShowDocumentDesign();
}

void CChartDesigner::ShowDocumentDesign()
{
    // OnUpdate goes first because it settles the sub-part and the selected row that the colours
    // depend on.
    OnUpdate(nullptr, 0);
    // The picker and the list show the design's colours at once, not after the next choice.
    ShowPartColour();
    m_list.Invalidate();
}

// Loads a project by name without the dialog and reports success to the caller. Unlike
// OnOpenProject it does not recalculate the chart, but asks the document to refresh its designer
// data.
bool CChartDesigner::LoadProject(const QString& fileName)
{
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return false;
    // A project that cannot be read changes nothing and is not remembered.
    QString error;
    if (!model->LoadProject(fileName, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CIO().SaveLastLayout(fileName);
    document->RefreshDesignerData();
    ShowPartColour();
    m_list.Invalidate();
    return true;
}

void CChartDesigner::OnCloseDesigner()
{
    // The document does the switching, and the command is a toggle. Its check mark comes from the
    // host's visibility test in MapDesignerCommands, so no state is kept here.
    if (IDesignerDocument* document = FindActiveDocument())
        document->ToggleChartDesigner();
}
