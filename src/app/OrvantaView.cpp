/*
 * Shows one chart as a drawn figure and turns mouse input into selections, highlights and readings
 * of its degree scales. Relayout has CObjects compose the model into vector elements, and painting
 * then runs through OnDraw. A click finds an element, stores its key in the document and hands it
 * to HighlightElement, which picks one of three builders by chart kind; the builders find related
 * elements through their 32-bit keys. ScaleHover, ScaleDragging and ScaleStartAngle carry a scale
 * drag across the mouse handlers. Text, export and forecast panes lie over the figure as child
 * windows.
 */
#include "app/OrvantaView.h"

#include "app/ChildFrame.h"
#include "app/ForecastPaneHost.h"
#include "app/GifFile.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaPrint.h"
#include "app/ShellIds.h"
#include "app/IChartShell.h"
#include "app/TextView.h"
#include "graphics/GraphicsIds.h"
#include "graphics/ListPrognoseView.h"
#include "graphics/Objects.h"
#include "graphics/PrognoseDiagramView.h"
#include "graphics/VViewWidget.h"
#include "model/Degrees.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "graphics/ChartSources.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVTimePlace.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"
#include "model/KosmosEx.h"
#include "model/StringIds.h"
#include "panels/IDataView.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/WinApp.h"
#include "print/Print.h"
#include "texts/Export.h"
#include "texts/HTMLPrepare.h"

#include <QWidget>

#include <cmath>

namespace {
uint32_t K(uint32_t kind, uint32_t index)
{
    return MakeObjectKey(kind, index, 0, 0);
}

constexpr uint32_t kAllBodies = 37;
constexpr double kRadToDeg = 57.29577965150355;
// The first layout retries once after the ephemeris folder was found again; a chart that still
// fails then is closed.
constexpr int kCalculationAttempts = 2;
const QString kNoEphemeris = QString::fromUtf8("No se puede calcular el horóscopo: faltan los archivos de efemérides en %1");
}  // namespace

COrvantaView::COrvantaView()
    : m_pObjects(std::make_unique<CObjects>(this)), m_pForecastHost(std::make_unique<CForecastPaneHost>()),
      m_pHtmlPrepare(std::make_unique<CHTMLPrepare>([this](const QString& path) { ShowHtml(path); }))
{
    m_pObjects->SetForecastListRefresh([this] {
        // The list exists only while its pane is open, so the pointer is tested at each call and
        // not when the callback is set.
        if (m_pListView)
            m_pListView->Refresh();
    });
    MapMessage(WM_ORV_CHANGED, [this](WPARAM, LPARAM) {
        SetStatusText(GetHotText());
        return LRESULT(0);
    });
    MapPrintCommands();
}

COrvantaView::~COrvantaView()
{
    // OnDestroy may have released these already; resetting an empty pointer does nothing.
    DestroyForecastPanes();
    m_pTextView.reset();
    // The vector view's window speaks to this view while it goes, so it goes first.
    delete Detach();
}

QWidget* COrvantaView::CreateViewWidget(QWidget* parent)
{
    return new CVViewWidget(this, parent);
}

// Null when the view has no document or one of another type; Model passes that null on.
COrvantaDoc* COrvantaView::GetChartDocument() const
{
    return dynamic_cast<COrvantaDoc*>(GetDocument());
}

CKVObjects* COrvantaView::Model() const
{
    COrvantaDoc* doc = GetChartDocument();
    return doc ? doc->GetObjects() : nullptr;
}

// The angle at which sign 0 begins on the wheel, the zero point from which TrackScale measures.
// Without a calculation it is 0.0, so readings are then plain angles.
double COrvantaView::SignZeroStart() const
{
    CKVObjects* model = Model();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVZodiak* sign = calc ? calc->GetZodiak(0) : nullptr;
    return sign ? sign->m_Start : 0.0;
}

void COrvantaView::SetStatusText(const QString& text)
{
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (main && main->m_wndStatusBar.IsWindow())
        main->m_wndStatusBar.SetPaneText(0, text);
}

void COrvantaView::MakeActivePane()
{
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame()); frame && frame->GetSplitter())
        frame->GetSplitter()->SetActivePane(0, 0);
}

void COrvantaView::RefreshDataPage()
{
    if (COrvantaDoc* doc = GetChartDocument())
        if (IDataView* data = doc->GetDataView())
            data->RefreshActivePage(0);
}

// ---- life cycle ----

