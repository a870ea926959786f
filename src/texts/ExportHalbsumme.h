#pragma once

#include "texts/ExportFrame.h"

class CKVHalbsumme;
class IExportView;

// The midpoint chart: the midpoints as chart data, the bodies' texts, then the texts of every
// shown pair with the aspects of the bodies to it, by body (g_PrintSort set) or by pair. Each
// pair is read once, in the sign and house of its midpoint; the point opposite it has no texts.
class CExportHalbsumme
{
public:
    explicit CExportHalbsumme(IExportView* view);
    virtual ~CExportHalbsumme() = default;

    void Export() { m_Frame.Export(); }
    void WriteBody();
    void WriteMidpointTexts();
    void WriteChartData();

private:
    ExportRecipe Recipe();
    CKVHalbsumme* Midpoints() const;
    // The heading of a body's part of the pair texts.
    void WritePassHeading(int body);
    // Title, the glyph line with glyphs on, the text; the title formatted past its breaks unless
    // it is a house text.
    void WriteText(const CDao& dao, const QString& glyphLine, bool house);

    CExportFrame m_Frame;
};
