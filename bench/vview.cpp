// Repaints of the vector view against a bare QPainter loop drawing the same primitives on the same
// 800 x 800 image: a chart wheel with its labels (rings, sign and house lines, 72 scale ticks,
// sign glyphs, 37 bodies with their lines, aspect lines, some dashed), and a midpoint figure of
// 1,332 coloured labels and their lines whose repaint includes label separation. The view paints
// as on a window: double-buffered, through its back buffer and a blit. Prints the best of several
// rounds, the spread of the wheel's rounds (slowest over fastest), both ratios, and last
// "vview ratio R", the wheel's.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "BestMs.h"
#include "graphics/GraphicsIds.h"
#include "graphics/VView.h"
#include "platform/gui/DC.h"
#include "platform/gui/SymbolFont.h"

namespace {

// The view's client rectangle, the shared image and DirectPaint's background fill use this one
// size, so both ways of painting cover the same pixels.
constexpr int kSize = 800;
constexpr int kRounds = 10;
constexpr int kWheelRepaints = 40;
constexpr int kMidpointRepaints = 3;
constexpr int kMidpointBodies = 37;   // 37 x 36 = 1,332 labels

LOGFONT Font(const char* face)
{
    LOGFONT lf;
    lf.SetFaceName(QString::fromLatin1(face));
    lf.lfWeight = 400;
    return lf;
}

// Each end is an angle in degrees and a radius. DirectPaint dashes a style above 1, so of the
// styles BuildWheel passes, 0 is solid and 2 is dashed.
void AddLine(CVView& view, double a1, double r1, double a2, double r2, int style, COLORREF colour)
{
    CVElement e;
    e.m_Type = VElementType::Line;
    e.SetPoints(a1, r1, a2, r2);
    e.m_LineStyle = style;
    e.m_Colour = colour;
    view.AddElement(e, 0);
}

// Callers pass the size as a negative number; DirectFonts::PixelSize takes its absolute value. In
// the wheel only the body labels get group 1 and a separation step other than 0.
void AddText(CVView& view, const QString& text, double angle, double radius, double size, int group, double step)
{
    CVElement e;
    e.m_Type = VElementType::Text;
    e.m_Font = Font("Sigilla99");
    e.SetText(text);
    e.SetPoint1(angle, radius);
    e.m_FontSize = size;
    e.m_Locked = 0;
    e.m_SeparationStep = step;
    view.AddElement(e, group);
}

void AddRing(CVView& view, double outer, double inner, COLORREF fill)
{
    CVElement e;
    e.m_Type = VElementType::Ring;
    // The outer radius goes into the first point and the inner into the second; DirectPaint relies
    // on that order for the band's width.
    e.SetPoints(0, outer, 0, inner);
    e.m_Flags = VFlag::Left | VFlag::Right;
    e.m_FillColour = fill;
    view.AddElement(e, 0);
}

double BodyAngle(int b)
{
    // Gives a fixed, irregular spread, so every run draws the same figure: body 0 stands at 11
    // degrees and body 10 at 484 - 360 = 124.
    return std::fmod(b * 47.3 + 11.0, 360.0);
}

// Adds 258 elements: 3 rings, 1 circle, 48 for signs and houses, 72 ticks, 74 for bodies and 60
// aspect lines.
void BuildWheel(CVView& view)
{
    AddRing(view, 75, 60, 0x80C0FF);
    AddRing(view, 60, 56, 0xFFFF00);
    AddRing(view, 90, 82, 0xE0E0E0);
    CVElement aspectCircle;
    aspectCircle.m_Type = VElementType::Circle;
    // A circle takes its radius from the second point. The aspect lines run inside this one, so it
    // is added before them; painted later, its fill would cover them.
    aspectCircle.SetPoints(0, 0, 0, 31);
    aspectCircle.m_Hollow = 0;
    aspectCircle.m_FillColour = 0x80FF80;
    view.AddElement(aspectCircle, 0);
    for (int s = 0; s < 12; ++s) {
        AddLine(view, s * 30.0, 60, s * 30.0, 75, 0, 0);
        AddText(view, QString(QChar(0x50 + s)), s * 30.0 + 15, 68.3, -12, 0, 0);
        // House lines stand 31 degrees apart from 3 degrees on, so they don't coincide with the
        // sign lines, which are 30 apart.
        AddLine(view, s * 31.0 + 3, 31, s * 31.0 + 3, 82, 0, 0x404040);
        AddText(view, QString::number(s + 1), s * 31.0 + 18, 86, -5, 0, 0);
    }
    // Odd ticks stop at radius 58 and even ones cross the whole narrow ring to 60.
    for (int t = 0; t < 72; ++t)
        AddLine(view, t * 5.0, 56, t * 5.0, t % 2 ? 58 : 60, 0, 0);
    for (int b = 0; b < 37; ++b) {
        AddLine(view, BodyAngle(b), 31, BodyAngle(b), 40, 0, 0x0000FF);
        AddText(view, QString(QChar(0x41 + b % 26)), BodyAngle(b), 48, -9, 1, -2.0);
    }
    for (int a = 0; a < 60; ++a)
        AddLine(view, BodyAngle(a % 37), 31, BodyAngle((a * 7 + 3) % 37), 31, a % 3 == 0 ? 2 : 0, 0xFF0000);
}

void BuildMidpoints(CVView& view)
{
    // Register receives the addresses of these cells, so the vector gets its full size here;
    // growing it later would move them.
    std::vector<int32_t>* colours = new std::vector<int32_t>(kMidpointBodies, 0x0000FF);   // lives to the end
    for (int i = 0; i < kMidpointBodies; ++i) {
        for (int a = 0; a < kMidpointBodies; ++a) {
            if (a == i)
                continue;
            // A plain average, the same for (i, a) and (a, i), so each pair of bodies puts two
            // labels on one spot and separation has real work. Bodies 0 and 1, at 11 and 58.3
            // degrees, meet at 34.65.
            const double angle = std::fmod((BodyAngle(i) + BodyAngle(a)) / 2, 360.0);
            AddLine(view, angle, 60, angle, 70, 0, 0x808080);
            CVElement e;
            e.m_Type = VElementType::Text;
            e.m_Font = Font("Sigilla99");
            e.m_Font.lfHeight = -6;
            e.SetText(QString(QChar(0x41 + i % 26)) + QChar(0x41 + a % 26));
            // The second text repeats the two characters of the first, each preceded by the escape
            // for its body's colour cell. DirectPaint reads only the first text and changes the
            // pen for each character instead.
            e.SetText2(CColourCells::Escape(view.ColourCells().Register(&(*colours)[std::size_t(i)])) +
                       QChar(0x41 + i % 26) +
                       CColourCells::Escape(view.ColourCells().Register(&(*colours)[std::size_t(a)])) +
                       QChar(0x41 + a % 26));
            e.m_ColouredText = 1;
            e.SetPoint1(angle, 75);
            e.m_FontSize = -4.0;
            e.m_Locked = 0;
            e.m_SeparationStep = 2.0;
            view.AddElement(e, 1);
        }
    }
}

// The symbol font and its metrics at each pixel size the view's texts use, made once before the
// timed paints, as a hand-written paint would keep them.
struct DirectFonts {
    struct Sized {
        QFont font;
        QFontMetrics metrics;
    };
    std::map<int, Sized> sizes;

