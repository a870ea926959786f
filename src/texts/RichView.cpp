#include "texts/RichView.h"

#include "controls/RichConnect.h"
#include "platform/core/ModalHook.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include <optional>

namespace {
constexpr unsigned kBlack = 0;
constexpr int kTextFilter = 2;
// How every rich-text file begins.
const QByteArray kRtfSignature = QByteArrayLiteral("{\\rtf");

// The bytes of a block: the code page where it can, else UTF-8 with its mark (plain text) or
// \u escapes (rich text), so that no character is lost on the way in.
QByteArray BlockBytes(const QString& text, bool rich)
{
    if (const std::optional<QByteArray> bytes = EncodeCp1252(text))
        return *bytes;
    if (!rich)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray out;
    for (QChar c : text) {
        if (const std::optional<QByteArray> byte = EncodeCp1252(QString(c)))
            out += *byte;
        else
            out += "\\u" + QByteArray::number(int(static_cast<int16_t>(c.unicode()))) + '?';
    }
    return out;
}

// The program's accelerators come before the editor's own keys (Ctrl+A is Abrir, not select
// all), as the menus show them.
class AcceleratorsFirst : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !AfxGetApp())
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const auto& entry : AfxGetApp()->Commands().All()) {
            if (entry.second && entry.second->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
        return false;
    }
};
}  // namespace

CRichView::CRichView() = default;
CRichView::~CRichView() = default;

bool CRichView::Create(unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    if (!CRichEditCtrl::Create(style, rect, parent, id))
        return false;
    SetFontTable({g_ExportTextFont, g_ExportTableFont, g_ExportSymbolFont});
    if (QWidget* widget = GetWidget())
        widget->installEventFilter(new AcceleratorsFirst(widget));
    return true;
}

void CRichView::AppendText(const QString& text)
{
    SetSel(-1, 0);
    const bool rich = text.startsWith(u'{');
    const QByteArray bytes = BlockBytes(text, rich);
    CRichConnect().StreamInFromBuffer(*this, (rich ? SF_RTF : SF_TEXT) | SFF_SELECTION, bytes.constData(),
                                      int32_t(bytes.size()));
}

void CRichView::SetFormat(const QString& face, int twips, int alignment)
{
    SetSelectionCharFormat(face, twips, kBlack);
    SetParaAlignment(alignment);
}

void CRichView::AppendBlock(const QString& text, const QString& face, int twips, int alignment, long formatStart,
                            const QList<int>& tabStops)
{
    long start = 0, end = 0;
    GetSel(start, end);
    AppendText(text);
    SetSel(formatStart < 0 ? start : formatStart, -1);
    SetFormat(face, twips, alignment);
    if (!tabStops.isEmpty())
        SetParaTabStops(tabStops);
    const long length = GetTextLength();
    SetSel(length, -1);
}

QString CRichView::PathWithExtension(const QString& chosen, bool plainText)
{
    if (QFileInfo(chosen).fileName().contains(u'.'))
        return chosen;
    return chosen + (plainText ? QStringLiteral(".txt") : QStringLiteral(".rtf"));
}

bool CRichView::IsRtfFile(const QString& path)
{
    // Only a plain file is looked into: reading a pipe or a device would wait for a writer.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kRtfSignature.size()) == kRtfSignature;
}

bool CRichView::SaveFile()
{
    return StreamWithFileDialog(false, [this](int format, const QString& path) {
        return CRichConnect().StreamOutToFile(*this, format, path) == 0;
    });
}

bool CRichView::LoadFile()
{
    return StreamWithFileDialog(true, [this](int format, const QString& path) {
        return CRichConnect().StreamInFromFile(*this, format, path) >= 0;
    });
}

bool CRichView::StreamWithFileDialog(bool open, const std::function<bool(int format, const QString& path)>& stream)
{
    // The dialog may change the working folder; it is put back whatever the user does.
    const QString folder = QDir::currentPath();
    CFileDialog dialog(open, QString(), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       QString::fromLatin1(kFileFilter), this);
    bool done = false;
    if (dialog.DoModal() == IDOK) {
        bool plain = dialog.GetFilterIndex() == kTextFilter;
        const QString path = PathWithExtension(dialog.GetPathName(), plain);
        // A file is read as what it holds, whichever filter it was chosen with; only one named
        // as rich text is taken at its word, and refused when it is not.
        const QFileInfo info(path);
        if (open && info.isFile() && info.suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) != 0)
            plain = !IsRtfFile(path);
        long start = 0, end = 0;
        GetSel(start, end);
        // A saved text file is read by other programs, which lack the symbol font.
        const int plainFormat = open ? SF_TEXT : SF_TEXT | SF_UNICODE;
        const int format = (plain ? plainFormat : SF_RTF) | (start != end ? SFF_SELECTION : 0);
        done = stream(format, path);
        if (!done)
            AfxMessageBox(CRichConnect::LastError(), MB_OK | MB_ICONEXCLAMATION);
        else if (!CRichConnect::LastNotice().isEmpty())
            AfxMessageBox(CRichConnect::LastNotice(), MB_OK | MB_ICONINFORMATION);
    }
    QDir::setCurrent(folder);
    return done;
}
