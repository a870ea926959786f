#pragma once

#include "platform/core/OleDateTime.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/SpinButtonCtrl.h"

#include <QRect>

#include <optional>

// Lets the user override a place's time-zone offset: hours and minutes, each with a spin button.
class CTimeZoneCorrection : public CDialog
{
public:
    static constexpr UINT IDD = 531;
    static constexpr UINT IDC_HOURS = 1012;
    static constexpr UINT IDC_MINUTES = 1013;
    static constexpr UINT IDC_HOURS_SPIN = 1022;
    static constexpr UINT IDC_MINUTES_SPIN = 1023;
    static constexpr UINT IDC_HOURS_LABEL = 1031;
    static constexpr UINT IDC_MINUTES_LABEL = 1032;
    // Offsets the world uses run from 12 hours west to 14 hours east of Greenwich.
    static constexpr int kMinHours = -12;
    static constexpr int kMaxHours = 14;
    static constexpr int kMaxMinutes = 59;

    explicit CTimeZoneCorrection(CWnd* parent = nullptr);

    // Set by the caller: the absolute offset as a time of day, and its sign (non-zero east).
    COleDateTime m_Offset;
    int m_bPositive = 1;
    // The chosen offset in hours, signed; set by OK only.
    std::optional<double> m_Hours;

    // The offset the edits hold, in hours: hours -12 to 14 and minutes 0 to 59 whose offset lies
    // within -12:00 and +14:00; hours 0 take the sign of m_bPositive. None for anything else.
    std::optional<double> TypedOffset() const;

    CSpinButtonCtrl& GetHoursSpin() { return m_HoursSpin; }
    CSpinButtonCtrl& GetMinutesSpin() { return m_MinutesSpin; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnChangeHours();
    void OnChangeMinutes();

private:
    void CreateHoursSpin();
    void CreateMinutesSpin();
    void CreateSpin(CSpinButtonCtrl& spin, UINT id, UINT editId, const QRect& editRect, const QRect& placeholder, int lower,
                    int upper);
    void UpdateOkButton();

    CSpinButtonCtrl m_HoursSpin;
    CSpinButtonCtrl m_MinutesSpin;
    QRect m_HoursRect;
    QRect m_MinutesRect;
};
