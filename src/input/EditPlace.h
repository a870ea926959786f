#pragma once

#include "platform/gui/Edit.h"

// Masked edit of a longitude ("ddd°mm'ss", three-digit degrees) or a latitude ("dd°mm'ss"),
// with or without seconds. The text shows magnitudes; the sign (north and east positive) is kept
// apart and applied by the getters. The parent hears EN_CHANGE when the text changes.
class CEditPlace : public CEdit
{
public:
    static constexpr QChar kDegreeSign = QChar(0xB0);
    static constexpr QChar kMinuteMark = QLatin1Char('\'');

    CEditPlace();
    ~CEditPlace() override;

    // Sets the font; the owner calls it after the window exists.
    void Initialize();

    int m_bLongitude = 0;  // 1: three-digit degrees
    int m_bSeconds = 1;    // 1: the text carries seconds
    int m_nSign = 1;       // +1 or -1

    // Signed arc seconds: the sign goes to m_nSign, the magnitude into the text.
    void SetValue(int arcSeconds);
    // The signed parts of the shown value, 0 for a missing part. A latitude beyond 90°00'00''
    // reads as 90°00'00'' (the mask lets 90° take minutes).
    int GetDegrees() const;
    int GetMinutes() const;
    int GetSeconds() const;

    // Returns 1 degrees, 2 minutes, 4 seconds found.
    static int Parse(const QString& text, QString& degrees, QString& minutes, QString& seconds);
    // Typing c at caret pos in a control of the given kind; returns the new caret.
    static int InsertChar(QString& text, QChar c, int pos, bool longitude, bool withSeconds);

    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;
    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;

private:
    // Degrees, minutes and seconds of the text as magnitudes, a latitude capped at the pole.
    void Parts(int& degrees, int& minutes, int& seconds) const;
};
