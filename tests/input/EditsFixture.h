#pragma once

// A parent window for the masked edits, pinning a locale for the test's duration, counting the
// messages and notifications the edits send it.
#include "input/DateTime.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <span>
#include <string>

class LocaleScope
{
public:
    explicit LocaleScope(const char* name) : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        CDateTime::ResetLocaleProbe();
    }
    ~LocaleScope()
    {
        QLocale::setDefault(m_previous);
        CDateTime::ResetLocaleProbe();
    }

private:
    QLocale m_previous;
};

class EditParent : public CWnd
{
public:
    EditParent()
    {
        Create(nullptr, 0, QRect(0, 0, 240, 40));
        MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) {
            ++changes;
            lastSender = sender;
            lastCode = code;
            return 0;
        });
        MapMessage(29998, [this](WPARAM, LPARAM) {
            ++enterMessages;
            return 0;
        });
    }
    bool OnCommand(UINT id, int code) override
    {
        if (code == EN_CHANGE)
            ++textChanges;
        return CWnd::OnCommand(id, code);
    }

    int changes = 0;
    WPARAM lastSender = 0;
    LPARAM lastCode = -1;
    int enterMessages = 0;
    int textChanges = 0;
};

// A masked edit of its own parent, under a pinned locale, made and initialized as a dialog would.
template <typename Edit>
struct LocaleEdit
{
    LocaleEdit(const char* locale, int width, int id) : scope(locale)
    {
        edit.Create(QRect(0, 0, width, 22), &parent, id);
        edit.Initialize();
    }
    QLineEdit* box() const { return edit.GetLineEdit(); }
    std::string Text() const { return edit.GetWindowText().toStdString(); }

    LocaleScope scope;
    EditParent parent;
    Edit edit;
};

// Types the characters of keys one by one (press and release each).
inline void Type(QWidget* edit, const QString& keys)
{
    for (const QChar c : keys)
        QTest::keyClick(edit, c.toLatin1());
}

// The middle of a character of the box (cursor positions either side of it).
inline QPoint PointAt(QLineEdit* box, int character)
{
    for (int x = 0; x < box->width(); ++x) {
        if (box->cursorPositionAt(QPoint(x, box->height() / 2)) == character)
            return QPoint(x, box->height() / 2);
    }
    return QPoint();
}

inline void SendKey(QWidget* edit, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(edit, &event);
}

// Typing keys into start with the caret at caret gives text and the caret at caretAfter.
struct TypingCase
{
    const char* locale;
    const char* start;
    int caret;
    const char* keys;
    const char* text;
    int caretAfter;
};

// Each case in a fresh Fixture (a LocaleEdit made from the case's locale).
template <typename Fixture>
void ExpectTyping(std::span<const TypingCase> cases)
{
    for (const TypingCase& row : cases) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.start + " +" + row.keys);
        Fixture f(row.locale);
        f.edit.SetWindowText(QString::fromLatin1(row.start));
        f.edit.SetSel(row.caret, row.caret);
        Type(f.box(), QString::fromLatin1(row.keys));
        EXPECT_EQ(f.Text(), row.text);
        EXPECT_EQ(f.edit.GetCaret(), row.caretAfter);
        EXPECT_EQ(f.parent.changes, 0) << "typing alone sends no 7000";
    }
}
