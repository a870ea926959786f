#include "input/TwoChartTextFactors.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "platform/core/StringTable.h"

#include <algorithm>

namespace {

// The words of a header split into the factor they name.
struct FactorWords
{
    enum Form { Unknown, Prologue, Epilogue, House, Body, Cusp, BodyInSign, BodyInHouse, Aspect };
    Form form = Unknown;
    int body = -1;  // body index (the first body of an aspect)
    int sign = -1;  // 0-11
    int house = -1; // 0-11
    int type = -1;  // aspect type
    int other = -1; // second body of an aspect
};

// String-table ids of the first body, sign and aspect name.
constexpr int kStrFirstBody = 0;
constexpr int kStrFirstSign = 37;
constexpr int kStrFirstAspect = 49;
constexpr int kAspectTypeCount = 11;

constexpr int kTextBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
constexpr int kPrologueKey = 51;
constexpr int kEpilogueKey = 52;

QString Name(int stringId)
{
    return LoadStringPart(stringId, 0).toLower();
}

int BodyIndex(const QString& word)
{
    for (int body : kTextBodies)
        if (Name(kStrFirstBody + body) == word)
            return body;
    return -1;
}

int SignIndex(const QString& word)
{
    for (int sign = 0; sign < 12; ++sign)
        if (Name(kStrFirstSign + sign) == word)
            return sign;
    return -1;
}

// "7" gives house 6; anything but 1-12 without leading zeros -1.
int HouseNumber(const QString& digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n < 1 || n > 12 || digits != QString::number(n))
        return -1;
    return n - 1;
}

int HouseIndex(const QString& words)
{
    const QString prefix = QStringLiteral("casa ");
    return words.startsWith(prefix) ? HouseNumber(words.mid(prefix.size())) : -1;
}

FactorWords SplitFactorWords(const QString& factor, int aspectTypes)
{
    FactorWords w;
    if (factor == QStringLiteral("prólogo")) {
        w.form = FactorWords::Prologue;
        return w;
    }
    if (factor == QStringLiteral("epílogo")) {
        w.form = FactorWords::Epilogue;
        return w;
    }
    if (w.house = HouseIndex(factor); w.house >= 0) {
        w.form = FactorWords::House;
        return w;
    }
    if (w.body = BodyIndex(factor); w.body >= 0) {
        w.form = FactorWords::Body;
        return w;
    }
    const QString en = QStringLiteral(" en ");
    const QString cusp = QStringLiteral("cúspide ");
    if (factor.startsWith(cusp)) {
        const int at = factor.indexOf(en);
        w.house = at < 0 ? -1 : HouseNumber(factor.mid(cusp.size(), at - cusp.size()));
        w.sign = at < 0 ? -1 : SignIndex(factor.mid(at + en.size()));
        w.form = w.house >= 0 && w.sign >= 0 ? FactorWords::Cusp : FactorWords::Unknown;
        return w;
    }
    if (const int at = factor.indexOf(en); at > 0) {
        w.body = BodyIndex(factor.left(at));
        const QString rest = factor.mid(at + en.size());
        w.sign = SignIndex(rest);
        w.house = w.sign >= 0 ? -1 : HouseIndex(rest);
        w.form = w.body < 0                ? FactorWords::Unknown
                 : w.sign >= 0             ? FactorWords::BodyInSign
                 : w.house >= 0            ? FactorWords::BodyInHouse
                                           : FactorWords::Unknown;
        return w;
    }
    for (int type = 0; type < std::min(aspectTypes, kAspectTypeCount); ++type) {
        const QString word = u' ' + Name(kStrFirstAspect + type) + u' ';
        const int at = factor.indexOf(word);
        if (at <= 0)
            continue;
        w.body = BodyIndex(factor.left(at));
        w.other = BodyIndex(factor.mid(at + word.size()));
        w.type = type;
        w.form = w.body >= 0 && w.other >= 0 ? FactorWords::Aspect : FactorWords::Unknown;
        return w;
    }
    w.body = -1;
    return w;
}

QString FactorWordsTextId(const FactorWords& w)
{
    switch (w.form) {
    case FactorWords::Prologue:
        return MakeTextId(kPrologueKey, 0, 0);
    case FactorWords::Epilogue:
        return MakeTextId(kEpilogueKey, 0, 0);
    case FactorWords::House:
        return MakeTextId(g_HouseTextKeys[w.house], 0, 0);
    case FactorWords::Body:
        return MakeTextId(g_BodyTextKeys[w.body], 0, 0);
    case FactorWords::Cusp:
        return MakeTextId(g_HouseTextKeys[w.house], g_SignTextKeys[w.sign], 0);
    case FactorWords::BodyInSign:
        return MakeTextId(g_BodyTextKeys[w.body], g_SignTextKeys[w.sign], 0);
    case FactorWords::BodyInHouse:
        return MakeTextId(g_BodyTextKeys[w.body], g_HouseTextKeys[w.house], 0);
    case FactorWords::Aspect:
        return MakeTextId(g_BodyTextKeys[w.body], g_AspectTextKeys[w.type], g_BodyTextKeys[w.other]);
    case FactorWords::Unknown:
        break;
    }
    return {};
}

QString UnknownFactor(const QString& factor, QString* reason)
{
    *reason = QStringLiteral("unknown factor \"%1\"").arg(factor);
    return {};
}

} // namespace

QString TwoChartTextIdForFactor(const QString& factor, QString* error)
{
    QString reason;
    const FactorWords words = SplitFactorWords(factor, kAspectTypeCount);
    const QString id = words.form == FactorWords::Unknown ? UnknownFactor(factor, &reason) : FactorWordsTextId(words);
    if (error)
        *error = reason;
    return id;
}
