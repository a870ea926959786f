#pragma once

// Numbers of the vector view and its drawing elements: element types, flag bits, timers,
// cursors and thresholds of the interaction.

namespace VElementType {
inline constexpr int None = 0;
inline constexpr int Line = 21;
inline constexpr int InvisibleLine = 22;   // extends the extents; painted only by the custom hook
inline constexpr int Text = 23;
inline constexpr int Circle = 25;          // pen width in device pixels
inline constexpr int ScaledCircle = 26;    // pen width grows with the zoom
inline constexpr int DegreeScale = 27;     // custom: painted by the chart view
inline constexpr int Ring = 28;
} // namespace VElementType

namespace VFlag {
inline constexpr int Left = 0x01;          // ring: circle line at radius 1
inline constexpr int Right = 0x02;         // ring: circle line at radius 2
inline constexpr int HCentre = 0x04;       // ring: no band
inline constexpr int Top = 0x08;           // any element: stays lit while the view highlights
inline constexpr int VCentre = 0x10;
inline constexpr int Bottom = 0x20;
inline constexpr int MidAngle = 0x40;
inline constexpr int Opposite = 0x100000;  // both angles read 180 degrees further
inline constexpr int Default = HCentre | VCentre;
} // namespace VFlag

// Degrees to radians, as every conversion of the engine does it.
inline constexpr double kVDegreeFactor = 0.01745329247778;
inline constexpr unsigned kDimColour = 0xC0C0C0;

// Timers of the view window.
inline constexpr unsigned kTimerRubberBand = 10;
inline constexpr unsigned kTimerRubberBandMs = 200;
inline constexpr unsigned kTimerRefit = 11;
inline constexpr unsigned kTimerRefitMs = 5;

// Cursors: the arrow is the system's, the others are cursor resources.
inline constexpr int kCursorArrow = 0;
inline constexpr int kCursorOverElement = 0x306;
inline constexpr int kCursorPanning = 0x309;
inline constexpr int kCursorChartView = 0xB5;

inline constexpr int kRubberBandMinSize = 25;   // pixels, both ways
inline constexpr double kRimHitPixels = 2.0;
inline constexpr double kLineHitWorld = 2.0;
inline constexpr double kFitMargin = 0.99;
inline constexpr double kTextBoxCentreFactor = 0.8333333333333334;

// Upper bound of the zoom, in pixels per world unit: a chart wheel of radius 200 is then some
// 25,000 pixels across, far from the 32-bit limits of device coordinates and of pen widths that
// stall painting.
inline constexpr double kMaxScale = 64.0;
// Device coordinates are clamped into this range before they become integers; it also bounds
// the pixel walk of a dashed line.
inline constexpr double kMaxDeviceCoord = 1.0e6;
// Label separation stops after this many moves, whatever the labels do.
inline constexpr int kMaxSeparationMoves = 200000;

// Scroll bars and the codes of their notices.
namespace VScroll {
inline constexpr int Horz = 0;
inline constexpr int Vert = 1;
inline constexpr int Both = 3;
inline constexpr int LineUp = 0;     // also left
inline constexpr int LineDown = 1;   // also right
inline constexpr int PageUp = 2;
inline constexpr int PageDown = 3;
inline constexpr int ThumbPosition = 4;
inline constexpr int ThumbTrack = 5;
inline constexpr int EndScroll = 8;
} // namespace VScroll

