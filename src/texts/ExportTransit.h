#pragma once

#include "texts/ExportFrame.h"

#include <array>
#include <vector>

class IExportView;

// Daily transits: the moving bodies in their signs and in the natal houses, and each transiting
// body's aspects to the natal bodies from lists rebuilt before every body.
class CExportTransit
{
public:
    // One aspect of a transiting body (chart 2) to a natal body (chart 1).
    struct AspInfo {
        int body = 0;
        int type = 0;
        int partner = 0;
    };

    explicit CExportTransit(IExportView* view);
    virtual ~CExportTransit() = default;

    void Export() { m_Frame.Export(); }

    AspInfo m_CurAspInfo;
    std::array<std::vector<AspInfo>, 37> m_AspInfo;

private:
    ExportRecipe TransitRecipe();
    void FillAspectLists(CExportFrame& frame);
    void WriteAspects(CExportFrame& frame, CDao& dao, int body);

    CExportFrame m_Frame;
};

// Secondary progressions (kind 10) and solar-arc directions (11): the moving chart against the
// natal one, aspect texts keyed with the moving body first.
class CExportSecondar
{
public:
    explicit CExportSecondar(IExportView* view) : CExportSecondar(view, 10) {}
    virtual ~CExportSecondar() = default;

    void Export() { m_Frame.Export(); }

protected:
    CExportSecondar(IExportView* view, int chartKind);

private:
    CExportFrame m_Frame;
};

class CExportPremier : public CExportSecondar
{
public:
    explicit CExportPremier(IExportView* view) : CExportSecondar(view, 11) {}
};
