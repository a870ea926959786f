#include "support/FakeServices.h"
#include "support/SymbolChartTest.h"

#include "graphics/ChartSources.h"
#include "graphics/GraphicsIds.h"
#include "graphics/LabelGrid.h"
#include "graphics/Objects.h"
#include "graphics/VView.h"
#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/ChartFile.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "model/KVZodiak.h"
#include "model/ModelConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/MetaRecord.h"

#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {

constexpr int kImageSize = 400;

std::vector<CVElement*> OfKind(const CVView& view, uint32_t kind)
{
    std::vector<CVElement*> out;
    for (int i = 0; i < view.GetElementCount(); ++i)
        if (KeyIndex(view.GetElement(i)->m_ElementCode) == kind)
            out.push_back(view.GetElement(i));
    return out;
}

// The element number of a period circle by its step number; -1 when there is none.
int FindCircle(const CVView& view, uint32_t step)
{
    for (int i = 0; i < view.GetElementCount(); ++i)
        if (view.GetElement(i)->m_ElementCode == ElementKind::PeriodCircle + 256u * step)
            return i;
    return -1;
}

// Radius as bound, without the offset label separation gave it.
double BaseRadius(const CVElement& e)
{
    return e.GetRadius1() - e.m_RadialOffset;
}

// Fits the figure into an image (400 x 400 unless given) and tells whether any painted pixel
// touches the border.
bool PaintTouchesBorder(CVView& view, QImage& image, int width = kImageSize, int height = kImageSize)
{
    view.Window().SetClientRect(CRect(0, 0, width, height));
    view.SetBackgroundColour(0xFFFFFF);
    view.FitToExtents();
    view.CenterView();
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CImageDC dc(image);
        view.OnDraw(&dc);
    }
    for (int x = 0; x < width; ++x)
        for (const QPoint p : {QPoint(x, 0), QPoint(x, height - 1)})
            if (image.pixel(p) != qRgb(255, 255, 255))
                return true;
    for (int y = 0; y < height; ++y)
        for (const QPoint p : {QPoint(0, y), QPoint(width - 1, y)})
            if (image.pixel(p) != qRgb(255, 255, 255))
                return true;
    return false;
}

class ComposerTest : public SymbolChartTest {
protected:
    // The second moment: 1 March 2024.
    void SetSecondMoment()
    {
        CKVTimePlace& second = model->GetPersonInfo()->GetSecondTimePlace();
        second.SetDateTime(COleDateTime(2024, 3, 1, 12, 0, 0));
        second.m_Latitude = fixture::kCharts[0].latitude * 3600;
        second.m_Longitude = fixture::kCharts[0].longitude * 3600;
        second.m_Zone = 1;
    }
    // Shows the kind with the fixed second moment; false when the kind is not built here.
    bool Show(int kind)
    {
        CastWithPartner();
        SetSecondMoment();
        model->ShowChart(kind);
        // Kinds that take the present moment on the way in get the fixed one back.
        SetSecondMoment();
        model->ShowChart(kind);
        return model->GetCalc() != nullptr || kind == 8 || kind == 9;
    }

    CVView view;
    CObjects composer{&view};
};

struct KindRow {
    const char* name;
    int kind;
    bool secondChart;    // chart-2 bodies drawn
    int secondHouses;    // -1 no second house ring, else its lock
    int houseLock;       // lock of chart 1's cusp lines and numerals
};

const KindRow kKinds[] = {
    {"natal", 0, false, -1, 0},          {"solar", 1, false, -1, 0},
    {"lunar", 2, false, -1, 0},          {"combination", 3, false, -1, 0},
    {"composite", 4, false, -1, 0},      {"synastry", 5, true, 1, 0},
    {"transits", 6, true, 0, 1},         {"period circle", 7, true, -1, 1},
    {"period lines", 8, false, -1, 0},   {"period list", 9, false, -1, 0},
    {"progressions", 10, true, 0, 1},    {"directions", 11, true, 0, 1},
    {"midpoints", 12, false, -1, 1},     {"short reading", 13, false, -1, 0},
    {"vocation", 14, false, -1, 0},
};

} // namespace

