#pragma once

#include "print/PrintTitledRadix.h"

#include <QString>

#include <vector>

class CKVHalbsumme;

// The printout of a midpoint chart (kind 12): cover and chart page under "Puntos medios", the
// natal table of bodies in houses and signs followed by the listing of the bodies' aspects to
// the shown midpoints over as many pages as it needs, and the texts of the midpoint book.
class CPrintHalbsumme : public CPrintTitledRadix
{
public:
    // One aspect type of the listing's columns.
    struct Aspect {
        int type = 0;
        COLORREF colour = 0;
        QString glyph;
    };
    // Where the listing goes on: the body whose block comes next and, within it, the row and
    // column body of the next midpoint to look at; whether the title is still to come, whether
    // the page was just begun, and whether the listing is complete.
    struct ListingPoint {
        int body = 0;
        int columnBody = 0;
        int rowBody = 0;
        bool first = true;
        bool freshPage = false;
        bool done = false;
    };

    CPrintHalbsumme();
    ~CPrintHalbsumme() override;

    void PrintObjectTexts(CDao* texts, int body) override;
    void DrawDataSheetPage() override;
    void DrawChartPage() override;
    void PrintIntroduction() override;
    void PrintClosing() override;
    virtual void PrintMidpointTexts(CDao* texts, int body);

    // One page of the listing from y down; returns the y below what it drew. Nothing is drawn
    // (and the point is kept) when fewer than two rows fit below y on a page already begun.
    int DrawMidpointAspects(int y, ListingPoint& at);
    // The rows the listing still needs from a point, each block whole with its header.
    static int RemainingRows(CKVHalbsumme& chart, const ListingPoint& at);

private:
    CKVHalbsumme* Chart() const;
    // The prologue (51) or epilogue (52) of the midpoint book.
    void AddBookText(int number);

    Aspect m_curAspect;
    std::vector<Aspect> m_aspects;
};

