/*
 * Casts the natal chart and builds the topic tree, where a body has child items for its sign,
 * house and aspects. The calculation works through the model: the birth record becomes the active
 * moment, the drivers run in a fixed order and the outcome is left in the model's failed flag.
 * Tree items carry a packed object key by which later passes find and replace them, so body items
 * must exist before their children are refreshed. Virtual hooks for body, index, kind and house
 * let a derived chart reuse the tree code.
 */
#include "model/KVRadix.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"
#include "model/StringIds.h"

CKVRadix::CKVRadix()
    : m_OwnAspects(std::make_unique<CKVAspects>())
{
    // The matrix belongs to m_OwnAspects; m_Aspects borrows it and stays valid as long as the
    // chart lives.
    m_Aspects = m_OwnAspects.get();
}

CKVRadix::~CKVRadix() = default;

QString CKVRadix::MakeAspectText(const CKVAspect& aspect) const
{
    if (aspect.GetType() == kNoAspect)
        return QString();
    // The multi-argument form of arg fills the three places in one pass, so a percent sign in a
    // body name is not taken for a marker. A missing body leaves its place empty.
    return QStringLiteral("%1 %2-%3").arg(aspect.GetTypeName(), aspect.m_BodyA ? aspect.m_BodyA->GetName() : QString(),
                                          aspect.m_BodyB ? aspect.m_BodyB->GetName() : QString());
}

QString CKVRadix::MakeAspectText2(const CKVAspect& aspect) const
{
    if (aspect.GetType() == kNoAspect)
        return QString();
    return QStringLiteral("%1 %2 - %3")
        .arg(aspect.GetTypeName(), aspect.m_BodyA ? aspect.m_BodyA->GetName() : QString(),
             aspect.m_BodyB ? aspect.m_BodyB->GetAbbreviation() : QString());
}

void CKVRadix::Calculate()
{
    CalculateNatal(0);
}

// Casts the chart for the birth moment. When a body fails, the elements have been reset but not
// updated, the aspects are skipped, and m_HouseSystem keeps the system of the last successful run.
bool CKVRadix::CalculateNatal(int aspectKind)
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    model.ResetElements();
    CalcHouses(model, 0);
    CalcZodiac(model);
    if (!CalcPlanets(model, kCalcFlagsWithSpeed)) {
        model.m_CalculationFailed = 1;
        return false;
    }
    model.m_CalculationFailed = 0;
    CalcAspects(model, aspectKind);
    model.UpdateElements();
    m_HouseSystem = model.GetHouseSystem();
    return true;
}

// ---- topic tree ----

namespace {

int BaseBody(int body) { return body & ~kSecondChartFlag; }

uint32_t ItemBody(const CTreeCtrl& tree, HTREEITEM item) { return KeySubIndex(tree.GetItemData(item)); }

HTREEITEM Insert(CTreeCtrl& tree, const QString& text, int image, uint32_t key, HTREEITEM parent, HTREEITEM after)
{
    const HTREEITEM item = tree.InsertItem(text, image, image, parent, after);
    if (item)
        tree.SetItemData(item, key);
    return item;
}

} // namespace

QString CKVRadix::SignItemText(const CKVPlanet& body, const QString& signName) const
{
    return QStringLiteral("%1 %2").arg(signName, body.GetSignPositionText());
}

CKVPlanet* CKVRadix::TreePlanet(int body)
{
    return GetPlanet(BaseBody(body));
}

uint32_t CKVRadix::TreeBodyKind() const
{
    return ElementKind::Body1;
}

CKVRadix::HouseItemInfo CKVRadix::HouseItem(const CKVPlanet& body)
{
    const CKVHouse* house = GetHouse(body.m_House);
    return {body.m_House,
            QStringLiteral("%1. %2").arg(house ? house->GetName() : QString(), body.GetHousePositionText())};
}

HTREEITEM CKVRadix::FindBodyItem(const CTreeCtrl& tree, int body, HTREEITEM parent) const
{
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
        if (ItemBody(tree, item) == uint32_t(body))
            return item;
    return 0;
}