    static int PixelSize(const CVView& view, const CVElement& e)
    {
        // The size is cut to whole pixels and kept at 1 or more, because Qt wants a positive pixel
        // size: -9 at a scale of 4.4 gives 39.
        return std::max(1, int(std::abs(e.m_FontSize) * view.GetScale()));
    }

    // Build this after the view has been fitted. DirectPaint looks sizes up with the same
    // PixelSize, and a scale changed in between could ask for a size not in the map, which makes
    // at() throw.
    explicit DirectFonts(const CVView& view)
    {
        for (int i = 0; i < view.GetElementCount(); ++i) {
            const CVElement& e = *view.GetElement(i);
            const int size = PixelSize(view, e);
            if (e.m_Type != VElementType::Text || sizes.count(size))
                continue;
            QFont font(QStringLiteral("Sigilla99"));
            font.setPixelSize(size);
            sizes.emplace(size, Sized{font, QFontMetrics(font)});
        }
    }
};

// The same primitives straight through QPainter: every element's pen and brush set anew, the
// fonts made once.
void DirectPaint(QPainter& p, const CVView& view, const DirectFonts& fonts, bool coloured)
{
    const double s = view.GetScale(), ox = view.GetOffsetX(), oy = view.GetOffsetY();
    // Angle 0 points left and, as y grows downwards, 90 points down. With an offset of 100 and a
    // scale of 4, radius 75 at angle 0 lands at x = (-75 + 100) * 4 = 100.
    auto px = [&](double a, double r) {
        return QPoint(int((-r * std::cos(a * kVDegreeFactor) + ox) * s), int((r * std::sin(a * kVDegreeFactor) + oy) * s));
    };
    p.fillRect(0, 0, kSize, kSize, Qt::white);
    for (int i = 0; i < view.GetElementCount(); ++i) {
        const CVElement& e = *view.GetElement(i);
        switch (e.m_Type) {
        case VElementType::Line:
            // Fixed colours stand in for the element's own here and below; the pen is still built
            // for each element, so that cost stays in the measurement.
            p.setPen(QPen(QColor(Qt::black), 1, e.m_LineStyle > 1 ? Qt::DashLine : Qt::SolidLine));
            p.drawLine(px(e.m_Angle1, e.m_Radius1), px(e.m_Angle2, e.m_Radius2));
            break;
        case VElementType::Ring: {
            // The band, then the circle lines its flags ask for.
            const QPointF centre(ox * s, oy * s);
            // A circle painted earlier may have left its fill brush set, which would flood the
            // ring's inside.
            p.setBrush(Qt::NoBrush);
            // The band is one thick stroke along its middle radius: for 75 and 60 that is 67.5,
            // with a pen 15 units wide at the view's scale plus one pixel.
            const double middle = e.m_Radius2 + (e.m_Radius1 - e.m_Radius2) / 2;
            p.setPen(QPen(QColor(Qt::yellow), 1 + (e.m_Radius1 - e.m_Radius2) * s));
            p.drawEllipse(centre, middle * s, middle * s);
            p.setPen(QPen(QColor(Qt::black), 1));
            if (e.m_Flags & VFlag::Left)
                p.drawEllipse(centre, e.m_Radius1 * s, e.m_Radius1 * s);
            if (e.m_Flags & VFlag::Right)
                p.drawEllipse(centre, e.m_Radius2 * s, e.m_Radius2 * s);
            break;
        }
        case VElementType::Circle:
            p.setPen(QPen(QColor(Qt::black), 1));
            p.setBrush(e.m_Hollow ? QBrush(Qt::NoBrush) : QBrush(QColor(Qt::green)));
            p.drawEllipse(QPointF(ox * s, oy * s), e.m_Radius2 * s, e.m_Radius2 * s);
            break;
        case VElementType::Text: {
            const DirectFonts::Sized& sized = fonts.sizes.at(DirectFonts::PixelSize(view, e));
            p.setFont(sized.font);
            const QFontMetrics& fm = sized.metrics;
            QPoint at = px(e.m_Angle1, e.m_Radius1 + e.m_RadialOffset);
            // drawText takes the left end of the baseline, so this centres the text on the point.
            // With a height of 20 and an ascent of 15 the baseline drops 5 pixels below it.
            at -= QPoint(fm.horizontalAdvance(e.m_Text) / 2, fm.height() / 2 - fm.ascent());
            if (coloured) {
                // Each character needs its own pen and draw call, and the position moves on by its
                // advance.
                for (const QChar ch : e.m_Text) {
                    p.setPen(QColor(Qt::blue));
                    p.drawText(at, QString(ch));
                    at.rx() += fm.horizontalAdvance(ch);
                }
            } else {
                p.setPen(QColor(Qt::black));
                p.drawText(at, e.m_Text);
            }
            break;
        }
        // The two builders add only the four types handled above.
        default:
            break;
        }
    }
}

// The time of one paint in each round, each round painting `repeats` times.
template <class F>
std::vector<double> RoundMs(int repeats, F paint)
{
    // Holds one average per round: a round of 40 paints taking 120 ms is stored as 3 ms.
    std::vector<double> rounds;
    paint();   // the first paint makes the back buffer and fills the font caches
    for (int r = 0; r < kRounds; ++r)
        rounds.push_back(bench::BestMs(1, [&] {
            for (int i = 0; i < repeats; ++i)
                paint();
        }) / repeats);
    return rounds;
}

// Takes the fastest round, the one least disturbed by other work on the machine. Unlike
// bench::BestMs, it returns the time of a single paint.
template <class F>
double BestMs(int repeats, F paint)
{
    const std::vector<double> rounds = RoundMs(repeats, paint);
    return *std::min_element(rounds.begin(), rounds.end());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterSymbolFont();
    QImage image(kSize, kSize, QImage::Format_RGB32);

    CVView wheel;
    // The view is never shown, so it gets its client size by hand, before the fitting and centring
    // below.
    wheel.Window().SetClientRect(CRect(0, 0, kSize, kSize));
    BuildWheel(wheel);
    // Runs once, outside the timing, so the wheel's figures hold painting alone.
    wheel.SeparateLabels();
    wheel.FitToExtents();
    wheel.CenterView();
    const std::vector<double> wheelRounds = RoundMs(kWheelRepaints, [&] {
        // The device context is made anew for each paint, as the QPainter is on the direct side,
        // so both times include that setup.
        CImageDC dc(image);
        wheel.OnDraw(&dc);
    });
    const double wheelView = *std::min_element(wheelRounds.begin(), wheelRounds.end());
    const double wheelSlowest = *std::max_element(wheelRounds.begin(), wheelRounds.end());
    const DirectFonts wheelFonts(wheel);
    const double wheelDirect = BestMs(kWheelRepaints, [&] {
        QPainter p(&image);
        DirectPaint(p, wheel, wheelFonts, false);
    });

    CVView midpoints;
    midpoints.Window().SetClientRect(CRect(0, 0, kSize, kSize));
    BuildMidpoints(midpoints);
    midpoints.FitToExtents();
    midpoints.CenterView();
    // Separation is repeated before each paint and counts in this time, while the direct paint it
    // is compared with has no such step.
    const double midView = BestMs(kMidpointRepaints, [&] {
        midpoints.SeparateLabels();
        CImageDC dc(image);
        midpoints.OnDraw(&dc);
    });
    const DirectFonts midpointFonts(midpoints);
    const double midDirect = BestMs(kMidpointRepaints, [&] {
        QPainter p(&image);
        DirectPaint(p, midpoints, midpointFonts, true);
    });

    // The next two measurements split the combined figure, showing whether a change in it comes
    // from separation or from painting.
    const double sepOnly = BestMs(kMidpointRepaints, [&] { midpoints.SeparateLabels(); });
    const double midPaint = BestMs(kMidpointRepaints, [&] {
        CImageDC dc(image);
        midpoints.OnDraw(&dc);
    });
    std::printf("wheel elements %d\n", wheel.GetElementCount());
    std::printf("wheel view ms %.3f (slowest round %.3f, spread %.2f over %d rounds)\n", wheelView, wheelSlowest,
                wheelSlowest / wheelView, kRounds);
    std::printf("wheel direct ms %.3f\n", wheelDirect);
    std::printf("wheel ratio %.3f\n", wheelView / wheelDirect);
    std::printf("midpoint elements %d\n", midpoints.GetElementCount());
    std::printf("midpoint view with separation ms %.3f\n", midView);
    std::printf("midpoint direct ms %.3f\n", midDirect);
    std::printf("midpoint separation alone ms %.3f\n", sepOnly);
    std::printf("midpoint repaint alone ms %.3f\n", midPaint);
    // Compares painting with painting; the midpoint ratio printed next also charges the view for
    // separation.
    std::printf("midpoint repaint ratio %.3f\n", midPaint / midDirect);
    std::printf("midpoint ratio %.3f\n", midView / midDirect);
    // The same quotient as the wheel ratio above, printed again so that it is the last line. A
    // view time of 6 ms against 4 ms direct gives 1.500; below 1 the view is the faster.
    std::printf("vview ratio %.3f\n", wheelView / wheelDirect);
    return 0;
}
