/*
 * Decides which buttons the selection bar shows and builds them. SetMode takes a group, reads the
 * chart kind and the selected ring from the document, lets ChooseSet turn these into a set number
 * and installs the result of ButtonsOfSet when the set has changed. The document pointer is
 * borrowed, so ForgetChartDocument has to be called before a document goes away.
 */
#include "app/PlanetBar.h"

#include "app/CommandIds.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "platform/core/StringTable.h"

namespace {

constexpr QRgb kMask = qRgb(0xC0, 0xC0, 0xC0);
constexpr int kImageSize = 16;

// Images of the strip.
constexpr int kImageConfig = 17;
// The images of a group follow each other: asteroids 10 to 15 take 29 to 34 and bodies 16 to 30
// take 35 to 49. An image inserted in the strip shifts every number after it.
constexpr int kImageFirstAspect = 18;
constexpr int kImageFirstAsteroid = 29;
constexpr int kImageFirstUranian = 35;
constexpr int kImageCuspOrb = 50;
constexpr int kImageFirstHouseSystem = 51;
constexpr int kImageAll = 57;
constexpr int kImageInnerRing = 58;
constexpr int kImageOuterRing = 59;
constexpr int kImageTropical = 60;

// The bodies of the main set, in button order (images 1 to 16).
constexpr int kMainBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 33, 34, 35, 36};

// The first button of a body group: the configuration, or the ring not selected.
enum class Lead { Config, Inner, Outer };

ToolButton LeadButton(Lead lead)
{
    switch (lead) {
    case Lead::Inner:
        return ToolButton::DropDown(ID_RING_INNER, kImageInnerRing);
    case Lead::Outer:
        return ToolButton::DropDown(ID_RING_OUTER, kImageOuterRing);
    case Lead::Config:
        break;
    }
    return ToolButton::DropDown(ID_ORBS_ASPECTS, kImageConfig);
}

// The image follows the position in the list and not the body number: body 9 has image 10, and
// body 31, the next entry, has image 11.
std::vector<ToolButton> MainBodies(Lead lead)
{
    std::vector<ToolButton> buttons{LeadButton(lead), ToolButton::Button(ID_ALL_MAIN_BODIES, kImageAll)};
    int image = 1;
    for (int body : kMainBodies)
        buttons.push_back(ToolButton::Button(ID_BODY_FIRST + unsigned(body), image++));
    return buttons;
}

// Unlike the other two body groups this one has no button for all bodies. The image is offset by
// the first body: body 12 gets 29 + 12 - 10 = 31.
std::vector<ToolButton> Asteroids(Lead lead)
{
    std::vector<ToolButton> buttons{LeadButton(lead)};
    for (int body = 10; body <= 15; ++body)
        buttons.push_back(ToolButton::Button(ID_BODY_FIRST + unsigned(body), kImageFirstAsteroid + body - 10));
    return buttons;
}

std::vector<ToolButton> Uranian(Lead lead)
{
    std::vector<ToolButton> buttons{LeadButton(lead), ToolButton::Button(ID_ALL_GROUP_BODIES, kImageAll)};
    for (int body = 16; body <= 30; ++body)
        buttons.push_back(ToolButton::Button(ID_BODY_FIRST + unsigned(body), kImageFirstUranian + body - 16));
    return buttons;
}

// Image and command advance together, so the house system ids must be consecutive and in the order
// of the strip. The aspects and zodiacs below rely on the same rule.
std::vector<ToolButton> Houses()
{
    std::vector<ToolButton> buttons{ToolButton::DropDown(ID_CUSP_ORB_BUTTON, kImageCuspOrb)};
    for (unsigned id = ID_HOUSE_SYSTEM_FIRST; id <= ID_HOUSE_SYSTEM_LAST; ++id)
        buttons.push_back(ToolButton::Button(id, kImageFirstHouseSystem + int(id - ID_HOUSE_SYSTEM_FIRST)));
    return buttons;
}

std::vector<ToolButton> Aspects()
{
    std::vector<ToolButton> buttons{LeadButton(Lead::Config)};
    for (unsigned id = ID_ASPECT_FIRST; id <= ID_ASPECT_LAST; ++id)
        buttons.push_back(ToolButton::Button(id, kImageFirstAspect + int(id - ID_ASPECT_FIRST)));
    return buttons;
}

