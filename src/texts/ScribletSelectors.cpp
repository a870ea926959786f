/*
 * Translates between an element code and the three toolbar selectors of the text editor, and from
 * a code to the numbers that pick a text. A code packs a kind, an index, a group and a rest.
 * PlanSelectors reads these parts to build the lists and preselect their entries; ChoiceCode packs
 * the entries' data into a new code after a change. For a given chart kind and constellation both
 * must use the same part for the same selector, or the lists would reopen on other entries.
 * Nothing is kept between calls.
 */
#include "texts/ScribletSelectors.h"

#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/KVHouseLayout.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/StringTable.h"
#include "texts/ExportIds.h"

#include <algorithm>

namespace ScribletRules {
namespace {
using namespace textids;
using Action = Plan::Action;

// Body indices run from 0 to 36, with the Midheaven last, so its index also serves as the count of
// the bodies before it.
constexpr int kBodies = 37;
constexpr int kMidheaven = 36;
// The ruler of each sign, by body index.
constexpr int kSignRulers[12] = {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8};

bool InRange(int k, int low, int high)
{
    return k >= low && k <= high;
}

// The entry whose data is x without the chart-2 flag; the first entry when there is none.
int Preselect(const SelectorList& list, int64_t x)
{
    // Entries carry plain body numbers, so a body of the second chart selects the same entry as
    // that body of the first.
    const int64_t wanted = x & ~int64_t(kChart2BodyFlag);
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i].data == wanted)
            return int(i);
    }
    // An empty list has no entry to fall back on and gets -1, the mark for no selection.
    return list.entries.empty() ? -1 : 0;
}

SelectorList WithSelection(SelectorList list, int64_t x)
{
    list.selection = Preselect(list, x);
    return list;
}

SelectorList Bodies(const Names& names, int count, int64_t x)
{
    SelectorList list;
    for (int i = 0; i < count; ++i)
        list.entries.push_back({names.bodies[size_t(i)], i});
    return WithSelection(std::move(list), x);
}

SelectorList Houses(const Names& names, int64_t x)
{
    SelectorList list;
    for (int i = 0; i < 12; ++i)
        list.entries.push_back({QStringLiteral("%1 %2").arg(names.house, names.houses[size_t(i)]), i});
    return WithSelection(std::move(list), x);
}

SelectorList Signs(const Names& names, int64_t x)
{
    SelectorList list;
    for (int i = 0; i < 12; ++i)
        list.entries.push_back({names.signs[size_t(i)], i});
    return WithSelection(std::move(list), x);
}

SelectorList Aspects(const Names& names, int64_t x)
{
    SelectorList list;
    for (int i = 0; i < 11; ++i)
        list.entries.push_back({names.aspects[size_t(i)], i});
    return WithSelection(std::move(list), x);
}

SelectorList AdditionalTexts(const Names& names)
{
    SelectorList list;
    list.entries = {{names.prologue, kTextPrologue}, {names.epilogue, kTextEpilogue}};
    list.selection = 0;
    return list;
}

SelectorList Rulers(const Names& names, int64_t x)
{
    SelectorList list;
    // Some bodies rule two signs, and each is listed once, where it first occurs: the table gives
    // 4, 3, 2, 1, 0, 9, 5, 6, 7, 8, ten entries for twelve signs.
    for (int ruler : kSignRulers) {
        const bool listed = std::any_of(list.entries.begin(), list.entries.end(),
                                        [ruler](const SelectorList::Entry& e) { return e.data == ruler; });
        if (!listed)
            list.entries.push_back({names.bodies[size_t(ruler)], ruler});
    }
    return WithSelection(std::move(list), x);
}

SelectorList MidpointBodies(const Names& names, int64_t x)
{
    SelectorList list;
    for (int i = 0; i < kBodies; ++i)
        list.entries.push_back({names.longNames[size_t(i)], i});
    return WithSelection(std::move(list), x);
}

