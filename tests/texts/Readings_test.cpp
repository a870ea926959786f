// Whole readings of the samples, as the export writes them over the shipped edition texts: a reader
// meets no sentence twice, and no sentence frame (the sentence with its factor words masked) more
// than three times. ORVANTA_READING_DUMP=<folder> writes each reading there as plain text, to be read
// through as a user would.
#include "ExportFixture.h"
#include "input/TextTableChecks.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "model/KVSolar.h"
#include "texts/ExportIds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <map>

namespace {

struct ReadingCase
{
    const char* name; // for the test's name and the dump's file name
    int chartKind;
    const char* sample;
    const char* partner; // the other person of the two-chart kinds
    // The second moment (transit day, return, period start), or an age in years when year < 200.
    int year, month = 6, day = 15;
    bool minorAspects = false;
};

// Words that name a factor: masked, with the article or preposition before them, when sentences are
// compared by their frame.
bool IsFactorWord(const QString& word)
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* s :
             {"sol", "luna", "mercurio", "venus", "marte", "júpiter", "saturno", "urano", "neptuno", "plutón", "quirón",
              "lilith", "nodo", "nodos", "norte", "sur", "fortuna", "ascendente", "medio", "cielo", "aries", "tauro",
              "géminis", "cáncer", "leo", "virgo", "libra", "escorpio", "sagitario", "capricornio", "acuario", "piscis",
              "conjunción", "oposición", "cuadratura", "trígono", "sextil", "semisextil", "quincuncio", "natal",
              "progresado", "progresada", "dirigido", "dirigida", "casa", "casas", "cúspide", "primera", "segunda",
              "tercera", "cuarta", "quinta", "sexta", "séptima", "octava", "novena", "décima", "undécima",
              "duodécima", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once",
              "doce"})
            w.insert(QString::fromUtf8(s));
        return w;
    }();
    return words.contains(word) || (!word.isEmpty() && word.front().isDigit());
}

bool IsLinkWord(const QString& word)
{
    static const QSet<QString> words = {"el", "la", "los", "las", "del", "al", "de", "su", "sus", "en", "y", "con"};
    return words.contains(word);
}

// The opening of a sentence that a reader hears as its frame: its first four words in lower case,
// every run of factor words (with the link words before it) as one mark. Sentences composed from
// one template, or written to one habit, open alike whatever factor they name.
QString Frame(const QString& sentence)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d]+"));
    QStringList out;
    for (auto it = word.globalMatch(sentence.toLower()); it.hasNext();) {
        const QString w = it.next().captured();
        if (IsFactorWord(w)) {
            while (!out.isEmpty() && IsLinkWord(out.back()))
                out.removeLast();
            if (out.isEmpty() || out.back() != u'#')
                out << QStringLiteral("#");
        } else {
            out << w;
        }
    }
    return out.mid(0, 4).join(u' ');
}

