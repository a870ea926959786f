/*
 * Weighs how the visible bodies of a chart spread over modalities, elements, polarities and
 * quadrants, and shows each division as bars or as a pie above a list. A chart change copies the
 * bodies into m_Rows1, and into m_Rows2 for a synastry. The Build methods then sum the weights of
 * those rows into the bar controls and write the matching glyphs into the list. The Fill...Pie
 * methods read their values back from the bars, so they have to run after the builders. Weights
 * live in the global WeightPoints table, indexed by body, and the rows hold copies that are only
 * as fresh as the last fill.
 */
#include "panels/DataPageGewicht.h"

#include "model/Globals.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "panels/DataView.h"
#include "panels/GewOptions.h"
#include "panels/PanelIds.h"
#include "panels/WeightPoints.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WinApp.h"
#include "platform/core/Registry.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

using namespace PanelIds;

namespace {

// COLORREF keeps red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kDarkRed = 0x0000C0;
constexpr COLORREF kDarkGreen = 0x00C000;
constexpr COLORREF kDarkYellow = 0x00C0C0;
constexpr COLORREF kDarkBlue = 0xC00000;
constexpr COLORREF kBlack = 0x000000;

// Kind 5 shows two persons side by side and kinds 6 to 11 show the second chart's bodies. Any
// other kind falls through to the first chart's bodies.
constexpr int kSynastryKind = 5;
constexpr int kFirstSecondChartKind = 6;
constexpr int kLastSecondChartKind = 11;
constexpr int kFullCircle = 360;

// Strings of the categories: captions, bar labels and pie letters.
constexpr int kStrCaptions[] = {124, 125, 126, 127};
constexpr int kStrModalities[] = {128, 129, 130};
// Earth takes "Tierra:" (136) as the list does.
constexpr int kStrElements[] = {131, 136, 133, 134};
constexpr int kStrPolarities[] = {73, 74};
// Bars and pies take their quadrant letter from different strings, so the two diagrams may be
// labelled differently.
constexpr int kStrQuadrantBar = 135;
constexpr int kStrQuadrantPie = 51;

constexpr int kCaptionTop = 3;
constexpr int kCaptionHeight = 17;
// Caption top plus caption height, 3 + 17, so the diagrams begin directly below their captions.
constexpr int kChartTop = 20;
constexpr int kCaptionPixels = 8;

// Body indexes a builder leaves out.
constexpr int kFortuna = 34;
constexpr int kAscendant = 35;
constexpr int kMidheaven = 36;

// One of the four diagrams. Only the first count entries of the arrays are used; the zeros behind
// them are padding.
struct QuarterInfo
{
    // Added to the position within the diagram, this gives the index into the list's m_Glyphs, so
    // it must agree with the category order there.
    int first;   // first category
    int count;
    // Bits tested against SignQualityFlags. The order follows the categories and their label
    // strings, not the bit values: the third element tests 0x40 and the fourth 0x20.
    uint32_t flags[4];   // 0: quadrants
    COLORREF colours[4];
    // Used for the second person's bar of a pair in a synastry.
    COLORREF dark[4];
};
// Indexed by Quarter, so the entries must stay in the order of that enumeration, as must the
// captions, bars and pies that share the index.
constexpr QuarterInfo kQuarters[CDataPageGewicht::QuarterCount] = {
    {CDataPageGewicht::Cardinal, 3, {0x1, 0x2, 0x4, 0}, {kRed, kGreen, kBlue, 0}, {kDarkRed, kDarkGreen, kDarkBlue, 0}},
    {CDataPageGewicht::Fire, 4, {0x8, 0x10, 0x40, 0x20}, {kRed, kGreen, kYellow, kBlue},
     {kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue}},
    {CDataPageGewicht::Masculine, 2, {0x80, 0x100, 0, 0}, {kRed, kBlue, 0, 0}, {kDarkRed, kDarkBlue, 0, 0}},
    {CDataPageGewicht::Quadrant1, 4, {0, 0, 0, 0}, {kRed, kGreen, kYellow, kBlue},
     {kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue}},
};

QString FirstLetter(int id)
{
    // An empty string is tested first because front() must not be called on one.
    const QString text = LoadStringPart(id, 0);
    return text.isEmpty() ? QString() : QString(text.front());
}

// The first letter of each name; names that share it ("Aire", "Agua") keep as many letters as
// tell them apart, or every bar of the two would read alike.
QStringList Letters(std::initializer_list<int> ids)
{
    QStringList names;
    for (int id : ids)
        names << LoadStringPart(id, 0);
    QStringList out;
    for (const QString& name : names) {
        // For "Aire" and "Agua" the length starts at 1. "Agua" begins with "A", so it grows to 2,
        // and "Ai" and "Ag" differ. Names are compared by address, so two equal names still meet
        // each other and both end up at full length. The length only grows, so a name already told
        // apart stays told apart.
        qsizetype length = name.isEmpty() ? 0 : 1;
        for (const QString& other : names)
            if (&other != &name)
                while (length < name.size() && other.startsWith(name.left(length)))
                    ++length;
        out << name.left(length);
    }
    return out;
}

QStringList ModalityLetters()
{
    return Letters({kStrModalities[0], kStrModalities[1], kStrModalities[2]});
}

QStringList ElementLetters()
{
    return Letters({kStrElements[0], kStrElements[1], kStrElements[2], kStrElements[3]});
}

QStringList PolarityLetters()
{
    return Letters({kStrPolarities[0], kStrPolarities[1]});
}

// "%c1:" to "%c4:" with the letter of a string.
QStringList NumberedLabels(int id)
{
    // An empty string leaves just the number, as in "1:".
    const QString letter = FirstLetter(id);
    QStringList out;
    for (int q = 1; q <= 4; ++q)
        out << QStringLiteral("%1%2:").arg(letter).arg(q);
    return out;
}

// Yellow figures on the red and blue wedges, black ones on green and yellow.
COLORREF PieTextColour(COLORREF fill)
{
    // Covers the dark shades too, because a synastry pie takes its colours from bars in both
    // shades.
    return fill == kRed || fill == kBlue || fill == kDarkRed || fill == kDarkBlue ? kYellow : kBlack;
}

} // namespace

