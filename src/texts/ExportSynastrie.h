#pragma once

#include "texts/ExportFrame.h"

class IExportView;

// Synastry: both persons on the cover, person 1's bodies in person 2's houses, the aspects
// between the two charts under person 1's bodies.
class CExportSynastrie
{
public:
    explicit CExportSynastrie(IExportView* view);
    virtual ~CExportSynastrie() = default;

    void Export() { m_Frame.Export(); }

private:
    CExportFrame m_Frame;
};
