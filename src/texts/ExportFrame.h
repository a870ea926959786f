#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CDao;
class CFactorTexts;
class CKVCalc;
class CKVObjects;
class CKVPersonInfo;
class CRichView;
class COleDateTime;
class IExportView;
class CExportFrame;

// Where a body-in-house text finds its house: the chart-1 body's own house, the chart-1 body's
// house in the other chart (synastry), or the moving body's house among the natal ones (the
// moving body also gives the sign then).
enum class ExportHouseRule { Own, Partner, Moving };
// Order of the two body keys of an aspect text: the body written about first, or the moving
// body first (progressions, directions).
enum class ExportAspectOrder { BodyFirst, MovingFirst };

// What a member of the export family tells the frame. Hooks left empty take the natal way.
struct ExportRecipe {
    int textKind = 2;
    int coverTitle = 853;   // string id
    int coverTwips = 300;
    int titleTwips = 300;   // prologue, epilogue and body-text titles
    bool breakBeforeText = true;  // without glyphs a body text starts one line lower
    QString dbTitleEnd = QStringLiteral("\r\n\r\n");  // after a prologue or epilogue title
    ExportHouseRule houseRule = ExportHouseRule::Own;
    ExportAspectOrder aspectOrder = ExportAspectOrder::BodyFirst;
    // The cover's text; empty: the title with person 1 as the natal cover writes it.
    std::function<QString(CExportFrame&)> cover;
    // The glyphs of the cover glyph block (none when it gives nothing); empty: chart 1's Sun sign.
    std::function<QString(CExportFrame&)> coverGlyphs;
    // Option 0x0002; empty: the single-chart tables.
    std::function<void(CExportFrame&)> chartData;
    // Everything between the house texts and the epilogue; empty: WriteBody.
    std::function<void(CExportFrame&)> body;
    // A body's house section in place of the ordinary one; false leaves the ordinary one.
    std::function<bool(CExportFrame&, CDao&, int body)> houseSection;
    // A body's aspect section; empty: chart-1 body's aspect matrix.
    std::function<void(CExportFrame&, CDao&, int body)> aspects;
};

// The frame every export member follows: the sections in their order under the option bits,
// each block in its face, size and alignment, texts by TextID from the chart's texts as the panes
// read them.
class CExportFrame
{
public:
    CExportFrame(IExportView* view, ExportRecipe recipe);
    virtual ~CExportFrame();

    void Export();
    void WriteCover();
    void WriteBody();
    void WriteDbSection(int number);

    // Name, date, place and time of a person, each line ending in a break; the date from
    // `date` when given, else the birth date.
    QString PersonLines(const CKVPersonInfo& person, const COleDateTime* date = nullptr) const;
    // Title, "para" and person 1, then one more break.
    QString NatalCover() const;
    // A body text: title past its leading breaks, the glyph block with glyphs on, the text.
    void WriteBodyText(const CDao& dao, const QString& glyphBlock);
    // Title with its breaks and the text, the title block formatted from its start.
    void WriteTitledText(const CDao& dao, int titleTwips, const QString& titleEnd);

    CRichView* Pane() const;
    CKVObjects* Model() const;
    CKVCalc* Calc() const;
    // The chart's texts for this export, from its own database on (CFactorTexts).
    CFactorTexts& Texts();
    IExportView* View() const { return m_pView; }
    const ExportRecipe& Recipe() const { return m_Recipe; }
    bool Glyphs() const;
    static uint32_t Options();
    static QString Part(int stringId);

private:
    IExportView* m_pView;
    ExportRecipe m_Recipe;
    std::unique_ptr<CFactorTexts> m_pTexts;
};
