/*
 * Shows local HTML pages in a text browser and gives the panel the colours and background picture
 * named in the page's BODY tag. Navigate loads a page, and ApplyBackground then reads the start of
 * the same file again and turns the attributes into a palette. That step also runs whenever the
 * browser's source changes, so followed links and the way back are covered too. The document
 * passed to Navigate is only remembered for callers to ask for.
 */
#include "app/TextView.h"

#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace {

constexpr UINT kCmdBack = 779;
constexpr UINT kCmdStartPage = 32897;
constexpr int kStrStartPage = 8006;

// Reads an attribute of the page's BODY tag.
QString BodyAttribute(const QString& html, const QString& name)
{
    // Finds double-quoted values only, in any letter case: <body bgcolor="#FFFFCC"> gives #FFFFCC
    // for BGCOLOR. The name goes into the pattern unescaped, so it must be a plain word. A missing
    // attribute and an empty one both come back as an empty string.
    const QRegularExpression body(QStringLiteral("<BODY[^>]*\\b%1\\s*=\\s*\"([^\"]*)\"").arg(name),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

CTextView::CTextView()
{
    MapCommand(kCmdBack, [this] { GoBack(); });
    MapCommand(kCmdStartPage, [this] { ShowStartPage(); });
}

CTextView::~CTextView()
{
    DestroyWindow();
}

bool CTextView::Create(CWnd* parent, const QRect& rect)
{
    auto* browser = new QTextBrowser(parent ? parent->GetWidget() : nullptr);
    // The browser follows links itself, but external ones are not handed to the desktop.
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    browser->setGeometry(rect);
    // The lambda uses this object, so the browser must not outlive it; the destructor destroys the
    // window for that reason.
    QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [this] { ApplyBackground(); });
    // Without a successful Attach nothing here would manage the browser, so it is deleted at once.
    if (!Attach(browser, kId)) {
        delete browser;
        return false;
    }
    browser->show();
    // Puts the panel above its sibling windows, since it covers the wheel.
    browser->raise();
    return true;
}

QTextBrowser* CTextView::GetBrowser() const
{
    return qobject_cast<QTextBrowser*>(GetWidget());
}

void CTextView::Navigate(IChartDocument* document, const QUrl& url)
{
    m_pShownDoc = document;
    QTextBrowser* browser = GetBrowser();
    if (!browser)
        return;
    if (browser->source() == url) {
        // The page may have been written anew since it was shown.
        browser->document()->clear();
        browser->reload();
        ApplyBackground();
    } else {
        browser->setSource(url, QTextDocument::HtmlResource);
        ApplyBackground();
    }
    // Once more after the panel has been polished and shown, which resets its colours.
    QTimer::singleShot(0, browser, [this] { ApplyBackground(); });
}

void CTextView::GoBack()
{
    // Does nothing without an earlier page. The colours follow through the sourceChanged
    // connection.
    if (QTextBrowser* browser = GetBrowser())
        browser->backward();
}

void CTextView::ShowStartPage()
{
    QString folder = Folders::ProgramFolder();
    // Takes off the folder's final separator, because the path from the string table is appended
    // directly and has to begin with its own.
    folder.chop(1);
    Navigate(m_pShownDoc, QUrl::fromLocalFile(folder + Folders::FromWindowsPath(LoadString(kStrStartPage))));
}

void CTextView::ApplyBackground()
{
    QTextBrowser* browser = GetBrowser();
    if (!browser)
        return;
    const QUrl source = browser->source();
    QString html;
    // Only the first 4096 bytes are searched. If the page is not a local file, cannot be opened or
    // has its BODY tag further down, the attributes stay empty and the application's colours
    // apply.
    if (source.isLocalFile()) {
        QFile file(source.toLocalFile());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(4096);
            html = QString::fromLatin1(bytes);
        }
    }
    QPalette palette = browser->palette();
    const QColor colour(BodyAttribute(html, QStringLiteral("BGCOLOR")));
    // The fallback comes from the application's palette, not the browser's, which may still hold
    // the colours of the page shown before.
    const QColor base = colour.isValid() ? colour : QApplication::palette().color(QPalette::Base);
    const QColor text(BodyAttribute(html, QStringLiteral("TEXT")));
    palette.setColor(QPalette::Text, text.isValid() ? text : QApplication::palette().color(QPalette::Text));
    const QString picture = BodyAttribute(html, QStringLiteral("BACKGROUND"));
    QPixmap tile;
    if (!picture.isEmpty()) {
        const QUrl url = source.resolved(QUrl(picture));
        if (url.isLocalFile())
            tile.load(url.toLocalFile());
    }
    if (!tile.isNull()) {
        // The picture over the page colour, so that its clear parts show that colour.
        QPixmap opaque(tile.size());
        opaque.fill(base);
        // The temporary painter ends with this statement, so the pixmap is finished before the
        // brush takes it.
        QPainter(&opaque).drawPixmap(0, 0, tile);
        palette.setBrush(QPalette::Base, QBrush(opaque));
        // The document would paint its colour over the tiles.
        QTextFrameFormat format = browser->document()->rootFrame()->frameFormat();
        format.setBackground(Qt::NoBrush);
        browser->document()->rootFrame()->setFrameFormat(format);
    } else {
        palette.setColor(QPalette::Base, base);
    }
    browser->setPalette(palette);
    // The text is painted on the viewport, so it needs the palette as well as the browser.
    browser->viewport()->setPalette(palette);
    browser->viewport()->setAutoFillBackground(true);
}

// Returning true swallows the event before the browser sees it; left clicks pass through, so links
// still work. The type is tested before the cast, so only mouse events are treated as QMouseEvent.
bool CTextView::PreTranslateMessage(QObject* target, QEvent* event)
{
    // No context menu of the browser.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::ContextMenu) &&
        (event->type() == QEvent::ContextMenu || static_cast<QMouseEvent*>(event)->button() == Qt::RightButton))
        return true;
    return CWnd::PreTranslateMessage(target, event);
}
