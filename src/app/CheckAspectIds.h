#pragma once

// Controls, resources and pages of the orbs and aspects window.
inline constexpr unsigned IDD_CHECK_ASPECT = 545;    // also its icon and the pair grid's check mark
inline constexpr unsigned IDC_CHECK_GRID = 800;
inline constexpr unsigned IDC_CHECK_TABS = 801;
inline constexpr unsigned IDC_ORB_EDIT = 555;
inline constexpr unsigned IDS_CHECK_PAGE_FIRST = 32772;   // "Aspectos"; the orb pages follow (see kPageTitles)
inline constexpr unsigned IDS_FONT_SANS = 904;            // "Ms Sans Serif"

inline constexpr int kCheckPageCount = 6;
inline constexpr int kPairPage = 0;
// Pixels of each row that hold the body's glyph and name before the first cell.
inline constexpr int kCheckNameWidth = 130;
inline constexpr int kCheckHeaderHeight = 20;
inline constexpr int kOrbEditLimit = 4;
// Shown when the orb tables could not be written on closing.
inline constexpr int kOrbSaveFailedString = 7262;