// Every kind: what its figure holds, where the glyphs and aspect lines stand, and that the fitted
// wheel stays inside a 400 x 400 image.
TEST_F(ComposerTest, EveryKindComposesItsWheel)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        if (!Show(row.kind)) {
            std::printf("[ waiting ] kind %d (%s) is not built in the model yet\n", row.kind, row.name);
            continue;
        }
        int refreshed = 0;
        composer.SetForecastListRefresh([&] { ++refreshed; });
        composer.Compose(*model);
        ASSERT_EQ(OfKind(view, ElementKind::CentralCircle).size(), 1u);
        EXPECT_EQ(refreshed, row.kind == 9 ? 1 : 0);
        if (row.kind == 8 || row.kind == 9) {
            EXPECT_EQ(view.GetElementCount(), 1);
            continue;
        }
        CKVCalc& calc = *model->GetCalc();
        CKVLayout& layouts = model->GetActiveLayout();

        const auto signs = OfKind(view, ElementKind::BodyInSign);
        ASSERT_EQ(signs.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(signs[i]->GetText(), layouts.GetZodiakLayout().GetGlyphText(i));
            EXPECT_EQ(signs[i]->m_Font.FaceName(), QStringLiteral("Sigilla99"));
        }

        const auto cusps = OfKind(view, ElementKind::CuspLine);
        const auto numerals = OfKind(view, ElementKind::House);
        const std::size_t houses = row.secondHouses < 0 ? 12 : 24;
        ASSERT_EQ(cusps.size(), houses);
        ASSERT_EQ(numerals.size(), houses);
        for (std::size_t i = 0; i < houses; ++i) {
            const int lock = i < 12 ? row.houseLock : row.secondHouses;
            EXPECT_EQ(cusps[i]->m_Locked, lock) << "cusp " << i;
            EXPECT_EQ(numerals[i]->m_Locked, lock) << "numeral " << i;
            CKVHouse* house = i < 12 ? calc.GetHouse(int(i)) : calc.GetHouse2(int(i - 12));
            EXPECT_DOUBLE_EQ(cusps[i]->GetAngle1(), house->m_Cusp);
        }

        const auto bodies = OfKind(view, ElementKind::Body1);
        ASSERT_EQ(bodies.size(), 37u);
        for (int b = 0; b < 37; ++b) {
            EXPECT_EQ(KeySubIndex(bodies[b]->m_ElementCode), uint32_t(b));
            EXPECT_DOUBLE_EQ(bodies[b]->GetAngle1(), calc.GetPlanet(b)->m_Longitude) << "body " << b;
            EXPECT_DOUBLE_EQ(BaseRadius(*bodies[b]), layouts.GetPlanetLayout().GetGlyphRadius(b)) << "body " << b;
            EXPECT_EQ(bodies[b]->GetText(), calc.GetPlanet(b)->GetSymbolText());
        }
        const auto bodies2 = OfKind(view, ElementKind::Body2);
        ASSERT_EQ(bodies2.size(), row.secondChart ? 37u : 0u);
        for (std::size_t b = 0; b < bodies2.size(); ++b) {
            EXPECT_DOUBLE_EQ(bodies2[b]->GetAngle1(), calc.GetPlanet2(int(b))->m_Longitude);
            if (row.kind != 7) {
                EXPECT_DOUBLE_EQ(BaseRadius(*bodies2[b]), layouts.GetPlanetLayout2()->GetGlyphRadius(int(b)));
            }
        }
        EXPECT_EQ(OfKind(view, ElementKind::AxisLine1).size(), 2u);
        EXPECT_EQ(OfKind(view, ElementKind::AxisLine2).size(), row.secondChart && row.kind != 7 ? 2u : 0u);

        // Aspect lines: one per aspect of the matrix, between the positions of its two bodies.
        int expected = 0;
        CKVAspects* aspects = calc.GetAspects();
        for (int a = 0; a < 37 && aspects; ++a)
            for (int b = row.secondChart ? 0 : a + 1; b < 37; ++b)
                expected += aspects->GetAt(a, b)->GetType() != kNoAspect;
        if (row.kind == 12) {
            IMidpointAspects* midpoints = calc.GetMidpointAspects();
            for (int j = 0; j < 37 && midpoints; ++j)
                for (int m = 0; m < IMidpointAspects::kMidpointCount; ++m)
                    if (m / 37 != m % 37 && midpoints->GetMidpointAspect(j, m)->GetType() != kNoAspect)
                        ++expected;
        }
        const auto lines = OfKind(view, ElementKind::Aspect);
        EXPECT_EQ(int(lines.size()), expected);
        EXPECT_GT(expected, 0);
        for (CVElement* line : lines) {
            const uint32_t first = KeySubIndex(line->m_ElementCode);
            const uint32_t second = KeyRest(line->m_ElementCode);
            EXPECT_DOUBLE_EQ(line->GetAngle1(), calc.GetPlanet(int(first))->m_Longitude);
            if (row.kind == 12)
                continue;   // the second end is a midpoint, checked with the midpoints
            CKVPlanet* other = row.secondChart ? calc.GetPlanet2(int(second & ~kChart2BodyFlag)) : calc.GetPlanet(int(second));
            EXPECT_DOUBLE_EQ(line->GetAngle2(), other->m_Longitude);
            const CKVAspect* cell = aspects->GetAt(int(first), int(second & ~kChart2BodyFlag));
            EXPECT_EQ(KeyGroup(line->m_ElementCode), uint32_t(cell->GetType()));
            EXPECT_EQ(line->GetColour(), COLORREF(layouts.GetAspectLayout().GetColour(cell->GetType())));
            EXPECT_EQ(line->GetRadius1(), layouts.GetAspectLayout().m_CircleOuterRadius);
        }

        for (int i = 0; i < view.GetElementCount(); ++i) {
            const CVElement& e = *view.GetElement(i);
            ASSERT_TRUE(std::isfinite(e.GetRadius1()) && std::isfinite(e.GetRadius2()) && std::isfinite(e.GetAngle1()))
                << "element " << i << " key " << e.m_ElementCode;
        }
        QImage image;
        EXPECT_FALSE(PaintTouchesBorder(view, image));
    }
}