// Every ordered pair of two bodies; for the midpoint aspects the text names the second first.
SelectorList Pairs(const Names& names, uint32_t rest, bool secondFirst)
{
    SelectorList list;
    // 37 bodies with 36 partners each make 1332 entries.
    list.entries.reserve(kBodies * (kBodies - 1));
    for (int i = 0; i < kBodies; ++i) {
        for (int j = 0; j < kBodies; ++j) {
            if (i == j)
                continue;
            const QString& a = names.abbreviations[size_t(secondFirst ? j : i)];
            const QString& b = names.abbreviations[size_t(secondFirst ? i : j)];
            // Only the label is turned round by secondFirst; the data stays the key of (i, j). For
            // i = 0 and j = 1 the label may read second/first, yet the entry still stands for the
            // pair (0, 1).
            list.entries.push_back({QStringLiteral("%1/%2").arg(a, b), MakeShortKey(uint32_t(i), uint32_t(j))});
        }
    }
    // The wanted pair is rebuilt from its two halves, to compare in the form the entries were
    // given.
    return WithSelection(std::move(list), MakeShortKey(ShortKeyLow(rest), ShortKeyHigh(rest)));
}

Plan::Selector Fill(SelectorList list)
{
    return {Action::Fill, std::move(list)};
}

Plan::Selector Clear()
{
    return {Action::Clear, {}};
}

// Lists the choices of selector 801 and preselects from the part of the code where ChoiceCode
// stores them. The order of the tests matters: the cases special to a kind come first, and what is
// left falls through to the plain body list at the end.
SelectorList FirstSelector(int k, int c, uint32_t code, const Names& names)
{
    const uint32_t index = KeySubIndex(code);
    const uint32_t rest = KeyRest(code);
    if (InRange(k, 6, 11) && (c == 0 || c == 2 || c == 3))
        return Bodies(names, kBodies, index);
    // In the aspects of kinds 6 to 11 the body of 801 is kept in the rest and that of 803 in the
    // index, the reverse of the single charts.
    if (InRange(k, 6, 11) && c == 1)
        return Bodies(names, kBodies, rest);
    if (k == kMidpointKind && c == 5) {
        // The -1 matches no entry; the selection is worked out below instead.
        SelectorList list = Houses(names, -1);
        // Rest values 23 to 34 stand for positions 0 to 11, so 25 selects entry 2; a value outside
        // them selects the first house.
        const int position = int(rest) - 23;
        list.selection = position >= 0 && position < 12 ? position : 0;
        return list;
    }
    if (k != kMidpointKind && (c == 4 || c == 5))
        return Houses(names, index);
    if (c == kAdditionalTexts)
        return AdditionalTexts(names);
    if (k == kVocationalKind && c == 6)
        return Rulers(names, index);
    // Aspects of the single charts are listed from the first body of the pair: the Midheaven
    // has no body after it.
    const bool singleChartAspect = (InRange(k, 0, 4) || k == 13 || k == kVocationalKind) && c == 1;
    // For single chart aspects the count of 36 lists bodies 0 to 35, so 803 has at least one body
    // left to offer.
    return Bodies(names, singleChartAspect ? kMidheaven : kBodies, index);
}

// The second choice is held in the code's group, whichever list it comes from. The cases that fill
// a list must agree with SecondSelectorEnabled, or an enabled selector would be empty.
Plan::Selector SecondSelector(int c, uint32_t code, const Names& names)
{
    const uint32_t group = KeyGroup(code);
    switch (c) {
    case 1: return Fill(Aspects(names, group));
    case 2:
    case 6:
    case 10: return Fill(Houses(names, group));
    case 3:
    case 5:
    case 9: return Fill(Signs(names, group));
    default: return Clear();
    }
}

// Depends on the entry already chosen in 801 for the single charts, where the list starts after
// that body. The vocational rulers list houses, and kind 5 lists all bodies by the rest. The final
// line serves kinds whose aspects keep this body in the index.
SelectorList ThirdSelector(int k, int c, uint32_t code, int64_t first, const Names& names)
{
    if (InRange(k, 0, 4) || k == 13 || (k == kVocationalKind && c != 6))
        return FollowingBodies(first, code, names);
    if (k == kVocationalKind)
        return Houses(names, KeyRest(code));
    if (k == 5)
        return Bodies(names, kBodies, KeyRest(code));
    return Bodies(names, kBodies, KeySubIndex(code));
}

int64_t SelectedData(const SelectorList& list)
{
    return list.selection >= 0 && size_t(list.selection) < list.entries.size()
               ? list.entries[size_t(list.selection)].data
               : -1;
}

