/*
 * Writes the text for one chart element as an HTML page in the temporary folder and passes its
 * path to the callback. The page methods turn their element into a Request of text kind, key
 * numbers, cell and picture numbers. Write then names the file, checks the folder and runs
 * ReadText, ComposePage and EncodePage before it saves. A global counter keeps the page names of
 * different generators apart, and each generator deletes its own pages when it is destroyed.
 */
#include "texts/HTMLPrepare.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/core/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

// The number the next generator starts from; a destroyed generator does not give its number back.
int g_HtmlPageCounter = 0;

namespace {

constexpr int kStrLanguage = 7082;
constexpr int kStrNoTextTitle = 6601;
constexpr int kStrNoTextBody = 6602;
constexpr int kMidpointTextKind = 11;

// The pieces are joined in the order they stand here, with the picture folder inside the body tag
// and the pictures after the cell start. The character set named in the head must agree with
// EncodePage, which writes one byte for each character below 0x100.
const char* const kHead = "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html;CHARSET=iso8859-1\">\r\n"
                          "</HEAD>\r\n\r\n";
const char* const kBodyStart = "<BODY BACKGROUND=\"";
const char* const kBodyStartRest = "bluestar.gif\" BGCOLOR=\"#000052\" TEXT=\"#FFFFFF\"\r\nLINK=\"#0080FF\" VLINK=\"#0080FF\" "
                                   "ALINK=\"#0080FF\">\r\n<BR>\r\n<CENTER>\r\n<TABLE BORDER=0 WIDTH=\"90%\">\r\n<TR>\r\n";
const char* const kCellStart = "<TD ALIGN=CENTER>";
const char* const kCellRest = "</TD>\r\n</TR><TD ALIGN=LEFT><FONT SIZE=3 FACE=\"%1,Arial\"><B>%2</B><BR><BR></FONT></TD>\r\n"
                              "</TR>\r\n<TR>\r\n<TD><FONT SIZE=2 FACE=\"%3,Arial\">\r\n";
const char* const kTail = "</FONT><BR><BR><BR></TD>\r\n</TR>\r\n</TABLE>\r\n</CENTER>\r\n</BODY>\r\n</HTML>\r\n";

// A picture of the cell; a number 0 (a key outside its table) has none.
QString Image(const QString& base, const char* name, int number)
{
    return number ? QStringLiteral("<IMG SRC=\"%1%2%3.gif\">").arg(base, QLatin1String(name)).arg(number) : QString();
}

int BodyKey(uint32_t body)
{
    // The top bit is cleared before the lookup, so 0x80000005 finds the same picture as 5.
    return TextIndexFor(int(body & 0x7FFFFFFF), 0, 4);
}

} // namespace

CHTMLPrepare::CHTMLPrepare(ShowPage show) : m_show(std::move(show))
{
    // Instance n followed by text kind 10 or 11 reads like instance 10n + 1 followed by kind 0 or
    // 1: those numbers are never handed out, so no two generators share a page name.
    while (g_HtmlPageCounter >= 11 && g_HtmlPageCounter % 10 == 1)
        ++g_HtmlPageCounter;
    // Instance 1 with kind 10 and instance 11 with kind 0 would both give a name starting Page110,
    // so the number after 10 is 12.
    m_nInstance = g_HtmlPageCounter++;
    m_strTempFolder = Folders::TempFolder();
    // The folder goes into tag attributes as a file URL, so it is fully encoded: a blank in the
    // path becomes %20.
    QString base = QUrl::fromLocalFile(Folders::ProgramFolder() + QLatin1String("html/") + LoadString(kStrLanguage))
                       .toString(QUrl::FullyEncoded);
    m_strImageBase = base + u'/';
}

// A path given to the callback is good only while the generator lives, since its file is deleted
// here.
CHTMLPrepare::~CHTMLPrepare()
{
    for (const QString& page : m_WrittenPages)
        QFile::remove(page);
    m_WrittenPages.clear();
}

// The same kind and numbers give the same name, so a page asked for again replaces its earlier
// file.
QString CHTMLPrepare::MakePageFileName(int textKind, int first, int second, int third) const
{
    return QStringLiteral("%1Page%2%3%4.html")
        .arg(m_strTempFolder)
        .arg(m_nInstance)
        .arg(textKind)
        .arg(MakeTextId(first, second, third));
}

QString CHTMLPrepare::PrivateTempFolder(const QString& folder)
{
    return Folders::PrivateTempFolder(folder);
}

