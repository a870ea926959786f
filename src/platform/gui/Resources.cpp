/*
 * Reads menus, accelerators, tool bars and bitmaps from files below one root folder. The text
 * loaders build a path, read the file and pass its content to a matching Parse function, which
 * works on the string alone and needs no file. Text is read anew at each call, while loaded
 * bitmaps stay in a map shared between threads under a mutex.
 */
#include "platform/gui/Resources.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

#include <map>
#include <mutex>

namespace {

// Qt's embedded resources until SetRoot changes it. It must end in a slash, as relative paths are
// appended directly.
QString g_root = QStringLiteral(":/");

std::mutex g_bitmapMutex;
std::map<QString, QImage> g_bitmaps;

QString ReadText(const QString& relative)
{
    QFile file(Resources::Root() + relative);
    // A file that cannot be opened looks like an empty one; the menu and tool bar loaders take
    // both as absent.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

int Indent(const QString& line)
{
    int n = 0;
    // A tab counts as 4 columns, so a tab and two spaces make 6.
    while (n < line.size() && (line[n] == QLatin1Char(' ') || line[n] == QLatin1Char('\t')))
        n += line[n] == QLatin1Char('\t') ? 4 : 1;
    return n;
}

QString Unescape(QString text)
{
    // The files spell a tab as a backslash and a t; here it becomes the real character.
    return text.replace(QLatin1String("\\t"), QLatin1String("\t"));
}

}  // namespace

namespace Resources {

void SetRoot(const QString& root)
{
    g_root = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

QString Root()
{
    return g_root;
}

std::optional<MenuResource> ParseMenu(UINT id, const QString& text, QString* error)
{
    MenuResource menu{id, {}};
    // Open item lists, each with the indentation of the line that opened it and of its items.
    struct Level
    {
        std::vector<MenuItemResource>* items;
        int ownerIndent;
        int itemIndent;
    };
    // The owner indentation of -1 lies left of any line, so the outermost list is never closed. An
    // item indentation of -1 means that the first line in the list will set it.
    std::vector<Level> stack{{&menu.items, -1, -1}};
    int lineNo = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int indent = Indent(raw);
        // Closes the lists whose opening line is not left of this one. After a popup at 0 with
        // items at 4, a line at 0 closes the list, while one at 2 stays inside it and is rejected
        // because it is not at 4.
        while (stack.size() > 1 && indent <= stack.back().ownerIndent)
            stack.pop_back();
        if (stack.back().itemIndent < 0)
            stack.back().itemIndent = indent;
        else if (indent != stack.back().itemIndent) {
            if (error)
                *error = QStringLiteral("line %1: unexpected indentation").arg(lineNo);
            return std::nullopt;
        }
        auto& items = *stack.back().items;
        MenuItemResource item;
        if (line == QLatin1String("-")) {
            item.separator = true;
            items.push_back(item);
        } else if (line.startsWith(QLatin1String("popup "))) {
            item.popup = true;
            item.text = Unescape(line.mid(6).trimmed());
            items.push_back(item);
            // The pointer goes into the parent's vector, which would move its elements when it
            // grows. The parent gets a new item only after this level has been popped, so the
            // pointer is not used after such a move.
            stack.push_back(Level{&items.back().items, indent, -1});
        } else {
            bool ok = false;
            const int space = line.indexOf(QLatin1Char(' '));
            // Without a space, left(-1) gives the whole line; the check on space below rejects it
            // even if it is a number.
            item.id = line.left(space).toUInt(&ok);
            if (!ok || space < 0) {
                if (error)
                    *error = QStringLiteral("line %1: expected a command id and a text").arg(lineNo);
                return std::nullopt;
            }
            item.text = Unescape(line.mid(space + 1).trimmed());
            items.push_back(item);
        }
    }
    return menu;
}

std::optional<MenuResource> LoadMenu(UINT id)
{
    const QString text = ReadText(QStringLiteral("menus/%1.menu").arg(id));
    if (text.isEmpty())
        return std::nullopt;
    QString error;
    auto menu = ParseMenu(id, text, &error);
    if (!menu)
        qWarning() << "menu" << id << error;
    return menu;
}

std::map<UINT, QList<QKeySequence>> ParseAccelerators(const QString& text)
{
    std::map<UINT, QList<QKeySequence>> table;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int space = line.indexOf(QLatin1Char(' '));
        bool ok = false;
        const UINT id = line.left(space).toUInt(&ok);
        const QKeySequence key = QKeySequence::fromString(line.mid(space + 1).trimmed(), QKeySequence::PortableText);
        // Unlike a menu, where one bad line rejects everything, the table only loses the line in
        // question.
        if (!ok || space < 0 || key.isEmpty()) {
            qWarning() << "accelerator line not understood:" << line;
            continue;
        }
        // Several lines with the same id add up to several keys for one command.
        table[id].append(key);
    }
    return table;
}

std::map<UINT, QList<QKeySequence>> LoadAccelerators()
{
    return ParseAccelerators(ReadText(QStringLiteral("accel.txt")));
}

std::optional<ToolBarResource> ParseToolBar(UINT id, const QString& text)
{
    ToolBarResource bar;
    bar.id = id;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The line is not empty after trimming, so there is a first word. Lines may come in any
        // order, and an unknown keyword or a wrong number of words rejects the bar. A mask is
        // hexadecimal and made opaque: C0C0C0 becomes 0xFFC0C0C0.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& key = words.front();
        if (key == QLatin1String("bitmap") && words.size() == 2)
            bar.bitmap = words[1].toUInt();
        else if (key == QLatin1String("hot") && words.size() == 2)
            bar.hotBitmap = words[1].toUInt();
        else if (key == QLatin1String("size") && words.size() == 3) {
            bar.imageWidth = words[1].toInt();
            bar.imageHeight = words[2].toInt();
        } else if (key == QLatin1String("mask") && words.size() == 2)
            bar.maskColour = 0xFF000000u | words[1].toUInt(nullptr, 16);
        else if (key == QLatin1String("buttons")) {
            // Starts behind the keyword; further "buttons" lines add to the same list.
            for (int i = 1; i < words.size(); ++i)
                bar.buttons.push_back(words[i].toUInt());
        } else {
            qWarning() << "toolbar" << id << "line not understood:" << line;
            return std::nullopt;
        }
    }
    if (bar.imageWidth <= 0 || bar.imageHeight <= 0)
        return std::nullopt;
    return bar;
}

