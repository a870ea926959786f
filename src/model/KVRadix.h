#pragma once

#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"
#include "platform/core/TreeCtrl.h"

#include <memory>

// Image indices of the factor tree's image list.
inline constexpr int kTreeImageSignFirst = 37;     // + sign
inline constexpr int kTreeImageHouseFirst = 49;    // + house
inline constexpr int kTreeImageAspectFirst = 61;   // + 37 x type + other body

// Parts of a body's tree entry (AddBodyItems).
inline constexpr int kTreePartSign = 2;
inline constexpr int kTreePartHouse = 4;
inline constexpr int kTreePartsAll = 7;

// The natal chart: signs, bodies and houses of person 1 at birth with their aspect matrix.
class CKVRadix : public CKVCalc {
public:
    CKVRadix();
    ~CKVRadix() override;

    QString MakeAspectText(const CKVAspect& aspect) const override;
    QString MakeAspectText2(const CKVAspect& aspect) const override;
    CKVZodiaks* GetZodiaks() override { return &m_Zodiaks; }
    CKVPlanets* GetPlanets() override { return &m_Planets; }
    CKVHouses* GetHouses() override { return &m_Houses; }
    void FillTree(CTreeCtrl& tree) override;
    void Calculate() override;

    // Keeps the body's entry in step with its display switch: adds it in body order, removes
    // it (and the same body of the other chart) when switched off.
    virtual void UpdateBodyTreeItems(CTreeCtrl& tree, int body, HTREEITEM parent);
    virtual void AddBodyItems(CTreeCtrl& tree, int body, HTREEITEM parent, int parts);
    virtual void AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent);
    virtual void AddAllAspectItems(CTreeCtrl& tree);
    virtual void AddSignItems(CTreeCtrl& tree);
    virtual void AddHouseItems(CTreeCtrl& tree);

    CKVZodiaks m_Zodiaks;
    CKVPlanets m_Planets;
    CKVHouses m_Houses;

protected:
    // The natal calculation with the aspects of the given kind's orbs; false (and the model's
    // failed flag set) when a body could not be calculated.
    bool CalculateNatal(int aspectKind);
    // The body a tree entry describes: chart 1's here, chart 2's in the transit family.
    virtual CKVPlanet* TreePlanet(int body);
    // The body number the entries of body b carry (with the chart-2 flag in the transit family).
    virtual int TreeBodyIndex(int body) const { return body; }
    virtual uint32_t TreeBodyKind() const;
    // The house the entry names and its text "house. distance".
    struct HouseItemInfo {
        int house = 0;
        QString text;
    };
    virtual HouseItemInfo HouseItem(const CKVPlanet& body);

    QString SignItemText(const CKVPlanet& body, const QString& signName) const;
    // The top-level item of a body, or 0.
    HTREEITEM FindBodyItem(const CTreeCtrl& tree, int body, HTREEITEM parent) const;
    // The item of a shown body with its aspect items removed, ready to be refilled; none when the
    // body is hidden or has no item (0).
    HTREEITEM ClearBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent);
    // Refreshes the body's one child of the given key kind as its first child.
    void RenewChildItem(CTreeCtrl& tree, int body, uint32_t kind);

private:
    std::unique_ptr<CKVAspects> m_OwnAspects;
};