void COrvantaView::OnInitialUpdate()
{
    CVView::OnInitialUpdate();
    COrvantaDoc* doc = GetChartDocument();
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame()))
        frame->m_pChartDoc = doc;
    if (!doc)
        return;
    CKVObjects* model = doc->GetObjects();
    BindDimColour(CVPElement::ColourCell(&model->m_StoredColour));
    BindBackgroundColour(CVPElement::ColourCell(&model->m_BackgroundColour));
    // At most two calculations run. A failed first one is repeated only if FindEphemerisFolder
    // finds a folder; if it finds none, the loop ends at once and the message below is shown.
    for (int attempt = 0; attempt < kCalculationAttempts; ++attempt) {
        if (doc->Recalculate())
            return;
        if (!CIO::FindEphemerisFolder())
            break;
    }
    // The window closes at the main frame's next timer 1; the user learns why.
    QString problem = CKosmosEx::EphemerisFolderProblem();
    // A problem with the ephemeris folder takes precedence over the model's own failure text. The
    // general kNoEphemeris message is used only when both are empty.
    if (const QString failure = model->GetCalculationFailure(); problem.isEmpty() && !failure.isEmpty())
        problem = LoadString(IDS_CHART_NOT_CALCULATED).arg(failure);
    AfxMessageBox(problem.isEmpty() ? kNoEphemeris.arg(CKosmosEx::EphemerisFolder()) : problem, MB_OK | MB_ICONSTOP);
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        main->ChartCloseRequested = 1;
    // Not the chart to reopen at the next start: it would stop every start with this message.
    CIO io;
    // Only the entry of this very chart is cleared; when another chart is remembered, it stays.
    // The person id is cut to 16 bits for the comparison.
    if (io.GetLastId() == uint16_t(model->GetPersonInfo()->m_PersonId))
        io.SaveLastId(0);
}

void COrvantaView::OnDestroy()
{
    // The editor shows this chart's texts: it is asked about its text and closed first.
    if (COrvantaApp* app = OrvantaApp())
        app->CloseScribletDocuments();
    // The main frame reacts from its own timer, 100 ms from now, so its work runs after this
    // handler has returned.
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); main && main->IsWindow())
        main->SetTimer(shell::TIMER_CHART_CHANGED, 100);
    DestroyForecastPanes();
    m_pTextView.reset();
    CView::OnDestroy();
}

// ---- HTML text panel ----

bool COrvantaView::IsTextPanelOpen() const
{
    // A text view whose window has gone still leaves its pointer set, so both are tested;
    // ToggleTextPanel then opens a new panel instead of closing a dead one.
    return m_pTextView && m_pTextView->IsWindow();
}

void COrvantaView::ToggleTextPanel()
{
    SetOutputRect(nullptr);
    FitToExtents();
    CenterView();
    UpdateScrollBars(SB_HORZ);
    UpdateScrollBars(SB_VERT);
    if (IsTextPanelOpen()) {
        m_pTextView.reset();
    } else {
        m_pTextView = std::make_unique<CTextView>();
        // If the window cannot be made the object is dropped, so the panel counts as closed and
        // the next toggle tries again.
        if (!m_pTextView->Create(this, GetClientRect()))
            m_pTextView.reset();
        m_pHtmlPrepare->SetDocument(GetChartDocument());
    }
    if (QWidget* w = GetWidget())
        w->update();
}

// Called back by CHTMLPrepare with the path of a page. A page that arrives while the panel is
// closed is dropped.
void COrvantaView::ShowHtml(const QString& path)
{
    if (IsTextPanelOpen())
        m_pTextView->Navigate(GetChartDocument(), QUrl::fromLocalFile(path));
}

void COrvantaView::DrawThumbnail(CDC* dc, const QRect& rect)
{
    // The figure fitted into the thumbnail for this one paint; then the view's own fit again.
    m_thumbnailRect = CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    // SetOutputRect gets an address, so the rectangle is a member and not a local. The + 1 turns
    // QRect's inclusive right and bottom into exclusive edges: left 0 and width 100 give right()
    // 99 and an edge of 100.
    SetOutputRect(&m_thumbnailRect);
    FitToExtents();
    CenterView();
    OnDraw(dc);
    SetOutputRect(nullptr);
    FitToExtents();
    CenterView();
    UpdateScrollBars(SB_HORZ);
    UpdateScrollBars(SB_VERT);
}

std::optional<COleDateTime> COrvantaView::GetTimeBarMoment() const
{
    if (ChartShell().TimeBarExists())
        return ChartShell().GetTimeBarDateTime();
    return std::nullopt;
}

// ---- figure ----

void COrvantaView::Relayout()
{
    // A forecast pane left over the wheel of another kind would hide it for good.
    if (CKVObjects* model = Model()) {
        if (model->GetChartKind() != 8)
            m_pDiagramView.reset();
        if (model->GetChartKind() != 9)
            m_pListView.reset();
    }
    if (CKVObjects* model = Model())
        m_pObjects->Compose(*model);
    // Outside fit mode the zoom and position are left as they are.
    if (IsFitMode()) {
        FitToExtents();
        CenterView();
    }
    Repaint();
}

void COrvantaView::RefitFigure()
{
    if (!IsFitMode())
        return;
    // The old extents are cleared and the labels settled first, so that the fit works on the
    // extents of the finished figure.
    ResetExtents();
    m_pObjects->KeepLabelsInside();
    FitToExtents();
    CenterView();
}

