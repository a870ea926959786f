// The export of every chart kind but the natal one, each against a text database the test fills.
#include "ExportFixture.h"

#include "model/ChartAge.h"
#include "model/ElementCode.h"
#include "model/KVAspectLayout.h"
#include "model/KVBeruf.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognose.h"
#include "model/KVTimePlace.h"
#include "platform/gui/RichText.h"
#include "texts/ExportParts.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

class MemberExport : public ExportTest
{
protected:
    void Add(int textKind, const QString& textId, const QString& title, const QString& text)
    {
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        db.Execute(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?)").arg(TextTableName(textKind)),
                   {textId, title, text});
    }
    void Add(int textKind, int a, int b, int c, const QString& title, const QString& text)
    {
        Add(textKind, MakeTextId(a, b, c), title, text);
    }
    // The pane's lines after the first line that equals `title`; empty when it is missing.
    QStringList LinesAfter(const QString& title) const
    {
        const QStringList lines = Text().split("\r\n");
        const qsizetype at = lines.indexOf(title);
        return at < 0 ? QStringList() : lines.mid(at + 1);
    }
    CKVCalc* Calc() { return model->GetCalc(); }
    // The first body shown in the current kind.
    int FirstShown()
    {
        for (int b = 0; b < kBodyCount; ++b)
            if (Calc()->GetPlanets()->GetAt(b)->IsVisible())
                return b;
        return -1;
    }
};

struct Member {
    int chartKind;
    int textKind;
    const char* title;
};
// The cover's first line and the table of every member.
const Member kMembers[] = {
    {1, 3, "Horóscopo Solar"},        {2, 4, "Horóscopo Lunar"},
    {3, 7, "Horóscopo Combinado"},    {4, 7, "Horóscopo Compuesto"},
    {5, 6, "Horóscopo Sinastría"},    {6, 5, "Tránsitos"},
    {7, 5, "Tránsitos"},              {10, 9, "Progresiones secundarias"},
    {11, 10, "Direcciones arco solar"}, {12, 11, "Puntos medios"},
    {13, 0, "Interpretación abreviada"}, {14, 1, "Orientación profesional"},
};

// Each member finds its texts in its own table: an empty database gives message 6602 and closes
// the pane; a filled table writes the cover at 24 points, prologue, body texts and epilogue, and
// so does an empty database of a group with the filled one after it, as the panes read them.
TEST_F(MemberExport, EveryKindWritesFromItsOwnTable)
{
    const QString filled = database;
    for (const Member& member : kMembers) {
        SCOPED_TRACE(member.title);
        ASSERT_EQ(model->ShowChart(member.chartKind), 1);
        messages.clear();
        Run(0x33E8);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Para este tema astrológico no existe"));
        EXPECT_FALSE(view->pane.IsWindow());

        messages.clear();
        database = dir.filePath(QStringLiteral("tabla%1.adb").arg(member.chartKind));
        {
            CDaoDatabase db;
            db.Create(database);
            CreateTextTables(db);
        }
        FillAllTexts(database, TextTableName(member.textKind), "Texto");
        // A meaning of the Sun in the midpoint table's own form.
        Add(member.textKind, MidpointTextId(MakeObjectKey(ElementKind::Body1, 0, 0, 0)), "Sol medio", "x");
        Run(0xBFFF);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        ASSERT_TRUE(view->pane.IsWindow());
        const QString text = Text();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(member.title) + "\r\n")) << text.left(40).toStdString();
        EXPECT_EQ(FormatAt(0).fontPointSize(), 24.0);
        EXPECT_TRUE(text.contains("Título 51 0 0\r\n"));
        EXPECT_TRUE(text.contains("Título 52 0 0"));
        const QString meaning = QStringLiteral("Título %1 0 0").arg(g_BodyTextKeys[FirstShown()]);
        EXPECT_TRUE(text.contains(member.chartKind == 12 ? QStringLiteral("Sol medio") : meaning));

        fallbacks = {database};
        database = filled;
        Run(0xBFFF);
        fallbacks.clear();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        ASSERT_TRUE(view->pane.IsWindow());
        EXPECT_EQ(Text().size(), text.size());
        EXPECT_TRUE(Text() == text);
    }
}

