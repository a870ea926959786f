#pragma once

// Numbers of the floating time bar and its month calendar.
namespace timebar {

// Control ids: the bar itself (the sender the main frame accepts), its two edits and the calendar.
inline constexpr unsigned IDC_TIMEBAR = 804;
inline constexpr unsigned IDC_DATE_EDIT = 1109;
inline constexpr unsigned IDC_TIME_EDIT = 1034;
inline constexpr unsigned IDC_CALENDAR = 803;

// Code of message 7000 (with a non-zero second argument): "Detener" returns to the start moment.
inline constexpr unsigned kCodeStop = 4;

// Timers of the calendar, each ticking once a second.
inline constexpr unsigned TIMER_BACK = 1;
inline constexpr unsigned TIMER_FORWARD = 2;
inline constexpr unsigned TIMER_CLOCK = 3;
// Repaints the today line, so that its clock moves while the bar is open.
inline constexpr unsigned TIMER_TODAY = 4;
inline constexpr unsigned kTickMs = 1000;

// Step modes ("RunOptions"); the pop-up command of a mode is ID_STEP_FIRST + mode.
inline constexpr int kStepMinute = 0;
inline constexpr int kStepHour = 1;
inline constexpr int kStepDay = 2;
inline constexpr int kStepMonth = 3;
inline constexpr int kStepYear = 4;
inline constexpr int kStepClock = 5;

// A month and a year step by these fixed numbers of days.
inline constexpr int kMonthStepDays = 30;
inline constexpr int kYearStepDays = 365;

// Transport states of the button row.
inline constexpr int kTransportNone = 0;
inline constexpr int kTransportStopped = 1;
inline constexpr int kTransportBack = 2;
inline constexpr int kTransportPaused = 3;
inline constexpr int kTransportForward = 4;

// Pop-up menu of the mode label and its commands.
inline constexpr unsigned IDR_CALENDAR_POPUP = 143;
inline constexpr unsigned ID_STEP_FIRST = 10000;   // 10000..10004 minute .. year
inline constexpr unsigned ID_STEP_LAST = 10004;
inline constexpr unsigned ID_CLOCK = 10005;

// Strings: the twelve labels "Do" .. "Adelante", the bar's title, and the mode labels.
inline constexpr int IDS_LABEL_FIRST = 93;
inline constexpr int kLabelCount = 12;
inline constexpr int kLabelToday = 7;    // index of "Hoy" among the labels
inline constexpr int kLabelStop = 8;
inline constexpr int kLabelBack = 9;
inline constexpr int kLabelPause = 10;
inline constexpr int kLabelForward = 11;
inline constexpr int IDS_TITLE = 105;
inline constexpr int IDS_STEP_MODE_FIRST = 10000;

// Rows of the calendar list.
inline constexpr int kItemHeight = 22;
inline constexpr int kItemCount = 10;
inline constexpr int kRowMode = 0;
inline constexpr int kRowWeekdays = 1;
inline constexpr int kRowFirstWeek = 2;
inline constexpr int kRowLastWeek = 7;
inline constexpr int kRowTransport = 8;
inline constexpr int kRowToday = 9;
inline constexpr int kModeLabelHeight = 21;   // a right click above this opens the mode menu

// Geometry of the bar's controls.
inline constexpr int kBarWidth = 184;
inline constexpr int kEditHeight = 23;
inline constexpr int kCalendarTop = 26;
inline constexpr int kCalendarBottom = 253;
// The strip of the bar below the calendar, drawn as a raised frame.
inline constexpr int kFrameBandHeight = 4;
inline constexpr unsigned long kFrameShadow = 0x808080;
inline constexpr unsigned long kFrameLight = 0xFFFFFF;

// Years the bar accepts: the date edit's range.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 4500;

}  // namespace timebar
