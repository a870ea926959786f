/*
 * Casts two charts, the person's as chart 1 and the partner's as chart 2, works out the aspects
 * between them and keeps their items in the topic tree. CalcBothCharts expects its caller to have
 * set the active moments and stops at the first chart that fails, with Check leaving the outcome
 * in the model. In the tree, keys connect an item to a body or to a matrix cell, and a body item
 * must be there before its aspect items can be added.
 */
#include "model/KVSynastrie.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

CKVSynastrie::CKVSynastrie()
{
    m_Planets2.Clear2();
}

QString CKVSynastrie::MakeAspectText(const CKVAspect& aspect) const
{
    return CKVRadix::MakeAspectText(aspect);
}

QString CKVSynastrie::MakeAspectText2(const CKVAspect& aspect) const
{
    // Goes past the radix version, which would abbreviate the second body's name.
    return CKVCalc::MakeAspectText2(aspect);
}

CKVPlanet* CKVSynastrie::GetPlanet2(int index)
{
    CKVPlanets* bodies = GetPlanets2();
    return bodies ? bodies->GetAt(index) : nullptr;
}

CKVPlanetLayout* CKVSynastrie::GetPlanetLayout2()
{
    CKVPlanets* bodies = GetPlanets2();
    return bodies ? bodies->m_Layout : nullptr;
}

CKVHouse* CKVSynastrie::GetHouse2(int index)
{
    CKVHouses* houses = GetHouses2();
    return houses ? &houses->GetAt(index) : nullptr;
}

CKVHouseLayout* CKVSynastrie::GetHouseLayout2()
{
    CKVHouses* houses = GetHouses2();
    return houses ? houses->m_Layout : nullptr;
}

// Writes the flag for success as well as failure, so a later success would erase an earlier
// failure; CalcBothCharts therefore stops at the first false.
bool CKVSynastrie::Check(CKVObjects& model, bool delivered)
{
    model.m_CalculationFailed = delivered ? 0 : 1;
    return delivered;
}

void CKVSynastrie::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    CKVPersonInfo& partner = *model.GetPartnerInfo();
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    partner.SetActiveTimePlace(&partner.GetBirthTimePlace());
    if (CalcBothCharts(model, 5))
        m_HouseSystem = model.GetHouseSystem();
}

// On failure the elements have been reset but not updated. Aspects come last because they need the
// bodies of both charts.
bool CKVSynastrie::CalcBothCharts(CKVObjects& model, int aspectKind)
{
    model.ResetElements();
    CalcHouses(model, 0);
    // A body that cannot be computed would stand on the Ascendant and collect aspects.
    if (!Check(model, CalcPlanets(model, kCalcFlagsWithSpeed)))
        return false;
    CalcZodiac(model);
    CalcHouses2(model, 0);
    if (!Check(model, CalcPlanets2(model, 1, kCalcFlagsWithSpeed)))
        return false;
    CalcAspects(model, aspectKind);
    model.UpdateElements();
    model.UpdateElements2();
    return true;
}

// ---- topic tree ----

CKVRadix::HouseItemInfo CKVSynastrie::HouseItem(const CKVPlanet& body)
{
    const CKVHouse* house = GetHouse2(body.m_OtherHouse);
    return {body.m_OtherHouse,
            QStringLiteral("%1. %2").arg(house ? house->GetName() : QString(), body.GetHousePositionText2())};
}

void CKVSynastrie::UpdateBodyTreeItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    const CKVPlanet* planet = TreePlanet(body);
    if (!planet)
        return;
    const uint32_t base = uint32_t(body) & ~kChart2BodyFlag;
    // A body switched on but left out by the ephemeris keeps an entry that says so.
    if (planet->IsSwitchedOn()) {
        for (HTREEITEM item = tree.GetChildItem(parent); item;) {
            const HTREEITEM next = tree.GetNextSiblingItem(item);
            const uint32_t data = tree.GetItemData(item);
            // When m_TreeStopsAtEmptyItem is set, an item with data 0 ends the scan; what follows
            // it is neither matched nor deleted.
            if (data == 0 && m_TreeStopsAtEmptyItem)
                break;
            const uint32_t index = KeySubIndex(data);
            if (index == uint32_t(body))
                return;
            if ((index & ~kChart2BodyFlag) == base)
                tree.DeleteItem(item);
            item = next;
        }
        AddBodyItems(tree, body, parent, kTreePartsAll);
        return;
    }
    // Unlike in the radix version, the whole index must match, so switching a body off here leaves
    // an entry for the same body of the other chart in place.
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        if (KeySubIndex(tree.GetItemData(item)) == uint32_t(body)) {
            tree.DeleteItem(item);
            return;
        }
    }
}

