// The start of the program says once that newer shipped texts were kept out of an edition text
// database the user had edited (the staging step leaves NAME.newer beside it), and once that a
// shipped edition the user has an own copy of is newer than the one the copy was made from.
#include "RunningApp.h"

#include "model/IO.h"
#include "platform/core/MessageBoxIds.h"
#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

class NewerTextsNotice : public RunningAppFixture
{
};

TEST_F(NewerTextsNotice, TheStartSaysItOnce)
{
    ASSERT_TRUE(WriteChart(ChartFolder() + QStringLiteral("Perez, Juan.kvd"), QStringLiteral("Pérez, Juan"), 777));
    // A later start (known-chart list and last chart): the finder does not come first.
    g_KnownChartFiles = {ChartFolder() + QStringLiteral("Perez, Juan.kvd")};
    ASSERT_TRUE(CIO::SaveUsersList());
    ASSERT_TRUE(CIO().SaveLastId(777));
    const QString folder = ProgramFolder() + QStringLiteral("Textos/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile notice(folder + QStringLiteral("kv50esp_f.adb.newer"));
    ASSERT_TRUE(notice.open(QIODevice::WriteOnly));
    notice.write("0123abcd\n");
    notice.close();
    // The user's copy was made from another shipped file than the one there now.
    const QString copies = Folders::SharedFolder() + QStringLiteral("Textos/");
    ASSERT_TRUE(QDir().mkpath(copies));
    for (const auto& [path, bytes] : {std::pair{folder + "kv50esp_m.adb", "nuevos"},
                                      std::pair{copies + "kv50esp_m.adb", "míos"},
                                      std::pair{copies + "kv50esp_m.adb.shipped", "anteriores\n"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    {
        ScriptedModal modal;
        modal.Then(IDOK).Then(IDOK);
        StartApp({});
        ASSERT_TRUE(m_started);
        ASSERT_EQ(modal.Asked().size(), 2u);
        const ModalRequest& asked = modal.Asked().front();
        EXPECT_TRUE(asked.text.contains(QStringLiteral("kv50esp_f.adb"))) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Hay textos de interpretación más recientes")));
        const QString copy = modal.Asked()[1].text;
        EXPECT_TRUE(copy.contains(QStringLiteral("kv50esp_m.adb")) && copy.contains(QDir::toNativeSeparators(copies)))
            << copy.toStdString();
        Frame()->OnClose();
        m_app.reset();
    }
    ScriptedModal none;
    StartApp({});
    ASSERT_TRUE(m_started);
    EXPECT_TRUE(none.Asked().empty());
    QFile told(folder + QStringLiteral("kv50esp_f.adb.told"));
    ASSERT_TRUE(told.open(QIODevice::ReadOnly));
    EXPECT_EQ(told.readAll(), "0123abcd\n");
}

} // namespace