namespace {

// Nearest and farthest distance from the wheel's centre of where a text is painted.
std::pair<double, double> ReachOf(const CVElement& e)
{
    const CVView::TextBox box = CVView::PaintedBox(e);
    const double x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
    const double y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
    const double nx = x1 <= 0 && x2 >= 0 ? 0.0 : std::min(std::abs(x1), std::abs(x2));
    const double ny = y1 <= 0 && y2 >= 0 ? 0.0 : std::min(std::abs(y1), std::abs(y2));
    return {std::hypot(nx, ny), std::hypot(std::max(-x1, x2), std::max(-y1, y2))};
}

bool BoxesMeet(const CVElement& a, const CVElement& b)
{
    const CVView::TextBox p = CVView::PaintedBox(a), q = CVView::PaintedBox(b);
    return std::max(p.x1, q.x1) < std::min(p.x2, q.x2) && std::max(p.y1, q.y1) < std::min(p.y2, q.y2);
}

// Whether the line through the centre at an angle runs through where a text is painted: corners
// of the box lie on both sides of it.
bool AxisCrosses(double angle, const CVElement& e)
{
    const CVView::TextBox box = CVView::PaintedBox(e);
    const double dx = -std::cos(angle * kVDegreeFactor), dy = std::sin(angle * kVDegreeFactor);
    int above = 0, below = 0;
    for (const double x : {box.x1, box.x2})
        for (const double y : {box.y1, box.y2}) {
            const double side = dx * y - dy * x;
            above += side > 0;
            below += side < 0;
        }
    return above > 0 && below > 0;
}

} // namespace

// The track of a moving body on the period wheel, a segment a step, from the period's samples.
std::vector<LabelLine> Track(const CTransitPeriod& period, int body)
{
    const double step = CObjects::PeriodStepDays(period);
    const double k = kPeriodRingSpan / ((period.end.m_dt - period.start.m_dt) / step);
    std::vector<LabelLine> track;
    for (std::size_t n = 1; n < period.longitudes.size(); ++n) {
        const double a0 = period.longitudes[n - 1][std::size_t(body)], a1 = period.longitudes[n][std::size_t(body)];
        if (IsFailedValue(a0) || IsFailedValue(a1))
            continue;
        LabelLine line;
        CVView::PolarToWorld(a0, kPeriodInnerRadius + double(n - 1) * k, line.x1, line.y1);
        CVView::PolarToWorld(a1, kPeriodInnerRadius + double(n) * k, line.x2, line.y2);
        track.push_back(line);
    }
    return track;
}

