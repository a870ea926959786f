#pragma once

#include "input/EditPlace.h"
#include "platform/gui/PropertySheet.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QSpinBox;

// The user's ayanamsa as the coordinate edit shows it: two-digit degrees, minutes and seconds.
QString FormatArcSeconds(int32_t arcSeconds);
// Degrees x 3600 + minutes x 60 + seconds, the sign of the text applying to all three; false
// when the text holds no degrees, minutes and seconds.
bool ParseArcSeconds(const QString& text, int32_t* arcSeconds);

// The "Preferencias" page: default chart kind, reopening the last chart, print options, the
// user's own ayanamsa, the rebuild of the known-chart list and the transit date picker's style.
class CSettingsPage1 : public CPropertyPage
{
public:
    static constexpr UINT IDD = 116;
    CSettingsPage1();

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;
    bool OnApply() override;

private:
    void OnReinitialise();

    std::unique_ptr<CEditPlace> m_pAyanamsa;  // control 1035
};

// The "Orbe de cúspide" page: how many whole degrees before the next cusp a body counts in the
// next house.
class CSettingsPage2 : public CPropertyPage
{
public:
    static constexpr UINT IDD = 904;
    static constexpr int kMaxLimit = 10;
    CSettingsPage2();

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override {}
    bool OnApply() override;
    // The spin control moved to 'position'.
    void OnSpin(int position);

    QString m_strExplain1;
    QString m_strExplain2;
    int m_nValue = 0;

private:
    void ShowValue(int value);
    QPointer<QLabel> m_pValue;
    QPointer<QSpinBox> m_pSpin;
};

// The modal "Configuración" sheet of the two pages above.
class CSettingsSheet : public CPropertySheet
{
public:
    CSettingsSheet(const QString& title, CWnd* parent, int startPage);
    // The tabs take their pictures.
    void OnInitDialog();
    void OnSheetBuilt() override { OnInitDialog(); }

    CSettingsPage1 m_Page1;
    CSettingsPage2 m_Page2;
    int m_nReserved = 0;
};
