#pragma once

#include "texts/ExportFrame.h"

class IExportView;

// The single-chart members: natal, solar and lunar returns, combination, composite and short
// interpretation. Each is the frame with its text kind, cover and sizes.
class CExportRadix
{
public:
    explicit CExportRadix(IExportView* view) : CExportRadix(view, 0) {}
    virtual ~CExportRadix() = default;

    void Export() { m_Frame.Export(); }
    void WriteCover() { m_Frame.WriteCover(); }
    void WriteBody() { m_Frame.WriteBody(); }
    void WriteDbSection(int number) { m_Frame.WriteDbSection(number); }

protected:
    CExportRadix(IExportView* view, int chartKind);

private:
    CExportFrame m_Frame;
};

class CExportSolar : public CExportRadix
{
public:
    explicit CExportSolar(IExportView* view) : CExportRadix(view, 1) {}
};

class CExportLunar : public CExportRadix
{
public:
    explicit CExportLunar(IExportView* view) : CExportRadix(view, 2) {}
};

class CExportKombin : public CExportRadix
{
public:
    explicit CExportKombin(IExportView* view) : CExportRadix(view, 3) {}
};

class CExportKomposit : public CExportRadix
{
public:
    explicit CExportKomposit(IExportView* view) : CExportRadix(view, 4) {}
};

class CExportFortuna : public CExportRadix
{
public:
    explicit CExportFortuna(IExportView* view) : CExportRadix(view, 13) {}
};

// Title, "para", person 1, "y" and person 2: the cover of the two-person charts.
QString TwoPersonCover(const CExportFrame& frame);
