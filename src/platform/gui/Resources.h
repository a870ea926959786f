#pragma once

#include "platform/gui/WinTypes.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Menus, accelerators and toolbar strips, kept as readable text files under the resource root
// (":/" in the program, a fixture folder in tests):
//   menus/<id>.menu      one item a line; "popup <text>" opens a submenu holding the lines
//                        indented deeper below it, "<command id> <text>" is an item, "-" a
//                        separator; texts keep '&' and "\t" before the shortcut shown
//   accel.txt            "<command id> <key>" per line, Qt's portable key names ("Ctrl+U", "F2")
//   toolbars/<id>.toolbar  "bitmap <id>", "hot <id>", "size <w> <h>", "mask <rrggbb>" and
//                        "buttons <id> <id> ...": image i of the strip belongs to button i
//   bitmaps/<id>.png     the strips and other pictures
// '#' starts a comment line everywhere.

struct MenuItemResource
{
    UINT id = 0;  // 0 for separators and popups
    QString text;
    bool separator = false;
    bool popup = false;
    std::vector<MenuItemResource> items;
};

struct MenuResource
{
    UINT id = 0;
    std::vector<MenuItemResource> items;  // the top-level entries (usually popups)
};

struct ToolBarResource
{
    UINT id = 0;
    UINT bitmap = 0;
    UINT hotBitmap = 0;
    int imageWidth = 16;
    int imageHeight = 16;
    QRgb maskColour = qRgb(0xC0, 0xC0, 0xC0);
    std::vector<UINT> buttons;
};

namespace Resources {

void SetRoot(const QString& root);
QString Root();

std::optional<MenuResource> ParseMenu(UINT id, const QString& text, QString* error = nullptr);
std::optional<MenuResource> LoadMenu(UINT id);

std::map<UINT, QList<QKeySequence>> ParseAccelerators(const QString& text);
std::map<UINT, QList<QKeySequence>> LoadAccelerators();

std::optional<ToolBarResource> ParseToolBar(UINT id, const QString& text);
std::optional<ToolBarResource> LoadToolBar(UINT id);

// Each picture is decoded once and shared by every caller after that (from any thread).
QImage LoadBitmap(UINT id);
// Image 'index' of a strip of images of the given width, the mask colour made transparent.
QPixmap StripImage(const QImage& strip, int index, int width, int height, QRgb mask);

}  // namespace Resources
