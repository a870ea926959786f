#pragma once

class QWidget;

// Widens a small window whose title its title bar would cut, keeping its controls centred: the
// title is measured in the bold face title bars show (the desktop's or the window's, whichever is
// wider), beside room for the bar's icon and buttons.
void WidenToTitle(QWidget* window);
// The width a window needs for its title so.
int TitleWidth(const QWidget& window);
