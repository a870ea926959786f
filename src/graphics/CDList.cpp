/*
 * Draws the designer's list of chart parts and turns clicks on its rows into changes of the
 * chart's layout. The designer's current part group decides what a row means, in painting as well
 * as in the mouse and key handlers, so the row order in the tables, OptionState, DrawRow and the
 * click handlers must agree. A press selects a row, the release runs the group's click handler,
 * and AfterClick then repaints and refreshes the document and sliders. The settings live in the
 * model and the designer; the list reads them afresh at each paint.
 */
#include "graphics/CDList.h"

#include "controls/ColourPicker.h"
#include "controls/UserSlider.h"
#include "graphics/ChartDesigner.h"
#include "graphics/ChartDesignerHost.h"
#include "graphics/DesignerIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "platform/gui/DC.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/StringTable.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resources.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

using namespace designer;

namespace {

QString Text(int id) { return LoadStringPart(id, 0); }

// Gives the picker's caption a colour opposed to its fill: yellow (255, 255, 0) yields blue (0, 0,
// 255).
COLORREF Inverse(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

QFont SansFont(int height)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The old raster face has nothing smaller than its 8-point size.
    font.setPixelSize(std::max(11, height < 0 ? -height : height));
    font.setWeight(QFont::Normal);
    return font;
}

// Indexed by part group. The label tables below are read by row number, so a group whose rows are
// options needs a label for every row counted here.
constexpr int kRowsPerGroup[kGroupCount] = {37, 11, 12, 6, 7, 3, 2};

// Option labels of the groups whose rows are options.
constexpr int kHouseLabels[6] = {9014, 9017, 9010, 9011, 9012, 9022};
constexpr int kScaleLabels[7] = {9017, 882, 881, 9018, 9019, 9020, 9022};
constexpr int kGraphicLabels[3] = {158, 9022, 9514};
constexpr int kCentreLabels[2] = {9017, 9022};
constexpr int kZodiacLabels[6] = {9017, 9009, 9010, 9011, 9012, 9022};
constexpr int kAspectLabels[2] = {9010, 9022};
// The sub part a ring option belongs to.
constexpr int kRingSubParts[6] = {0, 0, 1, 1, 1, 2};
// Entry 0 is a filler: the first scale row switches m_Visible, and rows 1 to 6 flip their bit in
// m_Flags.
constexpr int32_t kScaleBits[7] = {0, 0x1, 0x2, 0x200, 0x400, 0x800, 0x4};

void Toggle(int32_t& value) { value = value ? 0 : 1; }
// Flips one bit and leaves its neighbours alone: 0x5 with bit 0x4 becomes 0x1, and a second call
// brings 0x5 back.
void ToggleBit(int32_t& value, int32_t bit) { value ^= bit; }

} // namespace

void CCDList::Fill()
{
    // The rows are added without text because DrawRow paints them from the model by index. Call
    // this again when the part group changes, since the number of rows depends on it.
    ResetContent();
    const int group = std::clamp(m_designer->PartGroup(), 0, kGroupCount - 1);
    for (int row = 0; row < kRowsPerGroup[group]; ++row) {
        const int index = AddString();
        if (group <= kGroupZodiac)
            SetItemData(index, std::uintptr_t(row));
    }
    SetCurSel(0);
}

int CCDList::RowWidth() const
{
    return GetClientRect().width();
}

int CCDList::RowAt(QPoint point) const
{
    return ItemFromPoint(point);
}

bool CCDList::InFirstBox(QPoint point) const
{
    // The row under the mouse must also be the selected one, so a press on one row released over
    // another switches nothing. Handlers may therefore use GetCurSel as the clicked row.
    return point.x() > 0 && point.x() < kBoxColumn && RowAt(point) == GetCurSel() && GetCurSel() >= 0;
}

bool CCDList::InMiddleBox(QPoint point, int row) const
{
    // Unlike InFirstBox this does not ask for the selection, because OnLButtonDown leaves the
    // selection alone for presses in the right half. In a list 200 wide the box begins just past x
    // 100.
    const int half = RowWidth() / 2;
    return RowAt(point) == row && point.x() > half && point.x() < half + kBoxColumn;
}

