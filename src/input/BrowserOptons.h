#pragma once

#include "platform/gui/Dialog.h"

#include <QString>

// Chooses the interpretation-text database to link the selected charts with: the ".adb" and
// ".mdb" files of the program's text folder.
class CBrowserOptons : public CDialog
{
public:
    explicit CBrowserOptons(CWnd* parent = nullptr);

    QString GetDatabase() const { return m_database; }

    void CreateControls() override;
    bool OnInitDialog() override;

private:
    QString m_database;
};