// Two-person covers: person 2 without a name keeps the "y" line and the rest of its lines; the
// synastry's glyph block holds both Suns' signs.
TEST_F(MemberExport, TwoPersonCovers)
{
    model->GetPartnerInfo()->SetName(QString());
    ASSERT_EQ(model->ShowChart(3), 1);
    AddText(51, 0, 0, "x", "x");
    Run(0x0400);
    EXPECT_TRUE(Text().contains("\r\ny\r\n\r\n\r\n \r\n")) << Text().toStdString();

    ASSERT_EQ(model->ShowChart(5), 1);
    Run(0x8400);
    const CKVPlanet* sun1 = Calc()->GetPlanets()->GetAt(0);
    const CKVPlanet* sun2 = Calc()->GetPlanets2()->GetAt(0);
    QString glyphs;
    for (const QChar c : exportparts::SignGlyph(*Calc(), sun1->m_Sign) + exportparts::SignGlyph(*Calc(), sun2->m_Sign))
        glyphs += RichText::SymbolChar(uint8_t(c.unicode()));
    EXPECT_TRUE(Text().endsWith(glyphs + "\r\n\r\n"));
    EXPECT_EQ(FaceAt(Text().size() - 5), "Sigilla99");
}

// The solar return's cover shows the second moment's date with the birth time; the lunar return's
// the birth date.
TEST_F(MemberExport, ReturnCoversTakeTheirDates)
{
    CKVPersonInfo* person = model->GetPersonInfo();
    person->GetSecondTimePlace().SetDateTime(COleDateTime(2021, 5, 17, 9, 30, 0));
    const COleDateTime birth = person->GetBirthTimePlace().GetDateTime();
    const QString birthDay = DayOfMoment(birth).Format();
    const QString birthTime = TimeOfMoment(birth).Format();
    ASSERT_EQ(model->ShowChart(1), 1);
    person->GetSecondTimePlace().SetDateTime(COleDateTime(2021, 5, 17, 9, 30, 0));
    Run(0x0400);
    EXPECT_TRUE(Text().contains("\r\n" + COleDateTime(2021, 5, 17, 0, 0, 0).Format() + "\r\n")) << Text().toStdString();
    EXPECT_FALSE(Text().contains(birthDay));
    EXPECT_TRUE(Text().contains("\r\n" + birthTime + "\r\n"));
    ASSERT_EQ(model->ShowChart(2), 1);
    Run(0x0400);
    EXPECT_TRUE(Text().contains("\r\n" + birthDay + "\r\n"));
}

// The short interpretation writes its texts right under their titles, without glyphs too.
TEST_F(MemberExport, ShortInterpretationHasNoExtraBreak)
{
    ASSERT_EQ(model->ShowChart(13), 1);
    ASSERT_GE(FirstShown(), 0);
    Add(0, g_BodyTextKeys[FirstShown()], 0, 0, "El Sol", "Luz.");
    Run(0x0020);
    EXPECT_EQ(Text(), "\r\n\r\nEl Sol\r\nLuz.");
}

// A synastry body's house text is that of person 2's house it stands in.
TEST_F(MemberExport, SynastryHouseFromPartnersHouses)
{
    ASSERT_EQ(model->ShowChart(5), 1);
    int b = 0;
    while (b < kBodyCount && (!Calc()->GetPlanets()->GetAt(b)->IsVisible() ||
                              Calc()->GetPlanets()->GetAt(b)->m_OtherHouse == Calc()->GetPlanets()->GetAt(b)->m_House))
        ++b;
    ASSERT_LT(b, kBodyCount) << "no body stands in another house of the partner's chart";
    const CKVPlanet* body = Calc()->GetPlanets()->GetAt(b);
    const int partnerHouse = Calc()->GetHouses()->GetAt(body->m_OtherHouse).m_Index;
    const int ownHouse = Calc()->GetHouses()->GetAt(body->m_House).m_Index;
    Add(6, g_BodyTextKeys[b], g_HouseTextKeys[partnerHouse], 0, "Casa de la pareja", "x");
    Add(6, g_BodyTextKeys[b], g_HouseTextKeys[ownHouse], 0, "Casa propia", "x");
    Run(0x0080);
    EXPECT_TRUE(Text().contains("Casa de la pareja"));
    EXPECT_FALSE(Text().contains("Casa propia"));
}