// The change notice carries the chart kind in its LPARAM, which selects the rows that
// OnChartChanged builds.
CDataPageGewicht::CDataPageGewicht() : CPropertyPage(kDistributionPageDialog)
{
    SetDialogSize(QSize(60, 60));
    ResetWeightPoints();
    m_List.SetPage(this);
    MapMessage(kChangedNotify, [this](WPARAM w, LPARAM l) {
        OnChartChanged(int(w), int(l));
        return LRESULT(0);
    });
}

CDataPageGewicht::~CDataPageGewicht() = default;

void CDataPageGewicht::CreateControls()
{
    // Placeholder rectangles only; OnSize gives the controls their real places.
    const QRect small(0, 0, 8, 8);
    for (UINT id : kDistributionCaptions)
        AddControl(id, new QLabel, QRect(0, 0, 4, 2));
    m_List.Create(this, kDistributionList, small);
    for (int q = 0; q < QuarterCount; ++q) {
        m_Bars[std::size_t(q)].Create(this, kDistributionBars[q], small);
        m_Pies[std::size_t(q)].Create(this, kDistributionPies[q], small, false);
    }
}

bool CDataPageGewicht::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // "Ms Sans Serif" of 8 pixels in heavy weight, as the captions are drawn elsewhere.
    m_CaptionFont = QFont(ResolveFontFamily(QStringLiteral("Ms Sans Serif")));
    m_CaptionFont.setPixelSize(kCaptionPixels);
    m_CaptionFont.setWeight(QFont::ExtraBold);
    for (int q = 0; q < QuarterCount; ++q)
        if (auto* caption = GetDlgItemAs<QLabel>(kDistributionCaptions[q])) {
            caption->setFont(m_CaptionFont);
            caption->setText(LoadStringPart(kStrCaptions[q], 0));
        }
    // The list gets its fixed number of empty entries once. Later changes replace the glyph
    // strings and repaint, without adding or removing entries.
    m_List.ResetContent();
    for (int i = 0; i < CListGewichtungen::kRows; ++i)
        m_List.AddString();
    m_List.SetCurSel(0);
    // Bars and pies occupy the same rectangles, so just one set may be visible. The page starts
    // with the bars.
    for (CPieChartCtrl& pie : m_Pies)
        pie.ShowWindow(SW_HIDE);
    return true;
}