void COrvantaView::Repaint()
{
    Window().Invalidate(false);
}

void COrvantaView::ClearFigure()
{
    // Highlights are set on elements, so they are cleared while those elements still exist.
    ClearHighlight();
    RemoveAllElements();
}

void COrvantaView::OnPaint()
{
    // The vector view's window paints; it calls back into OnDraw(CDC*).
    CWnd::OnPaint();
}

void COrvantaView::OnDraw(CDC* dc)
{
    CKVObjects* model = Model();
    if (model && (model->GetChartKind() == 8 || model->GetChartKind() == 9))
        return;  // the forecast views of their own issues cover the wheel
    CVView::OnDraw(dc);
}

bool COrvantaView::ExportGraphic(const QString& path, int width, int height, COLORREF background, QString* error)
{
    // The design takes both measures as 16-bit values.
    width = int(std::int16_t(width));
    // Both measures wrap like 16-bit integers: 40000 becomes -25536 and is refused below, while
    // 65636 becomes 100 and gives an image of that size.
    height = int(std::int16_t(height));
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (width <= 0 || height <= 0)
        return fail(QStringLiteral("La vista no tiene tamaño."));
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return fail(QStringLiteral("No se pudo preparar la imagen."));
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&memory, width, height))
        return fail(QStringLiteral("No se pudo preparar la imagen."));
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(CRect(0, 0, width, height), background);
    // An open forecast pane is exported in place of the wheel. The base class is called directly
    // for the wheel, because this class's OnDraw returns without drawing for kinds 8 and 9.
    if (m_pDiagramView)
        m_pDiagramView->Paint(&memory);
    else if (m_pListView)
        m_pListView->Paint(&memory);
    else
        CVView::OnDraw(&memory);
    // GDI wants a bitmap deselected before its bits are read, and it must not be deleted while
    // selected. This therefore comes before the conversion and before the bitmap goes out of
    // scope.
    if (previous)
        memory.SelectObject(previous);
    // 8 bits per pixel give the 256 colours that a GIF palette can hold.
    const std::optional<PackedDib> dib = DibFromBitmap(&memory, &bitmap, height, 8);
    if (!dib)
        return fail(QStringLiteral("No se pudo convertir la imagen a 256 colores."));
    return WriteGif(path, *dib, error);
}

void COrvantaView::DrawCustomElement(CDC* dc, CVElement* element)
{
    CChartWheelView::DrawCustomElement(dc, element);
    // While a scale is dragged, markers show its zero and where the signs start.
    if (!element || element->m_Type != VElementType::DegreeScale || !element->IsVisible())
        return;
    // Scale elements without the Ten flag stop here, so the markers are not drawn again for them.
    if (!(element->GetFlags() & DegreeTick::Ten) || !ScaleDragging)
        return;
    double from = 0.0;
    double to = 0.0;
    TickSpan(*element, from, to);
    const double len = to - from;
    const double a = element->GetAngle1();
    CVPElement tick = TickLine(*element);
    const auto line = [&](double a1, double r1, double a2, double r2) {
        tick.SetPoints(a1, r1, a2, r2);
        // The same tick is reused for each line, so what it cached for the previous points has to
        // be discarded.
        tick.m_CacheValid = 0;
        DrawLine(dc, tick);
    };
    // The marker's wide end sits half way along the tick. With a span from 100 to 120 it lies at
    // 110, from one degree before a to one degree after, and the point is at 120.
    const double m = to - len * 0.5;
    line(a, to, a - 1, m);
    line(a - 1, m, a + 1, m);
    line(a + 1, m, a, to);
    const double c = SignZeroStart() + ScaleStartAngle;
    line(a + 1, m, c, to);
    line(c, to, c - 1, m);
    line(c + 1, m, c, to);
}

// ---- selection and highlighting ----

CVElement* COrvantaView::FindByKey(uint32_t key) const
{
    const int index = FindElementByKey(key);
    return index >= 0 ? GetElement(index) : nullptr;
}

// A key with no element in the figure is passed over, so the builders can ask for parts that were
// not drawn.
void COrvantaView::AppendKey(uint32_t key)
{
    if (CVElement* e = FindByKey(key))
        AddHighlight(e);
}

// Lights both or neither: a glyph whose line is not in the figure stays unlit, and so does a line
// without its glyph.
void COrvantaView::AppendPair(uint32_t glyphKey, uint32_t lineKey)
{
    CVElement* glyph = FindByKey(glyphKey);
    CVElement* line = FindByKey(lineKey);
    if (glyph && line) {
        AddHighlight(glyph);
        AddHighlight(line);
    }
}