// ---- painting ----

void CCDList::DrawRowBackground(QPainter& painter, const QRect& rect, bool selected, bool leftHalf)
{
    QRect area = rect;
    // Where the right half holds independent option boxes, the highlight stops at the middle so
    // that they do not seem to belong to the selected row.
    if (leftHalf)
        area.setWidth(rect.width() / 2);
    painter.fillRect(area, QColorFromRef(GetSysColor(selected ? COLOR_BTNFACE : COLOR_WINDOW)));
}

void CCDList::DrawBox(QPainter& painter, int x, int y, bool on)
{
    painter.drawImage(QPoint(x, y + 2), Resources::LoadBitmap(on ? IDB_BOX_ON : IDB_BOX_OFF));
}

void CCDList::DrawLabel(QPainter& painter, int x, int y, const QString& text, int height)
{
    painter.setFont(SansFont(height));
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, y, std::max(0, RowWidth() - x), GetItemHeight()), Qt::AlignLeft | Qt::AlignTop, text);
}

void CCDList::DrawGlyph(QPainter& painter, int y, const QString& glyph, unsigned colour)
{
    QFont font(QString::fromLatin1(kSymbolFontFace));
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColorFromRef(COLORREF(colour)));
    // The layouts hold the font's bytes; the face has its glyphs at U+F000 + byte.
    painter.drawText(QRect(kGlyphX, y, kNameX - kGlyphX, GetItemHeight()), Qt::AlignLeft | Qt::AlignTop,
                     MapSymbolText(glyph));
}

// Tells whether an option's box is to be drawn ticked. Rows without an option, and a missing model
// or layout, count as off. The bits and fields tested here are the ones the click handlers switch,
// so a change on one side needs the same change on the other.
bool CCDList::OptionState(int group, int row)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return false;
    CKVLayout& layout = model->GetActiveLayout();
    switch (group) {
    case kGroupHouses: {
        const CKVHouseLayout* h = m_designer->HouseLayoutInUse();
        if (!h)
            return false;
        // In the order of kHouseLabels and of the switch in ClickHouseRow. The masked entries are
        // 0 or the bit itself, so they are compared with 0 and not with 1.
        const int32_t values[6] = {h->m_Mode, h->m_NumeralsVisible, h->m_RingFlags & 0x1, h->m_RingFlags & 0x2,
                                   h->m_CuspLinesVisible, h->m_RingFlags & 0x4};
        return row >= 0 && row < 6 && values[row] != 0;
    }
    case kGroupScale: {
        const CKVGradus* g = m_designer->ScaleForColours();
        if (!g || row < 0 || row > 6)
            return false;
        return row == 0 ? g->m_Visible != 0 : (g->m_Flags & kScaleBits[row]) != 0;
    }
    case kGroupGraphic:
        // Row 0 of this group is a push button with its own picture, so it has no state to report.
        if (row == 1)
            return m_designer->IsAllTransparent();
        return row == 2 && g_AutoCenter != 0;
    case kGroupCentre:
        return row == 0 ? layout.GetCentreDisc().m_Visible != 0 : (row == 1 && m_designer->m_bCentreTransparent);
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        const int32_t values[6] = {z.m_GlyphsVisible, z.m_GlyphStyle, z.m_RingFlags & 0x1, z.m_RingFlags & 0x2,
                                   z.m_BoundariesVisible, z.m_RingFlags & 0x4};
        return row >= 0 && row < 6 && values[row] != 0;
    }
    case kGroupAspects:
        return (layout.GetAspectLayout().m_CircleFlags & (row == 0 ? 0x1 : 0x4)) != 0;
    default: return false;
    }
}

void CCDList::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // An item id with all bits set, as an empty list box may send, turns into -1 here and DrawRow
    // drops it.
    DrawOnPainter(*dis, RowPainter::AsSelected, [&](QPainter& painter) {
        DrawRow(painter, int(dis->itemID), dis->rcItem.ToQRect(), (dis->itemState & ODS_SELECTED) != 0);
    });
}