// Index and group enter a code as 8-bit values, the rest as a 16-bit value; a selector without
// a choice gives 0.
uint32_t Code(uint32_t kind, int64_t index, int64_t group, int64_t rest)
{
    // Negative values are caught before the mask, since -1 masked with 0xFF would become 255 and
    // not 0.
    const auto part = [](int64_t v, uint32_t mask) { return v < 0 ? 0u : uint32_t(v) & mask; };
    return MakeObjectKey(kind, part(index, 0xFF), part(group, 0xFF), part(rest, 0xFFFF));
}

// Brings the data of a pair entry into the form Pairs compares with. The result goes into a code
// as its rest, so a pair key has to fit in 16 bits.
uint32_t PairOf(int64_t s1)
{
    const uint32_t v = s1 < 0 ? 0u : uint32_t(s1);
    return MakeShortKey(ShortKeyLow(v), ShortKeyHigh(v));
}
}  // namespace

// Gathers the names from the default planet layout, the house layout and the string table. Body,
// sign and aspect strings are found by adding the index to a first id, so their ids must be
// consecutive and in index order. A body string has two parts: part 0 is the long name, part 1 the
// abbreviation used for pairs.
Names DefaultNames()
{
    Names names;
    CKVPlanetLayout planets;
    planets.SetDefaults();
    CKVHouseLayout houses;
    for (int i = 0; i < kBodies; ++i) {
        names.bodies[size_t(i)] = planets.GetName(i);
        names.bodyData[size_t(i)] = i;
        names.longNames[size_t(i)] = LoadStringPart(IDS_BODY_NAMES + i, 0);
        names.abbreviations[size_t(i)] = LoadStringPart(IDS_BODY_NAMES + i, 1);
    }
    for (int i = 0; i < 12; ++i) {
        names.houses[size_t(i)] = houses.GetNumeral(i);
        names.signs[size_t(i)] = LoadStringPart(IDS_SIGN_NAMES + i, 0);
    }
    for (int i = 0; i < 11; ++i)
        names.aspects[size_t(i)] = LoadStringPart(IDS_ASPECT_NAMES + i, 0);
    names.house = LoadString(IDS_HOUSE);
    names.prologue = LoadString(IDS_PROLOGUE);
    names.epilogue = LoadString(IDS_EPILOGUE);
    return names;
}

// Chart kinds that share their texts fold into one: 4 uses those of 3, and 8 and 9 those of 6.
// PlanSelectors and ChoiceCode fold the same way, so a change here has to be made there too.
int TextChartKind(int chartKind)
{
    if (chartKind == 4)
        return 3;
    if (chartKind == 8 || chartKind == 9)
        return 6;
    return chartKind;
}

// Chooses the constellation and the code the editor opens with for a chart factor. A kind of
// factor without a case keeps the present constellation and its own code.
Opening OpenOn(uint32_t factor, int chartKind, int currentConstellation)
{
    const uint32_t prologue = MakeObjectKey(ElementKind::Text, kTextPrologue, 0, 0);
    Opening opening{currentConstellation, factor};
    switch (KeyIndex(factor)) {
    case ElementKind::Text: opening = {kAdditionalTexts, prologue}; break;
    case ElementKind::BodyInSign: opening.constellation = 3; break;
    case ElementKind::Aspect: opening.constellation = 1; break;
    case ElementKind::Body1:
    case ElementKind::Body2: opening.constellation = 0; break;
    case ElementKind::BodyInHouse: opening.constellation = 2; break;
    case ElementKind::CuspLine:
    case ElementKind::CuspInSign:
        // The midpoint kind has no constellation 4 or 5, as ConstellationEnabled says, so cusps
        // and houses open on the prologue there.
        opening = chartKind == kMidpointKind ? Opening{kAdditionalTexts, prologue} : Opening{5, factor};
        break;
    case ElementKind::House:
        opening = chartKind == kMidpointKind ? Opening{kAdditionalTexts, prologue} : Opening{4, factor};
        break;
    case ElementKind::Midpoint: opening.constellation = 8; break;
    case ElementKind::HouseRuler: opening.constellation = 6; break;
    case ElementKind::MidpointInSign: opening.constellation = 9; break;
    case ElementKind::MidpointInHouse: opening.constellation = 10; break;
    default: break;
    }
    return opening;
}

