#pragma once

#include "platform/gui/ToolBar.h"

#include <vector>

class CFrameWnd;
class COrvantaDoc;

// The selection bar: one group of switch buttons at a time (aspect types, main bodies, Chiron and
// the asteroids, Uranian points, house systems, zodiacs). The buttons carry the chart document's
// switch commands, whose update handlers check them; the bar only decides which buttons are there.
// In the two-ring kinds the first button of a body group offers the ring not selected.
class CPlanetBar : public CToolBar
{
public:
    // The button sets.
    enum ButtonSet {
        kSetBodies = 0,
        kSetBodiesInner = 1,
        kSetBodiesOuter = 2,
        kSetAsteroids = 3,
        kSetUranian = 4,
        kSetHouses = 5,
        kSetAspects = 6,
        kSetUranianInner = 7,
        kSetUranianOuter = 8,
        kSetAsteroidsInner = 9,
        kSetAsteroidsOuter = 10,
        kSetZodiacs = 11,
        kSetCount = 12,
    };

    CPlanetBar();
    ~CPlanetBar() override;

    // 1, or 0 when the bar or its image strip could not be made.
    int CreateBar(CFrameWnd* parent);
    // Stores the group and installs its button set for the chart document's kind and ring.
    void SetMode(int group);

    void SetChartDocument(COrvantaDoc* document) { m_pDoc = document; }
    COrvantaDoc* GetChartDocument() const { return m_pDoc; }
    // A closing document leaves the bar, which would otherwise classify the next group by it.
    void ForgetChartDocument(const COrvantaDoc* document);

    int GetRequestedGroup() const { return m_nMode; }
    int GetCurrentSet() const { return m_nCurrentSet; }

    // The set of a group for a chart: -1 for an id that is no group.
    static int ChooseSet(int group, bool twoRing, int outerRing);
    static bool IsTwoRingKind(int kind);
    static std::vector<ToolButton> ButtonsOfSet(int set);

private:
    int m_nMode = 0;
    COrvantaDoc* m_pDoc = nullptr;
    // The aspects until a group is chosen, so that an unknown stored group still shows a set.
    int m_nNewSet = kSetAspects;
    int m_nCurrentSet = -1;
};