void CCDList::DrawRow(QPainter& painter, int index, const QRect& rect, bool selected)
{
    CKVObjects* model = m_designer->Model();
    const int group = m_designer->PartGroup();
    // The group is read live, so the list may still hold more rows than the group has. This check
    // keeps such an index out of the label tables.
    if (!model || index < 0 || index >= kRowsPerGroup[std::clamp(group, 0, kGroupCount - 1)])
        return;
    if (!m_designer->GetWidget() || !m_designer->GetWidget()->isVisible())
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const int y = rect.top();
    const int middle = rect.width() / 2;
    // Bodies highlight the full row, and the other groups up to the houses the left half. The
    // groups after them show no selection.
    if (group <= kGroupHouses)
        DrawRowBackground(painter, rect, selected, group != kGroupBodies);
    else
        painter.fillRect(rect, QColorFromRef(GetSysColor(COLOR_WINDOW)));
    switch (group) {
    case kGroupBodies: {
        if (index > 36)
            return;
        CKVCalc* calc = model->GetCalc();
        // Sub part 1 lists the bodies of the second set; ClickBodyRow makes the same choice, so
        // the box drawn is the one a click switches. A missing body is drawn as switched off.
        CKVPlanet* body = m_designer->SubPart() == 1 ? calc->GetPlanet2(index) : calc->GetPlanet(index);
        DrawBox(painter, 0, y, body && body->IsSwitchedOn());
        const CKVPlanetLayout& planets = layout.GetPlanetLayout();
        DrawGlyph(painter, y, planets.GetGlyphText(index), unsigned(planets.GetColour(index)));
        DrawLabel(painter, kNameX, y + 2, planets.GetName(index), -8);
        break;
    }
    case kGroupAspects: {
        const CKVAspectLayout& aspects = layout.GetAspectLayout();
        DrawBox(painter, 0, y, aspects.GetSwitch(index) != 0);
        // The first two rows carry two unrelated things: the switch of their own aspect type on
        // the left and an option of the aspect circle in the middle.
        if (index < 2) {
            DrawBox(painter, middle, y, OptionState(kGroupAspects, index));
            DrawLabel(painter, middle + kMiddleLabelOffset, y + 2, Text(kAspectLabels[index]), -8);
        }
        DrawGlyph(painter, y, QString(QChar(aspects.GetSymbolChar(index))), unsigned(aspects.GetColour(index)));
        DrawLabel(painter, kNameX, y + 2, aspects.GetName(index), -10);
        break;
    }
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        // Twelve signs share the rows with six options, so rows 6 to 11 have nothing in their
        // right half.
        if (index < 6) {
            DrawBox(painter, middle, y, OptionState(kGroupZodiac, index));
            DrawLabel(painter, middle + kMiddleLabelOffset, y + 2, Text(kZodiacLabels[index]), -8);
        }
        DrawGlyph(painter, y, z.GetGlyphText(index), unsigned(z.m_GlyphColours[std::size_t(index)]));
        DrawLabel(painter, kNameX, y + 2, z.GetSignName(index), -8);
        break;
    }
    case kGroupHouses:
        // The choice between first and second chart is offered on the first row alone, and just
        // when there is a second chart.
        if (index == 0 && m_designer->HasSecondChart()) {
            DrawBox(painter, middle, y, m_designer->m_bSecondChart != 0);
            DrawLabel(painter, middle + kMiddleLabelOffset, y + 2, Text(9007), -8);
        }
        DrawBox(painter, 0, y, OptionState(group, index));
        DrawLabel(painter, kOptionLabelX, y + 2, Text(kHouseLabels[index]), -8);
        break;
    case kGroupScale:
        if (index == 0 && m_designer->ScaleHasSecondChart()) {
            DrawBox(painter, middle, y, m_designer->m_bSecondChart != 0);
            DrawLabel(painter, middle + kMiddleLabelOffset, y + 2, Text(9007), -8);
        }
        DrawBox(painter, 0, y, OptionState(group, index));
        DrawLabel(painter, kOptionLabelX, y + 2, Text(kScaleLabels[index]), -8);
        break;
    case kGroupGraphic:
        if (index == 0)
            painter.drawImage(QPoint(0, y + 2), Resources::LoadBitmap(m_bButtonDown ? IDB_BUTTON_DOWN : IDB_BUTTON_UP));
        else
            DrawBox(painter, 0, y, OptionState(group, index));
        DrawLabel(painter, kOptionLabelX, y, Text(kGraphicLabels[index]), -8);
        break;
    case kGroupCentre:
        DrawBox(painter, 0, y, OptionState(group, index));
        DrawLabel(painter, kOptionLabelX, y, Text(kCentreLabels[index]), -8);
        break;
    }
}