// The chart 2 flag is removed before the lookup, so flagged and plain body numbers both work, and
// the chart2 argument alone decides which chart is asked. Gives -1 without a calculation or
// planet, which the callers take as no sign to light.
int COrvantaView::SignOfBody(int body, bool chart2) const
{
    CKVObjects* model = Model();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!calc)
        return -1;
    CKVPlanet* planet = chart2 ? calc->GetPlanet2(body & ~int(kChart2BodyFlag)) : calc->GetPlanet(body & ~int(kChart2BodyFlag));
    return planet ? planet->m_Sign : -1;
}

// True keeps the highlight, even when nothing but the clicked element is lit, as for a house.
// False makes HighlightElement clear everything again. The clicked element itself was added before
// the call.
bool COrvantaView::BuildSingleChartHighlight(CVElement* element)
{
    const uint32_t code = element->m_ElementCode;
    const uint32_t kind = KeyIndex(code);
    const auto sign = [&](int body) {
        if (const int s = SignOfBody(body, false); s >= 0)
            AppendKey(K(ElementKind::BodyInSign, uint32_t(s)));
    };
    switch (kind) {
    case ElementKind::CuspLine:
        // A cusp line carries the number of its sign in the group part of its key.
        AppendKey(K(ElementKind::BodyInSign, KeyGroup(code)));
        return true;
    case ElementKind::House:
        return true;
    case ElementKind::Body1: {
        const uint32_t b = KeySubIndex(code);
        AppendKey(K(ElementKind::BodyLine1, b));
        // Each visible, unlocked aspect that touches the body brings in its line, the signs of
        // both ends and the partner. Signs are lit only from inside this loop, so a body without
        // such an aspect lights just itself and its line.
        for (int i = 0; i < GetElementCount(); ++i) {
            CVElement* e = GetElement(i);
            const uint32_t c = e->m_ElementCode;
            if (KeyIndex(c) != ElementKind::Aspect || !e->IsVisible() || e->m_Locked)
                continue;
            const uint32_t bodyA = KeySubIndex(c);
            const uint32_t bodyB = KeyRest(c);
            if (bodyA != b && bodyB != b)
                continue;
            sign(int(bodyB));
            sign(int(bodyA));
            AddHighlight(e);
            // With body 3 clicked, an aspect 3-7 gives 7 and an aspect 5-3 gives 5.
            const uint32_t other = bodyA == b ? bodyB : bodyA;
            AppendPair(K(ElementKind::Body1, other), K(ElementKind::BodyLine1, other));
        }
        return true;
    }
    case ElementKind::Aspect: {
        const uint32_t bodyA = KeySubIndex(code);
        const uint32_t bodyB = KeyRest(code);
        AppendPair(K(ElementKind::Body1, bodyA), K(ElementKind::BodyLine1, bodyA));
        AppendPair(K(ElementKind::Body1, bodyB), K(ElementKind::BodyLine1, bodyB));
        sign(int(bodyA));
        sign(int(bodyB));
        return true;
    }
    default:
        return false;
    }
}

// In a two-chart figure the sub-index of an aspect key is the body of chart 1 and the rest part is
// the body of chart 2, which can carry kChart2BodyFlag. The flag is masked off before the numbers
// are compared. The return value means the same as in BuildSingleChartHighlight.
bool COrvantaView::BuildTwoChartHighlight(CVElement* element)
{
    const uint32_t code = element->m_ElementCode;
    const uint32_t kind = KeyIndex(code);
    const auto sign = [&](int body, bool chart2) {
        if (const int s = SignOfBody(body, chart2); s >= 0)
            AppendKey(K(ElementKind::BodyInSign, uint32_t(s)));
    };
    // A body lights its aspects to the other chart, the partners' glyphs and lines and both signs.
    const auto partners = [&](uint32_t own, bool chart2) {
        for (int i = 0; i < GetElementCount(); ++i) {
            CVElement* e = GetElement(i);
            if (KeyIndex(e->m_ElementCode) != ElementKind::Aspect || !e->IsVisible() || e->m_Locked)
                continue;
            const uint32_t a = KeySubIndex(e->m_ElementCode);
            const uint32_t bodyB = KeyRest(e->m_ElementCode) & ~kChart2BodyFlag;
            // With body 4 of chart 2 clicked, an aspect between 2 and a flagged 4 has bodyB 4 and
            // matches. The partner is then 2, whose sign is taken from chart 1 and whose glyph is
            // looked up under Body1.
            if ((chart2 ? bodyB : a) != own)
                continue;
            const uint32_t other = chart2 ? a : bodyB;
            sign(int(other), !chart2);
            sign(int(own), chart2);
            AddHighlight(e);
            AppendPair(K(chart2 ? ElementKind::Body1 : ElementKind::Body2, other),
                       K(chart2 ? ElementKind::BodyLine1 : ElementKind::BodyLine2, other));
        }
    };
    // A date circle of the period wheel, or the date written on it.
    if (((code & 0xFFu) == ElementKind::PeriodCircle && element->m_Type == VElementType::Circle) ||
        (code & 0xFFu) == ElementKind::PeriodLabel)
        return MoveToPeriodStep(code >> 8);
    // The period keys tested above keep their kind in the low byte and the step in the bits over
    // it. The keys from here on keep their kind in the part that KeyIndex reads.
    switch (kind) {
    case ElementKind::CuspLine:
        AppendKey(K(ElementKind::BodyInSign, KeyGroup(code)));
        return true;
    case ElementKind::House:
        return true;
    case ElementKind::Body1:
        AppendKey(K(ElementKind::BodyLine1, KeySubIndex(code)));
        partners(KeySubIndex(code), false);
        return true;
    case ElementKind::Body2:
        AppendKey(K(ElementKind::BodyLine2, KeySubIndex(code)));
        partners(KeySubIndex(code) & ~kChart2BodyFlag, true);
        return true;
    case ElementKind::Aspect: {
        const uint32_t a = KeySubIndex(code);
        const uint32_t bodyB = KeyRest(code) & ~kChart2BodyFlag;
        AppendPair(K(ElementKind::Body1, a), K(ElementKind::BodyLine1, a));
        AppendPair(K(ElementKind::Body2, bodyB), K(ElementKind::BodyLine2, bodyB));
        sign(int(a), false);
        sign(int(bodyB), true);
        return true;
    }
    default:
        return false;
    }
}