// A line feed becomes a break tag and a carriage return is dropped, so a Windows line end gives
// one break, not two. The rest passes unchanged, so markup in the text stays markup.
QString CHTMLPrepare::BodyFromText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'\n')
            out += QLatin1String("<BR>");
        else if (c != u'\r')
            out += c;
    }
    return out;
}

// The cell decides how many picture numbers are read: one for a body, house or sign, two for two
// bodies, three for an aspect (body, aspect, body) and a fourth when the aspect goes to a
// midpoint.
QString CHTMLPrepare::ComposePage(const QString& imageBase, Cell cell, const int images[4], const QString& title,
                                  const QString& body)
{
    QString page = QLatin1String(kHead);
    page += QLatin1String(kBodyStart) + imageBase + QLatin1String(kBodyStartRest);
    page += QLatin1String(kCellStart);
    switch (cell) {
    case Cell::Body:
        page += Image(imageBase, "Planet", images[0]);
        break;
    case Cell::TwoBodies:
        page += Image(imageBase, "Planet", images[0]) + Image(imageBase, "Planet", images[1]);
        break;
    case Cell::House:
        page += Image(imageBase, "House", images[0]);
        break;
    case Cell::Sign:
        page += Image(imageBase, "Zodiak", images[0]);
        break;
    case Cell::Aspect:
    case Cell::AspectToMidpoint:
        page += Image(imageBase, "Planet", images[0]) + Image(imageBase, "Aspect", images[1]) +
                Image(imageBase, "Planet", images[2]);
        if (cell == Cell::AspectToMidpoint)
            page += Image(imageBase, "Planet", images[3]);
        break;
    }
    // The face name is empty, so each FACE reads ",Arial".
    page += QString::fromLatin1(kCellRest).arg(QString(), title, QString());
    // The text is appended and not passed through arg, so percent signs in it are not taken for
    // markers.
    page += body;
    page += QLatin1String(kTail);
    return page;
}