bool CDataPageGewicht::OnSetActive()
{
    // Has to come before the view is notified, because rows copy their weights from the table when
    // they are filled.
    LoadWeightPoints();
    if (CDataView* view = CDataView::FromChild(this))
        view->SetPaneMode(kPaneModeDistribution);
    // The page passes its own CWnd pointer as the sender. The cast to CWnd* comes first so that
    // the receiver can turn the integer back into exactly that type.
    if (CDataView* view = CDataView::FromChild(this))
        view->SendMessage(kChangedNotify, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)), 0);
    return CPropertyPage::OnSetActive();
}

// Splits the upper half into two by two diagrams and gives the lower half to the list. With cx and
// cy both 400, the columns are 199 wide at x 0 and 201, the upper diagrams take y 20 to 99, the
// lower ones y 120 to 200, and the list starts at y 201.
void CDataPageGewicht::OnSize(UINT, int cx, int cy)
{
    // Skips a control whose widget does not exist and cuts negative sizes to 0. At cy 40, for
    // instance, topHeight is 10 - 21 = -11.
    auto place = [](QWidget* control, int x, int y, int w, int h) {
        if (control)
            control->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    };
    const int leftWidth = cx / 2 - 1;
    const int rightX = cx / 2 + 1;
    const int rightWidth = cx - rightX;
    const int topHeight = cy / 4 - (kChartTop + 1);
    const int bottomTop = cy / 4 + kChartTop;
    const int bottomHeight = cy / 2 - bottomTop;
    const int xs[] = {0, rightX, 0, rightX};
    const int widths[] = {leftWidth, rightWidth, leftWidth, rightWidth};
    for (int q = 0; q < QuarterCount; ++q) {
        const bool top = q < 2;
        const int y = top ? kChartTop : bottomTop;
        const int h = top ? topHeight : bottomHeight;
        const int captionY = top ? kCaptionTop : cy / 4 + kCaptionTop;
        place(GetDlgItem(kDistributionCaptions[q]), xs[q], captionY, widths[q], kCaptionHeight);
        place(m_Bars[std::size_t(q)].GetWidget(), xs[q], y, widths[q], h);
        place(m_Pies[std::size_t(q)].GetWidget(), xs[q], y, widths[q], h);
    }
    // Starts 2 pixels left of the page and is 2 wider, so its right edge still falls on cx.
    place(m_List.GetWidget(), -2, cy / 2 + 1, cx + 2, cy - (cy / 2 + 1));
}

// Turns a right press anywhere on the page or its controls into the popup menu. Other events go to
// the base class, and the type is tested first because the cast is valid only for mouse events.
bool CDataPageGewicht::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return CPropertyPage::PreTranslateMessage(target, event);
    const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // A click on a page makes the data view the active view, whose commands the menu offers.
    if (CDataView* view = CDataView::FromChild(this))
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->SetActiveView(view);
    CMenu menu;
    if (menu.LoadMenu(kDistributionPopupMenu)) {
        menu.LoadToolbar(kDistributionPopupToolbar);
        if (CMenu* popup = menu.GetSubMenu(0))
            popup->TrackPopupMenu(TPM_CENTERALIGN, screen.x(), screen.y(), AfxGetMainWnd());
    }
    // The press counts as handled even if the menu could not be loaded, so the control under the
    // pointer does not receive it.
    return true;
}

// Refills the rows for the kind, then rebuilds bars, glyphs and pies from them. Recompute gets 0
// because the list is repainted here, after its glyph strings are complete.
void CDataPageGewicht::OnChartChanged(int, int kind)
{
    m_nChartKind = kind;
    if (kind == kSynastryKind)
        FillSynastryRows();
    else if (kind >= kFirstSecondChartKind && kind <= kLastSecondChartKind)
        FillSecondChartRows();
    else
        FillPlanetRows();
    Recompute(0);
    m_List.Invalidate();
}