// Geometry of the figure composer that does not live in the display layouts.
inline constexpr double kPeriodInnerRadius = 90.0;    // time ring of the period start
inline constexpr double kPeriodRingSpan = 40.0;       // radial width of the whole period
inline constexpr double kPeriodHourlyDays = 31.0;     // periods up to this length step hourly
inline constexpr int kMaxPeriodSteps = 100000;        // a period is drawn with at most this many steps
inline constexpr unsigned kPeriodDateColour = 0xC0C0C0;
inline constexpr unsigned kCurrentMomentColour = 0x0000FF;
// The date written beside a date circle: dark grey, four world units high, just outside its
// circle at the top of the wheel, or at the bottom where fewer tracks cross. Where the circles
// stand closer than a date is high, every second (third...) circle is dated and its date hides
// the circle line it stands on.
inline constexpr unsigned kPeriodLabelColour = 0x606060;
inline constexpr double kPeriodLabelSize = -4.0;
inline constexpr double kPeriodLabelAngle = 270.0;
inline constexpr double kPeriodLabelOtherAngle = 90.0;
inline constexpr double kPeriodLabelGap = 0.3;       // world units between a date and its circles
inline constexpr double kPeriodTrackSector = 12.0;   // degrees either side of a date's angle
// Chart 2's glyphs in the period wheel stand this far outside the current moment's circle.
inline constexpr double kMomentGlyphGap = 0.8;
inline constexpr double kMidpointLabelGap = 5.0;      // midpoint labels stand outside chart 2's scale
inline constexpr int kMidpointFontHeight = -6;
// The midpoint labels: six world units high, in a ring of so many label heights outside chart 2's
// scale, where each turns up to so many degrees off its midpoint before it goes on outward. Stacked
// along their radii alone, hundreds of them reached so far out that the fitted wheel showed them
// some six pixels high.
inline constexpr double kMidpointLabelSize = -7.0;
inline constexpr double kMidpointRingHeights = 5.0;
inline constexpr double kMidpointTurnLimit = 6.0;
inline constexpr double kMidpointRingGap = 1.0;       // between chart 2's scale and the labels' ring
inline constexpr double kPackedLabelGap = 0.5;        // labels packed in a ring keep this many heights apart
// Lanes a label whose turn is limited tries beyond its ring before it keeps its own place.
inline constexpr int kMaxOverflowLanes = 2000;
inline constexpr double kBodySeparationStep = -2.0;   // chart 1 labels give way inward
inline constexpr double kStandingSeparationStep = 0.0; // labels that stay where they are put
inline constexpr double kOuterSeparationStep = 2.0;   // chart 2 and midpoint labels outward
inline constexpr double kLabelTurnStep = 1.0;         // degrees a label turns where its ring is full
inline constexpr double kUnboundedRadius = 1e11;      // a label whose maximum radius reaches this has no ring
inline constexpr int kFontWeightNormal = 400;
inline constexpr const char* kNumeralFace = "Arial";

// The full-screen presentation and its aspect panel.
namespace FullScr {
inline constexpr unsigned IDD_PRESENTATION = 148;
inline constexpr unsigned IDD_OPTIONS = 152;
inline constexpr unsigned IDR_MENU_STEPPING = 149;     // kinds with a moment to step
inline constexpr unsigned IDR_MENU_PANEL = 1825;       // the other kinds with a wheel
inline constexpr unsigned IDR_MENU_IMAGES = 150;       // toolbar whose images the menus show
inline constexpr unsigned ID_DIRECTION = 32800;        // "Adelante - Atrás"
inline constexpr unsigned ID_START = 32801;
inline constexpr unsigned ID_STOP = 32802;
inline constexpr unsigned ID_BACK = 32834;             // "Volver"
inline constexpr unsigned ID_ASPECTARIUM = 32804;      // "Aspectario"
inline constexpr unsigned ID_CLOCK = 32849;            // "Reloj"
inline constexpr unsigned IDC_DIAGRAM = 700;           // the hosted diagram view of kind 8
inline constexpr unsigned IDC_HEADER = 1002;
inline constexpr unsigned IDC_GRID = 1059;
inline constexpr int IDS_PANEL_CAPTION = 6504;
inline constexpr unsigned TIMER_STEP = 1;
inline constexpr unsigned kStepMs = 1000;
// The aspect panel: the space around its parts and the bounds of its grid's cells (pixels).
inline constexpr int kPanelGap = 6;
inline constexpr int kPanelMinCell = 12;
inline constexpr int kPanelMaxCell = 22;
// The moment of a stepping presentation, in its top-left corner.
inline constexpr int kMomentFontHeight = -20;
inline constexpr int kMomentInset = 10;
} // namespace FullScr
