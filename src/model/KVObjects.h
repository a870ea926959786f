#pragma once

#include "model/ChartOwner.h"
#include "model/Globals.h"
#include "model/KVLayout.h"
#include "model/KVPersonInfo.h"
#include "model/KVPrognoseInfo.h"

#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

class CArchive;
class CKVCalc;
class IAtlas;

// Arrangement of a chart kind's charts.
inline constexpr int kViewSingle = 0;       // one chart
inline constexpr int kViewTwoPersons = 1;   // synastry
inline constexpr int kViewSecondMoment = 2; // one person at a second moment
inline constexpr int kChartKindNone = 15;   // a request outside 0..14

// The chart model of one chart document: both persons, both layouts, the forecast settings and
// the current chart-kind object, rebuilt whenever the kind changes.
class CKVObjects : public IChartOwner {
public:
    CKVObjects();
    // A model with only what a chart file stores, as a new model has it: no chart-kind object
    // (kind 15) and no settings read. Chart files are read into one before the document's model
    // takes them.
    struct StorageOnly {};
    explicit CKVObjects(StorageOnly);
    ~CKVObjects() override;
    CKVObjects(const CKVObjects&) = delete;
    CKVObjects& operator=(const CKVObjects&) = delete;

    // IChartOwner
    int GetChartKind() const override { return m_Kind; }
    QString MakeAspectText(const CKVAspect& aspect) const override;
    QString MakeAspectText2(const CKVAspect& aspect) const override;

    CKVPersonInfo* GetPersonInfo() { return &m_Person1; }
    CKVPersonInfo* GetPartnerInfo() { return &m_Person2; }
    CKVInfo* GetInfo() { return &m_Info; }
    CKVCalc* GetCalc() { return m_Current.get(); }
    const CKVCalc* GetCalc() const { return m_Current.get(); }
    CKVLayout& GetActiveLayout() { return *m_ActiveLayout; }
    CKVLayout& GetSingleLayout() { return m_SingleLayout; }
    CKVComLayout& GetTwoChartLayout() { return m_TwoChartLayout; }
    // The atlas the zones in force of the residences are looked up in (not owned; may be null).
    void SetAtlas(IAtlas* atlas);
    IAtlas* GetAtlas() const { return m_Atlas; }
    char GetHouseSystem() const { return m_HouseSystem; }
    void SetHouseSystem(char letter) { m_HouseSystem = letter; }
    int IsCalculationFailed() const { return m_CalculationFailed; }

    // Shows a chart kind: 1, or 0 when the natal calculation failed.
    int ShowChart(int kind);
    void SetChartKind(int kind);
    // Installs a chart-kind object made elsewhere as the current one (kinds whose classes
    // live outside the factory, test kinds); the active layout stays that of the kind.
    void AdoptCalc(std::unique_ptr<CKVCalc> calc);
    void WireSingleLayouts();
    void WireTwoChartLayouts();
    // Chart 1 as a single chart, then the midpoints and their aspects of the midpoint kind.
    void WireMidpointLayouts();
    void ResetElements();
    // Chart-2 bodies and houses of the two-chart kinds.
    void ResetElements2();
    void UpdateElements();
    void UpdateElements2();
    void BindLayouts();
    int ResetViewMode(int kind);
    int GetViewMode() const;
    QString GetChartKindName() const;
    // The house system the last calculation really used: Porphyry's name where the chosen system
    // has no cusps (Placidus and Koch near the poles).
    QString GetHouseSystemName() const;

    // What the last calculation could not do as asked, kept until the next ShowChart.
    struct UnavailableBody {
        int body = 0;
        bool secondChart = false;
        QString reason;   // Spanish, without the body's name
        bool operator==(const UnavailableBody&) const = default;
    };
    void ClearCalculationNotes();
    void NoteHousesFellBack(bool secondChart);
    void NoteUnavailableBody(int body, bool secondChart, const QString& reason);
    bool HousesFellBack() const { return m_HousesFellBack; }
    const std::vector<UnavailableBody>& GetUnavailableBodies() const { return m_UnavailableBodies; }
    // The notes in one Spanish sentence per matter for the status bar; empty when all went as asked.
    QString GetCalculationNotice() const;
    // Why the last calculation failed, in Spanish: the reason of the first body it could not
    // do without; empty when no such body was noted.
    QString GetCalculationFailure() const;

