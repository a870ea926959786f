#pragma once

#include "controls/CreditStatic.h"
#include "platform/gui/Dialog.h"

#include <QImage>
#include <QString>

#include <array>

// The About box: the logo with the version line over the credits that scroll beneath it.
class CAboutDlg : public CDialog
{
public:
    explicit CAboutDlg(const QString& credits, CWnd* parent = nullptr);

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonUp(UINT flags, QPoint point) override;

    CCreditStatic& Credits() { return m_credits; }

private:
    QString m_creditsText;
    CCreditStatic m_credits;
    QImage m_logo;
    QPoint m_screenCentre;
    int m_background = 0;
    std::array<UINT, 2> m_backgrounds{162, 162};
};
