#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class IChartDocument;

// Program-wide count of page generators made so far; each takes the next number as its own, so
// the chart views of one run never share page names.
extern int g_HtmlPageCounter;

// Writes the interpretation text of one chart factor as a small HTML page into the user's private
// temporary folder and hands its path to the chart view's text panel. A member of every chart
// view; the pages it wrote are deleted with it.
class CHTMLPrepare
{
public:
    using ShowPage = std::function<void(const QString& path)>;

    explicit CHTMLPrepare(ShowPage show = {});
    ~CHTMLPrepare();
    CHTMLPrepare(const CHTMLPrepare&) = delete;
    CHTMLPrepare& operator=(const CHTMLPrepare&) = delete;

    void SetDocument(IChartDocument* document) { m_pDocument = document; }
    IChartDocument* GetDocument() const { return m_pDocument; }
    int GetInstance() const { return m_nInstance; }
    QString GetImageBase() const { return m_strImageBase; }
    QString GetCurrentPage() const { return m_strCurrentPage; }
    const QStringList& GetWrittenPages() const { return m_WrittenPages; }

    // "<temp>Page<instance><text kind><TextID>.html".
    QString MakePageFileName(int textKind, int first, int second, int third) const;

    // Each writes the page anew (a text edited meanwhile shows its new wording) and shows it;
    // false when nothing could be shown (no document, no private folder, an unreadable text
    // database, a page that could not be written; the last three say why in a message box).
    bool WritePlanetPage(int textKind, int body);
    bool WritePlanetInSignPage(int textKind, int body, int sign);
    bool WritePlanetInHousePage(int textKind, int body, int house);
    bool WriteHousePage(int textKind, int house);
    bool WriteAspectPage(int textKind, int body, int aspect, int other);
    bool WriteRulerInHousePage(int textKind, int body, int house1, int house2);

    // The image-and-title cell of a page, one of the six forms.
    enum class Cell { Body, TwoBodies, House, Sign, Aspect, AspectToMidpoint };
    // The whole page as written (before the line-feed expansion of the file).
    static QString ComposePage(const QString& imageBase, Cell cell, const int images[4], const QString& title,
                               const QString& body);
    // A text of the database as page body: line feed to "<BR>", carriage return dropped.
    static QString BodyFromText(const QString& text);
    // ISO 8859-1 as the page declares, other characters as numeric references, and every line
    // feed as carriage return and line feed.
    static QByteArray EncodePage(const QString& page);
    // The user's temporary folder when it is a real folder of this user that nobody else may
    // enter; empty otherwise.
    static QString PrivateTempFolder(const QString& folder);

private:
    struct Request
    {
        int textKind = 0;
        int numbers[3] = {0, 0, 0};
        // Midpoint-table key; used instead of the numbers when set.
        bool byKey = false;
        uint32_t key = 0;
        Cell cell = Cell::Body;
        int images[4] = {0, 0, 0, 0};
    };
    bool Write(const Request& request);
    // Title and body of the text, or the no-text pair; false when the database cannot be read.
    bool ReadText(const Request& request, QString& title, QString& body) const;

    IChartDocument* m_pDocument = nullptr;
    int m_nInstance = 0;
    QString m_strImageBase;
    QString m_strCurrentPage;
    QString m_strTempFolder;
    QStringList m_WrittenPages;
    ShowPage m_show;
};
