// The start of the program says once that newer shipped texts were kept out of an edition text
// database the user had edited (the staging step leaves NAME.newer beside it).
#include "RunningApp.h"

#include "model/IO.h"
#include "platform/core/MessageBoxIds.h"
#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>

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
    {
        ScriptedModal modal;
        modal.Then(IDOK);
        StartApp({});
        ASSERT_TRUE(m_started);
        ASSERT_EQ(modal.Asked().size(), 1u);
        const ModalRequest& asked = modal.Asked().front();
        EXPECT_TRUE(asked.text.contains(QStringLiteral("kv50esp_f.adb"))) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Hay textos de interpretación más recientes")));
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
