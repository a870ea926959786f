#pragma once

#include "print/PrintRadix.h"

class CKVTimePlace;

// The printout of daily transits (chart kind 6): person 1's natal chart against the sky of the
// event record, and the base of the progressions, directions and transit-period layouts. The
// tables of the moving chart (chart 2) stand in the natal houses.
class CPrintTransit : public CPrintRadix
{
public:
    CPrintTransit();
    ~CPrintTransit() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;
    int DrawDistribution(int y, int measureOnly) override;
    int DrawHousesAndSigns(int y, int measureOnly) override;

    // A name in first-name-first order with its first remaining comma made a blank.
    static QString NameWithoutComma(const QString& name);

protected:
    // The cover of the moving-chart kinds: the title, then "para", the name (which does not
    // widen the table), the birth date, place and time, and the rows given, gap below the title;
    // both tables centred on cx.
    void DrawMovingCover(const QString& title, const QString& name, const QStringList& rows, int gap, int cx);
    // The data block beside the wheel: the name, the place and coordinates of a record, the zone
    // line when given, and the chart table whose first row is given.
    struct MovingHeader {
        QString name;
        const CKVTimePlace* record = nullptr;
        QString zone;
        QString firstRow;
        std::optional<int> chartX;
        std::optional<int> chartMargin;
    };
    void DrawMovingHeader(const MovingHeader& header);
    // The moving chart's bodies in the signs and the natal houses under a title, from y down.
    int DrawMovingPositions(int y, int measureOnly, const QString& title, const QString& caption);
    // Person 1's event record: the transit, progression or direction moment.
    const CKVTimePlace& EventRecord() const;
    QString PersonName() const;
};