// Transits: an aspect to a natal body that is switched off is still written under the moving
// body; progressions key an aspect text with the moving body first.
TEST_F(MemberExport, MovingChartAspects)
{
    ASSERT_EQ(model->ShowChart(6), 1);
    CKVAspects* aspects = Calc()->GetAspects();
    CKVAspectLayout* layout = Calc()->GetAspectLayout();
    int natal = -1, moving = -1;
    for (int j = 1; j < kBodyCount && natal < 0; ++j)
        for (int i = 0; i < kBodyCount && natal < 0; ++i) {
            const CKVAspect* aspect = aspects->GetAt(j, i);
            if (aspect->GetType() != kNoAspect && layout->GetSwitch(aspect->GetType()) &&
                layout->GetPairValue(i, j) == 0 && Calc()->GetPlanets()->GetAt(i)->IsVisible()) {
                natal = j;
                moving = i;
            }
        }
    ASSERT_GE(natal, 0);
    const int type = aspects->GetAt(natal, moving)->GetType();
    Calc()->GetPlanets()->GetAt(natal)->SetVisible(0);
    Add(5, g_BodyTextKeys[moving], g_AspectTextKeys[type], g_BodyTextKeys[natal], "Tránsito a oculto", "x");
    Run(0x0100);
    EXPECT_TRUE(Text().contains("Tránsito a oculto"));
    Calc()->GetPlanets()->GetAt(natal)->SetVisible(1);

    ASSERT_EQ(model->ShowChart(10), 1);
    aspects = Calc()->GetAspects();
    int b = -1, j = -1;
    for (int x = 0; x < kBodyCount && b < 0; ++x)
        for (int y = 0; y < kBodyCount && b < 0; ++y)
            if (x != y && Calc()->GetPlanets()->GetAt(x)->IsVisible() && aspects->GetAt(x, y)->GetType() != kNoAspect &&
                aspects->GetAt(x, y)->IsActive()) {
                b = x;
                j = y;
            }
    ASSERT_GE(b, 0);
    const int key = g_AspectTextKeys[aspects->GetAt(b, j)->GetType()];
    Add(9, g_BodyTextKeys[j], key, g_BodyTextKeys[b], "Progresado primero", "x");
    Add(9, g_BodyTextKeys[b], key, g_BodyTextKeys[j], "Radical primero", "x");
    Run(0x0100);
    EXPECT_TRUE(Text().contains("Progresado primero"));
    if (!(aspects->GetAt(j, b)->IsActive() && Calc()->GetPlanets()->GetAt(j)->IsVisible())) {
        EXPECT_FALSE(Text().contains("Radical primero"));
    }
}