// Characters from 0x100 upwards do not fit the page's one-byte character set and become numeric
// references: U+20AC is written as reference 8364.
QByteArray CHTMLPrepare::EncodePage(const QString& page)
{
    QByteArray out;
    out.reserve(page.size() + page.size() / 16);
    for (auto it = page.cbegin(); it != page.cend(); ++it) {
        char32_t c = it->unicode();
        // A surrogate pair is one character and must give one reference, so both halves are joined
        // and the second is skipped. A half without its partner is written under its own number.
        if (it->isHighSurrogate() && it + 1 != page.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (c == u'\n')
            out += "\r\n"; // the page file is written in text mode
        else if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

bool CHTMLPrepare::ReadText(const Request& request, QString& title, QString& body) const
{
    // The document is used without a test here because Write has already made sure of it.
    const QStringList databases = m_pDocument->GetFactorTextDatabases();
    const QString midpointId = request.byKey ? MidpointTextId(request.key) : QString();
    const FactorText found =
        LookUpFactorText(databases, request.textKind, request.numbers, request.byKey ? &midpointId : nullptr);
    // An unreadable database (told already) with no other text gives no page.
    if (found.source < 0 && !found.firstUnreadable.isEmpty())
        return false;
    if (found.source < 0) {
        // No database or no text: the page says so.
        title = LoadString(kStrNoTextTitle);
        body = LoadString(kStrNoTextBody);
    } else {
        // A title without a body is shown as neither, as the writers skip such records.
        title = found.body.isEmpty() ? QString() : found.title;
        body = BodyFromText(found.body);
    }
    // A text from another database than the chart's says where it came from.
    if (!found.note.isEmpty())
        body += QStringLiteral("<BR><BR><I>%1</I>").arg(found.note.toHtmlEscaped());
    return true;
}

bool CHTMLPrepare::Write(const Request& request)
{
    if (!m_pDocument)
        return false;
    const QString path =
        MakePageFileName(request.textKind, request.numbers[0], request.numbers[1], request.numbers[2]);
    // Set before the folder, reading and writing can fail, so it names the page last asked for
    // even if that page was not written.
    m_strCurrentPage = path;
    if (PrivateTempFolder(m_strTempFolder).isEmpty()) {
        AfxMessageBox(QStringLiteral("La carpeta temporal %1 no es una carpeta propia cerrada a los demás usuarios; "
                                     "la página del texto no se escribe.")
                          .arg(m_strTempFolder),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QString title;
    QString body;
    if (!ReadText(request, title, body))
        return false;
    const QByteArray bytes = EncodePage(ComposePage(m_strImageBase, request.cell, request.images, title, body));
    // Replaced whole, so the panel never reads a page half written.
    QSaveFile file(path);
    // The new page takes its name only at commit. If any of the three steps fails, an earlier page
    // under that name stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        AfxMessageBox(QStringLiteral("No se pudo escribir la página del texto %1.\n%2").arg(path, FileErrorReason(file)),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A page written twice is listed once, so the destructor removes it once.
    if (!m_WrittenPages.contains(path))
        m_WrittenPages.append(path);
    // This comes after the commit, so the callback gets the path of a finished page.
    if (m_show)
        m_show(path);
    return true;
}

// For midpoint texts the body is a code, and the selected element says how to read it: as a single
// body for Body1, otherwise as two bodies packed into its low and high parts. The text is then
// looked up by the selected element's key. Without a document this step is skipped, and Write
// returns false.
bool CHTMLPrepare::WritePlanetPage(int textKind, int body)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = body;
    r.images[0] = body;
    if (textKind == kMidpointTextKind && m_pDocument) {
        const uint32_t selected = m_pDocument->GetSelectedElementCode();
        r.byKey = true;
        r.key = selected;
        if (KeyIndex(selected) == ElementKind::Body1) {
            r.images[0] = BodyKey(uint32_t(body));
        } else {
            r.cell = Cell::TwoBodies;
            r.images[0] = BodyKey(ShortKeyLow(uint32_t(body)));
            r.images[1] = BodyKey(ShortKeyHigh(uint32_t(body)));
        }
    }
    return Write(r);
}

bool CHTMLPrepare::WritePlanetInSignPage(int textKind, int body, int sign)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = body;
    r.numbers[1] = sign;
    r.cell = Cell::Sign;
    r.images[0] = sign;
    // Midpoint texts are found by an object key. The picture number goes through the sign table,
    // so a sign outside it gives 0 and the page has no picture; for other kinds the sign itself is
    // the picture number.
    if (textKind == kMidpointTextKind) {
        r.byKey = true;
        r.key = MakeObjectKey(ElementKind::BodyInSign, uint32_t(body), uint32_t(sign), 0);
        r.images[0] = TextIndexFor(sign, 0, 1);
    }
    return Write(r);
}

bool CHTMLPrepare::WritePlanetInHousePage(int textKind, int body, int house)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = body;
    r.numbers[1] = house;
    r.cell = Cell::House;
    r.images[0] = house;
    // As for signs, but the key is of the body-in-house kind and the picture number comes from the
    // house table.
    if (textKind == kMidpointTextKind) {
        r.byKey = true;
        r.key = MakeObjectKey(ElementKind::BodyInHouse, uint32_t(body), uint32_t(house), 0);
        r.images[0] = TextIndexFor(house, 0, 6);
    }
    return Write(r);
}

bool CHTMLPrepare::WriteHousePage(int textKind, int house)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = house;
    r.cell = Cell::House;
    r.images[0] = house;
    return Write(r);
}

bool CHTMLPrepare::WriteAspectPage(int textKind, int body, int aspect, int other)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = body;
    r.numbers[1] = aspect;
    r.numbers[2] = other;
    r.cell = Cell::Aspect;
    r.images[0] = body;
    r.images[1] = aspect;
    r.images[2] = other;
    // Here the partner is a pair packed into one number. Its high part gives the third picture and
    // its low part the fourth, while the key takes the packed number whole.
    if (textKind == kMidpointTextKind) {
        r.byKey = true;
        r.key = MakeObjectKey(ElementKind::Aspect, uint32_t(body), uint32_t(aspect), uint32_t(other));
        r.cell = Cell::AspectToMidpoint;
        r.images[0] = BodyKey(uint32_t(body));
        r.images[1] = TextIndexFor(aspect, 0, 2);
        r.images[2] = BodyKey(ShortKeyHigh(uint32_t(other)));
        r.images[3] = BodyKey(ShortKeyLow(uint32_t(other)));
    }
    return Write(r);
}

// The two houses serve only to find the text and name the page; the one picture number set is the
// body's.
bool CHTMLPrepare::WriteRulerInHousePage(int textKind, int body, int house1, int house2)
{
    Request r;
    r.textKind = textKind;
    r.numbers[0] = body;
    r.numbers[1] = house1;
    r.numbers[2] = house2;
    r.images[0] = body;
    return Write(r);
}