// The sentences of the interpretation paragraphs: lines without tabs (tables), split after a full
// stop, a question or an exclamation mark; titles and table lines have none, and short ones are left out.
QStringList Sentences(const QString& reading)
{
    static const QRegularExpression split(QStringLiteral("(?<=[.!?])\\s+(?=[¿¡«\"]?\\p{Lu})"));
    QStringList sentences;
    for (const QString& line : reading.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (line.contains(u'\t'))
            continue;
        for (const QString& s : line.split(split)) {
            const QString t = s.trimmed();
            if ((t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?')) && t.split(u' ').size() >= 6)
                sentences << t;
        }
    }
    return sentences;
}

class Readings : public ExportTest, public ::testing::WithParamInterface<ReadingCase>
{
protected:
    // Dates read as the user reads them.
    void SetUp() override
    {
        ExportTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void TearDown() override
    {
        QLocale::setDefault(m_previous);
        ExportTest::TearDown();
    }
    QLocale m_previous;

    QString Read()
    {
        const ReadingCase& c = GetParam();
        const auto load = [](const char* file, CKVObjects& into) {
            const ChartFileResult loaded =
                CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(file), into);
            EXPECT_TRUE(loaded.Ok()) << file << ": " << qPrintable(loaded.message);
        };
        model = std::make_unique<CKVObjects>();
        load(c.sample, *model);
        if (c.partner) {
            CKVObjects partner;
            load(c.partner, partner);
            model->GetPartnerInfo()->GetBirthTimePlace() = partner.GetPersonInfo()->GetBirthTimePlace();
        }
        const int year = c.year < 200 ? model->GetPersonInfo()->GetBirthTimePlace().GetDateTime().GetYear() + c.year : c.year;
        const COleDateTime second(year, c.month, c.day, 12, 0, 0);
        model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(second);
        // A return is the one in force at the current moment, as the user picks it.
        constexpr int kSolarKind = 1, kLunarKind = 2;
        if (c.chartKind == kSolarKind || c.chartKind == kLunarKind)
            model->GetPersonInfo()->GetCurrentTimePlace().SetDateTime(second);
        CKVPrognoseInfo& period = model->GetInfo()->GetPrognoseInfo();
        period.SetMode(kForecastYear);
        period.SetStart(second);
        period.SetEnd(second + COleDateTimeSpan(365.0));
        period.SetDate(second);
        if (c.minorAspects) // semisextile and quincunx
            for (int type : {5, 6}) {
                model->GetSingleLayout().GetAspectLayout().m_Switches[type] = 1;
                model->GetTwoChartLayout().GetAspectLayout().m_Switches[type] = 1;
            }
        EXPECT_EQ(model->ShowChart(c.chartKind), 1);
        // The solar return in force is chosen from the machine's clock; the reading of a year is
        // the one the user picks from the year list.
        if (auto* solar = dynamic_cast<CKVSolar*>(model->GetCalc()); solar && c.chartKind == kSolarKind) {
            const auto& returns = solar->GetReturns();
            const auto pick = std::find_if(returns.begin(), returns.end(),
                                           [&](const COleDateTime& r) { return r.GetYear() == year; });
            EXPECT_NE(pick, returns.end()) << year;
            if (pick != returns.end())
                solar->SelectReturn(int(pick - returns.begin()));
        }
        const int edition = model->GetPersonInfo()->m_Sex != 0 ? 0 : 1; // 1 is a man
        database = QStringLiteral(ORVANTA_TEXTDB_DIR "/") + texttable::kEditions[edition];
        g_PrintOptions[0] = 0xBFFF & ~exportids::kChartData & ~exportids::kCover;
        view = std::make_unique<FakeExportView>(model.get(), database);
        ModalHook::Scope answer([](const ModalRequest&) { return ModalAnswer(IDOK); });
        CExport(view.get()).Export();
        const QString text = view->pane.GetText();
        if (const QByteArray dump = qgetenv("ORVANTA_READING_DUMP"); !dump.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(dump));
            QFile out(QDir(QString::fromLocal8Bit(dump)).filePath(QString::fromUtf8(c.name) + ".txt"));
            if (out.open(QIODevice::WriteOnly))
                out.write(text.toUtf8());
        }
        return text;
    }
};

TEST(ReadingFrames, FactorWordsAreMaskedWithTheirArticles)
{
    EXPECT_EQ(Frame(QStringLiteral("Saturno en cuadratura con la Luna natal pesa sobre el ánimo.")), "# pesa sobre el");
    EXPECT_EQ(Frame(QStringLiteral("Con Marte en la casa 6, el trabajo pide ritmo.")), "# el trabajo pide");
    EXPECT_EQ(Sentences(QStringLiteral("Título sin punto\r\nUna frase de seis palabras aquí. Otra frase "
                                       "corta. Y otra más de seis palabras, sí.\r\nSol\t12°\tAries.")),
              QStringList({"Una frase de seis palabras aquí.", "Y otra más de seis palabras, sí."}));
}

constexpr const char* kEinstein = "Einstein Albert.kvd";
constexpr const char* kLucia = "Ejemplo Lucia.kvd";
constexpr const char* kSofia = "Muestra Sofia.kvd";

// The samples read in every chart kind that exports a reading: two-person kinds pair them each way,
// moving kinds read two moments or ages.
const ReadingCase kReadings[] = {
    {"natal_Einstein", 0, kEinstein, nullptr, 2026, 1, 1, true},
    {"natal_Lucia", 0, kLucia, nullptr, 2026, 1, 1, true},
    {"natal_Sofia", 0, kSofia, nullptr, 2026, 1, 1, true},
    {"solar_Einstein_1921", 1, kEinstein, nullptr, 1921},
    {"solar_Einstein_1955", 1, kEinstein, nullptr, 1955},
    {"solar_Lucia_2026", 1, kLucia, nullptr, 2026, 7, 1},
    {"solar_Lucia_2027", 1, kLucia, nullptr, 2027, 7, 1},
    {"solar_Sofia_2026", 1, kSofia, nullptr, 2026},
    {"solar_Sofia_2027", 1, kSofia, nullptr, 2027},
    {"lunar_Einstein_1921", 2, kEinstein, nullptr, 1921},
    {"lunar_Einstein_1955", 2, kEinstein, nullptr, 1955, 3, 1},
    {"lunar_Lucia_2026", 2, kLucia, nullptr, 2026},
    {"lunar_Lucia_2027", 2, kLucia, nullptr, 2027, 11, 20},
    {"lunar_Sofia_2026", 2, kSofia, nullptr, 2026},
    {"lunar_Sofia_2027", 2, kSofia, nullptr, 2027, 2, 10},
    {"combined_Einstein_Lucia", 3, kEinstein, kLucia, 2026},
    {"combined_Lucia_Sofia", 3, kLucia, kSofia, 2026},
    {"combined_Sofia_Einstein", 3, kSofia, kEinstein, 2026},
    {"composite_Einstein_Lucia", 4, kEinstein, kLucia, 2026},
    {"composite_Lucia_Sofia", 4, kLucia, kSofia, 2026},
    {"composite_Sofia_Einstein", 4, kSofia, kEinstein, 2026},
    {"synastry_Einstein_Lucia", 5, kEinstein, kLucia, 2026},
    {"synastry_Lucia_Einstein", 5, kLucia, kEinstein, 2026},
    {"synastry_Lucia_Sofia", 5, kLucia, kSofia, 2026},
    {"synastry_Sofia_Lucia", 5, kSofia, kLucia, 2026},
    {"synastry_Sofia_Einstein", 5, kSofia, kEinstein, 2026},
    {"synastry_Einstein_Sofia", 5, kEinstein, kSofia, 2026},
    {"transit_Einstein_day", 6, kEinstein, nullptr, 1919, 5, 29},
    {"transit_Lucia_day", 6, kLucia, nullptr, 2026, 12, 13},
    {"transit_Sofia_day", 6, kSofia, nullptr, 2026, 12, 13},
    {"transit_Einstein_year", 9, kEinstein, nullptr, 1905, 1, 1},
    {"transit_Lucia_year", 9, kLucia, nullptr, 2027, 1, 1},
    {"transit_Sofia_year", 9, kSofia, nullptr, 2027, 1, 1},
    {"progressions_Einstein_30", 10, kEinstein, nullptr, 30},
    {"progressions_Einstein_60", 10, kEinstein, nullptr, 60},
    {"progressions_Lucia_30", 10, kLucia, nullptr, 30},
    {"progressions_Lucia_45", 10, kLucia, nullptr, 45},
    {"progressions_Sofia_25", 10, kSofia, nullptr, 25},
    {"progressions_Sofia_50", 10, kSofia, nullptr, 50},
    {"directions_Einstein_30", 11, kEinstein, nullptr, 30},
    {"directions_Einstein_60", 11, kEinstein, nullptr, 60},
    {"directions_Lucia_30", 11, kLucia, nullptr, 30},
    {"directions_Lucia_45", 11, kLucia, nullptr, 45},
    {"directions_Sofia_25", 11, kSofia, nullptr, 25},
    {"directions_Sofia_50", 11, kSofia, nullptr, 50},
    {"midpoints_Einstein", 12, kEinstein, nullptr, 2026},
    {"midpoints_Lucia", 12, kLucia, nullptr, 2026},
    {"midpoints_Sofia", 12, kSofia, nullptr, 2026},
    {"short_Einstein", 13, kEinstein, nullptr, 2026},
    {"short_Lucia", 13, kLucia, nullptr, 2026},
    {"short_Sofia", 13, kSofia, nullptr, 2026},
    {"vocational_Einstein", 14, kEinstein, nullptr, 2026},
    {"vocational_Lucia", 14, kLucia, nullptr, 2026},
    {"vocational_Sofia", 14, kSofia, nullptr, 2026},
};

TEST_P(Readings, NoSentenceTwiceAndNoFrameMoreThanThreeTimes)
{
    const QStringList sentences = Sentences(Read());
    ASSERT_GT(sentences.size(), 20) << "the reading holds hardly any text";
    std::map<QString, int> seen, frames;
    for (const QString& s : sentences) {
        ++seen[s];
        ++frames[Frame(s)];
    }
    QStringList twice, framed;
    for (const auto& [s, n] : seen)
        if (n > 1)
            twice << QStringLiteral("%1 x %2").arg(n).arg(s);
    for (const auto& [f, n] : frames)
        if (n > 3)
            framed << QStringLiteral("%1 x %2").arg(n).arg(f);
    EXPECT_TRUE(twice.isEmpty()) << twice.size() << " of " << sentences.size() << " sentences stand more than once:\n"
                                 << qPrintable(twice.mid(0, 15).join(u'\n'));
    EXPECT_TRUE(framed.isEmpty()) << framed.size() << " frames stand more than three times:\n"
                                  << qPrintable(framed.mid(0, 15).join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Samples, Readings, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