int COrvantaView::SignOfMidpoint(uint32_t key) const
{
    CKVObjects* model = Model();
    // The key is the plain midpoint number here. For a calculation of another type the cast gives
    // null and the result is -1.
    auto* midpoints = model ? dynamic_cast<CKVHalbsumme*>(model->GetCalc()) : nullptr;
    const CKVHalbsummePlanet* midpoint = midpoints ? midpoints->GetMidpoint(int(key)) : nullptr;
    return midpoint ? midpoint->m_Sign : -1;
}

bool COrvantaView::BuildMidpointHighlight(CVElement* element)
{
    // Midpoint labels and lines carry short keys (kind + 256 x pair).
    const uint32_t code = element->m_ElementCode;
    const auto bodySign = [&](uint32_t body) {
        if (const int s = SignOfBody(int(body), false); s >= 0)
            AppendKey(K(ElementKind::BodyInSign, uint32_t(s)));
    };
    const auto midpointSign = [&](uint32_t n) {
        if (const int s = SignOfMidpoint(n); s >= 0)
            AppendKey(K(ElementKind::BodyInSign, uint32_t(s)));
    };
    const auto midpointPair = [&](uint32_t n) {
        AppendPair(MakeShortKey(ElementKind::Midpoint, n), MakeShortKey(ElementKind::MidpointLine, n));
    };
    // The visible, selectable aspect lines, each with its body (A) and its midpoint (B).
    const auto forAspects = [&](auto&& take) {
        for (int i = 0; i < GetElementCount(); ++i) {
            CVElement* e = GetElement(i);
            if (KeyIndex(e->m_ElementCode) == ElementKind::Aspect && e->IsVisible() && !e->m_Locked)
                take(e, KeySubIndex(e->m_ElementCode), KeyRest(e->m_ElementCode));
        }
    };
    // Midpoint 5 has the code kind + 1280: the low byte names the kind, and the shift by 8 gives 5
    // back. The test comes before the switch because KeyIndex reads another part of the code.
    if ((code & 0xFFu) == ElementKind::Midpoint) {
        const uint32_t n = code >> 8;
        AppendKey(MakeShortKey(ElementKind::MidpointLine, n));
        midpointSign(n);
        forAspects([&](CVElement* e, uint32_t a, uint32_t b) {
            if (b != n)
                return;
            bodySign(a);
            midpointSign(n);
            AddHighlight(e);
            AppendPair(K(ElementKind::Body1, a), K(ElementKind::BodyLine1, a));
        });
        return true;
    }
    switch (KeyIndex(code)) {
    case ElementKind::Body1: {
        const uint32_t b = KeySubIndex(code);
        AppendKey(K(ElementKind::BodyLine1, b));
        // Lit before the loop, so a body without a visible aspect to a midpoint still shows its
        // sign.
        bodySign(b);
        forAspects([&](CVElement* e, uint32_t a, uint32_t n) {
            if (a != b)
                return;
            midpointSign(n);
            bodySign(b);
            AddHighlight(e);
            midpointPair(n);
        });
        return true;
    }
    case ElementKind::Aspect: {
        const uint32_t a = KeySubIndex(code);
        // In these charts the rest part of an aspect key is a midpoint number and not a second
        // body.
        const uint32_t n = KeyRest(code);
        AppendPair(K(ElementKind::Body1, a), K(ElementKind::BodyLine1, a));
        midpointPair(n);
        bodySign(a);
        midpointSign(n);
        return true;
    }
    default:
        return false;
    }
}