std::optional<ToolBarResource> LoadToolBar(UINT id)
{
    const QString text = ReadText(QStringLiteral("toolbars/%1.toolbar").arg(id));
    return text.isEmpty() ? std::nullopt : ParseToolBar(id, text);
}

QImage LoadBitmap(UINT id)
{
    // The full path is the key, so after a change of root no image of the former root is returned.
    const QString path = Root() + QStringLiteral("bitmaps/%1.png").arg(id);
    {
        // Held for the lookup only, not while the file is decoded. Two threads may load the same
        // image at once; emplace then keeps the first.
        const std::lock_guard lock(g_bitmapMutex);
        if (const auto found = g_bitmaps.find(path); found != g_bitmaps.end())
            return found->second;
    }
    QImage image(path);
    // A failed load is not stored, so the next call tries the file again.
    if (!image.isNull()) {
        const std::lock_guard lock(g_bitmapMutex);
        g_bitmaps.emplace(path, image);
    }
    return image;
}

QPixmap StripImage(const QImage& strip, int index, int width, int height, QRgb mask)
{
    // The whole cell must lie inside the strip: with 16 pixel cells in a width of 64, index 3 ends
    // at 64 and passes, index 4 would end at 80.
    if (strip.isNull() || index < 0 || (index + 1) * width > strip.width())
        return {};
    // The loop below reads each pixel as a 32-bit QRgb and needs an alpha channel to clear, hence
    // the conversion.
    QImage image = strip.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Compares colour without alpha, so a mask given with or without opaque alpha matches
            // alike; 0 is fully transparent.
            if ((row[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                row[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace Resources