// Gives the code a constellation starts with. Where the previous index still fits it is carried
// over; otherwise, and for choices that cannot be carried, the first entry is taken.
uint32_t ConstellationCode(int constellation, uint32_t previous, int textChartKind)
{
    const uint32_t index = KeySubIndex(previous);
    const uint32_t body = index & ~kChart2BodyFlag;
    const uint32_t firstPair = MakeShortKey(0, 1);
    switch (constellation) {
    // The range is tested without the chart-2 flag, but the index is passed on with it, so the
    // body stays one of the second chart.
    case 0: return MakeObjectKey(ElementKind::Body1, body <= 37 ? index : 0, 0, 0);
    // With body 0 first, the single charts' list in 803 begins at body 1, hence a rest of 1; kinds
    // 6 to 11 list every body and can start at 0.
    case 1: return MakeObjectKey(ElementKind::Aspect, 0, 0, InRange(textChartKind, 6, 11) ? 0 : 1);
    case 2: return MakeObjectKey(ElementKind::BodyInHouse, index <= 12 ? index : 0, 0, 0);
    case 3: return MakeObjectKey(ElementKind::BodyInSign, index <= 12 ? index : 0, 0, 0);
    case 4: return MakeObjectKey(ElementKind::House, 0, 0, 0);
    case 5: return MakeObjectKey(ElementKind::CuspInSign, 0, 0, 0);
    case 6: return MakeObjectKey(ElementKind::HouseRuler, index, 0, 0);
    case 8: return MakeObjectKey(ElementKind::Midpoint, 0, 0, firstPair);
    case 9: return MakeObjectKey(ElementKind::MidpointInSign, 0, 0, firstPair);
    case 10: return MakeObjectKey(ElementKind::MidpointInHouse, 0, 0, firstPair);
    default: return MakeObjectKey(ElementKind::Text, kTextPrologue, 0, 0);
    }
}

bool ConstellationEnabled(int constellation, int textChartKind)
{
    if (constellation == 4 || constellation == 5)
        return textChartKind != kMidpointKind;
    if (constellation == 6)
        return textChartKind == kVocationalKind;
    return true;
}

// True for exactly the constellations for which SecondSelector fills a list.
bool SecondSelectorEnabled(int c)
{
    return c == 1 || c == 2 || c == 3 || c == 5 || c == 6 || c == 9 || c == 10;
}

bool ThirdSelectorEnabled(int c)
{
    return c == 1 || c == 6;
}

QString Title(int textChartKind, int constellation)
{
    // Keeps the index inside the command table; the chart kind is not limited and must be one that
    // has a name string.
    const int c = std::clamp(constellation, 0, kConstellationCount - 1);
    return QStringLiteral("[%1] %2")
        .arg(LoadStringPart(IDS_CHART_KIND_NAMES + textChartKind, 0),
             LoadStringPart(int(kConstellationCommands[c]), 0));
}

SelectorList FollowingBodies(int64_t first, uint32_t code, const Names& names)
{
    SelectorList list;
    // A first of -1, meaning no choice, starts at body 0; a first of 3 starts at 4; 36 leaves the
    // list empty with no selection.
    for (int64_t j = std::max<int64_t>(first, -1) + 1; j < kBodies; ++j)
        list.entries.push_back({names.bodies[size_t(j)], names.bodyData[size_t(j)]});
    return WithSelection(std::move(list), KeyRest(code));
}

