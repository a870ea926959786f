#pragma once

#include "panels/StatistikView.h"

class CStatistikAspekt;

// A choice list of the aspect view: one row per aspect type or body, the item data its number,
// drawn as the glyph in its layout colour and the name beside it.
class CStatChoiceList : public CStatList
{
public:
    explicit CStatChoiceList(bool aspectTypes) : m_bAspectTypes(aspectTypes) {}

protected:
    void DrawRow(LPDRAWITEMSTRUCT dis) override;
    CStatistikAspekt* View() const;

private:
    bool m_bAspectTypes;
};

// The aspect-type list: a double click opens the selected result, as in the result list.
class CStatAspektList : public CStatChoiceList
{
public:
    CStatAspektList() : CStatChoiceList(true) {}
    void OnLButtonDblClk(UINT flags, QPoint point) override;
};

// Body A: a click offers body B afresh.
class CListPl1 : public CStatChoiceList
{
public:
    CListPl1() : CStatChoiceList(false) {}
    void OnLButtonUp(UINT flags, QPoint point) override;
};

// Body B: the visible bodies with a higher code than body A, so that no pair is offered twice.
class CListPl2 : public CStatChoiceList
{
public:
    CListPl2() : CStatChoiceList(false) {}
    void Refill();
};

// The aspect statistics: the charts in which two chosen bodies form an aspect of a chosen type.
class CStatistikAspekt : public CStatistikView
{
public:
    CStatistikAspekt();
    ~CStatistikAspekt() override;

    void UpdateLists() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnSize(UINT type, int cx, int cy) override;

    // Enables "Calcular" when the three lists all have rows.
    void EnableCalcular();

    CListPl1& GetBodyAList() { return m_BodyA; }
    CStatAspektList& GetAspectTypeList() { return m_AspectTypes; }
    CListPl2& GetBodyBList() { return m_BodyB; }

protected:
    StatCriterion MakeCriterion() override;
    void CreateChoices() override;

private:
    CStatAspektList m_AspectTypes;
    CListPl1 m_BodyA;
    CListPl2 m_BodyB;
};