namespace {

// The shown bodies of one chart of the current kind, with their layout.
template <typename F>
void ForShownBodies(CKVObjects* model, bool chart2, F&& row)
{
    // Without a model or calculation the callback never runs, so the rows stay empty and the sums
    // come out as 0.
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!calc)
        return;
    CKVPlanetLayout* layout = chart2 ? calc->GetPlanetLayout2() : calc->GetPlanetLayout();
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet* planet = chart2 ? calc->GetPlanet2(i) : calc->GetPlanet(i);
        if (!planet || !planet->IsVisible())
            continue;
        CDataPageGewicht::PlanetInfo info;
        // A layout set on the body itself takes precedence over the layout of its chart.
        const CKVPlanetLayout* own = planet->m_Layout ? planet->m_Layout : layout;
        if (own) {
            info.glyph = own->GetGlyphText(i);
            info.colour = COLORREF(own->GetColour(i));
        }
        info.name = planet->GetName();
        // The code can carry kSecondChartFlag, so it has to be masked before it is compared with a
        // body index.
        info.code = planet->m_Index;
        // The weight depends on the body index alone, so the same body weighs the same in both
        // charts. Sign and house are left to the callback, since each kind stores them in
        // different fields.
        info.weight = WeightPoints[std::size_t(i)];
        info.loaded = WeightPointsLoaded[std::size_t(i)];
        row(info, *planet);
    }
}

} // namespace

// Fills the fields that the single-chart builders read: Sign for the qualities and House for the
// quadrants.
void CDataPageGewicht::FillPlanetRows()
{
    m_Rows1.clear();
    m_Rows2.clear();
    ForShownBodies(m_pModel, false, [this](PlanetInfo& info, const CKVPlanet& planet) {
        info.sign = planet.m_Sign;
        info.house = planet.m_House;
        info.house2Copy = planet.m_OtherHouse;
        m_Rows1.push_back(info);
    });
}

// Keeps the persons apart: chart 1 goes to m_Rows1 with its sign in sign, chart 2 to m_Rows2 with
// its sign in sign2. Houses come from m_OtherHouse for both, and BuildSynastryQuadrantBars reads
// them through House2 for the first person and House2Copy for the second.
void CDataPageGewicht::FillSynastryRows()
{
    m_Rows1.clear();
    m_Rows2.clear();
    ForShownBodies(m_pModel, false, [this](PlanetInfo& info, const CKVPlanet& planet) {
        info.sign = planet.m_Sign;
        info.house2 = info.house2Copy = planet.m_OtherHouse;
        m_Rows1.push_back(info);
    });
    ForShownBodies(m_pModel, true, [this](PlanetInfo& info, const CKVPlanet& planet) {
        info.sign2 = planet.m_Sign;
        info.house = info.house2 = info.house2Copy = planet.m_OtherHouse;
        m_Rows2.push_back(info);
    });
}

// The second chart's bodies go into m_Rows1, the only list that BuildBars reads. Their values land
// in sign2 and house2, so the builders for these kinds must ask for Field::Sign2 and
// Field::House2.
void CDataPageGewicht::FillSecondChartRows()
{
    m_Rows1.clear();
    m_Rows2.clear();
    ForShownBodies(m_pModel, true, [this](PlanetInfo& info, const CKVPlanet& planet) {
        info.sign2 = planet.m_Sign;
        info.house2 = info.house2Copy = planet.m_OtherHouse;
        m_Rows1.push_back(info);
    });
}

// Decides whether a row counts towards one category. The field selects which sign or house of the
// row is looked at, and the member says what it has to match.
bool CDataPageGewicht::BelongsTo(const PlanetInfo& row, Field field, const Member& member)
{
    int value = 0;
    switch (field) {
    case Field::Sign: value = row.sign; break;
    case Field::Sign2: value = row.sign2; break;
    case Field::House: value = row.house; break;
    case Field::House2: value = row.house2; break;
    case Field::House2Copy: value = row.house2Copy; break;
    }
    // A flag of 0 marks a quadrant, so value is a house here. For the other diagrams it is a sign
    // index.
    if (member.flag == 0)
        return HouseToQuadrant(value) == member.quadrant;
    // A sign outside the zodiac has no qualities.
    return value >= 0 && value < int(SignQualityFlags.size()) && (SignQualityFlags[std::size_t(value)] & member.flag);
}