// Chart 1's glyphs stand between the aspect circle and the degree scale inside the zodiac, off
// the axes; chart 2's between its degree scale and the outer circle, off its own axes (in the
// period circle outside the current moment's circle, off its own track); none is painted on
// another glyph, a house number or a date of the period wheel: every sample, the two-person one
// among them, in every kind with a wheel.
TEST_F(ComposerTest, EveryGlyphStaysInItsRingOverTheSamples)
{
    for (const char* file : {"Einstein Albert.kvd", "Ejemplo Lucia.kvd", "Muestra Sofia.kvd"}) {
        for (int kind = 0; kind <= 14; ++kind) {
            if (kind == 8 || kind == 9)
                continue;
            SCOPED_TRACE(testing::Message() << file << ", kind " << kind);
            model = std::make_unique<CKVObjects>();
            ASSERT_TRUE(CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QLatin1String(file), *model).Ok());
            SetSecondMoment();
            model->ShowChart(kind);
            SetSecondMoment();
            if (model->ShowChart(kind) != 1 || !model->GetCalc())
                continue;
            composer.Compose(*model);
            CKVLayout& layouts = model->GetActiveLayout();
            CTransitPeriod period;
            const bool periodRead = kind == 7 && ReadTransitPeriod(model->GetCalc(), period);
            const double ring1[] = {layouts.GetAspectLayout().m_CircleOuterRadius, layouts.GetGradus().m_InnerRadius};
            ASSERT_LE(ring1[1], layouts.GetZodiakLayout().m_InnerRadius);
            double ring2[] = {0.0, 0.0};
            if (layouts.GetGradus2() && layouts.GetHouseLayout2())
                ring2[0] = layouts.GetGradus2()->m_OuterRadius, ring2[1] = layouts.GetHouseLayout2()->m_OuterRadius;
            if (kind == 7) {
                ASSERT_TRUE(periodRead);
                const double second = model->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt;
                ring2[0] = std::max(CObjects::MomentCircleRadius(period, second), CObjects::PeriodMomentRadius(period, second));
                ring2[1] = 1e9;
            }
            // The axes drawn through the wheel: those of the shown ASC and MC.
            std::vector<double> axes, axes2;
            for (const int angle : {35, 36}) {
                if (model->GetCalc()->GetPlanet(angle)->IsVisible())
                    axes.push_back(model->GetCalc()->GetPlanet(angle)->m_Longitude);
                CKVPlanet* moving = model->GetCalc()->GetPlanet2(angle);
                if ((kind == 5 || kind == 6 || kind == 10 || kind == 11) && moving && moving->IsVisible())
                    axes2.push_back(moving->m_Longitude);
            }
            std::vector<const CVElement*> labels;
            int glyphs = 0;
            for (int i = 0; i < view.GetElementCount(); ++i) {
                const CVElement& e = *view.GetElement(i);
                const uint32_t what = KeyIndex(e.m_ElementCode);
                if (!e.IsVisible() || e.m_Type != VElementType::Text)
                    continue;
                if (what == ElementKind::House || what == ElementKind::PeriodLabel)
                    labels.push_back(&e);
                if (what != ElementKind::Body1 && what != ElementKind::Body2)
                    continue;
                labels.push_back(&e);
                ++glyphs;
                const double* ring = what == ElementKind::Body1 ? ring1 : ring2;
                const auto [nearest, farthest] = ReachOf(e);
                EXPECT_GE(nearest, ring[0]) << "glyph " << e.m_ElementCode;
                EXPECT_LE(farthest, ring[1]) << "glyph " << e.m_ElementCode;
                for (const double axis : what == ElementKind::Body1 ? axes : axes2)
                    EXPECT_FALSE(AxisCrosses(axis, e)) << "glyph " << e.m_ElementCode << " on the axis at " << axis;
                if (what == ElementKind::Body2 && periodRead) {
                    const CVView::TextBox box = CVView::PaintedBox(e);
                    for (const LabelLine& segment : Track(period, int(KeySubIndex(e.m_ElementCode))))
                        EXPECT_FALSE(LineMeetsBox(segment, box)) << "glyph " << e.m_ElementCode << " on its own track";
                }
            }
            EXPECT_GE(glyphs, 3);
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    if (KeyIndex(labels[i]->m_ElementCode) != ElementKind::House || KeyIndex(labels[j]->m_ElementCode) != ElementKind::House) {
                        EXPECT_FALSE(BoxesMeet(*labels[i], *labels[j]))
                            << labels[i]->m_ElementCode << " on " << labels[j]->m_ElementCode;
                    }
        }
    }
}

// The two-chart kinds push chart 2's glyphs out past the outer circle: the fit holds them at any
// window shape, centred or framed, also when the view recomputes its extents for a new fit.
TEST_F(ComposerTest, TwoChartWheelsFitWithEveryGlyphAtAnySize)
{
    const QSize sizes[] = {{400, 400}, {260, 520}, {520, 260}, {180, 180}};
    for (const int kind : {5, 6, 10, 11}) {
        for (const int autoCenter : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", automatic centring " << autoCenter);
            if (!Show(kind))
                continue;
            g_AutoCenter = autoCenter;
            composer.Compose(*model);
            g_AutoCenter = 1;
            QImage image;
            for (const QSize& size : sizes)
                EXPECT_FALSE(PaintTouchesBorder(view, image, size.width(), size.height())) << size.width() << "x" << size.height();
            view.ResetExtents();
            composer.KeepLabelsInside();
            EXPECT_FALSE(PaintTouchesBorder(view, image, 300, 300)) << "after a new fit";
        }
    }
}

TEST_F(ComposerTest, ExtentFrameOnlyWithoutAutomaticCentring)
{
    struct Row {
        const char* name;
        int kind;
        int autoCenter;
        bool frame;
        bool secondLayout;
    };
    const Row rows[] = {
        {"natal centred", 0, 1, false, false},
        {"natal framed", 0, 0, true, false},
        {"transits framed by chart 2", 6, 0, true, true},
        {"period circle never", 7, 0, false, false},
        {"midpoints never", 12, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!Show(row.kind)) {
            std::printf("[ waiting ] kind %d is not built in the model yet\n", row.kind);
            continue;
        }
        g_AutoCenter = row.autoCenter;
        composer.Compose(*model);
        g_AutoCenter = 1;
        const auto frames = OfKind(view, ElementKind::ExtentFrame);
        ASSERT_EQ(frames.size(), row.frame ? 1u : 0u);
        if (!row.frame)
            continue;
        const CKVPlanetLayout& layout = row.secondLayout ? *model->GetActiveLayout().GetPlanetLayout2()
                                                         : model->GetActiveLayout().GetPlanetLayout();
        EXPECT_EQ(frames[0]->IsVisible(), 0);
        EXPECT_DOUBLE_EQ(frames[0]->GetRadius1(), layout.GetOuterExtent());
        // The frame's box holds the wheel's centre in the middle of a fit; only glyph boxes that
        // reach past the extent move it, by a pixel or two.
        const double r = layout.GetOuterExtent();
        EXPECT_TRUE(view.MinX() <= -r && view.MaxX() >= r && view.MinY() <= -r && view.MaxY() >= r);
        view.Window().SetClientRect(CRect(0, 0, kImageSize, kImageSize));
        view.FitToExtents();
        view.CenterView();
        EXPECT_NEAR(view.GetOffsetX() * view.GetScale(), kImageSize / 2.0, kImageSize * 0.01);
        EXPECT_NEAR(view.GetOffsetY() * view.GetScale(), kImageSize / 2.0, kImageSize * 0.01);
    }
}