// False when there is no model, no document or no transit period to read; HighlightElement then
// removes the highlight and returns 0.
bool COrvantaView::MoveToPeriodStep(uint32_t step)
{
    CKVObjects* model = Model();
    COrvantaDoc* doc = GetChartDocument();
    CTransitPeriod period;
    if (!model || !doc || !ReadTransitPeriod(model->GetCalc(), period))
        return false;
    // The wheel's transits stand at the second moment, as the linear diagram's click sets it.
    // A move, not a selection: nothing stays lit.
    ClearHighlight();
    // The date value counts days, so with a start of 45000 and steps of 7 days, step 3 lands on
    // 45021. Step 0 is the start itself.
    const COleDateTime moment(period.start.m_dt + step * CObjects::PeriodStepDays(period));
    model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(moment);
    // A rebuilt period puts the second moment at the forecast's date: that is now this one too.
    model->GetInfo()->GetPrognoseInfo().SetDate(moment);
    doc->Recalculate();
    return true;
}

// Returns 1 when a builder accepted the element, and 0 with nothing lit otherwise. The document's
// stored selection is not written here: OnLButtonDown sets it before the call, and
// SelectCurrentElement reads it.
int COrvantaView::HighlightElement(CVElement* element)
{
    CKVObjects* model = Model();
    if (!model || !element)
        return 0;
    const int kind = model->GetChartKind();
    ClearHighlight();
    AddHighlight(element);
    bool built = false;
    // Kinds 0 to 4, 13 and 14 light bodies of one chart, 12 pairs bodies with midpoints, and 5 to
    // 11 light bodies of two charts against each other. A kind outside 0 to 14 gets no builder and
    // ends with nothing lit.
    if ((kind >= 0 && kind <= 4) || kind == 13 || kind == 14)
        built = BuildSingleChartHighlight(element);
    else if (kind == 12)
        built = BuildMidpointHighlight(element);
    else if (kind >= 5 && kind <= 11)
        built = BuildTwoChartHighlight(element);
    if (!built) {
        ClearHighlight();
        return 0;
    }
    // The designer shows the part of what was clicked.
    if (COrvantaDoc* doc = GetChartDocument(); doc && ChartShell().IsDesignerBarVisible())
        ChartShell().RefreshDesignerBar(*doc);
    Repaint();
    return 1;
}

// Lights the stored selection again by its key, which still works after the elements themselves
// have been replaced. A key that the present figure lacks leaves nothing lit.
void COrvantaView::SelectCurrentElement()
{
    ClearHighlight();
    COrvantaDoc* doc = GetChartDocument();
    if (!doc)
        return;
    if (CVElement* e = FindByKey(doc->GetSelectedElementCode()))
        HighlightElement(e);
}

void COrvantaView::SelectAll()
{
    ClearHighlight();
    // The selection is stored before the data page is refreshed, so that the refresh can already
    // find the new one.
    if (COrvantaDoc* doc = GetChartDocument())
        doc->SelectedElement().Set(MakeObjectKey(0, kAllBodies, 0, 0));
    MakeActivePane();
    Repaint();
    RefreshDataPage();
}

// ---- mouse ----

void COrvantaView::OnLButtonDown(UINT flags, QPoint point)
{
    if (ScaleHover) {
        // Set before the call, so that TrackScale treats the press as the first step of the drag.
        // Its result, the pointer's angle from the start of sign 0, becomes the reference from
        // which the drag is measured.
        ScaleDragging = 1;
        ScaleStartAngle = TrackScale(point.x(), point.y(), ScaleWhich == 1 ? ElementKind::DegreeScale2 : ElementKind::DegreeScale1);
        return;
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    const int index = HitTest(point.x(), point.y());
    COrvantaDoc* doc = GetChartDocument();
    if (index >= 0 && doc) {
        CVElement* e = GetElement(index);
        // A click on the element that is already selected changes nothing here and goes on to the
        // base class.
        if (e->m_ElementCode != doc->GetSelectedElementCode()) {
            doc->SelectedElement().Set(e->m_ElementCode);
            // An element that cannot be highlighted is still stored as the selection, but the data
            // page is then left as it is.
            if (HighlightElement(e)) {
                RefreshDataPage();
                Repaint();
            }
        }
    }
    CVView::OnLButtonDown(flags, CPoint(point.x(), point.y()));
}

void COrvantaView::OnLButtonUp(UINT flags, QPoint point)
{
    ScaleStartAngle = SignZeroStart();
    if (!ScaleDragging) {
        ScaleHover = 0;
        CVView::OnLButtonUp(flags, CPoint(point.x(), point.y()));
        return;
    }
    // The drag ends before the figure is composed again, so the markers are no longer drawn.
    // Relayout is needed because TrackScale wrote its angle straight into a scale element and cut
    // the binding to the model.
    ScaleDragging = 0;
    ScaleHover = 0;
    Relayout();
}

void COrvantaView::OnRButtonDown(UINT flags, QPoint point)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    // The base class has to see the press first, since IsDragging is asked about it right after.
    CVView::OnRButtonDown(flags, CPoint(point.x(), point.y()));
    if (IsDragging())
        return;  // a label is on the move
    SelectAll();
}