// Months and days are counted by the calendar: the days run from the last monthly birthday
// before the target, and a borrowed month takes one of the given years.
TEST(ChartAgeTest, SolarArcAgeCountsByTheCalendar)
{
    struct Case {
        COleDateTime birth, target;
        int years;
        ChartAge age;
    };
    const Case cases[] = {
        // 15 July to 15 November, then the 28 days of November to the 13th of December.
        {COleDateTime(1985, 7, 15, 14, 30, 0), COleDateTime(2026, 12, 13, 0, 0, 0), 41, {41, 4, 28}},
        {COleDateTime(1970, 3, 20, 12, 0, 0), COleDateTime(2010, 6, 5, 0, 0, 0), 40, {40, 2, 16}},
        {COleDateTime(1970, 1, 20, 12, 0, 0), COleDateTime(2010, 1, 5, 0, 0, 0), 40, {39, 11, 16}},
        // A birthday on the 31st falls on a shorter month's last day.
        {COleDateTime(1970, 1, 31, 12, 0, 0), COleDateTime(2011, 3, 1, 0, 0, 0), 41, {41, 1, 1}},
        {COleDateTime(1970, 5, 20, 8, 0, 0), COleDateTime(2001, 5, 20, 12, 0, 0), 31, {31, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.Format().toStdString());
        const ChartAge age = AgeAt(c.birth, c.target, c.years);
        EXPECT_EQ(age.years, c.age.years);
        EXPECT_EQ(age.months, c.age.months);
        EXPECT_EQ(age.days, c.age.days);
    }
}

// The direction cover gives the age in years, months and days; the progression the year of life.
TEST_F(MemberExport, MovingChartCoverLines)
{
    ASSERT_EQ(model->ShowChart(11), 1);
    Run(0x0400);
    EXPECT_TRUE(Text().contains(" años  ")) << Text().toStdString();
    EXPECT_TRUE(Text().contains(" días\r\n"));
    model->m_YearOfLife = 36;
    ASSERT_EQ(model->ShowChart(10), 1);
    model->m_YearOfLife = 36;
    Run(0x0400);
    EXPECT_TRUE(Text().contains("\r\n36. (año en curso)\r\n")) << Text().toStdString();
    ASSERT_EQ(model->ShowChart(6), 1);
    Run(0x0400);
    EXPECT_TRUE(Text().contains("\r\npara el ")) << Text().toStdString();
}

}  // namespace