bool CDataPageGewicht::LeftOut(const PlanetInfo& row, std::initializer_list<int> bodies)
{
    // Without the mask, body 35 of the second chart would not match the 35 in the list and would
    // be counted.
    const int body = row.code & ~kSecondChartFlag;
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// Makes one bar per category from m_Rows1 and rewrites that category's glyph string. Two bodies of
// weight 3 and 2 in the same category give a bar of 5 and two glyphs.
void CDataPageGewicht::BuildBars(Quarter quarter, Field field, std::initializer_list<int> leftOut,
                                 const QStringList& labels)
{
    const QuarterInfo& info = kQuarters[quarter];
    CChartControl& bars = m_Bars[std::size_t(quarter)];
    bars.RemoveAllElements();
    for (int c = 0; c < info.count; ++c) {
        QString& glyphs = m_List.m_Glyphs[std::size_t(info.first + c)];
        glyphs.clear();
        // Stored weights are not checked: 37 of them may pass 32 bits.
        int64_t sum = 0;
        // Quadrants count from 1 while c counts from 0. The number matters only where the flag is
        // 0.
        const Member member{info.flags[c], c + 1};
        for (const PlanetInfo& row : m_Rows1) {
            if (LeftOut(row, leftOut) || !BelongsTo(row, field, member))
                continue;
            // A body of weight 0 leaves the sum as it is but still shows its glyph.
            sum += row.weight;
            if (!row.glyph.isEmpty())
                glyphs += row.glyph.front();
        }
        CChartElement element;
        // value() returns an empty string when there are fewer labels than categories, where
        // indexing would go out of range.
        element.Set(sum, labels.value(c), QString(), info.colours[c]);
        bars.AddElement(element);
    }
}

// Adds two bars per category, first person then second, so category c owns bars 2c and 2c + 1. The
// pie labels for a synastry rely on this order.
void CDataPageGewicht::BuildSynastryBars(Quarter quarter, Field field1, Field field2, std::initializer_list<int> leftOut,
                                         bool weightedGlyphsOnly)
{
    const QuarterInfo& info = kQuarters[quarter];
    CChartControl& bars = m_Bars[std::size_t(quarter)];
    bars.RemoveAllElements();
    for (int c = 0; c < info.count; ++c) {
        const Member member{info.flags[c], c + 1};
        int64_t sums[2] = {0, 0};
        QString parts[2];
        for (int person = 0; person < 2; ++person)
            for (const PlanetInfo& row : person == 0 ? m_Rows1 : m_Rows2) {
                if (LeftOut(row, leftOut) || !BelongsTo(row, person == 0 ? field1 : field2, member))
                    continue;
                sums[person] += row.weight;
                // With weightedGlyphsOnly, a body that adds nothing to the sum is also dropped
                // from the glyphs.
                if (!row.glyph.isEmpty() && !(weightedGlyphsOnly && row.weight == 0))
                    parts[person] += row.glyph.front();
            }
        // The first person's glyphs follow the "n" and the second's the "m". With no bodies at all
        // the string still reads "n m".
        m_List.m_Glyphs[std::size_t(info.first + c)] =
            QStringLiteral("n") + parts[0] + QStringLiteral(" m") + parts[1];
        CChartElement first;
        first.Set(sums[0], QString(), QString(), info.colours[c]);
        bars.AddElement(first);
        CChartElement second;
        second.Set(sums[1], QString(), QString(), info.dark[c]);
        bars.AddElement(second);
    }
}

void CDataPageGewicht::BuildModalityBars()
{
    BuildBars(Modalities, Field::Sign, {}, ModalityLetters());
}

void CDataPageGewicht::BuildElementBars()
{
    BuildBars(Elements, Field::Sign, {}, ElementLetters());
}

// The two bars carry the full names; the letters are used only in the pie.
void CDataPageGewicht::BuildPolarityBars()
{
    BuildBars(Temperaments, Field::Sign, {}, {LoadStringPart(kStrPolarities[0], 0), LoadStringPart(kStrPolarities[1], 0)});
}

// Bodies 35 and 36 are left out here but do count in this kind's three sign diagrams, so the
// quadrant total can be smaller than theirs.
void CDataPageGewicht::BuildQuadrantBars()
{
    BuildBars(Quadrants, Field::House, {kAscendant, kMidheaven}, NumberedLabels(kStrQuadrantBar));
}

void CDataPageGewicht::BuildSecondChartModalityBars()
{
    BuildBars(Modalities, Field::Sign2, {kFortuna, kAscendant, kMidheaven}, ModalityLetters());
}

void CDataPageGewicht::BuildSecondChartElementBars()
{
    BuildBars(Elements, Field::Sign2, {}, ElementLetters());
}

void CDataPageGewicht::BuildSecondChartPolarityBars()
{
    BuildBars(Temperaments, Field::Sign2, {},
              {LoadStringPart(kStrPolarities[0], 0), LoadStringPart(kStrPolarities[1], 0)});
}

void CDataPageGewicht::BuildSecondChartQuadrantBars()
{
    BuildBars(Quadrants, Field::House2, {kAscendant, kMidheaven}, NumberedLabels(kStrQuadrantBar));
}

void CDataPageGewicht::BuildSynastryModalityBars()
{
    BuildSynastryBars(Modalities, Field::Sign, Field::Sign2, {}, true);
}

void CDataPageGewicht::BuildSynastryElementBars()
{
    BuildSynastryBars(Elements, Field::Sign, Field::Sign2, {}, false);
}

void CDataPageGewicht::BuildSynastryPolarityBars()
{
    BuildSynastryBars(Temperaments, Field::Sign, Field::Sign2, {}, false);
}

void CDataPageGewicht::BuildSynastryQuadrantBars()
{
    BuildSynastryBars(Quadrants, Field::House2, Field::House2Copy, {kAscendant, kMidheaven}, false);
}

// Turns the current bar values into wedges, one per bar and in the same order, each in its bar's
// colour. The labels must therefore follow the bars: one per category normally, two in a synastry.
void CDataPageGewicht::FillPie(Quarter quarter, const QStringList& labels)
{
    const CChartControl& bars = m_Bars[std::size_t(quarter)];
    CPieChartCtrl& pie = m_Pies[std::size_t(quarter)];
    int64_t total = 0;
    for (int i = 0; i < bars.GetElementCount(); ++i)
        total += bars.GetElementValue(i);
    pie.RemoveAllPieces();
    // Nothing to divide by. This also happens when positive and negative weights cancel out, and
    // the pie is then left empty.
    if (total == 0) {
        pie.Invalidate();
        return;
    }
    for (int i = 0; i < bars.GetElementCount(); ++i) {
        const int64_t value = bars.GetElementValue(i);
        // Negative weights can make a wedge larger than the pie; it is drawn as it comes.
        const int64_t sweep = std::clamp<int64_t>(value * kFullCircle / total, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        const COLORREF fill = bars.GetElement(i).m_Colour;
        pie.AddPiece(fill, PieTextColour(fill), int(sweep), labels.value(i) + QString::number(value));
    }
}

void CDataPageGewicht::FillModalityPie()
{
    QStringList labels;
    // The space separates the letter from the value that FillPie appends. Numbered labels end in a
    // colon and need none.
    for (const QString& letter : ModalityLetters())
        labels << letter + u' ';
    FillPie(Modalities, labels);
}

void CDataPageGewicht::FillElementPie()
{
    QStringList labels;
    for (const QString& letter : ElementLetters())
        labels << letter + u' ';
    FillPie(Elements, labels);
}

void CDataPageGewicht::FillPolarityPie()
{
    QStringList labels;
    for (const QString& letter : PolarityLetters())
        labels << letter + u' ';
    FillPie(Temperaments, labels);
}

void CDataPageGewicht::FillQuadrantPie()
{
    FillPie(Quadrants, NumberedLabels(kStrQuadrantPie));
}

namespace {

// Per category "%c1:" for chart 1 and "%c2:" for chart 2.
QStringList PersonLabels(const QStringList& letters)
{
    // Puts both persons of a category next to each other, matching the paired bars: "A" and "B"
    // become "A1:", "A2:", "B1:", "B2:".
    QStringList out;
    for (const QString& letter : letters)
        out << letter + QStringLiteral("1:") << letter + QStringLiteral("2:");
    return out;
}

} // namespace

void CDataPageGewicht::FillSynastryModalityPie()
{
    FillPie(Modalities, PersonLabels(ModalityLetters()));
}

void CDataPageGewicht::FillSynastryElementPie()
{
    FillPie(Elements, PersonLabels(ElementLetters()));
}

void CDataPageGewicht::FillSynastryPolarityPie()
{
    FillPie(Temperaments, PersonLabels(PolarityLetters()));
}

void CDataPageGewicht::FillSynastryQuadrantPie()
{
    // Both persons' wedges of a quadrant carry that quadrant's number.
    QStringList labels;
    // Each label is added twice because every quadrant has two bars, which makes eight labels for
    // eight wedges.
    for (const QString& label : NumberedLabels(kStrQuadrantPie))
        labels << label << label;
    FillPie(Quadrants, labels);
}

// Rebuilds bars, glyph strings and pies from the rows as they stand, without refilling them. A
// nonzero repaint also redraws the list, for callers that do not do so themselves.
void CDataPageGewicht::Recompute(int repaint)
{
    // The model's kind wins over the stored one. It has to agree with the kind the rows were
    // filled for, since the builders read only the fields belonging to their kind.
    const int kind = m_pModel ? m_pModel->GetChartKind() : m_nChartKind;
    const int width = m_List.GetWidget() ? m_List.GetClientRect().width() : 0;
    // A synastry gets twice the visible width to scroll over, because its glyph strings hold the
    // bodies of two persons.
    m_List.SetHorizontalExtent(kind == kSynastryKind ? 2 * width : width);
    if (kind == kSynastryKind) {
        BuildSynastryModalityBars();
        BuildSynastryElementBars();
        BuildSynastryPolarityBars();
        BuildSynastryQuadrantBars();
        FillSynastryModalityPie();
        FillSynastryElementPie();
        FillSynastryPolarityPie();
        FillSynastryQuadrantPie();
    } else {
        if (kind >= kFirstSecondChartKind && kind <= kLastSecondChartKind) {
            BuildSecondChartModalityBars();
            BuildSecondChartElementBars();
            BuildSecondChartPolarityBars();
            BuildSecondChartQuadrantBars();
        } else {
            BuildModalityBars();
            BuildElementBars();
            BuildPolarityBars();
            BuildQuadrantBars();
        }
        FillModalityPie();
        FillElementPie();
        FillPolarityPie();
        FillQuadrantPie();
    }
    if (repaint)
        m_List.Invalidate();
    for (CChartControl& bars : m_Bars)
        bars.Invalidate();
}

// Only visibility changes. Recompute keeps bars and pies up to date together, so nothing has to be
// rebuilt when switching.
void CDataPageGewicht::ToggleDiagram()
{
    m_nDiagram = m_nDiagram ? 0 : 1;
    for (int q = 0; q < QuarterCount; ++q) {
        m_Bars[std::size_t(q)].ShowWindow(m_nDiagram ? SW_HIDE : SW_SHOW);
        m_Pies[std::size_t(q)].ShowWindow(m_nDiagram ? SW_SHOW : SW_HIDE);
    }
}

// Lets the user edit the weights of the bodies in m_Rows1, then stores them and rebuilds the page.
// On cancel the rows and diagrams stay as they were.
void CDataPageGewicht::OnWeightSettings()
{
    CGewOptions dialog(nullptr);
    dialog.m_Rows.clear();
    for (const PlanetInfo& row : m_Rows1)
        dialog.m_Rows.push_back({row.glyph, row.name, row.code, row.colour, row.weight});
    // Refreshes the whole table from storage before edits are written into it, so bodies that are
    // not shown, and so not in the dialog, are saved with their stored weights.
    LoadWeightPoints();
    if (dialog.DoModal() != IDOK)
        return;
    // Weights belong to bodies, so in a synastry they apply to both persons.
    for (std::size_t i = 0; i < dialog.m_Rows.size() && i < m_Rows1.size(); ++i) {
        m_Rows1[i].weight = dialog.m_Rows[i].weight;
        // The flag is removed so that an edit made on a second-chart body reaches the shared
        // weight, and the range check below guards the table index.
        const int body = dialog.m_Rows[i].code & ~kSecondChartFlag;
        if (body >= 0 && body < kWeightBodies)
            WeightPoints[std::size_t(body)] = dialog.m_Rows[i].weight;
    }
    // A failed save is only reported. The new weights stay in the table and are still used for the
    // rebuild below.
    if (!SaveWeightPoints())
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se ha podido guardar la configuración.")),
                      MB_OK | MB_ICONEXCLAMATION);
    // Refills the rows from WeightPoints, which is how the second person's rows in m_Rows2 get the
    // new weights too.
    OnChartChanged(1, m_nChartKind);
}
