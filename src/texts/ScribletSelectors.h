#pragma once

#include "texts/ScribletHost.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The rules of the text editor's choice of a text: which constellation a factor opens, what each
// constellation and chart-kind command sets, what the three selectors list and which code a
// choice in them makes. Pure functions of their arguments, so the tables can be tested alone.
namespace ScribletRules {

// Names the lists show: the chart's bodies and house labels, the data of each body as the chart
// holds it, and the long names and abbreviations of the string table.
struct Names
{
    std::array<QString, 37> bodies;
    std::array<QString, 12> houses;
    std::array<int, 37> bodyData{};
    std::array<QString, 37> longNames;
    std::array<QString, 37> abbreviations;
    std::array<QString, 12> signs;
    std::array<QString, 11> aspects;
    QString house;      // "Casa"
    QString prologue;
    QString epilogue;
};
// The string-table parts of the names; bodies and houses as the defaults of a new chart.
Names DefaultNames();

// The text chart kind of a chart kind: 4 reads 3's texts, 8 and 9 read 6's.
int TextChartKind(int chartKind);

// Opening on a factor: the constellation and code, from the factor and the chart's kind.
struct Opening
{
    int constellation = 0;
    uint32_t code = 0;
};
Opening OpenOn(uint32_t factor, int chartKind, int currentConstellation);

// The code a constellation command sets from the previous code.
uint32_t ConstellationCode(int constellation, uint32_t previous, int textChartKind);

// Whether a constellation command may run, and the selectors 802 and 803 are enabled.
bool ConstellationEnabled(int constellation, int textChartKind);
bool SecondSelectorEnabled(int constellation);
bool ThirdSelectorEnabled(int constellation);

// "[Natal] Significado de los planetas".
QString Title(int textChartKind, int constellation);

// What filling the selectors does to each: nothing, empty it, or show a list.
struct Plan
{
    enum class Action { Keep, Clear, Fill };
    struct Selector
    {
        Action action = Action::Keep;
        SelectorList list;
    };
    int textChartKind = 0;
    // Constellation 6 outside the vocational chart switches to the additional texts.
    bool switchToAdditional = false;
    Selector selectors[3];
};
Plan PlanSelectors(int textChartKind, int constellation, uint32_t code, const Names& names);
// The following bodies of 803: those after the body chosen in 801.
SelectorList FollowingBodies(int64_t first, uint32_t code, const Names& names);

// The code made by a choice in a selector (801-803), from the selected items' data.
struct Choice
{
    uint32_t code = 0;
    // The choice in 801 first refills 803 with the bodies following it.
    bool refillThird = false;
};
Choice ChoiceCode(int textChartKind, int constellation, UINT changed, uint32_t current, int64_t s1, int64_t s2,
                  int64_t s3);

// The three TextID numbers of a code as the text table keys it; aspects of the transit family
// name the moving body first.
std::array<int, 3> TextNumbers(uint32_t code, int textChartKind);

// Splitting a text for saving: the first line is the title, the text after the line breaks that
// follow it the body. Nothing when the text has no title line or no body.
struct Split
{
    QString title;
    QString body;
};
std::optional<Split> SplitText(const QString& text);

}  // namespace ScribletRules