    // The bodies of chart 1 that a natal calculation works out; the others are left out as a
    // body the ephemeris cannot give, without a note. Sun to Pluto are always worked out: the
    // chart stands or falls with them. All by default; a search over many charts asks only for
    // the bodies it tests.
    void SetBodiesToCalculate(const std::bitset<kBodyCount>& bodies) { m_BodiesToCalculate = bodies; }
    const std::bitset<kBodyCount>& GetBodiesToCalculate() const { return m_BodiesToCalculate; }
    // A chart calculated only to be searched: positions, signs, houses and aspects as always,
    // without what only a display reads (texts, the retrograde samples). Off by default.
    void SetSearchOnly(bool on) { m_SearchOnly = on; }
    bool IsSearchOnly() const { return m_SearchOnly; }

    // Items 2 to 7 of a chart file: both persons, both layouts, the model block and the forecast
    // settings. A chart file may end after person 1 (the layouts then come from the last
    // project), after person 2, or before the forecast settings.
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::RefuseForeign);
    // A project: both layouts, then the forecast settings. Raises on short or damaged data.
    void SerializeProject(CArchive& ar);
    // Applies the project remembered last (g_LastLayout in the shared folder): 1, or 0 when there
    // is none or it cannot be read whole; then nothing has changed.
    int LoadDefaultSettings();
    // Reads the project of that name in the shared folder and applies it. False, with the Spanish
    // reason in error, when it cannot be read whole or holds values outside their ranges (sizes,
    // colours, switches); then nothing has changed.
    bool LoadProject(const QString& name, QString* error = nullptr);
    // The same for the bytes of a project; `shown` names it in the message.
    bool ApplyProject(const QByteArray& bytes, const QString& shown, QString* error = nullptr);
    // Remembers the name as the last project and writes the project, "Diseño50.alt" when the
    // name is empty. False, with the reason in error, when the file could not be written; the
    // previous file is then kept.
    bool SaveDefaultSettings(const QString& name, QString* error = nullptr);
    // The path of a project in the shared folder.
    static QString ProjectPath(const QString& name);
    // Takes what a chart file stores from another model: persons, layouts, forecast settings and
    // the model block. The kind, its object and the wiring stay this model's own.
    void AdoptStoredState(const CKVObjects& other);

    CKVInfo m_Info;
    int32_t m_CalculationFailed = 0;
    CKVLayout m_SingleLayout;
    CKVComLayout m_TwoChartLayout;
    CKVLayout* m_ActiveLayout = &m_SingleLayout;
    int32_t m_Kind = 0;
    std::array<int32_t, 16> m_ViewMode{};
    CKVPersonInfo m_Person1;
    CKVPersonInfo m_Person2;
    char m_HouseSystem = 'K';
    int32_t m_BackgroundColour = 0xFFFFFF;
    int32_t m_StoredColour = 0xC0C0C0;
    int32_t m_StoredValue = 0;
    QString m_StoredText;
    int32_t m_YearOfLife = 0;

private:
    IAtlas* m_Atlas = nullptr;
    std::bitset<kBodyCount> m_BodiesToCalculate = std::bitset<kBodyCount>().set();
    bool m_SearchOnly = false;
    bool m_HousesFellBack = false;    // chart 1's cusps are Porphyry's
    bool m_Houses2FellBack = false;   // chart 2's
    std::vector<UnavailableBody> m_UnavailableBodies;

    void WireChart1(CKVLayout& layout);
    // The planet layouts point back at this model, also after they were copied from another.
    void ClaimLayouts();
    std::unique_ptr<CKVCalc> m_Current;
};

// Whether a kind draws its second chart from the two-chart layout.
bool UsesTwoChartLayout(int kind);
