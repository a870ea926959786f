#pragma once

#include "texts/ExportFrame.h"

#include <vector>

class IExportView;

// The vocational chart: only the chosen houses, and for a body that rules one of them a ruler
// text per ruled house in place of its house text.
class CExportBeruf
{
public:
    explicit CExportBeruf(IExportView* view);
    virtual ~CExportBeruf() = default;

    // Builds the ruler links from the chart as it stands, then runs the frame.
    void Export();

private:
    ExportRecipe Recipe();
    bool WriteRulerTexts(CDao& dao, int body);

    CExportFrame m_Frame;
    struct Link {
        int body;
        int house;
        int ruledHouse;
    };
    std::vector<Link> m_Links;
};