// The elements read the layouts and the chart elements at paint time: an edit in the designer or
// a new position shows without a new composition, and a hidden body keeps its elements.
TEST_F(ComposerTest, ElementsFollowTheirLayoutsAndBodies)
{
    ASSERT_TRUE(Show(0));
    composer.Compose(*model);
    CKVPlanetLayout& layout = model->GetActiveLayout().GetPlanetLayout();
    CVElement* moon = OfKind(view, ElementKind::Body1)[1];
    CVElement* moonLine = OfKind(view, ElementKind::BodyLine1)[1];

    layout.m_Colours[1] = 0x123456;
    layout.SetGlyphRadius(1, 51.5);
    model->GetCalc()->GetPlanet(1)->m_Longitude = 123.25;
    layout.SetVisible(1, 0);
    EXPECT_EQ(moon->GetColour(), 0x123456u);
    EXPECT_EQ(moonLine->GetColour(), 0x123456u);
    EXPECT_DOUBLE_EQ(BaseRadius(*moon), 51.5);
    EXPECT_DOUBLE_EQ(moon->GetAngle1(), 123.25);
    EXPECT_DOUBLE_EQ(moonLine->GetAngle2(), 123.25);
    EXPECT_EQ(moon->IsVisible(), 0);
    EXPECT_EQ(moonLine->IsVisible(), 0);

    CKVHouseLayout& houses = model->GetActiveLayout().GetHouseLayout();
    houses.SetMode(0);
    EXPECT_EQ(OfKind(view, ElementKind::House)[8]->GetText(), QStringLiteral("IX"));
    model->GetActiveLayout().GetZodiakLayout().m_GlyphColours[3] = 0x00FF00;
    EXPECT_EQ(OfKind(view, ElementKind::BodyInSign)[3]->GetColour(), 0x00FF00u);

    // The last sign's glyph stands between its start and the first sign's start.
    CVElement* pisces = OfKind(view, ElementKind::BodyInSign)[11];
    EXPECT_DOUBLE_EQ(pisces->GetAngle2(), model->GetCalc()->GetZodiak(0)->m_Start);
}