// ---- mouse and keys ----

void CCDList::OnLButtonDown(UINT flags, QPoint point)
{
    // The first row acts as a push button: it is redrawn pressed at once, while the action itself
    // waits for the release.
    if (m_designer->PartGroup() == kGroupGraphic) {
        if (RowAt(point) == 0 && point.x() < kBoxColumn) {
            m_bButtonDown = 1;
            RedrawItem(0);
        }
        CListBox::OnLButtonDown(flags, point);
        return;
    }
    // The right half holds the option boxes: a click there keeps the selection.
    if (point.x() > RowWidth() / 2)
        return;
    CListBox::OnLButtonDown(flags, point);
}

void CCDList::OnLButtonUp(UINT flags, QPoint point)
{
    // Cleared before anything is repainted, so the button is drawn raised again even when the
    // mouse is released elsewhere in the list.
    m_bButtonDown = 0;
    switch (m_designer->PartGroup()) {
    case kGroupBodies: ClickBodyRow(point); break;
    case kGroupAspects: ClickAspectRow(point); break;
    case kGroupZodiac: ClickZodiacRow(point); break;
    case kGroupHouses:
        ClickHouseRow(point);
        // ShowHouseColours sets colours but no caption, so the caption is set here whichever part
        // of the row was clicked.
        if (m_designer->Picker())
            m_designer->Picker()->setText(Text(IDS_HOUSES));
        break;
    case kGroupScale: ClickScaleRow(point); break;
    case kGroupGraphic: ClickGraphicRow(point); break;
    case kGroupCentre: ClickCentralCircleRow(point); break;
    }
    // Runs after the handler, so the document and sliders take up the changed settings.
    AfterClick(true);
    CListBox::OnLButtonUp(flags, point);
}

void CCDList::OnKeyUp()
{
    // Moving through the list by key shows the new row's colours in the picker but switches
    // nothing. Groups not named here just get the refresh.
    switch (m_designer->PartGroup()) {
    case kGroupBodies: ShowSelectedBody(); break;
    case kGroupAspects: ShowSelectedAspect(); break;
    case kGroupZodiac: ShowSelectedSign(); break;
    case kGroupHouses: ShowHouseColours(); break;
    default: break;
    }
    AfterClick(false);
}

bool CCDList::OnEvent(QEvent* event)
{
    // Releases made by auto-repeat are passed on, so a held arrow key updates the picker once,
    // when it is let go.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        OnKeyUp();
        return false;
    }
    return CListBox::OnEvent(event);
}

// The handlers write straight into the model; this step makes the change visible. The sub part is
// announced before the document is refreshed, and the sliders come last so that they read the
// final state. Key input passes false, as it does not choose a sub part.
void CCDList::AfterClick(bool subPartChange)
{
    SetCurSel(GetCurSel());
    Invalidate();
    if (subPartChange)
        m_designer->OnSubPartChanged();
    if (IDesignerDocument* document = m_designer->FindActiveDocument())
        document->RefreshDesignerData();
    m_designer->UpdateSecondSlider();
    m_designer->UpdateFirstSlider();
}

void CCDList::SelectSubPart(int subPart)
{
    if (QComboBox* combo = m_designer->SubPartCombo())
        combo->setCurrentIndex(subPart);
}

// ---- click handlers ----

