/*
 * Shows a chart as a tree of bodies and aspects with the text of the chosen factor below it.
 * FillTree builds the shared pictures, lets the model's calc fill the tree and then selects the
 * item of the document's current factor. A choice by the user goes the other way: OnNotify stores
 * the item's key in m_pFactor, tells the view and shows the text. ShowTextOf picks the text source
 * by chart kind, and FactorTextId turns a packed key into the numbers that name a text. The
 * pictures are global, so they are built again when the layout's colours, glyph style or house
 * mode differ from the last build.
 */
#include "panels/DataPageTree.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "panels/DataView.h"
#include "panels/PanelIds.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WinApp.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace PanelIds;

namespace {

constexpr int kBodies = 37;
constexpr int kSigns = 12;
constexpr int kAspectTypes = 11;
constexpr int kPictureWidth = 32;
constexpr int kPictureHeight = 16;
constexpr int kGlyphPixels = 17;
constexpr int kPairGap = 2;
// The picture numbers form one unbroken range, each block starting where the one before ends: 37
// bodies, 12 signs from 37, 12 houses from 49, 11 * 37 = 407 aspect pictures from 61, then body
// pairs from 61 + 407 = 468. A change to one of the counts moves the starts after it.
constexpr int kFirstSignPicture = 37;
constexpr int kFirstHousePicture = 49;
constexpr int kFirstAspectPicture = 61;
constexpr int kFirstPairPicture = 468;
constexpr uint32_t kDefaultIndex = 37;
// Set in a body index that belongs to chart 2, so body 5 of that chart is 0x45. It has to be
// masked off before the index is used for a text.
constexpr uint32_t kChart2Flag = 0x40;
constexpr int kNatalChartKind = 0;
constexpr int kMidpointChartKind = 12;
constexpr int kVocationalChartKind = 14;
constexpr int kPrologueKey = 51;

QColor Colour(int32_t ref)
{
    // Red is in the lowest byte, as in a COLORREF: 0x102030 gives red 0x30, green 0x20 and blue
    // 0x10.
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// The house picture: a small house, our own drawing.
void DrawHouse(QPainter& p, int x)
{
    const QColor wall(0xE0, 0xB0, 0x60), roof(0xB0, 0x30, 0x20), ink(0x40, 0x20, 0x10);
    p.setPen(ink);
    p.setBrush(wall);
    p.drawRect(x + 10, 7, 11, 8);
    p.setBrush(roof);
    const QPoint gable[] = {QPoint(x + 8, 7), QPoint(x + 15, 1), QPoint(x + 23, 7)};
    p.drawPolygon(gable, 3);
    p.fillRect(x + 14, 10, 3, 5, ink);
}

// Display mode of a chart kind: 2 for the transit family, whose bodies of chart 1 read the natal
// texts and whose aspects name the moving body first.
int ViewMode(int chartKind)
{
    // The callers here test for 2 or more, so kind 5 with its mode 1 is treated by them like mode
    // 0.
    return chartKind == 5 ? 1 : (chartKind >= 6 && chartKind <= 11 ? 2 : 0);
}

// Draws the tree's pictures from the glyphs (in the symbol font's mapping) and colours they
// were built from.
class TreePictureArtist
{
public:
    TreePictureArtist(std::array<QString, kBodies> bodies, std::array<QString, kSigns> signs,
                      std::array<QString, kAspectTypes> aspects, const std::array<int32_t, kBodies>& bodyColours,
                      const std::array<int32_t, kSigns>& signColours,
                      const std::array<int32_t, kAspectTypes>& aspectColours)
        : m_bodies(std::move(bodies)), m_signs(std::move(signs)), m_aspects(std::move(aspects)),
          m_bodyColours(bodyColours), m_signColours(signColours), m_aspectColours(aspectColours)
    {
        m_font.setPixelSize(kGlyphPixels);
    }

    QImage Picture(int picture) const
    {
        // Two cells side by side: the left neighbour goes into the left one, the wanted picture
        // into the right one, and the right one is cut out. What the neighbour draws past its cell
        // thus shows at the left edge of the result.
        QImage pair(2 * kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        pair.fill(Qt::white);
        QPainter p(&pair);
        p.setFont(m_font);
        // Picture 0 has no left neighbour, so its left cell stays white.
        if (picture > 0)
            Draw(p, picture - 1, 0);
        Draw(p, picture, kPictureWidth);
        p.end();
        return pair.copy(kPictureWidth, 0, kPictureWidth, kPictureHeight);
    }

private:
    void Draw(QPainter& p, int picture, int left) const
    {
        const QFontMetrics metrics(m_font);
        // Returns the advance of the drawn text, from which the two-glyph pictures place their
        // second glyph. Clipping is off, so a wide glyph may leave its cell.
        auto glyph = [&](int x, const QString& glyphs, int32_t colour) {
            p.setPen(Colour(colour));
            p.drawText(QRect(left + x, 0, kPictureWidth, kPictureHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, glyphs);
            return metrics.horizontalAdvance(glyphs);
        };
        if (picture < kFirstSignPicture) {
            // Centred in the cell: a glyph 18 wide starts at 16 - 9 = 7. Signs and pairs start at
            // the left edge instead.
            const int width = metrics.horizontalAdvance(m_bodies[std::size_t(picture)]);
            glyph(kPictureWidth / 2 - width / 2, m_bodies[std::size_t(picture)], m_bodyColours[std::size_t(picture)]);
        } else if (picture < kFirstHousePicture) {
            const auto s = std::size_t(picture - kFirstSignPicture);
            glyph(0, m_signs[s], m_signColours[s]);
        } else if (picture < kFirstAspectPicture) {
            DrawHouse(p, left);
        } else if (picture < kFirstPairPicture) {
            // One run of 37 bodies per aspect type: picture 100 is 100 - 61 = 39, so type 39 / 37
            // = 1 and body 39 % 37 = 2.
            const auto t = std::size_t((picture - kFirstAspectPicture) / kBodies);
            const auto b = std::size_t((picture - kFirstAspectPicture) % kBodies);
            const int width = glyph(0, m_aspects[t], m_aspectColours[t]);
            glyph(width + kPairGap, m_bodies[b], m_bodyColours[b]);
        } else {
            // The remainder is drawn first and the quotient second: picture 507 is 507 - 468 = 39,
            // so i = 1 and j = 2, and body 2 stands to the left of body 1.
            const auto i = std::size_t((picture - kFirstPairPicture) / kBodies);
            const auto j = std::size_t((picture - kFirstPairPicture) % kBodies);
            const int width = glyph(0, m_bodies[j], m_bodyColours[j]);
            glyph(width + kPairGap, m_bodies[i], m_bodyColours[i]);
        }
    }

    QFont m_font{QStringLiteral("Sigilla99")};
    std::array<QString, kBodies> m_bodies;
    std::array<QString, kSigns> m_signs;
    std::array<QString, kAspectTypes> m_aspects;
    std::array<int32_t, kBodies> m_bodyColours;
    std::array<int32_t, kSigns> m_signColours;
    std::array<int32_t, kAspectTypes> m_aspectColours;
};

// One cache and one image list serve all the trees, so a build made for one page replaces the
// pictures of the others too.
CTreePictures g_treePictures;
CImageList g_treeImageList;

} // namespace

CTreePictures& TreePictures()
{
    return g_treePictures;
}

const CImageList& CTreePictures::List() const
{
    return g_treeImageList;
}

// Returns true when the list was replaced and false when the settings equal those of the last
// build, which makes it cheap to call before each fill. The settings are stored before the new
// list is made, and m_valid forces the first build.
bool CTreePictures::Build(CKVObjects& model)
{
    CKVLayout& layout = model.GetActiveLayout();
    const CKVPlanetLayout& planets = layout.GetPlanetLayout();
    const CKVZodiakLayout& signs = layout.GetZodiakLayout();
    const CKVAspectLayout& aspects = layout.GetAspectLayout();
    std::array<int32_t, kBodies> bodyColours{};
    std::array<int32_t, kSigns> signColours{};
    std::array<int32_t, kAspectTypes> aspectColours{};
    for (int i = 0; i < kBodies; ++i)
        bodyColours[std::size_t(i)] = planets.GetColour(i);
    for (int i = 0; i < kSigns; ++i)
        signColours[std::size_t(i)] = signs.m_GlyphColours[std::size_t(i)];
    for (int i = 0; i < kAspectTypes; ++i)
        aspectColours[std::size_t(i)] = aspects.GetColour(i);
    const int32_t style = signs.m_GlyphStyle;
    const int32_t houseMode = layout.GetHouseLayout().m_Mode;
    if (m_valid && bodyColours == m_bodyColours && signColours == m_signColours && aspectColours == m_aspectColours &&
        style == m_glyphStyle && houseMode == m_houseMode)
        return false;
    m_bodyColours = bodyColours;
    m_signColours = signColours;
    m_aspectColours = aspectColours;
    m_glyphStyle = style;
    m_houseMode = houseMode;
    m_valid = true;
    ++m_builds;

    // Each picture is drawn when a tree first shows it. It is drawn as it would be in one strip
    // of all pictures, after its left neighbour, whose glyphs may run over into it.
    QString bodyGlyphs[kBodies];
    for (int b = 0; b < kBodies; ++b)
        bodyGlyphs[b] = MapSymbolText(planets.GetGlyphText(b));
    QString signGlyphs[kSigns];
    for (int s = 0; s < kSigns; ++s)
        signGlyphs[s] = MapSymbolText(signs.GetGlyphText(s));
    QString aspectGlyphs[kAspectTypes];
    for (int t = 0; t < kAspectTypes; ++t)
        aspectGlyphs[t] = MapSymbolText(QString(QChar(char16_t(aspects.GetSymbolChar(t)))));
    // The artist holds copies of the glyphs and colours and is shared with the drawing callback.
    // It therefore outlives this call, and a picture first drawn later still uses the settings of
    // this build.
    auto artist = std::make_shared<TreePictureArtist>(std::to_array(bodyGlyphs), std::to_array(signGlyphs),
                                                      std::to_array(aspectGlyphs), bodyColours, signColours,
                                                      aspectColours);
    g_treeImageList = CImageList();
    g_treeImageList.Create(kPictureWidth, kPictureHeight);
    // The white passed here is the one Picture fills its background with; the two must stay equal.
    g_treeImageList.AddDrawn(
        kTreePictureCount, [artist](int picture) { return artist->Picture(picture); }, qRgb(0xFF, 0xFF, 0xFF));
    return true;
}

CDataPageTree::CDataPageTree() : CDataPage(kTreePageDialog, kTreeSplitterBar, kTreeTextPane, kThumbnail)
{
    SetDialogSize(QSize(60, 60));
    // Lets a message start the same full refresh as a direct call of OnChartChanged.
    MapMessage(kChangedNotify, [this](WPARAM, LPARAM) {
        OnChartChanged();
        return LRESULT(0);
    });
}

CDataPageTree::~CDataPageTree() = default;

int CDataPageTree::ChartKind() const
{
    // Without a model the page counts as natal, so the text functions can run before SetModel.
    return m_pModel ? m_pModel->GetChartKind() : kNatalChartKind;
}

void CDataPageTree::CreateControls()
{
    // A placeholder size; OnSize gives the controls their real places.
    const QRect small(0, 0, 8, 8);
    m_Title.Create(this, kHeaderStatic, small);
    m_Tree.Create(this, kTreeControl, small);
    if (QTreeWidget* tree = m_Tree.GetTree()) {
        tree->setRootIsDecorated(true);
        tree->setDragEnabled(false);
        tree->setIconSize(QSize(kPictureWidth, kPictureHeight));
    }
    CreateLowerPane();
}

bool CDataPageTree::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    BindSplitter({kTreeControl});
    RepaintHeader();
    if (m_pModel) {
        // The build comes before the list is handed over, because it replaces the global list's
        // contents. The tree gets its items later, in OnSetActive or a refresh.
        TreePictures().Build(*m_pModel);
        m_Tree.SetImageList(&TreePictures().List());
    }
    ShowTextOfCurrentFactor(ElementKind::Body1);
    m_Thumbnail.ShowWindow(SW_HIDE);
    return true;
}

void CDataPageTree::OnSize(UINT, int w, int h)
{
    Place(kHeaderStatic, 0, 0, w, kHeaderHeight);
    // The tree starts below the header and is h / 2 - 1 high, so one pixel row stays free above
    // the splitter bar: at h = 400 the tree has 199 rows and the bar starts 200 below the header.
    Place(kTreeSplitterBar, 0, h / 2 + kHeaderHeight, w, kSplitterBarHeight);
    Place(kTreeControl, 0, kHeaderHeight, w, h / 2 - 1);
    PlaceLowerPane(w, h);
}

bool CDataPageTree::OnSetActive()
{
    // When the base class refuses activation, the tree, the text and the view's pane mode stay
    // untouched.
    if (!CPropertyPage::OnSetActive())
        return false;
    FillTree(1);
    ShowTextOfCurrentFactor(ElementKind::Body1);
    RepaintHeader();
    if (CDataView* view = View()) {
        view->FocusChartView();
        view->SetPaneMode(kPaneModeTree);
    }
    return true;
}

void CDataPageTree::RepaintHeader()
{
    m_Title.Invalidate();
}

// Painting of the tree is held back until the items, the selection and the text agree. The fill
// has to come before the selected item is read, as it may delete the old items and select another.
void CDataPageTree::RefreshFromView(int rebuild)
{
    QWidget* tree = m_Tree.GetWidget();
    if (tree)
        tree->setUpdatesEnabled(false);
    if (CDataView* view = View(); view && view->HasTextPanel())
        m_Splitter.RecalcLayout();
    RepaintHeader();
    FillTree(rebuild);
    // While the document names no single factor (the chart window selects all as it regains the
    // focus) a factor still chosen in the tree keeps its text: the page shows what the tree does.
    const HTREEITEM chosen = m_Tree.GetSelectedItem();
    // A key of 0 stands for no usable choice, be it no selected item or an item without data.
    const uint32_t chosenKey = chosen ? m_Tree.GetItemData(chosen) : 0;
    if (m_pFactor && m_pFactor->Code() == MakeObjectKey(ElementKind::Text, kTextWholeChart, 0, 0) && chosenKey != 0)
        ShowTextOf(chosenKey);
    else
        ShowTextOfCurrentFactor(ElementKind::Text);
    m_Thumbnail.Invalidate();
    if (tree)
        tree->setUpdatesEnabled(true);
}

void CDataPageTree::OnChartChanged()
{
    FillTree(1);
    ShowTextOfCurrentFactor(ElementKind::Body1);
    m_Thumbnail.Invalidate();
    RepaintHeader();
}

void CDataPageTree::FillTree(int rebuild)
{
    if (!m_pModel)
        return;
    QWidget* tree = m_Tree.GetWidget();
    // The former state is restored at the end instead of plain true, so a fill called from
    // RefreshFromView does not switch painting on before that function is done.
    const bool updates = tree && tree->updatesEnabled();
    if (tree)
        tree->setUpdatesEnabled(false);
    TreePictures().Build(*m_pModel);
    // Handed over rebuilt or not, so every tree draws with the list that exists.
    m_Tree.SetImageList(&TreePictures().List());
    // With rebuild 0 the present items are kept, but the calc's fill and the selection still run.
    if (rebuild)
        m_Tree.DeleteAllItems();
    if (CKVCalc* calc = m_pModel->GetCalc())
        calc->FillTree(m_Tree);
    SelectCurrentItem();
    if (tree)
        tree->setUpdatesEnabled(updates);
}

// Bodies are looked for among the top-level items, aspects among the children of a body. Other
// kinds of factor find no target and leave the selection as it is.
void CDataPageTree::SelectCurrentItem()
{
    if (!m_pFactor)
        return;
    const uint32_t key = m_pFactor->Code();
    const uint32_t kind = KeyIndex(key);
    HTREEITEM target = 0;
    HTREEITEM top = 0;
    int topIndex = 0;
    int index = 0;
    if (kind == ElementKind::Body1 || kind == ElementKind::Body2) {
        for (HTREEITEM item = m_Tree.GetChildItem(TVI_ROOT); item; item = m_Tree.GetNextSiblingItem(item), ++index) {
            const uint32_t data = m_Tree.GetItemData(item);
            // A top-level item without data ends the search for a body; the items after it are not
            // looked at.
            if (data == 0)
                break;
            if (data == key) {
                target = top = item;
                topIndex = index;
                break;
            }
        }
    } else if (kind == ElementKind::Aspect) {
        const uint32_t a = KeySubIndex(key);
        const uint32_t b = KeyRest(key);
        for (HTREEITEM item = m_Tree.GetChildItem(TVI_ROOT); item; item = m_Tree.GetNextSiblingItem(item), ++index) {
            const uint32_t sub = KeySubIndex(m_Tree.GetItemData(item));
            // An aspect may hang under its first body or, for a chart-2 item, under its second:
            // with a = 3 and b = 0x45, both the item of 3 and the item of 0x45 fit. The first
            // fitting parent is the one searched.
            if (sub != a && !(sub >= kChart2Flag && sub == b))
                continue;
            for (HTREEITEM child = m_Tree.GetChildItem(item); child; child = m_Tree.GetNextSiblingItem(child))
                if (m_Tree.GetItemData(child) == key) {
                    target = child;
                    top = item;
                    topIndex = index;
                    break;
                }
            break;
        }
    }
    // Leaves before anything is collapsed, so a factor missing from the tree does not close the
    // branches the user has open.
    if (!target)
        return;
    for (HTREEITEM item = m_Tree.GetChildItem(TVI_ROOT); item; item = m_Tree.GetNextSiblingItem(item))
        m_Tree.Expand(item, TVE_COLLAPSE);
    m_Tree.Expand(target, TVE_EXPAND);
    m_Tree.SelectItem(target);
    // Scrolls to the top-level item, not to the target, so that a chosen aspect is seen below its
    // body. topIndex was counted along the root's siblings and relies on the widget having them in
    // the same order.
    if (QTreeWidget* tree = m_Tree.GetTree(); tree && top)
        if (QTreeWidgetItem* first = tree->topLevelItem(topIndex))
            tree->scrollToItem(first, QAbstractItemView::PositionAtTop);
}

bool CDataPageTree::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    if (id != kTreeControl || code != TVN_SELCHANGED || !extra)
        return CPropertyPage::OnNotify(id, code, extra, result);
    const auto* nm = static_cast<const NMTREEVIEW*>(extra);
    if (result)
        *result = 0;
    // Only the user's choices: the selection the fill makes itself carries action 0.
    if (nm->action == TVC_UNKNOWN || !nm->itemNew || !m_pFactor)
        return true;
    // The key is read before the view is told, so the text shown below does not depend on the item
    // still being there afterwards. The factor is set first as well, so whoever the view informs
    // finds the new one.
    const uint32_t key = m_Tree.GetItemData(nm->itemNew);
    m_pFactor->Set(key);
    if (CDataView* view = View())
        view->OnChartChanged(this, 0);
    ShowTextOf(key);
    return true;
}

// A right press anywhere on the page opens the popup and is consumed, even when the menu fails to
// load; the target widget is not looked at. The main window is the popup's owner, so it receives
// the commands.
bool CDataPageTree::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return CPropertyPage::PreTranslateMessage(target, event);
    const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    CMenu menu;
    if (menu.LoadMenu(kTreePopupMenu)) {
        menu.LoadToolbar(kTreePopupToolbar);
        if (CMenu* popup = menu.GetSubMenu(0))
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x(), screen.y(), AfxGetMainWnd());
    }
    return true;
}