namespace {

// A forecast of five months: the Moon enters signs more than once and forms the same aspect in
// several periods; each gets one text with all its period lines, and a sign it never enters none.
TEST_F(MemberExport, ForecastTextsCarryEveryPeriod)
{
    ASSERT_EQ(model->ShowChart(7), 1);
    auto* forecast = dynamic_cast<CKVPrognose*>(Calc());
    ASSERT_NE(forecast, nullptr);
    const COleDateTime start(2020, 1, 1, 0, 0, 0);
    forecast->ApplySettings(kForecastUser, start, start + COleDateTimeSpan(150.0));
    for (int b = 0; b < kBodyCount; ++b)
        forecast->GetPlanet2(b)->SetVisible(b == 1);
    ASSERT_TRUE(forecast->BuildEphemeris(0));
    FillAllTexts(database, TextTableName(5), "Texto");
    Run(0xBFFF);
    const int moonKey = g_BodyTextKeys[1];

    forecast->BuildSignList(0);
    int twice = -1, count = 0;
    for (int s = 0; s < 12 && twice < 0; ++s) {
        count = 0;
        for (int i = 0; i < int(forecast->m_SignList.size()); ++i)
            count += forecast->GetSignEntry(i).body == 1 && forecast->GetSignEntry(i).sign == s ? 1 : 0;
        if (count >= 2)
            twice = s;
    }
    ASSERT_GE(twice, 0);
    const QString title = QStringLiteral("Título %1 %2 0").arg(moonKey).arg(g_SignTextKeys[twice]);
    EXPECT_EQ(Text().count("\r\n" + title + "\r\n"), 1);
    QStringList after = LinesAfter(title);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(after.value(i).startsWith("desde: ")) << i;
    EXPECT_TRUE(after.value(count).startsWith("Texto ("));

    forecast->BuildAspectList(0);
    std::map<std::pair<int, int>, int> periods;
    for (int i = 0; i < int(forecast->m_AspectList.size()); ++i) {
        const auto entry = forecast->GetAspectEntry(i);
        if (entry.transitBody == 1 && Calc()->GetPlanets()->GetAt(entry.natalBody)->IsVisible())
            ++periods[{entry.natalBody, entry.type}];
    }
    const auto three = std::find_if(periods.begin(), periods.end(), [](const auto& p) { return p.second >= 3; });
    ASSERT_NE(three, periods.end());
    const QString aspectTitle = QStringLiteral("Título %1 %2 %3")
                                    .arg(moonKey)
                                    .arg(g_AspectTextKeys[three->first.second])
                                    .arg(g_BodyTextKeys[three->first.first]);
    EXPECT_EQ(Text().count("\r\n" + aspectTitle + "\r\n"), 1);
    after = LinesAfter(aspectTitle);
    for (int i = 0; i < three->second; ++i)
        EXPECT_TRUE(after.value(i).startsWith("desde: ")) << i;
    // The Sun is switched off: no text of it, though the lists of the chart data hold none of it either.
    EXPECT_FALSE(Text().contains(QStringLiteral("Título %1 0 0").arg(g_BodyTextKeys[0])));
    // The lists come first, the house list under its heading.
    EXPECT_TRUE(Text().contains("\r\n\r\nPlanetas en casas\r\n\r\n"));
    // The cover's period, both ends labelled alike.
    const QStringList cover = Text().split("\r\n").mid(0, 12);
    const qsizetype from = cover.indexOf(QRegularExpression("^desde.*"));
    ASSERT_GE(from, 0) << cover.join(u'|').toStdString();
    EXPECT_TRUE(cover[from].startsWith("desde: ")) << cover[from].toStdString();
    EXPECT_TRUE(cover.value(from + 1).startsWith("hasta: ")) << cover.value(from + 1).toStdString();
}

// The vocational chart: a ruler of chosen houses gets one ruler text per ruled house instead of
// its house text, also when no factor tree filled the chart's links; a missing ruler text leaves
// nothing; with no links every body gets its house text.
TEST_F(MemberExport, VocationalRulerTexts)
{
    ASSERT_EQ(model->ShowChart(14), 1);
    auto* vocational = dynamic_cast<CKVBeruf*>(Calc());
    ASSERT_NE(vocational, nullptr);
    // Choose two houses whose cusps one body rules, when the sample has such a pair.
    std::map<int, std::vector<int>> ruled;
    for (int h = 0; h < 12; ++h)
        ruled[g_SignRulers[vocational->GetHouses()->GetAt(h).m_Sign]].push_back(h);
    const auto both = std::find_if(ruled.begin(), ruled.end(), [](const auto& r) { return r.second.size() >= 2; });
    ASSERT_NE(both, ruled.end());
    const int ruler = both->first;
    const int first = both->second[0], second = both->second[1];
    g_VocationOptions.fill(0);
    g_VocationOptions[size_t(first)] = g_VocationOptions[size_t(second)] = 1;
    ASSERT_EQ(model->ShowChart(14), 1);
    vocational = dynamic_cast<CKVBeruf*>(Calc());
    vocational->m_Rulers.clear();  // as with the aspect tab active since the chart became vocational
    const CKVPlanet* body = vocational->GetPlanets()->GetAt(ruler);
    ASSERT_TRUE(body->IsVisible());
    const int own = body->m_House;
    const int key = g_BodyTextKeys[ruler];
    Add(1, key, g_HouseTextKeys[first], g_HouseTextKeys[own], "Regente primera", "x");
    Add(1, key, g_HouseTextKeys[second], g_HouseTextKeys[own], "Regente segunda", "x");
    Add(1, key, g_HouseTextKeys[vocational->GetHouses()->GetAt(own).m_Index], 0, "Casa del regente", "x");
    Run(0x0080);
    const QString text = Text();
    EXPECT_TRUE(text.contains("Regente primera"));
    EXPECT_TRUE(text.indexOf("Regente primera") < text.indexOf("Regente segunda"));
    EXPECT_FALSE(text.contains("Casa del regente"));

    // Its ruler text for the second house missing: nothing in its place.
    {
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        db.Execute(QStringLiteral("DELETE FROM BerufsTexte WHERE Titel = ?"), {QStringLiteral("Regente segunda")});
    }
    Run(0x0080);
    EXPECT_TRUE(Text().contains("Regente primera"));
    EXPECT_FALSE(Text().contains("Regente segunda"));
    EXPECT_FALSE(Text().contains("Casa del regente"));

    // An empty ruler list (the house is shown, 2, but its ruler is not asked for): the ordinary
    // house text.
    g_VocationOptions.fill(0);
    g_VocationOptions[size_t(own)] = 2;  // shown, but not a ruled house
    ASSERT_EQ(model->ShowChart(14), 1);
    ASSERT_TRUE(dynamic_cast<CKVBeruf*>(Calc())->BuildRulerLinks().empty());
    ASSERT_TRUE(Calc()->GetPlanets()->GetAt(ruler)->IsVisible());
    Run(0x0080);
    EXPECT_TRUE(Text().contains("Casa del regente"));
    g_VocationOptions.fill(0);
    g_VocationOptions[5] = g_VocationOptions[9] = 1;
}

}  // namespace

