#pragma once

class IExportView;

// The natal export: cover, chart-data tables, prologue, houses, every shown body with its
// meaning, sign, house and aspects, epilogue.
class CExportRadix
{
public:
    explicit CExportRadix(IExportView* view) : m_pView(view) {}
    virtual ~CExportRadix() = default;

    void Export();
    void WriteCover();
    void WriteBody();
    void WriteDbSection(int number);

private:
    IExportView* m_pView;
};