void CCDList::ClickBodyRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model || !InFirstBox(point))
        return;
    const int row = GetCurSel();
    const int kind = model->GetChartKind();
    CKVPlanet* body = nullptr;
    // For sub part 1 with kinds 7 to 9 the body stays null: nothing is switched and the chart is
    // not marked as modified, yet the selected body is still shown below.
    if (m_designer->SubPart() == 1) {
        // The transit-period kinds take their moving bodies from the forecast settings.
        if (kind < 7 || kind > 9)
            body = model->GetCalc()->GetPlanet2(row);
    } else {
        body = model->GetCalc()->GetPlanet(row);
    }
    if (body) {
        m_designer->SetModified(1);
        body->SetVisible(body->IsSwitchedOn() ? 0 : 1);
    }
    ShowSelectedBody();
}

void CCDList::ClickAspectRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return;
    CKVAspectLayout& aspects = model->GetActiveLayout().GetAspectLayout();
    for (int row = 0; row < 2; ++row) {
        if (InMiddleBox(point, row)) {
            m_designer->SetModified(1);
            ToggleBit(aspects.m_CircleFlags, row == 0 ? 0x1 : 0x4);
            Invalidate();
        }
    }
    if (InFirstBox(point)) {
        const int type = GetCurSel();
        m_designer->SetModified(1);
        // The type switch goes through the aspect collection when the calculation has one; without
        // it the value in the layout is flipped directly.
        if (CKVAspects* collection = model->GetCalc()->GetAspects())
            collection->SetTypeSwitch(type, aspects.GetSwitch(type) ? 0 : 1);
        else if (int32_t* sw = aspects.GetSwitchRef(type))
            Toggle(*sw);
    }
    ShowSelectedAspect();
    // Enabled again here because ClickGraphicRow may have disabled it.
    if (m_designer->Slider2())
        m_designer->Slider2()->setEnabled(true);
}

void CCDList::ClickZodiacRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return;
    CKVZodiakLayout& z = model->GetActiveLayout().GetZodiakLayout();
    for (int row = 0; row < 6; ++row) {
        if (!InMiddleBox(point, row))
            continue;
        m_designer->SetModified(1);
        switch (row) {
        case 0: Toggle(z.m_GlyphsVisible); break;
        case 1: z.SetGlyphStyle(z.m_GlyphStyle ? 0 : 1); break;
        case 2: ToggleBit(z.m_RingFlags, 0x1); break;
        case 3: ToggleBit(z.m_RingFlags, 0x2); break;
        case 4: Toggle(z.m_BoundariesVisible); break;
        case 5: ToggleBit(z.m_RingFlags, 0x4); break;
        }
        // Brings up the sub part that the option belongs to: row 3 selects sub part 1, row 5 sub
        // part 2.
        SelectSubPart(kRingSubParts[row]);
        Invalidate();
    }
    ShowSelectedSign();
    if (m_designer->Slider2())
        m_designer->Slider2()->setEnabled(true);
}

void CCDList::ClickHouseRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return;
    // Works with the row under the mouse and not with the selection, so the row where the button
    // is released is the one that counts.
    const int row = RowAt(point);
    const int half = RowWidth() / 2;
    if (row == 0 && m_designer->HasSecondChart() && InMiddleBox(point, 0)) {
        m_designer->SetModified(1);
        m_designer->m_bSecondChart = m_designer->m_bSecondChart ? 0 : 1;
        Invalidate();
    } else if (row >= 0 && row < 6 && point.x() > 0 && point.x() < half) {
        // A click on the label, right of the box, switches nothing but still selects the row's sub
        // part in the combo.
        if (point.x() < kBoxColumn) {
            if (CKVHouseLayout* h = m_designer->HouseLayoutInUse()) {
                m_designer->SetModified(1);
                switch (row) {
                case 0: h->SetMode(h->m_Mode ? 0 : 1); break;
                case 1: Toggle(h->m_NumeralsVisible); break;
                case 2: ToggleBit(h->m_RingFlags, 0x1); break;
                case 3: ToggleBit(h->m_RingFlags, 0x2); break;
                case 4: Toggle(h->m_CuspLinesVisible); break;
                case 5: ToggleBit(h->m_RingFlags, 0x4); break;
                }
            }
        }
        SelectSubPart(kRingSubParts[row]);
    } else {
        ShowHouseColours();
    }
    if (m_designer->Slider2())
        m_designer->Slider2()->setEnabled(true);
}

