#pragma once

#include "platform/gui/WinTypes.h"

// Numbers of the data sheet beside the wheel.
namespace PanelIds {

// Change notice between the data view and its pages.
inline constexpr UINT kChangedNotify = 7000;
// Posted by the data view to itself after a size change: wParam width, lParam height.
inline constexpr UINT kDataViewResize = 0x1000;

// Dialog ids of the four pages, also their help topics (context = base + id).
inline constexpr UINT kTreePageDialog = 532;
inline constexpr UINT kChartDataPageDialog = 1002;
inline constexpr UINT kAspectPageDialog = 1001;
inline constexpr UINT kDistributionPageDialog = 1003;
inline constexpr unsigned kHelpContextBase = 0x20000;

// Tab texts: tree, chart data, aspects, distribution; the sheet's caption.
inline constexpr int kStrTabTree = 6500;
inline constexpr int kStrTabData = 121;
inline constexpr int kStrTabAspects = 6504;
inline constexpr int kStrTabDistribution = 6507;
inline constexpr int kStrSheetCaption = 7261;

// The sheet's tab control, and the strip's height.
inline constexpr UINT kTabControl = 12320;
inline constexpr int kTabStripHeight = 32;
// The sheet is made this large, then fitted to the view.
inline constexpr int kSheetWidth = 1024;
inline constexpr int kSheetHeight = 768;

// Controls of the tree page.
inline constexpr UINT kTreeControl = 1001;
inline constexpr UINT kTreeSplitterBar = 1002;
inline constexpr UINT kTreeTextPane = 1003;
inline constexpr UINT kHeaderStatic = 1057;
inline constexpr UINT kThumbnail = 1058;
inline constexpr int kHeaderHeight = 70;
inline constexpr int kSplitterMinHeight = 30;
inline constexpr int kSplitterBarHeight = 4;
// The data-pane modes the child frame checks for the tree and the distribution pages.
inline constexpr int kPaneModeTree = 0;
inline constexpr int kPaneModeDistribution = 6;
// What a pie chart without pieces says inside its outline.
inline constexpr char16_t kNoDataText[] = u"sin datos";
inline constexpr int kSplitterBarGap = 74;

// Controls of the distribution page: captions, the list, bar charts and pie charts, each
// quarter in the order modalities, elements, temperaments, quadrants.
inline constexpr UINT kDistributionCaptions[4] = {1048, 1049, 1024, 1025};
inline constexpr UINT kDistributionList = 1006;
inline constexpr UINT kDistributionBars[4] = {1013, 1014, 1015, 1016};
inline constexpr UINT kDistributionPies[4] = {1000, 1001, 1002, 1003};
// The weighting dialog, its list and the spin button on the selected row.
inline constexpr UINT kWeightDialog = 537;
inline constexpr UINT kWeightList = 1006;
inline constexpr UINT kWeightSpin = 555;
// The pie charts' open-hand cursor.
inline constexpr UINT kOpenHandCursor = 777;

// Commands of the data view's popup menus.
inline constexpr UINT kCmdAspectarian = 32800;
inline constexpr UINT kCmdAspectList = 32801;
inline constexpr UINT kCmdDiagram = 32795;
inline constexpr UINT kCmdWeightSettings = 32804;
// The distribution page's popup menu (Diagrama, Configuración, Mostrar todo).
inline constexpr UINT kDistributionPopupMenu = 536;
inline constexpr UINT kDistributionPopupToolbar = 153;
// The chart-data page's tables.
inline constexpr UINT kCmdFirstTable = 141;
inline constexpr UINT kCmdLastTable = 143;

// The tree page's popup menu and the toolbar whose pictures it shows.
inline constexpr UINT kTreePopupMenu = 448;
inline constexpr UINT kTreePopupToolbar = 153;

} // namespace PanelIds