namespace {

class MidpointExport : public MemberExport
{
protected:
    void SetUp() override
    {
        MemberExport::SetUp();
        ASSERT_EQ(model->ShowChart(12), 1);
        chart = dynamic_cast<CKVHalbsumme*>(Calc());
        ASSERT_NE(chart, nullptr);
    }
    // Only the two elements of the pair (i, j) shown.
    void ShowOnly(int i, int j)
    {
        for (CKVHalbsummePlanet& element : chart->m_Midpoints.m_Midpoints)
            element.m_MidpointVisible = 0;
        chart->m_Midpoints.GetMidpoint(MidpointIndex(i, j)).m_MidpointVisible = 1;
        chart->m_Midpoints.GetMidpoint(MidpointIndex(j, i)).m_MidpointVisible = 1;
        chart->m_Midpoints.UpdateAspectStates();
    }
    CKVHalbsumme* chart = nullptr;
};

// A pair's meaning, saved under the key the editor and the pages form from either order of the
// pair, is read once; by body under the heading of its lower body, followed by the texts of the
// sign and house of its midpoint (element (0, 1)), never of the point opposite it; by pair
// without signs and houses. (The meaning was written once per body, 37 times, and the sign and
// house were those of element (1, 0), the opposite point.)
TEST_F(MidpointExport, EachPairOnceInTheSignAndHouseOfItsMidpoint)
{
    ShowOnly(0, 1);
    const CKVHalbsummePlanet& midpoint = chart->m_Midpoints.GetMidpoint(MidpointIndex(0, 1));
    const CKVHalbsummePlanet& opposite = chart->m_Midpoints.GetMidpoint(MidpointIndex(1, 0));
    ASSERT_NE(midpoint.m_House, opposite.m_House);
    // The figure label of the Moon/Sun midpoint, as the editor and the pages get it.
    Add(11, MidpointTextId(ElementKind::Midpoint + 256 * MakeShortKey(1, 0)), "Sol/Luna", "x");
    const uint32_t pair = MakeShortKey(0, 1);
    for (const auto& [element, where] : {std::pair{&midpoint, "medio"}, std::pair{&opposite, "opuesto"}}) {
        Add(11, MidpointTextId(MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(element->m_Sign), pair)),
            QStringLiteral("Signo del punto %1").arg(where), "x");
        Add(11, MidpointTextId(MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(element->m_House), pair)),
            QStringLiteral("Casa del punto %1").arg(where), "x");
    }
    g_PrintSort = 1;
    Run(0x00E0);
    QString text = Text();
    EXPECT_EQ(text.count("Sol/Luna\r\n"), 1) << text.left(300).toStdString();
    EXPECT_EQ(text.count("Signo del punto medio"), 1);
    EXPECT_EQ(text.count("Casa del punto medio"), 1);
    EXPECT_FALSE(text.contains("opuesto"));
    const qsizetype heading = text.indexOf("Sol en los puntos medios\r\n");
    EXPECT_GE(heading, 0);
    EXPECT_LT(heading, text.indexOf("Sol/Luna\r\n"));
    EXPECT_EQ(text.count("en los puntos medios"), 1) << "no heading over a body without texts";
    g_PrintSort = 0;
    Run(0x00E0);
    text = Text();
    EXPECT_EQ(text.count("Sol/Luna\r\n"), 1);
    EXPECT_FALSE(text.contains("del punto"));
    EXPECT_FALSE(text.contains("en los puntos medios"));
    g_PrintSort = 1;
}

