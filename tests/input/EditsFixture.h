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

inline void SendKey(QWidget* edit, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(edit, &event);
}
