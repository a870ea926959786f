#pragma once

// The sunken frame of the print and export options dialogs as drawn: 4 pixels inside the dialog
// and above its OK button, with a shadow line on each of its four sides (a white edge alone does
// not show on the dialog's light face).
#include "input/OptionsTemplateDlg.h"
#include "platform/gui/FrameworkIds.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

inline ::testing::AssertionResult SunkenFrameReads(const CDialog& dialog)
{
    QWidget* window = dialog.GetWidget();
    const auto* frame = window->findChild<QWidget*>(QString::fromLatin1(COptionsTemplateDlg::kSunkenFrameName));
    if (!frame)
        return ::testing::AssertionFailure() << "no sunken frame";
    // Drawn as the dialog shows it: a grab delivers the sizes the hidden dialog was given.
    const QImage image = window->grab().toImage();
    const QRect r = frame->geometry();
    const QWidget* ok = dialog.GetDlgItem(IDOK);
    const QRect expected(QPoint(4, 4), QPoint(window->width() - 5, ok->y() - 5));
    if (r != expected)
        return ::testing::AssertionFailure() << "frame at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                             << r.height() << ", not " << expected.width() << "x" << expected.height();
    // A shadow pixel in the two outer lines of each side, halfway along it.
    const auto shaded = [&](QPoint a, QPoint b) {
        for (const QPoint p : {a, b})
            if (qGray(image.pixel(p)) < 0xA0)
                return true;
        return false;
    };
    const QPoint mid = r.center();
    const struct
    {
        const char* side;
        QPoint outer;
        QPoint inner;
    } sides[] = {
        {"top", {mid.x(), r.top()}, {mid.x(), r.top() + 1}},
        {"left", {r.left(), mid.y()}, {r.left() + 1, mid.y()}},
        {"bottom", {mid.x(), r.bottom()}, {mid.x(), r.bottom() - 1}},
        {"right", {r.right(), mid.y()}, {r.right() - 1, mid.y()}},
    };
    for (const auto& s : sides)
        if (!shaded(s.outer, s.inner))
            return ::testing::AssertionFailure() << "the frame's " << s.side << " side does not show";
    return ::testing::AssertionSuccess();
}