// The circular period diagram, built from a period of our own over the transit chart.
TEST_F(ComposerTest, TransitPeriodRingsCirclesAndTrajectories)
{
    ASSERT_TRUE(Show(6));
    CKVPlanetLayout& layout2 = *model->GetActiveLayout().GetPlanetLayout2();
    int shown = 0;
    for (int b = 0; b < 37; ++b)
        shown += model->GetCalc()->GetPlanet2(b)->IsVisible() != 0;

    struct Row {
        const char* name;
        double days;
        double step;           // the period's own step, days
        double labelInterval;
        int steps;             // time rings
        int dateCircles;       // labelled ones
        bool closing;          // an unlabelled circle on the last step
    };
    const Row rows[] = {
        {"31 days step hourly", 31, 1, 2, 31 * 24, 31, true},
        {"32 days take the period's step", 32, 1, 4, 32, 8, true},
        {"33 days end on a labelled circle", 33, 1, 4, 33, 9, false},
        {"a year in ten-day steps", 360, 10, 3, 36, 12, true},
        {"no length draws nothing", 0, 1, 4, 0, 0, false},
        {"turned round draws nothing", -5, 1, 4, 0, 0, false},
    };
    const double start = COleDateTime(2024, 2, 20, 0, 0, 0).m_dt;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTransitPeriod period;
        period.start = COleDateTime(start);
        period.end = COleDateTime(start + row.days);
        period.step = COleDateTimeSpan(row.step);
        period.labelInterval = row.labelInterval;
        for (int n = 0; n < row.steps; ++n) {
            std::array<double, kBodyCount> longitudes;
            for (int b = 0; b < kBodyCount; ++b)
                longitudes[std::size_t(b)] = b * 9.0 + n * 0.5;
            period.longitudes.push_back(longitudes);
        }
        view.RemoveAllElements();
        composer.AddTransitPeriod(*model, period);

        const auto circles = OfKind(view, ElementKind::PeriodCircle);
        const bool inside = row.days > 0;
        const int dateCircles = row.dateCircles + (row.closing ? 1 : 0);
        ASSERT_EQ(int(circles.size()), dateCircles + (inside ? 1 : 0));
        // Date circles go to the front, the current moment's circle after them.
        for (int i = 0; i < dateCircles; ++i) {
            EXPECT_EQ(view.GetElement(i)->m_Colour, kPeriodDateColour);
            EXPECT_EQ(view.GetElement(i)->m_Type, VElementType::Circle);
        }
        if (dateCircles > 0) {
            // The innermost date circle, painted last of them, is the period start's.
            EXPECT_DOUBLE_EQ(view.GetElement(dateCircles - 1)->GetRadius2(), kPeriodInnerRadius);
            EXPECT_EQ(view.GetElement(dateCircles - 1)->m_ElementCode, uint32_t(ElementKind::PeriodCircle));
        }
        // No track runs past the outermost date circle, which lies on the period's last step.
        double outermost = 0.0;
        for (int i = 0; i < dateCircles; ++i)
            outermost = std::max(outermost, view.GetElement(i)->GetRadius2());
        if (row.steps > 0) {
            EXPECT_NEAR(outermost, kPeriodInnerRadius + kPeriodRingSpan * (row.steps - 1) / row.steps, 1e-9);
        }
        for (int i = 0; i < view.GetElementCount(); ++i) {
            const CVElement* e = view.GetElement(i);
            if (e->m_Type == VElementType::Line) {
                EXPECT_LE(std::max(e->GetRadius1(), e->GetRadius2()), outermost + 1e-9);
            }
        }
        if (inside) {
            const double k = kPeriodRingSpan / (row.days / (row.days > 31 ? row.step : 1.0 / 24));
            const double stepDays = row.days > 31 ? row.step : 1.0 / 24;
            const CVElement* now = nullptr;
            for (CVElement* circle : circles)
                if (circle->m_Colour == kCurrentMomentColour)
                    now = circle;
            ASSERT_NE(now, nullptr);
            const double second = model->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt;
            EXPECT_DOUBLE_EQ(now->GetRadius2(), kPeriodInnerRadius + (std::trunc(second - start) + 1) * k / stepDays);
        }
        // The dates stand just outside their circles: between two circles where those stand far
        // enough apart, else on every so many circles, hiding the circle they stand over.
        const auto labels = OfKind(view, ElementKind::PeriodLabel);
        EXPECT_EQ(labels.empty(), row.dateCircles == 0);
        EXPECT_LE(int(labels.size()), row.dateCircles);
        std::vector<double> radii;
        for (int i = 0; i < dateCircles; ++i)
            radii.push_back(view.GetElement(i)->GetRadius2());
        std::sort(radii.begin(), radii.end());
        for (const CVElement* label : labels) {
            EXPECT_EQ(label->m_Type, VElementType::Text);
            EXPECT_EQ(label->m_OpaqueText != 0, int(labels.size()) < row.dateCircles);
            const int circle = FindCircle(view, label->m_ElementCode / 256u);
            ASSERT_GE(circle, 0);
            const double own = view.GetElement(circle)->GetRadius2();
            const auto [nearest, farthest] = ReachOf(*label);
            EXPECT_GT(nearest, own);
            const auto next = std::upper_bound(radii.begin(), radii.end(), own);
            if (!label->m_OpaqueText && next != radii.end()) {
                EXPECT_LT(farthest, *next);
            }
        }
        const int lines = view.GetElementCount() - int(circles.size()) - int(labels.size());
        EXPECT_EQ(lines, row.steps > 1 ? (row.steps - 1) * shown : 0);
        if (row.steps > 1) {
            const CVElement* last = view.GetElement(view.GetElementCount() - 1);
            EXPECT_DOUBLE_EQ(last->GetAngle1(), 36 * 9.0 + (row.steps - 1) * 0.5);
            EXPECT_NEAR(last->GetRadius1(), kPeriodInnerRadius + kPeriodRingSpan * (row.steps - 1) / row.steps, 1e-9);
            EXPECT_EQ(last->GetColour(), COLORREF(layout2.m_Colours[36]));
        }
        EXPECT_DOUBLE_EQ(CObjects::PeriodMomentRadius(period, start + 10),
                         inside ? kPeriodInnerRadius + 10 * kPeriodRingSpan / row.days : kPeriodInnerRadius);
        // A moment outside the period keeps to the period's edges.
        EXPECT_DOUBLE_EQ(CObjects::PeriodMomentRadius(period, start - 400), kPeriodInnerRadius);
        EXPECT_DOUBLE_EQ(CObjects::PeriodMomentRadius(period, start + 4000),
                         inside ? kPeriodInnerRadius + kPeriodRingSpan : kPeriodInnerRadius);
    }
}