void COrvantaView::OnRButtonUp(UINT flags, QPoint point)
{
    CVView::OnRButtonUp(flags, CPoint(point.x(), point.y()));
    if (COrvantaDoc* doc = GetChartDocument(); doc && ChartShell().IsDesignerBarVisible())
        ChartShell().RefreshDesignerBar(*doc);
}

void COrvantaView::OnMouseMove(UINT flags, QPoint point)
{
    CKVObjects* model = Model();
    const double scale = GetScale();
    if (model && scale != 0.0) {
        // Turns pixels into figure units with the wheel's centre at 0, 0: x 300 at scale 2 and
        // offset 100 gives 50. The distance r can then be compared with the radii of the scales.
        const double x = point.x() / scale - GetOffsetX();
        const double y = point.y() / scale - GetOffsetY();
        const double r = std::sqrt(x * x + y * y);
        CKVLayout& layout = model->GetActiveLayout();
        const CKVGradus& scale1 = layout.GetGradus();
        // Null when the layout has no second scale; it is also ignored below view mode 1.
        const CKVGradus* scale2 = layout.GetGradus2();
        if (r > scale1.m_InnerRadius && r < scale1.m_OuterRadius) {
            ScaleWhich = 0;
            ScaleHover = 1;
        } else if (scale2 && model->GetViewMode() >= 1 && r > scale2->m_InnerRadius && r < scale2->m_OuterRadius) {
            ScaleWhich = 1;
            ScaleHover = 1;
        } else if (!ScaleDragging) {
            // Hover is switched off only when no drag is running, so a drag does not break off
            // when the pointer leaves the ring.
            ScaleHover = 0;
        }
    }
    if (ScaleHover) {
        TrackScale(point.x(), point.y(), ScaleWhich == 1 ? ElementKind::DegreeScale2 : ElementKind::DegreeScale1);
        if (LastCursor != kCursorChartView) {
            Window().SetCursor(kCursorChartView);
            LastCursor = kCursorChartView;
        }
        return;
    }
    ScaleStartAngle = SignZeroStart();
    MakeActivePane();
    SetStatusText(GetHotText());
    CVView::OnMouseMove(flags, CPoint(point.x(), point.y()));
    LastMouse = point;
    // Zero lets OnSetCursor fall back to the base class, and makes the next entry into a scale set
    // its cursor again.
    LastCursor = 0;
}

bool COrvantaView::OnSetCursor()
{
    if (LastCursor == kCursorChartView)
        return true;
    return CVView::OnSetCursor();
}

// Returns the pointer's angle from the start of sign 0. On the way it turns the scale during a
// drag and updates the text at the pointer, which is all that OnMouseMove calls it for. A view
// scale of zero gives 0.0 and changes nothing.
double COrvantaView::TrackScale(int x, int y, uint32_t scaleKind)
{
    const double scale = GetScale();
    if (scale == 0.0)
        return 0.0;
    const double wx = x / scale;
    const double wy = y / scale;
    // The centre of the wheel (world 0, 0) lies at the offset in these units.
    const double cx = GetOffsetX();
    const double cy = GetOffsetY();
    const double dx = std::fabs(wx - cx);
    const double dy = std::fabs(wy - cy);
    const double r = std::sqrt(dx * dx + dy * dy);
    // At the very centre there is no angle to read; the step is ignored.
    if (!(r > 0.0) || !std::isfinite(r))
        return ScaleDragging ? ScaleStartAngle : 0.0;
    // The arcsine gives 0 to 90 degrees whatever the side, so the quadrant is worked in below.
    // Since y grows downwards, "above" means a smaller y. With b at 45, lower left gives 45, lower
    // right 135, upper right 225 and upper left -45.
    const double b = std::asin(dy / r) * kRadToDeg;
    double theta = b;
    const bool right = wx > cx;
    const bool left = wx < cx;
    const bool above = wy < cy;
    const bool below = wy > cy;
    if (right && above)
        theta = 180.0 + b;
    else if (left && above)
        theta = -b;
    else if (left && below)
        theta = b;
    else if (right && below)
        theta = 180.0 - b;

    if (ScaleDragging) {
        for (int i = 0; i < GetElementCount(); ++i) {
            CVElement* e = GetElement(i);
            if (KeyIndex(e->m_ElementCode) != scaleKind)
                continue;
            // The binding is cut so that the bound value does not take the place of the angle set
            // below.
            if (auto* bound = dynamic_cast<CVPElement*>(e))
                bound->m_Bind.angle1 = nullptr;
            e->m_Angle1 = theta;
            e->m_CacheValid = 0;
            break;
        }
        Repaint();
        LastMouse = QPoint(x, y);
    }

    double d = theta - SignZeroStart();
    if (d > 360.0)
        d -= 360.0;
    else if (d < -360.0)
        d += 360.0;
    // Splits the angle into a sign and the degrees within it: 75 becomes n 2 and e 15. Exactly 30
    // stays in sign 0, since the loop runs only above 30.
    double e = d > 360.0 ? d - 360.0 : d;
    int n = 0;
    while (e > 30.0) {
        e -= 30.0;
        ++n;
    }
    if (n > 11)
        n -= 12;

    QString text;
    if (!ScaleDragging) {
        CKVObjects* model = Model();
        CKVCalc* calc = model ? model->GetCalc() : nullptr;
        CKVZodiak* sign = calc ? calc->GetZodiak(n) : nullptr;
        text = QStringLiteral("%1 %2 [ %3 ]").arg(FormatDegrees(e, 0), sign ? sign->GetName() : QString(), FormatDegrees(d, 0));
    } else {
        // Grabbed at 60 and now at 75, the text shows 15. A difference of 350 is taken the short
        // way round as -10 and shown as 10.
        double t = std::fabs(d - ScaleStartAngle);
        if (t > 180.0)
            t -= 360.0;
        text = FormatDegrees(std::fabs(t), 0);
        SetStatusText(text);
    }
    CVViewWindow& window = Window();
    // While no tool has been added it is set with an empty text and a small box. Later calls pass
    // the text and a box reaching 20 pixels to each side of the pointer.
    if (!window.m_ToolAdded)
        window.SetTool(CRect(x - 2, y - 2, x + 2, y + 2), QString());
    else
        window.SetTool(CRect(x - 20, y - 20, x + 20, y + 20), text);
    return d;
}

