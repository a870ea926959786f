#pragma once

#include "texts/ExportFrame.h"

class CKVPrognose;
class IExportView;

// Transit periods (kinds 7 to 9): the house, sign and aspect lists of the period in place of the
// chart data, and per transiting body one text for each sign, house and aspect it reaches, with
// every period in which it does.
class CExportPrognose
{
public:
    explicit CExportPrognose(IExportView* view);
    virtual ~CExportPrognose() = default;

    void Export() { m_Frame.Export(); }
    void WriteHouseList();
    void WriteSignList();
    void WriteAspectList();
    void WriteBody();

private:
    ExportRecipe Recipe();
    CKVPrognose* Forecast() const;

    CExportFrame m_Frame;
};
