#pragma once

#include "input/EditDate.h"
#include "model/Globals.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Dialog.h"

#include "platform/gui/GdiObjects.h"

#include <QString>

#include <algorithm>
#include <cstdint>

#include <array>
#include <memory>

class QCheckBox;

// The forecast options dialog: the period kind, its first and last day, the chart's current
// date, and which bodies take part, one switch table per period kind. The caller fills it from
// the forecast settings and reads everything back after OK.
class CWarningPorgnose : public CDialog
{
public:
    static constexpr int kModes = 4;
    using Table = std::array<int, kBodyCount>;

    explicit CWarningPorgnose(CWnd* parent = nullptr);

    void SetStart(const COleDateTime& date) { m_Start = date; }
    void SetEnd(const COleDateTime& date) { m_End = date; }
    void SetCurrent(const COleDateTime& date) { m_Current = date; }
    COleDateTime GetStart() const { return m_Start; }
    COleDateTime GetEnd() const { return m_End; }
    COleDateTime GetCurrent() const { return m_Current; }
    // A mode outside 0..3 (a damaged settings record) is shown as one week.
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // One row of the body list: the glyph of the symbol font, the name, the colour and the body
    // code, whose chart-2 flag is dropped (code AND 0xBF) to give the body index.
    struct BodyRow
    {
        uint8_t glyph = 0;
        QString name;
        COLORREF colour = 0;
        int index = -1;
    };
    void SetBody(int row, uint8_t glyph, const QString& name, COLORREF colour, int code);
    const BodyRow& GetBody(int row) const { return m_Bodies[static_cast<size_t>(std::clamp(row, 0, kBodyCount - 1))]; }
    void SetSwitch(int mode, int body, int value);
    int GetSwitch(int mode, int body) const;
    // The switches of the selected kind while the dialog runs.
    int GetCurrentSwitch(int body) const;

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // Height in pixels of the dialog with the lower rows of body boxes hidden.
    int CollapsedHeight() const;
    bool IsCollapsed() const { return m_bCollapsed; }

private:
    void ApplyMode();
    void OnPeriodSelected();
    LRESULT OnDateChanged(WPARAM sender);
    void OnMonthStart();
    void OnMore();
    void OnAllMain();
    void OnBody(UINT id);
    void UpdateAllMain();
    void StoreCurrentSwitches();

    CEditDate* Edit(UINT id) const;
    COleDateTime EditDate(UINT id) const;
    void ShowDate(UINT id, const COleDateTime& date);
    QCheckBox* BodyBox(int body) const;

    COleDateTime m_Start;
    COleDateTime m_End;
    COleDateTime m_Current;
    int m_nMode = 0;
    std::array<BodyRow, kBodyCount> m_Bodies;
    std::array<Table, kModes> m_Tables{};
    Table m_CurrentSwitches{};
    std::array<std::unique_ptr<CEditDate>, 3> m_DateEdits;
    bool m_bCollapsed = true;
};
