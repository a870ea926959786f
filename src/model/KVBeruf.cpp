/*
 * Narrows a natal chart to the bodies in the chosen houses and the rulers of those houses, and
 * shows the ruler links in the tree. Calculate sets the visibility switches in the planet layout,
 * which BuildRulerLinks then reads to collect links. FillTree builds the body items first, and
 * AddHouseRulerItems replaces their house entries. Both link builders refill m_Rulers from the
 * start.
 */
#include "model/KVBeruf.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPlanetLayout.h"

namespace {
constexpr int IDS_HOUSE_RULER_IN_HOUSE = 237;   // "Regente de Casa %s. en Casa %s"

// Fills the "%s" fields of a string-table text in order.
QString FillFields(QString text, std::initializer_list<QString> values)
{
    int from = 0;
    for (const QString& value : values) {
        const int at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        // Continues behind the inserted value, so a "%s" inside a value is not filled. In "Regente
        // de Casa %s. en Casa %s" the first field is at 16; a one-letter value moves the search on
        // to 17.
        from = at + int(value.size());
    }
    return text;
}
} // namespace

std::array<int32_t, kSignCount> DefaultSignRulers()
{
    // Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Pluto, Jupiter, Saturn, Uranus, Neptune.
    return {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8};
}

std::array<int32_t, kSignCount> g_SignRulers = DefaultSignRulers();

void CKVBeruf::ResetSwitches()
{
    CKVPlanetLayout* layout = GetPlanetLayout();
    if (!layout)
        return;
    // Built once, as only its untouched default row is needed.
    static const CKVPlanetLayout defaults;
    layout->m_Visible[kKind] = defaults.m_Visible[kKind];
}

void CKVBeruf::Calculate()
{
    if (!CalculateNatal(kKind))
        return;
    CKVObjects& model = *m_Owner;
    CIO().LoadVocationOptions();
    CKVPlanetLayout* layout = GetPlanetLayout();
    if (!layout)
        return;
    for (int i = 0; i < kBodyCount; ++i) {
        const int house = m_Planets.GetAt(i)->m_House;
        // A body without a valid house counts as not chosen and is hidden.
        const int chosen = house >= 0 && house < kHouseCount ? g_VocationOptions[house] : 0;
        layout->SetVisible(i, layout->IsVisible(i) && chosen ? 1 : 0);
    }
    // Must follow the loop above: a ruler is shown even if it stands in a house that was not
    // chosen. Only the option value 1 brings in rulers, while any nonzero value keeps the bodies.
    for (int h = 0; h < kHouseCount; ++h) {
        if (g_VocationOptions[h] != 1)
            continue;
        const int sign = m_Houses.GetAt(h).m_Sign;
        if (sign >= 0 && sign < kSignCount)
            layout->SetVisible(g_SignRulers[sign], 1);
    }
    // An aspect is active only if both its bodies are visible, so visibility is settled before
    // this.
    CalcAspects(model, kKind);
    model.UpdateElements();
}

const std::vector<CKVBeruf::Herrscher>& CKVBeruf::BuildRulerLinks()
{
    m_Rulers.clear();
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet& body = *m_Planets.GetAt(b);
        if (!body.IsVisible())
            continue;
        for (int h = 0; h < kHouseCount; ++h) {
            const int sign = m_Houses.GetAt(h).m_Sign;
            // One body can give several links, as body 2 rules signs 2 and 5 by default. With
            // house index 9 chosen and sign 0 on its cusp, body 4 standing in house 2 gives {4, 2,
            // 9}.
            if (g_VocationOptions[h] == 1 && sign >= 0 && sign < kSignCount && g_SignRulers[sign] == b)
                m_Rulers.push_back({b, body.m_House, h});
        }
    }
    return m_Rulers;
}

void CKVBeruf::FillTree(CTreeCtrl& tree)
{
    tree.DeleteAllItems();
    for (int b = 0; b < kBodyCount; ++b)
        UpdateBodyTreeItems(tree, b, 0);
    // Looks up the body items, so they must exist by now.
    AddHouseRulerItems(tree);
    AddSignItems(tree);
    AddAllAspectItems(tree);
}

void CKVBeruf::AddHouseRulerItems(CTreeCtrl& tree)
{
    m_Rulers.clear();
    const CIO io;
    for (int b = 0; b < kBodyCount; ++b) {
        const HTREEITEM bodyItem = FindBodyItem(tree, b, 0);
        if (!bodyItem)
            continue;
        const CKVPlanet& body = *m_Planets.GetAt(b);
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item;) {
            // Fetched before the item is deleted, since its handle cannot be used afterwards.
            const HTREEITEM next = tree.GetNextSiblingItem(item);
            const uint32_t kind = KeyIndex(tree.GetItemData(item));
            if (kind != ElementKind::BodyInHouse && kind != ElementKind::HouseRuler) {
                item = next;
                continue;
            }
            tree.DeleteItem(item);
            const int p = body.m_House;
            const int image = kTreeImageHouseFirst + p;
            bool ruler = false;
            for (int h = 0; h < kHouseCount; ++h) {
                if (g_VocationOptions[h] != 1 || g_SignRulers[m_Houses.GetAt(h).m_Sign] != b)
                    continue;
                ruler = true;
                m_Rulers.push_back({b, p, h});
                const QString text = FillFields(io.LoadString(IDS_HOUSE_RULER_IN_HOUSE),
                                                {m_Houses.GetAt(h).GetName(), m_Houses.GetAt(p).GetName()});
                // Inserted at the front, behind the walk, so the loop does not meet its own new
                // items. With several ruled houses the highest index ends up on top.
                const HTREEITEM added = tree.InsertItem(text, image, image, bodyItem, TVI_FIRST);
                if (added)
                    tree.SetItemData(added, MakeObjectKey(ElementKind::HouseRuler, b, h, p));
            }
            // A body that rules no chosen house gets its plain house entry back in place of the
            // deleted one.
            if (!ruler) {
                const HTREEITEM added = tree.InsertItem(HouseItem(body).text, image, image, bodyItem, TVI_FIRST);
                if (added)
                    tree.SetItemData(added, MakeObjectKey(ElementKind::BodyInHouse, b, p, 0));
            }
            item = next;
        }
    }
}