void CCDList::ClickScaleRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return;
    const int row = RowAt(point);
    const bool kind12 = model->GetChartKind() == 12;
    const bool middle = InMiddleBox(point, row);
    // The middle box switches between the charts on row 0 when there is a second one; for chart
    // kind 12 the row does not matter.
    if (middle && ((m_designer->HasSecondChart() && row == 0) || kind12)) {
        m_designer->SetModified(1);
        m_designer->m_bSecondChart = m_designer->m_bSecondChart ? 0 : 1;
        Invalidate();
    } else if (InFirstBox(point)) {
        // InFirstBox has tied the selection to the clicked row. Row 4, for example, flips bit
        // 0x400, and row 0 the visibility of the whole scale.
        const int selected = GetCurSel();
        if (CKVGradus* g = m_designer->ScaleForColours(); g && selected >= 0 && selected < 7) {
            m_designer->SetModified(1);
            if (selected == 0)
                Toggle(g->m_Visible);
            else
                ToggleBit(g->m_Flags, kScaleBits[selected]);
        }
    } else {
        ShowScaleColours();
    }
    if (m_designer->Slider2())
        m_designer->Slider2()->setEnabled(true);
}

void CCDList::ClickGraphicRow(QPoint point)
{
    IDesignerDocument* document = m_designer->FindActiveDocument();
    CKVObjects* model = m_designer->Model();
    if (!document || !model)
        return;
    // A click beside the boxes changes no setting and returns before the chart is marked as
    // modified; it just disables the second slider.
    if (!(point.x() > 0 && point.x() < kBoxColumn) || RowAt(point) < 0) {
        if (m_designer->Slider2())
            m_designer->Slider2()->setEnabled(false);
        return;
    }
    m_designer->SetModified(1);
    switch (RowAt(point)) {
    case 0:
        // The user's default design: the built-in one, then the project remembered last.
        model->BindLayouts();
        model->m_BackgroundColour = int32_t(GetSysColor(COLOR_WINDOW));
        if (CColourPicker* picker = m_designer->Picker()) {
            picker->SetColour(GetSysColor(COLOR_WINDOW));
            picker->SetTextColour(RGB(0, 0, 0));
        }
        m_designer->SetAllTransparent(0);
        // The active layout is fetched here, after BindLayouts, and not held from before that
        // call.
        model->GetActiveLayout().GetCentreDisc().m_FillColour = int32_t(kCentreDefaultFill);
        // Comes last, so that what it loads is not overwritten by the built-in values set above.
        model->LoadDefaultSettings();
        Invalidate();
        break;
    case 1: m_designer->SetAllTransparent(m_designer->IsAllTransparent() ? 0 : 1); break;
    case 2:
        g_AutoCenter = g_AutoCenter ? 0 : 1;
        // This option is a global and not part of the chart's layout, so it is saved at once. The
        // chart is laid out anew before it is repainted, since the option affects its placing.
        CIO().SaveGeneralSettings();
        document->RelayoutChart();
        document->RepaintChart();
        break;
    }
}

void CCDList::ClickCentralCircleRow(QPoint point)
{
    CKVObjects* model = m_designer->Model();
    if (!model)
        return;
    if (InFirstBox(point)) {
        auto& disc = model->GetActiveLayout().GetCentreDisc();
        m_designer->SetModified(1);
        if (GetCurSel() == 0) {
            Toggle(disc.m_Visible);
        } else if (m_designer->m_bCentreTransparent) {
            disc.m_FillColour = int32_t(m_designer->m_crSavedCentre);
            m_designer->m_bCentreTransparent = 0;
        } else {
            // Transparency is imitated by filling the disc with the background colour, so the old
            // fill must be saved before it is overwritten. A white disc on grey saves white and
            // turns grey; the next click puts white back and clears the mark.
            m_designer->m_crSavedCentre = COLORREF(disc.m_FillColour);
            disc.m_FillColour = model->m_BackgroundColour;
            m_designer->m_bCentreTransparent = 1;
        }
    }
    ShowCentralCircle();
    if (m_designer->Slider2())
        m_designer->Slider2()->setEnabled(true);
}

// ---- selection shown ----