// The midpoint figure: 37 x 36 labels coloured through the colour cells, their lines and the
// aspects of the bodies to them, with one progress step per first body.
TEST_F(ComposerTest, MidpointLabelsLinesAndProgress)
{
    if (!Show(12) || !MidpointElement(model->GetCalc(), 0, 1)) {
        std::printf("[ waiting ] the midpoint kind is not built in the model yet\n");
        return;
    }
    RecordingServices services;
    composer.Compose(*model);
    QStringList progress;
    for (const QString& call : services.calls)
        if (call != QStringLiteral("wait") && call != QStringLiteral("unwait"))
            progress << call;
    QStringList expected;
    for (int a = 0; a < 37; ++a)
        expected << QStringLiteral("step");
    expected << QStringLiteral("range 0 0") << QStringLiteral("pos 0");
    EXPECT_EQ(progress, expected);

    const auto labels = OfKind(view, ElementKind::Midpoint);
    ASSERT_EQ(labels.size(), 37u * 36u);
    EXPECT_EQ(OfKind(view, ElementKind::MidpointLine).size(), 37u * 36u - 2u * 36u);
    CKVPlanetLayout& layout = model->GetActiveLayout().GetPlanetLayout();
    const double radius = model->GetTwoChartLayout().m_Gradus2.m_OuterRadius + kMidpointLabelGap;
    for (CVElement* label : labels) {
        const uint32_t key = label->m_ElementCode >> 8;
        const int first = int(key & 0xFF);
        const int second = int(key >> 8);
        CKVPlanet* midpoint = MidpointElement(model->GetCalc(), first, second);
        ASSERT_NE(midpoint, nullptr);
        EXPECT_DOUBLE_EQ(label->GetAngle1(), midpoint->m_Longitude);
        EXPECT_DOUBLE_EQ(BaseRadius(*label), radius);
        const QString text2 = label->GetText2();
        ASSERT_EQ(text2.size(), 20);
        EXPECT_EQ(label->GetText(), QString(QChar(layout.GetGlyph(second))) + QChar(layout.GetGlyph(first)));
        EXPECT_EQ(text2[9], QChar(layout.GetGlyph(second)));
        EXPECT_EQ(text2[19], QChar(layout.GetGlyph(first)));
        // The escapes name the colour cells of both bodies.
        EXPECT_EQ(view.ColourCells().Value(ParseHexColour(text2.mid(1, 8))), COLORREF(layout.m_Colours[second]));
        EXPECT_EQ(view.ColourCells().Value(ParseHexColour(text2.mid(11, 8))), COLORREF(layout.m_Colours[first]));
    }
    // A body's new colour reaches every label that names it.
    const uint32_t key0 = labels[0]->m_ElementCode >> 8;
    layout.m_Colours[key0 >> 8] = 0x00AB00;
    EXPECT_EQ(view.ColourCells().Value(ParseHexColour(labels[0]->GetText2().mid(1, 8))), 0x00AB00u);

    // Midpoint aspect lines end at the midpoint they name.
    for (CVElement* line : OfKind(view, ElementKind::Aspect)) {
        const uint32_t key = KeyRest(line->m_ElementCode);
        CKVPlanet* midpoint = MidpointElement(model->GetCalc(), int(key & 0xFF), int(key >> 8));
        ASSERT_NE(midpoint, nullptr);
        EXPECT_DOUBLE_EQ(line->GetAngle2(), midpoint->m_Longitude);
    }
}

namespace {

// What a figure printed at 300 dpi draws, from the recording: its texts' boxes as the printer
// measures them, and its thin circle lines (the bands of the rings are wide pens).
struct PrintedFigure {
    struct Text {
        CRect box;
        QString text;
        bool opaque = false;
    };
    struct Circle {
        double x, y, r, halfWidth;
    };
    std::vector<Text> texts;
    std::vector<Circle> circles;
};

PrintedFigure PrintFigure(CVView& view, const CRect& rect)
{
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    CImageDC printer(page);
    CMetaFileDC dc;
    dc.SetAttribDC(&printer);
    dc.Create();
    // As the print job paints the chart view: straight onto the page.
    view.SetDoubleBuffer(0);
    view.DrawInRect(&dc, rect, 0);
    view.SetDoubleBuffer(1);
    PrintedFigure figure;
    int penWidth = 1;
    int bkMode = TRANSPARENT;
    std::shared_ptr<const FontData> font;
    for (const MetaRecord& r : dc.Records()) {
        if (r.op == MetaOp::SelectPen)
            penWidth = std::max(1, r.pen ? r.pen->width : 1);
        else if (r.op == MetaOp::SelectFont)
            font = r.font;
        else if (r.op == MetaOp::SetBkMode)
            bkMode = r.args.at(0);
        else if (r.op == MetaOp::Ellipse && penWidth < 20) {
            figure.circles.push_back({(r.args[0] + r.args[2]) / 2.0, (r.args[1] + r.args[3]) / 2.0,
                                      (r.args[2] - r.args[0]) / 2.0, penWidth / 2.0});
        } else if (r.op == MetaOp::TextOut && font) {
            CFont face;
            face.CreateFontIndirect(&font->lf);
            printer.SelectObject(&face);
            figure.texts.push_back({CRect(CPoint(r.args[0], r.args[1]), printer.GetTextExtent(r.text)), r.text,
                                    bkMode == OPAQUE});
            printer.SelectStockObject(SYSTEM_FONT);
        }
    }
    return figure;
}

// A circle line runs through a box when the box has points both inside and outside its pen.
bool CircleCrosses(const PrintedFigure::Circle& c, const CRect& box)
{
    const double nx = std::clamp(c.x, double(box.left), double(box.right));
    const double ny = std::clamp(c.y, double(box.top), double(box.bottom));
    const double nearest = std::hypot(nx - c.x, ny - c.y);
    const double farthest = std::hypot(std::max(std::abs(box.left - c.x), std::abs(box.right - c.x)),
                                       std::max(std::abs(box.top - c.y), std::abs(box.bottom - c.y)));
    return nearest < c.r + c.halfWidth && farthest > c.r - c.halfWidth;
}

} // namespace