// ---- size ----

void COrvantaView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // Each pane covers the whole client area and has to follow its size. A pane or its window may
    // not exist when the size changes, so each is tested first.
    if (m_pListView && m_pListView->IsWindow())
        m_pListView->MoveWindow(0, 0, cx, cy);
    if (m_pDiagramView && m_pDiagramView->IsWindow())
        m_pDiagramView->MoveWindow(0, 0, cx, cy);
    if (m_wndRichView.IsWindow())
        m_wndRichView.MoveWindow(0, 0, cx, cy);
    if (IsTextPanelOpen())
        m_pTextView->MoveWindow(0, 0, cx, cy);
    // The chart column's width is remembered by the frame when the user moves the splitter.
}

// ---- export pane ----

IChartDocument* COrvantaView::GetExportDocument()
{
    return GetChartDocument();
}

void COrvantaView::ExportText()
{
    // While an export pane is open it is kept as it is, and no second export starts.
    if (m_wndRichView.IsWindow())
        return;
    SetOutputRect(nullptr);
    RefitFigure();
    // Created hidden: the writer shows it when it switches redraw back on with text in it.
    constexpr unsigned kPaneStyle = WS_CHILD | WS_VSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN | ES_MULTILINE;
    if (!m_wndRichView.Create(kPaneStyle, GetClientRect(), this, shell::IDC_EXPORT_PANE))
        return;
    // No picture of the wheel is saved beside the export: no part of the export or of the pane
    // reads one, and it cost two megabytes in the temporary folder at every export.
    CExport(this).Export();
    Invalidate();
}

// ---- forecast panes ----

void COrvantaView::DestroyForecastPanes()
{
    m_pListView.reset();
    m_pDiagramView.reset();
}

namespace {
template <class Pane>
void OpenPane(std::unique_ptr<Pane>& pane, COrvantaView& view, CKVObjects* model, IForecastViewHost* host)
{
    // The pane is stored before its window exists. If creation fails it is released again, so a
    // later call finds a null pointer and tries anew.
    pane = std::make_unique<Pane>(model, host);
    if (!pane->Create(&view, shell::IDC_FORECAST_CHILD, nullptr)) {
        pane.reset();
        return;
    }
    // The size is set before the initial update, so the pane can lay itself out for its final
    // area, and it is shown only after that.
    pane->MoveWindow(view.GetClientRect());
    pane->SetWindowText(QString());
    pane->OnInitialUpdate();
    pane->ShowWindow(SW_SHOW);
}
}  // namespace

void COrvantaView::ShowDiagramView()
{
    // Both panes use the same child id and cover the same area, so the other one is released
    // first.
    m_pListView.reset();
    if (m_pDiagramView)
        return;
    // The host goes into the pane's constructor, so it is given its document beforehand.
    m_pForecastHost->SetDocument(GetChartDocument());
    OpenPane(m_pDiagramView, *this, Model(), m_pForecastHost.get());
}

void COrvantaView::ShowListView()
{
    m_pDiagramView.reset();
    // A list that is already open is kept and not built again; Relayout releases it once the chart
    // has another kind.
    if (m_pListView)
        return;
    m_pForecastHost->SetDocument(GetChartDocument());
    OpenPane(m_pListView, *this, Model(), m_pForecastHost.get());
}