void CCDList::ShowSelectedBody()
{
    // Done before the checks, so the slider follows the selection even when there is no body or
    // picker to show.
    m_designer->UpdateFirstSlider();
    CKVPlanet* body = m_designer->SelectedBody();
    CColourPicker* picker = m_designer->Picker();
    if (!body || !picker || !m_designer->SubPartCombo())
        return;
    const CKVPlanetLayout* planets = body->m_Layout;
    const int row = GetCurSel();
    // Without a layout or a valid row the picker keeps its old colours, but the caption still
    // changes to the body's name.
    if (planets && row >= 0 && row < kBodyCount) {
        const COLORREF c = COLORREF(planets->GetColour(row));
        picker->SetColour(c);
        picker->SetTextColour(Inverse(c));
    }
    picker->setText(body->GetName());
}

void CCDList::ShowSelectedAspect()
{
    m_designer->UpdateFirstSlider();
    CKVObjects* model = m_designer->Model();
    CColourPicker* picker = m_designer->Picker();
    if (!model || !picker || !m_designer->SubPartCombo())
        return;
    // Aspect rows start from the first sub part, whatever the combo showed before.
    m_designer->SubPartCombo()->setCurrentIndex(0);
    const CKVAspectLayout& aspects = model->GetActiveLayout().GetAspectLayout();
    // With nothing selected the index is -1, which the clamp turns into the first type; the same
    // is done for the signs.
    const int type = std::clamp(GetCurSel(), 0, kAspectTypeCount - 1);
    const COLORREF c = COLORREF(aspects.GetColour(type));
    picker->SetColour(c);
    picker->setText(aspects.GetName(type));
    picker->SetTextColour(Inverse(c));
}

void CCDList::ShowSelectedSign()
{
    m_designer->UpdateFirstSlider();
    CKVObjects* model = m_designer->Model();
    CColourPicker* picker = m_designer->Picker();
    if (!model || !picker || !m_designer->SubPartCombo())
        return;
    const CKVZodiakLayout& z = model->GetActiveLayout().GetZodiakLayout();
    const int sign = std::clamp(GetCurSel(), 0, 11);
    const COLORREF c = COLORREF(z.m_GlyphColours[std::size_t(sign)]);
    picker->SetColour(c);
    picker->setText(z.GetSignName(sign));
    picker->SetTextColour(Inverse(c));
}

void CCDList::ShowHouseColours()
{
    m_designer->UpdateFirstSlider();
    CColourPicker* picker = m_designer->Picker();
    CKVHouseLayout* h = m_designer->HouseLayoutInUse();
    if (!h || !picker || !m_designer->SubPartCombo())
        return;
    // The picker stands for the ring's fill, one colour for the whole group, so the selected row
    // plays no part.
    picker->SetColour(COLORREF(h->m_RingFillColour));
    picker->SetTextColour(Inverse(COLORREF(h->m_RingFillColour)));
}

void CCDList::ShowScaleColours()
{
    m_designer->UpdateFirstSlider();
    CColourPicker* picker = m_designer->Picker();
    CKVGradus* g = m_designer->ScaleForColours();
    if (!g || !picker || !m_designer->SubPartCombo())
        return;
    picker->setText(Text(IDS_SCALE));
    picker->SetColour(COLORREF(g->m_FillColour));
    // The scale shows its own pen colour on its fill, where the other groups use the inverse, so
    // both colours can be judged together.
    picker->SetTextColour(COLORREF(g->m_PenColour));
}

void CCDList::ShowCentralCircle()
{
    m_designer->UpdateFirstSlider();
    CKVObjects* model = m_designer->Model();
    CColourPicker* picker = m_designer->Picker();
    if (!model || !picker || !m_designer->SubPartCombo())
        return;
    const auto& disc = model->GetActiveLayout().GetCentreDisc();
    picker->setText(Text(IDS_CENTRAL_CIRCLE));
    // While the disc counts as transparent its fill holds the background colour, so that is what
    // the picker shows, not the saved one.
    picker->SetColour(COLORREF(disc.m_FillColour));
    picker->SetTextColour(COLORREF(disc.m_PenColour));
}