// A body's aspect is read to the midpoint only: to the opposite point the pair's aspect text
// would describe another figure. With a text for every aspect type of every body to Sun/Moon,
// both orders write exactly the active aspects to element (0, 1).
TEST_F(MidpointExport, AspectsAreReadToTheMidpointOnly)
{
    // A wider orb than the default, so that the opposite point has aspects of its own.
    const double orb = g_MidpointOrb;
    g_MidpointOrb = 3.0;
    ASSERT_EQ(model->ShowChart(12), 1);
    g_MidpointOrb = orb;
    chart = dynamic_cast<CKVHalbsumme*>(Calc());
    ShowOnly(0, 1);
    int toMidpoint = 0, toOpposite = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        for (int t = 0; t < kAspectTypeCount; ++t)
            Add(11, MidpointTextId(MakeObjectKey(ElementKind::Aspect, uint32_t(b), uint32_t(t), MakeShortKey(0, 1))),
                QStringLiteral("Aspecto %1 %2").arg(b).arg(t), "x");
        const auto active = [&](int m) {
            const CKVAspect* aspect = chart->GetMidpointAspect(b, m);
            return aspect && aspect->GetType() != kNoAspect && aspect->IsActive() ? 1 : 0;
        };
        toMidpoint += active(MidpointIndex(0, 1));
        toOpposite += active(MidpointIndex(1, 0));
    }
    ASSERT_GT(toMidpoint, 0);
    ASSERT_GT(toOpposite, 0);
    for (const int sort : {1, 0}) {
        g_PrintSort = sort;
        Run(0x0100);
        EXPECT_EQ(Text().count("Aspecto "), toMidpoint) << sort;
    }
    g_PrintSort = 1;
}

// An aspect to a midpoint of the Ascendant and Midheaven has a key above 2^31: written unsigned,
// it is found; with the sort flag it stands under its body, without it after the pair's meaning.
TEST_F(MidpointExport, AspectKeysAboveTwoToTheThirtyOne)
{
    int body = -1, first = -1, second = -1;
    for (int i = 30; i < kBodyCount && body < 0; ++i)
        for (int j = std::max(i + 1, 32); j < kBodyCount && body < 0; ++j) {
            ShowOnly(i, j);
            for (int b = 0; b < kBodyCount && body < 0; ++b) {
                const CKVAspect* aspect = chart->GetMidpointAspect(b, MidpointIndex(i, j));
                if (aspect && aspect->GetType() != kNoAspect && aspect->IsActive()) {
                    body = b;
                    first = i;
                    second = j;
                }
            }
        }
    ASSERT_GE(body, 0) << "no aspect to a midpoint of the last bodies in the sample";
    ShowOnly(first, second);
    const int type = chart->GetMidpointAspect(body, MidpointIndex(first, second))->GetType();
    const uint32_t key = MakeObjectKey(ElementKind::Aspect, uint32_t(body), uint32_t(type), MakeShortKey(uint32_t(first), uint32_t(second)));
    ASSERT_GE(key, 0x80000000u);
    Add(11, MidpointTextId(key), "Aspecto al punto medio", "x");
    for (const int sort : {1, 0}) {
        g_PrintSort = sort;
        Run(0x0100);
        EXPECT_EQ(Text().count("Aspecto al punto medio"), 1) << sort;
    }
    g_PrintSort = 1;
}

// The name table of the midpoints: both abbreviations joined by "/", the house counted from 1;
// the row of the point opposite the midpoint says so in a last column.
TEST_F(MidpointExport, ChartDataTable)
{
    ShowOnly(0, 1);
    Run(0x0002);
    const QStringList lines = Text().split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Puntos medios");
    const QString sun = Calc()->GetPlanets()->GetAt(0)->GetAbbreviation();
    const QString moon = Calc()->GetPlanets()->GetAt(1)->GetAbbreviation();
    const auto row = [&](int first, int second, const QString& name) {
        const CKVHalbsummePlanet& element = chart->m_Midpoints.GetMidpoint(MidpointIndex(first, second));
        return name + "\t" + element.GetSignPositionText() + "\t" +
               exportparts::SignAbbreviation(*Calc(), element.m_Sign) + "\t" + element.GetHousePositionText() +
               "\tCasa\t" + QString::number(element.m_House + 1);
    };
    EXPECT_TRUE(lines.contains(row(0, 1, sun + "/" + moon))) << Text().toStdString();
    EXPECT_TRUE(lines.contains(row(1, 0, moon + "/" + sun) + "\tpunto opuesto")) << Text().toStdString();
}

}  // namespace