void CKVRadix::FillTree(CTreeCtrl& tree)
{
    for (int b = 0; b < kBodyCount; ++b)
        UpdateBodyTreeItems(tree, TreeBodyIndex(b), 0);
    // A fresh body lists sign, then house. The house pass moves the house to the front and the
    // sign pass then puts the sign before it, so this order of calls ends with sign, house; the
    // aspects are added after them.
    AddHouseItems(tree);
    AddSignItems(tree);
    AddAllAspectItems(tree);
}

void CKVRadix::UpdateBodyTreeItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    const CKVPlanet* planet = TreePlanet(body);
    if (!planet)
        return;
    // A body switched on but left out by the ephemeris keeps an entry that says so.
    if (planet->IsSwitchedOn()) {
        HTREEITEM item = tree.GetChildItem(parent);
        while (item) {
            const HTREEITEM next = tree.GetNextSiblingItem(item);
            const uint32_t index = ItemBody(tree, item);
            if (index == uint32_t(body))
                return;
            if (index == uint32_t(BaseBody(body)) || BaseBody(int(index)) == BaseBody(body))
                tree.DeleteItem(item);
            item = next;
        }
        AddBodyItems(tree, body, parent, kTreePartsAll);
        return;
    }
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        // The match ignores the chart flag. The loop ends at once, since the deleted item cannot
        // be used to move on.
        if (BaseBody(int(ItemBody(tree, item))) == BaseBody(body)) {
            tree.DeleteItem(item);
            return;
        }
    }
}

void CKVRadix::AddBodyItems(CTreeCtrl& tree, int body, HTREEITEM parent, int parts)
{
    CKVPlanet* planet = TreePlanet(body);
    if (!planet)
        return;
    CIO io;
    HTREEITEM after = TVI_FIRST;
    // The siblings must be in ascending order, as the search stops at the first larger index. With
    // items 0, 1 and 4, body 3 goes after 1; with no smaller index it becomes the first item.
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        if (ItemBody(tree, item) > uint32_t(body))
            break;
        after = item;
    }
    if (planet->IsUnavailable()) {
        Insert(tree, planet->GetLongText(), BaseBody(body), MakeObjectKey(TreeBodyKind(), body, 0, 0), parent, after);
        return;
    }
    const HTREEITEM bodyItem = Insert(tree, planet->GetName(), BaseBody(body),
                                      MakeObjectKey(TreeBodyKind(), body, 0, 0), parent, after);
    if (!bodyItem)
        return;
    // The parts are bits: kTreePartsAll is 7 and so includes both 2 for the sign and 4 for the
    // house.
    if (parts & kTreePartSign) {
        // The number in m_Sign selects both the name string and the image: sign 4 takes string
        // IDS_SIGN_FIRST + 4 and image 37 + 4 = 41.
        const QString signName = io.LoadStringPart(IDS_SIGN_FIRST + planet->m_Sign, 0);
        Insert(tree, SignItemText(*planet, signName), kTreeImageSignFirst + planet->m_Sign,
               MakeObjectKey(ElementKind::BodyInSign, body, planet->m_Sign, 0), bodyItem, TVI_LAST);
    }
    if (parts & kTreePartHouse) {
        const HouseItemInfo house = HouseItem(*planet);
        Insert(tree, house.text, kTreeImageHouseFirst + house.house,
               MakeObjectKey(ElementKind::BodyInHouse, body, house.house, 0), bodyItem, TVI_LAST);
    }
}

HTREEITEM CKVRadix::ClearBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    const CKVPlanet* planet = GetPlanet(body);
    if (!planet || !planet->IsVisible())
        return 0;
    const HTREEITEM bodyItem = FindBodyItem(tree, body, parent);
    if (!bodyItem)
        return 0;
    for (HTREEITEM item = tree.GetChildItem(bodyItem); item;) {
        const HTREEITEM next = tree.GetNextSiblingItem(item);
        if (KeyIndex(tree.GetItemData(item)) == ElementKind::Aspect)
            tree.DeleteItem(item);
        item = next;
    }
    return bodyItem;
}