void CDataPageTree::ShowTextOfCurrentFactor(uint32_t defaultKind)
{
    // A factor with key index 0 counts as none and falls back to the default kind, which differs
    // by caller: Body1 on activation or a chart change, Text on a refresh from the view.
    const uint32_t key = m_pFactor && m_pFactor->GetKeyIndex() != 0 ? m_pFactor->Code()
                                                                      : MakeObjectKey(defaultKind, kDefaultIndex, 0, 0);
    ShowTextOf(key);
}

void CDataPageTree::ShowTextOf(uint32_t key)
{
    switch (ChartKind()) {
    case kMidpointChartKind:
        ShowMidpointText(key);
        break;
    case kVocationalChartKind:
        ShowVocationalText(key);
        break;
    default:
        ShowFactorText(key);
        break;
    }
}

// Splits the key into up to three numbers that name a text; places a kind does not use stay 0.
// False means there is no text for this kind, and the caller then clears the pane.
bool CDataPageTree::FactorTextId(uint32_t key, int chartKind, bool vocational, int& textKind, int numbers[3])
{
    const uint32_t kind = KeyIndex(key);
    const uint32_t sub = KeySubIndex(key);
    const uint32_t group = KeyGroup(key);
    const uint32_t rest = KeyRest(key);
    // The chart-2 flag is dropped so both charts share the same texts: 0x45 and 5 both give body
    // 5. The unmasked sub and rest are kept for comparing the order below.
    const int body = int(sub & ~kChart2Flag);
    const int other = int(rest & ~kChart2Flag);
    textKind = TextKindOf(chartKind);
    numbers[0] = numbers[1] = numbers[2] = 0;
    switch (kind) {
    case ElementKind::Text:
        numbers[0] = kPrologueKey;
        return true;
    case ElementKind::BodyInSign:
        numbers[0] = TextIndexFor(body, 0, 4);
        numbers[1] = TextIndexFor(int(group), 1, 1);
        return true;
    case ElementKind::Aspect:
        numbers[0] = TextIndexFor(body, 0, 4);
        numbers[1] = TextIndexFor(int(group), 1, 2);
        numbers[2] = TextIndexFor(other, 0, 4);
        // Outside the transit family the lower index comes first: sub 7 with rest 3 gives 3, then
        // 7. The flag counts in the comparison, so a chart-2 body sorts after one of chart 1. In
        // the transit family the swap is unconditional: sub 3 with rest 0x45 gives 5, then 3.
        if (sub > rest || (!vocational && ViewMode(chartKind) >= 2))
            std::swap(numbers[0], numbers[2]);
        return true;
    case ElementKind::Body1:
        if (!vocational && ViewMode(chartKind) >= 2)
            textKind = TextKindOf(kNatalChartKind);
        numbers[0] = TextIndexFor(body, 0, 4);
        return true;
    // Unlike Body1, the second chart's body keeps the text kind of the chart in the transit family
    // too.
    case ElementKind::Body2:
        numbers[0] = TextIndexFor(body, 0, 4);
        return true;
    case ElementKind::BodyInHouse:
    case 10:
        numbers[0] = TextIndexFor(body, 0, 4);
        numbers[1] = TextIndexFor(int(group), 1, 6);
        return true;
    case ElementKind::CuspLine:
        // A vocational chart has no text for a cusp line; other charts read it as the cusp in its
        // sign.
        if (vocational)
            return false;
        [[fallthrough]];
    case ElementKind::CuspInSign:
        numbers[0] = TextIndexFor(body, 0, 6);
        numbers[1] = TextIndexFor(int(group), 0, 1);
        return true;
    case ElementKind::House:
        numbers[0] = TextIndexFor(body, 0, 6);
        return true;
    case ElementKind::HouseRuler:
        // The reverse of the cusp line: rulers have a text in the vocational chart and in no
        // other.
        if (!vocational)
            return false;
        numbers[0] = TextIndexFor(body, 0, 4);
        numbers[1] = TextIndexFor(int(group), 1, 6);
        numbers[2] = TextIndexFor(other, 2, 6);
        return true;
    default:
        return false;
    }
}

void CDataPageTree::ShowFactorText(uint32_t key)
{
    ShowKeyedText(key, ChartKind(), false);
}

void CDataPageTree::ShowVocationalText(uint32_t key)
{
    ShowKeyedText(key, kVocationalChartKind, true);
}

// Common end of the plain and the vocational path. A key without a text empties the pane and
// leaves g_LastTextId at the last text that had one.
void CDataPageTree::ShowKeyedText(uint32_t key, int chartKind, bool vocational)
{
    int textKind = 0;
    int numbers[3];
    if (!FactorTextId(key, chartKind, vocational, textKind, numbers)) {
        if (QPlainTextEdit* edit = TextPane())
            edit->clear();
        return;
    }
    // The id is recorded while the view has a text panel; without one the text is still shown on
    // the page, but g_LastTextId keeps its value.
    if (CDataView* view = View(); view && view->HasTextPanel())
        g_LastTextId = MakeTextId(numbers[0], numbers[1], numbers[2]);
    ShowPageOrText(int(KeyIndex(key)), textKind, numbers);
}

void CDataPageTree::ShowMidpointText(uint32_t key)
{
    ShowMidpointPageOrText(key);
}