// Works out what each selector should list for a chart kind, a constellation and a code, without
// touching the selectors themselves. Fill replaces a list, Clear empties it, and a selector not
// assigned keeps the default of Plan.
Plan PlanSelectors(int k, int c, uint32_t code, const Names& names)
{
    Plan plan;
    Plan::Selector& s1 = plan.selectors[0];
    Plan::Selector& s2 = plan.selectors[1];
    Plan::Selector& s3 = plan.selectors[2];
    // These lambdas capture by reference, so they use k after the folding below.
    const auto first = [&] { s1 = Fill(FirstSelector(k, c, code, names)); };
    // Reads the selection in s1, so first() has to run before it; the other way round the list
    // would start from body 0.
    const auto third = [&] { s3 = Fill(ThirdSelector(k, c, code, SelectedData(s1.list), names)); };
    // The additional texts have no second or third choice; lists left there would only mislead.
    const auto additional = [&] {
        s1 = Fill(AdditionalTexts(names));
        s2 = s3 = Clear();
    };
    // Only the replacement kind 3 is handed back here; no list is planned.
    if (k == 4) {
        plan.textChartKind = 3;
        return plan;
    }
    if (k == 6 || k == 8 || k == 9)
        k = 6;
    plan.textChartKind = k;
    if (k == kMidpointKind) {
        switch (c) {
        case 0: s1 = Fill(MidpointBodies(names, KeySubIndex(code))); s2 = s3 = Clear(); break;
        case 1:
            // The pair sits in the rest, the aspect in the group and the single body in the index,
            // the same places ChoiceCode writes them to.
            s1 = Fill(Pairs(names, KeyRest(code), true));
            s2 = Fill(Aspects(names, KeyGroup(code)));
            s3 = Fill(Bodies(names, kBodies, KeySubIndex(code)));
            break;
        case 2:
        case 3:
            s1 = Fill(MidpointBodies(names, KeySubIndex(code)));
            s2 = SecondSelector(c, code, names);
            s3 = Clear();
            break;
        case 5: first(); s2 = SecondSelector(c, code, names); s3 = Clear(); break;
        case kAdditionalTexts: additional(); break;
        case 8: s1 = Fill(Pairs(names, KeyRest(code), false)); s2 = s3 = Clear(); break;
        case 9:
        case 10:
            s1 = Fill(Pairs(names, KeyRest(code), false));
            s2 = SecondSelector(c, code, names);
            s3 = Clear();
            break;
        default: break;
        }
        return plan;
    }
    switch (c) {
    case 0:
    case 4: first(); s2 = s3 = Clear(); break;
    case 1: first(); s2 = SecondSelector(c, code, names); third(); break;
    case 2:
    case 3:
    case 5: first(); s2 = SecondSelector(c, code, names); s3 = Clear(); break;
    case 6:
        if (k == kVocationalKind) {
            first();
            s2 = Fill(Houses(names, KeyGroup(code)));
            third();
        } else if (k != 6) {
            // House rulers belong to the vocational kind alone, so the plan carries this flag in
            // place of lists.
            plan.switchToAdditional = true;
        }
        break;
    case kAdditionalTexts: additional(); break;
    default: break;
    }
    return plan;
}

// Builds the code for the entries now chosen, where `changed` is the selector the user moved and
// s1 to s3 are the item data of the three, -1 for none. The kind normally comes from the present
// code.
Choice ChoiceCode(int k, int c, UINT changed, uint32_t cur, int64_t s1, int64_t s2, int64_t s3)
{
    const uint32_t K = KeyIndex(cur);
    const bool first = changed == IDC_SELECTOR_1;
    const bool third = changed == IDC_SELECTOR_3;
    const uint32_t index = KeySubIndex(cur), group = KeyGroup(cur), rest = KeyRest(cur);
    // The answer to a selector that has no meaning in the constellation: the kind is kept and the
    // other parts are 0.
    const Choice none{Code(K, 0, 0, 0), false};
    if (k == 4)
        k = 3;
    if (k == 8 || k == 9)
        k = 6;
    if (c == kAdditionalTexts)
        return first ? Choice{Code(K, s1, group, rest), false} : none;
    if (k == kMidpointKind) {
        switch (c) {
        case 0:
        case 4: return first ? Choice{Code(K, s1, 0, 0), false} : none;
        case 1:
            // The pair of 801 becomes the rest and the body of 803 the index, as PlanSelectors
            // expects them.
            return third ? Choice{Code(K, s3, s2, s1), false}
                         : Choice{Code(ElementKind::Aspect, s3, s2, PairOf(s1)), false};
        case 2:
        case 5: return third ? none : Choice{Code(K, s1, s2, 0), false};
        case 3: return third ? none : Choice{Code(ElementKind::BodyInSign, s1, s2, 0), false};
        case 8: return first ? Choice{Code(ElementKind::Midpoint, 0, 0, PairOf(s1)), false} : none;
        case 9: return third ? none : Choice{Code(ElementKind::MidpointInSign, 0, s2, PairOf(s1)), false};
        case 10: return third ? none : Choice{Code(ElementKind::MidpointInHouse, 0, s2, PairOf(s1)), false};
        default: return none;
        }
    }
    switch (c) {
    case 0:
    case 4: return first ? Choice{Code(K, s1, 0, 0), false} : none;
    case 1:
        // With s1 = 2, s2 = 3 and s3 = 5, kinds 6 to 11 get index 5, group 3 and rest 2; the
        // single charts get index 2, group 3 and rest 5.
        if (InRange(k, 6, 11))
            return {Code(K, s3, s2, s1), false};
        // The single charts list only the bodies after the first one in 803.
        return {Code(K, s1, s2, s3), first && k != 5};
    case 2:
    case 3:
    case 5: return third ? none : Choice{Code(K, s1, s2, 0), false};
    case 6:
        if (k != kVocationalKind)
            return none;
        // Here only the part of the changed selector is replaced; the other two are taken from the
        // present code, not from the selectors.
        if (first)
            return {Code(K, s1, group, rest), false};
        if (third)
            return {Code(K, index, group, s3), false};
        return {Code(K, index, s2, rest), false};
    default: return none;
    }
}