std::vector<ToolButton> Zodiacs()
{
    std::vector<ToolButton> buttons{LeadButton(Lead::Config)};
    for (unsigned id = ID_ZODIAC_FIRST; id <= ID_ZODIAC_LAST; ++id)
        buttons.push_back(ToolButton::Button(id, kImageTropical + int(id - ID_ZODIAC_FIRST)));
    return buttons;
}

}  // namespace

CPlanetBar::CPlanetBar() = default;
CPlanetBar::~CPlanetBar() = default;

int CPlanetBar::CreateBar(CFrameWnd* parent)
{
    if (!CreateEx(parent, shell::IDW_SELECTIONBAR, CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED))
        return 0;
    // The strip has to be there before SetMode installs the first buttons, which refer to it by
    // image number.
    if (!SetImageStrip(shell::IDB_SELECTIONBAR, shell::IDB_SELECTIONBAR_HOT, kImageSize, kImageSize, kMask))
        return 0;
    SetMode(g_SelectionBarMode);
    SetWindowText(LoadStringPart(shell::IDS_SELECTIONBAR_TITLE, 0));
    return 1;
}

// Compares first, so closing a document in the background leaves the bar with the one it uses. The
// buttons stay as they are until the next SetMode.
void CPlanetBar::ForgetChartDocument(const COrvantaDoc* document)
{
    if (m_pDoc == document)
        m_pDoc = nullptr;
}

bool CPlanetBar::IsTwoRingKind(int kind)
{
    // Synastry, daily transits, progressions and solar-arc directions; the period forecasts
    // (7 to 9) have two charts but a single ring to switch.
    return kind == 5 || kind == 6 || kind == 10 || kind == 11;
}

// The Inner and Outer in a set's name tell what its first button offers, hence the crossing: with
// the outer ring selected (1), the bodies group gives kSetBodiesInner, whose first button is
// ID_RING_INNER. For other kinds the ring is ignored.
int CPlanetBar::ChooseSet(int group, bool twoRing, int outerRing)
{
    const bool outer = outerRing == 1;
    switch (group) {
    case shell::ID_BAR_ASPECTS:
        return kSetAspects;
    case shell::ID_BAR_BODIES:
        return !twoRing ? kSetBodies : outer ? kSetBodiesInner : kSetBodiesOuter;
    case shell::ID_BAR_ASTEROIDS:
        return !twoRing ? kSetAsteroids : outer ? kSetAsteroidsInner : kSetAsteroidsOuter;
    case shell::ID_BAR_URANIAN:
        return !twoRing ? kSetUranian : outer ? kSetUranianInner : kSetUranianOuter;
    case shell::ID_BAR_HOUSES:
        return kSetHouses;
    case shell::ID_BAR_ZODIAC:
        return kSetZodiacs;
    default:
        return -1;
    }
}

std::vector<ToolButton> CPlanetBar::ButtonsOfSet(int set)
{
    switch (set) {
    case kSetBodies:
        return MainBodies(Lead::Config);
    case kSetBodiesInner:
        return MainBodies(Lead::Inner);
    case kSetBodiesOuter:
        return MainBodies(Lead::Outer);
    case kSetAsteroids:
        return Asteroids(Lead::Config);
    case kSetUranian:
        return Uranian(Lead::Config);
    case kSetHouses:
        return Houses();
    case kSetAspects:
        return Aspects();
    case kSetUranianInner:
        return Uranian(Lead::Inner);
    case kSetUranianOuter:
        return Uranian(Lead::Outer);
    case kSetAsteroidsInner:
        return Asteroids(Lead::Inner);
    case kSetAsteroidsOuter:
        return Asteroids(Lead::Outer);
    case kSetZodiacs:
        return Zodiacs();
    default:
        return {};
    }
}

// Has to be called again after a change of chart kind or ring, even for the same group, since both
// can lead to another set. Without a document the single-ring sets are used.
void CPlanetBar::SetMode(int group)
{
    m_nMode = group;
    bool twoRing = false;
    int outerRing = 0;
    if (m_pDoc) {
        const CKVObjects* objects = m_pDoc->GetObjects();
        twoRing = objects && IsTwoRingKind(objects->GetChartKind());
        outerRing = m_pDoc->IsOuterRing();
    }
    // An unknown group gives -1 and keeps the set chosen before.
    if (const int set = ChooseSet(group, twoRing, outerRing); set >= 0)
        m_nNewSet = set;
    // Saves rebuilding the same buttons. The current set starts at -1, which equals no set, so the
    // first call does install one.
    if (m_nNewSet == m_nCurrentSet)
        return;
    SetButtons(ButtonsOfSet(m_nNewSet));
    m_nCurrentSet = m_nNewSet;
}