bool CKVSynastrie::TreeAspectOf(int body, int other, TreeAspect* out)
{
    CKVAspects* aspects = GetAspects();
    out->cell = aspects ? aspects->GetAt(body, other) : nullptr;
    out->other = GetPlanet2(other);
    if (!out->cell || !out->other)
        return false;
    // Body and other are not sorted as in the radix key, because cells (2, 5) and (5, 2) join
    // different bodies of the two charts. A negative type goes into the key as 0.
    const int type = out->cell->GetType();
    // The index the body carries: marked in a second chart, plain once the composite is its own
    // chart 2, so that its items name the same aspects as the wheel and the single-chart texts.
    out->key = MakeObjectKey(ElementKind::Aspect, body, type < 0 ? 0 : type, uint32_t(out->other->m_Index));
    out->image = kTreeImageAspectFirst + kBodyCount * type + other;
    return true;
}

// Brings the items up to date instead of rebuilding them: stale ones are removed first, then
// matching keys get new text and missing ones are inserted. An aspect that changes from type 3 to
// type 4 loses its old item in the first loop and gains a new one in the second.
void CKVSynastrie::AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    const CKVPlanet* planet = TreePlanet(body);
    CKVAspects* aspects = GetAspects();
    if (!planet || !planet->IsVisible() || !aspects)
        return;
    const HTREEITEM bodyItem = FindBodyItem(tree, TreeBodyIndex(body), parent);
    if (!bodyItem)
        return;
    for (HTREEITEM item = tree.GetChildItem(bodyItem); item;) {
        const HTREEITEM next = tree.GetNextSiblingItem(item);
        const uint32_t data = tree.GetItemData(item);
        if (KeyIndex(data) == ElementKind::Aspect) {
            // The key leads back to the matrix: its sub-index is the row and its rest, without the
            // chart flag, the column.
            const CKVAspect* cell = aspects->GetAt(int(KeySubIndex(data)), int(KeyRest(data) & ~kChart2BodyFlag));
            if (!cell || !cell->IsActive() || cell->GetType() != int(KeyGroup(data)))
                tree.DeleteItem(item);
        }
        item = next;
    }
    for (int j = 0; j < kBodyCount; ++j) {
        TreeAspect entry;
        if (!TreeAspectOf(body, j, &entry))
            continue;
        const CKVAspect& cell = *entry.cell;
        if (cell.GetType() == kNoAspect || !cell.IsActive() || !entry.other->IsVisible())
            continue;
        const QString text =
            QStringLiteral("%1 %2 %3").arg(cell.GetTypeName(), entry.other->GetName(), cell.GetAngleText());
        HTREEITEM existing = 0;
        HTREEITEM after = TVI_FIRST;
        bool placed = false;
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item; item = tree.GetNextSiblingItem(item)) {
            const uint32_t data = tree.GetItemData(item);
            if (data == entry.key) {
                existing = item;
                break;
            }
            // The first larger key fixes the insertion point, but the walk goes on because the
            // same key may still follow. With items for bodies 2 and 7, a new 5 goes after 2.
            if (!placed && KeyIndex(data) == ElementKind::Aspect && KeyRest(data) > KeyRest(entry.key))
                placed = true;
            if (!placed)
                after = item;
        }
        if (existing) {
            tree.SetItemText(existing, text);
            continue;
        }
        const HTREEITEM item = tree.InsertItem(text, entry.image, entry.image, bodyItem, after);
        if (item)
            tree.SetItemData(item, entry.key);
    }
}