// The period wheel as printed: no text covers another, the dates stand between their circles and
// the moving glyphs off the current moment's circle, and every text stays on the printed figure.
TEST_F(ComposerTest, PrintedPeriodWheelKeepsItsTextsClear)
{
    ASSERT_TRUE(Show(7));
    CKVPrognoseInfo& info = model->GetInfo()->GetPrognoseInfo();
    info.SetMode(kForecastWeek);
    info.SetStart(COleDateTime(2024, 3, 1, 0, 0, 0));
    info.SetEnd(COleDateTime(2024, 3, 8, 0, 0, 0));
    model->ShowChart(7);
    composer.Compose(*model);
    CTransitPeriod period;
    ASSERT_TRUE(ReadTransitPeriod(model->GetCalc(), period));
    const double second = model->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt;
    const double moment = CObjects::MomentCircleRadius(period, second);
    ASSERT_GT(moment, 0.0);

    const CRect rect(200, 300, 2200, 2300);
    const PrintedFigure figure = PrintFigure(view, rect);
    const double scale = view.GetScale();
    int dates = 0;
    for (std::size_t i = 0; i < figure.texts.size(); ++i) {
        const PrintedFigure::Text& text = figure.texts[i];
        SCOPED_TRACE(text.text.toStdString());
        EXPECT_TRUE(rect.PtInRect(text.box.TopLeft()) && rect.PtInRect(text.box.BottomRight()));
        for (std::size_t j = i + 1; j < figure.texts.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(text.box, figure.texts[j].box)) << figure.texts[j].text.toStdString();
        }
        const bool date = QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d")).match(text.text).hasMatch();
        dates += date;
        for (const PrintedFigure::Circle& circle : figure.circles) {
            const bool momentCircle = std::abs(circle.r - moment * scale) < 2.0;
            if ((date && !text.opaque) || (momentCircle && !date)) {
                EXPECT_FALSE(CircleCrosses(circle, text.box)) << "circle of radius " << circle.r / scale;
            }
        }
    }
    EXPECT_GE(dates, 6) << figure.texts.size() << " texts, " << figure.circles.size() << " circles";
}

// The midpoint figure as printed: its labels, stacked many deep, cover none of each other
// nor any other text.
TEST_F(ComposerTest, PrintedMidpointLabelsStandApart)
{
    ASSERT_TRUE(Show(12));
    composer.Compose(*model);
    const PrintedFigure figure = PrintFigure(view, CRect(200, 300, 2200, 2300));
    ASSERT_GT(figure.texts.size(), 300u);
    int meetings = 0;
    for (std::size_t i = 0; i < figure.texts.size(); ++i)
        for (std::size_t j = i + 1; j < figure.texts.size(); ++j) {
            // Within the pixel or two the figure's rounding to whole world units leaves.
            CRect a = figure.texts[i].box, b = figure.texts[j].box, common;
            a.DeflateRect(2, 2);
            b.DeflateRect(2, 2);
            meetings += common.IntersectRect(a, b);
        }
    EXPECT_EQ(meetings, 0);
}

// The midpoint figure fitted to the chart pane of a 1280 x 800 and of a 1024 x 768 screen shows
// its pair labels big enough to read: spread along a ring outside the scale rather than stacked
// far out along their radii, which shrank the fitted figure until they stood six pixels high.
// No label stands more than the ring's turn off its midpoint's place unless it went on outward.
TEST_F(ComposerTest, MidpointLabelsReadInAScreensPane)
{
    ASSERT_TRUE(Show(12));
    composer.Compose(*model);
    int shown = 0;
    for (const QSize pane : {QSize(678, 643), QSize(648, 613)}) {
        SCOPED_TRACE(testing::Message() << pane.width() << "x" << pane.height());
        QImage image;
        EXPECT_FALSE(PaintTouchesBorder(view, image, pane.width(), pane.height()));
        double lowest = 1e9;
        shown = 0;
        for (const CVElement* label : OfKind(view, ElementKind::Midpoint)) {
            if (!label->IsVisible())
                continue;
            ++shown;
            lowest = std::min(lowest, label->m_TextExtent.cy * view.GetScale());
            EXPECT_LE(std::abs(label->m_AngularOffset), kMidpointTurnLimit);
        }
        EXPECT_GE(lowest, 12.0);
    }
    EXPECT_GT(shown, 200);
}