// Turns a code into the three numbers of its text, with 0 in places the kind does not use.
std::array<int, 3> TextNumbers(uint32_t code, int textChartKind)
{
    const uint32_t K = KeyIndex(code);
    // The chart-2 flag is dropped from both body parts, so a body has the same text whichever
    // chart it belongs to.
    const int i = int(KeySubIndex(code) & ~kChart2BodyFlag);
    const int g = int(KeyGroup(code));
    const int r = int(KeyRest(code) & ~kChart2BodyFlag);
    switch (K) {
    case ElementKind::BodyInSign: return {TextIndexFor(i, 0, 4), TextIndexFor(g, 1, 1), 0};
    case ElementKind::Aspect:
        // Transit-family texts name the moving body first; it is the code's rest there.
        if (InRange(textChartKind, 6, 11))
            return {TextIndexFor(r, 0, 4), TextIndexFor(g, 1, 2), TextIndexFor(i, 0, 4)};
        return {TextIndexFor(i, 0, 4), TextIndexFor(g, 1, 2), TextIndexFor(r, 0, 4)};
    case ElementKind::Body1:
    case ElementKind::Body2: return {TextIndexFor(i, 0, 4), 0, 0};
    case ElementKind::BodyInHouse:
    case 10: return {TextIndexFor(i, 0, 4), TextIndexFor(g, 1, 6), 0};
    case ElementKind::CuspLine:
    case ElementKind::CuspInSign: return {TextIndexFor(i, 0, 6), TextIndexFor(g, 0, 1), 0};
    case ElementKind::House: return {TextIndexFor(i, 0, 6), 0, 0};
    case ElementKind::HouseRuler: return {TextIndexFor(i, 0, 4), TextIndexFor(g, 1, 6), TextIndexFor(r, 2, 6)};
    // Any other kind gives its index as it stands, flag included, and no further numbers.
    default: return {int(KeySubIndex(code)), 0, 0};
    }
}

// Parts a text into its title, the first line, and its body. "Sol\r\n\r\nTexto" has its first
// carriage return at 3 and the body at 7, giving "Sol" and "Texto". Nothing is returned when
// either part is missing or blank.
std::optional<Split> SplitText(const QString& text)
{
    // Only a carriage return ends the title, so a text with bare line feeds is not split; a return
    // at position 0 means an empty title.
    const qsizetype t = text.indexOf(u'\r');
    if (t <= 0)
        return std::nullopt;
    // Skips the whole run of line ends, so blank lines between title and body belong to neither.
    qsizetype b = t;
    while (b < text.size() && (text[b] == u'\r' || text[b] == u'\n'))
        ++b;
    if (b >= text.size())
        return std::nullopt;
    Split split{text.left(t), text.mid(b)};
    // Trimming serves the test only; the parts returned keep their spaces.
    if (split.title.trimmed().isEmpty() || split.body.trimmed().isEmpty())
        return std::nullopt;
    return split;
}

}  // namespace ScribletRules