void CKVRadix::AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    CKVPlanet* planet = GetPlanet(body);
    // An item comes back only if GetPlanet(body) is not null, so planet needs no check of its own
    // below.
    const HTREEITEM bodyItem = ClearBodyAspectItems(tree, body, parent);
    if (!bodyItem)
        return;
    CKVAspects* aspects = planet->m_Aspects ? planet->m_Aspects : GetAspects();
    if (!aspects)
        return;
    for (int j = 0; j < kBodyCount; ++j) {
        const CKVAspect* cell = aspects->GetAt(body, j);
        if (!cell || cell->GetType() == kNoAspect || !cell->IsActive())
            continue;
        const CKVPlanet* other = GetPlanet2(j);
        if (!other || !other->IsVisible())
            continue;
        const int type = cell->GetType();
        // The smaller number goes first, so the aspect of 2 and 5 has the same key under either
        // body.
        const uint32_t key = MakeObjectKey(ElementKind::Aspect, std::min(body, j), type, std::max(body, j));
        const QString text = QStringLiteral("%1 %2 %3").arg(cell->GetTypeName(), other->GetName(), cell->GetAngleText());
        HTREEITEM after = TVI_FIRST;
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item; item = tree.GetNextSiblingItem(item)) {
            const uint32_t data = tree.GetItemData(item);
            if (KeyIndex(data) == ElementKind::Aspect && KeyRest(data) > uint32_t(j))
                break;
            after = item;
        }
        // With the 37 images per type named in the header, type 2 to body 5 uses image 61 + 74 + 5
        // = 140.
        Insert(tree, text, kTreeImageAspectFirst + kBodyCount * type + j, key, bodyItem, after);
    }
}

void CKVRadix::AddAllAspectItems(CTreeCtrl& tree)
{
    for (int b = 0; b < kBodyCount; ++b)
        AddBodyAspectItems(tree, b, 0);
}

// Replaces an existing child and never creates a missing one. A kind other than BodyInSign is
// treated as the house. The body must be given as the index its item carries, chart flag included.
void CKVRadix::RenewChildItem(CTreeCtrl& tree, int body, uint32_t kind)
{
    const HTREEITEM bodyItem = FindBodyItem(tree, body, 0);
    CKVPlanet* planet = TreePlanet(body);
    if (!bodyItem || !planet)
        return;
    for (HTREEITEM item = tree.GetChildItem(bodyItem); item;) {
        // The new item goes to the front while the walk continues from here, so it is not visited
        // and replaced again.
        const HTREEITEM next = tree.GetNextSiblingItem(item);
        if (KeyIndex(tree.GetItemData(item)) == kind) {
            tree.DeleteItem(item);
            if (kind == ElementKind::BodyInSign)
                Insert(tree, SignItemText(*planet, m_Zodiaks.GetAt(planet->m_Sign).GetName()),
                       kTreeImageSignFirst + planet->m_Sign,
                       MakeObjectKey(ElementKind::BodyInSign, body, planet->m_Sign, 0), bodyItem, TVI_FIRST);
            else {
                const HouseItemInfo house = HouseItem(*planet);
                Insert(tree, house.text, kTreeImageHouseFirst + house.house,
                       MakeObjectKey(ElementKind::BodyInHouse, body, house.house, 0), bodyItem, TVI_FIRST);
            }
        }
        item = next;
    }
}

void CKVRadix::AddSignItems(CTreeCtrl& tree)
{
    for (int b = 0; b < kBodyCount; ++b)
        RenewChildItem(tree, TreeBodyIndex(b), ElementKind::BodyInSign);
}

void CKVRadix::AddHouseItems(CTreeCtrl& tree)
{
    for (int b = 0; b < kBodyCount; ++b)
        RenewChildItem(tree, TreeBodyIndex(b), ElementKind::BodyInHouse);
}
