// The place chooser over a small atlas: which names end at once, which show the list, which say
// that nothing was found, what OK, double click and Cancel give, and an unreadable atlas.
#include "FixtureAtlas.h"

#include "input/AtlasPath.h"
#include "input/InputIds.h"
#include "input/PlaceList.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace FixturePlace;

QPushButton* Button(CPlaceList& dialog, UINT id)
{
    return dialog.GetDlgItemAs<QPushButton>(id);
}

class PlaceListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.Open(CreateFixtureAtlas(dir.path()));
    }

    QTemporaryDir dir;
    CDaoDatabase db;
};

TEST_F(PlaceListTest, ExactMatchEndsAtOnceOthersAreShownOrNotFound)
{
    struct Case
    {
        const char* typed;
        bool shown;       // the dialog is run (the script then picks row 0 with OK)
        bool notFound;    // message 91
        int result;
        int place;
        int rows;
    };
    const Case cases[] = {
        {"L'Aquila", false, false, IDOK, kAquila, 1},
        {"AVILA BEACH", false, false, IDOK, kAvilaBeach, 1},
        {"Ceu", true, false, IDOK, kCeuta, 1},  // one row, but through the prefix
        {"ávila", true, false, IDOK, kAvila, 2},
        {"Madrid", true, false, IDOK, kMadridSpain, 3},
        {"Zzzq", false, true, IDCANCEL, -1, 0},
        {"Ma", false, true, IDCANCEL, -1, 0},
        {"50%", false, true, IDCANCEL, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CPlaceList dialog(&db);
        ScriptedModal script;
        if (c.shown) {
            script.Then([&](const ModalRequest& r) {
                EXPECT_EQ(r.kind, ModalKind::Dialog);
                EXPECT_EQ(r.id, int(CPlaceList::IDD));
                EXPECT_EQ(dialog.GetList().GetItemCount(), c.rows);
                EXPECT_FALSE(Button(dialog, IDOK)->isEnabled());
                dialog.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                EXPECT_TRUE(Button(dialog, IDOK)->isEnabled());
                return ModalAnswer(IDOK);
            });
        }
        if (c.notFound)
            script.Then(IDOK);
        EXPECT_EQ(dialog.FindPlace(QString::fromUtf8(c.typed)), c.result);
        EXPECT_EQ(dialog.GetSelectedPlace(), c.place);
        EXPECT_EQ(dialog.GetRowCount(), c.rows);
        ASSERT_EQ(script.Asked().size(), c.shown || c.notFound ? 1u : 0u);
        if (c.notFound) {
            EXPECT_EQ(script.Asked()[0].kind, ModalKind::MessageBox);
            EXPECT_EQ(script.Asked()[0].text, LoadString(InputIds::kStrPlaceNotFound));
        }
    }
}

TEST_F(PlaceListTest, LongitudesReadEastAndWestInSpanish)
{
    CPlaceList dialog(&db);
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        CListCtrl& list = dialog.GetList();
        EXPECT_EQ(list.GetItemText(0, 0), "L'Aquila");
        EXPECT_EQ(list.GetItemText(0, 2), "013E24");
        EXPECT_EQ(list.GetItemText(0, 3), "42N21");
        return ModalAnswer(IDCANCEL);
    });
    dialog.FindPlace(QStringLiteral("L'Aq"));
    ASSERT_EQ(script.Asked().size(), 1u);
    // The atlas keeps its own letters.
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT Laengengrad FROM Orte WHERE OrtsNummer = ?"), {kAquila});
    EXPECT_EQ(rs.GetFieldValue(0).toString(), "013O24");
}

TEST_F(PlaceListTest, ListTextsOkFollowsTheSelectionDoubleClickAndCancel)
{
    CPlaceList dialog(&db);
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        auto* window = static_cast<QDialog*>(r.object);
        EXPECT_EQ(window->windowTitle(), "Seleccionar lugar");
        EXPECT_EQ(Button(dialog, CPlaceList::IDC_CANCEL_BUTTON)->text(), "Cancelar");
        CListCtrl& list = dialog.GetList();
        const QStringList headings = {list.GetColumnHeading(0), list.GetColumnHeading(1), list.GetColumnHeading(2),
                                      list.GetColumnHeading(3)};
        EXPECT_EQ(headings, QStringList({"Lugar:", QString::fromUtf8("País"), "Longitud:", "Latitud:"}));
        EXPECT_EQ(list.GetColumnWidth(0), 200);
        EXPECT_EQ(list.GetColumnWidth(3), 60);
        // The places named as typed first, each group ordered by the longitude text.
        EXPECT_EQ(list.GetItemText(1, 0), "Madrid");
        EXPECT_EQ(list.GetItemText(1, 1), "Colombia");
        EXPECT_EQ(list.GetItemText(1, 2), "074O16") << "west reads Oeste";
        EXPECT_EQ(list.GetItemText(1, 3), "04N44");
        EXPECT_EQ(list.GetItemText(2, 0), "Madrid Centro");

        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(dialog.GetSelectedRow(), 1);
        list.SetItemState(1, 0, LVIS_SELECTED);
        EXPECT_EQ(dialog.GetSelectedRow(), -1);
        EXPECT_FALSE(Button(dialog, IDOK)->isEnabled());

        window->show();
        QTreeWidget* tree = list.GetTree();
        const QPoint at = tree->visualItemRect(tree->topLevelItem(2)).center();
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                            std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, QPointF(at), QPointF(tree->viewport()->mapToGlobal(at)), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(tree->viewport(), &event);
        }
        EXPECT_EQ(dialog.GetSelectedRow(), 2);
        // The OK is posted: it ends the dialog once the events run.
        QApplication::processEvents();
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(dialog.FindPlace("Madrid"), IDOK);
    EXPECT_EQ(dialog.GetSelectedPlace(), kMadridCentro);

    // A selection and then the dialog's own Cancel button: no place.
    script.Then([&](const ModalRequest&) {
        dialog.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Button(dialog, CPlaceList::IDC_CANCEL_BUTTON)->click();
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(dialog.FindPlace("Madrid"), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedPlace(), -1);

    // OK without a selection leaves the dialog open; closing it gives no place.
    script.Then(IDOK);
    EXPECT_EQ(dialog.FindPlace("Madrid"), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedPlace(), -1);
}

// The list has the keyboard: the first Down chooses the row with the focus mark (the first row),
// the next one moves on, and OK follows.
TEST_F(PlaceListTest, DownKeyChoosesTheFirstRowThenMovesOn)
{
    CPlaceList dialog(&db);
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        QTreeWidget* tree = dialog.GetList().GetTree();
        EXPECT_EQ(static_cast<QWidget*>(tree), static_cast<QDialog*>(dialog.GetWidget())->focusWidget());
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(marked ? "focus mark on the first row" : "no focus mark");
            dialog.GetList().SetItemState(0, 0, LVIS_SELECTED);
            // Taking the focus puts the mark on the first row without choosing it.
            tree->setCurrentItem(marked ? tree->topLevelItem(0) : nullptr, 0, QItemSelectionModel::Clear);
            QTest::keyClick(tree, Qt::Key_Down);
            EXPECT_EQ(dialog.GetSelectedRow(), 0);
            EXPECT_TRUE(Button(dialog, IDOK)->isEnabled());
            QTest::keyClick(tree, Qt::Key_Down);
            EXPECT_EQ(dialog.GetSelectedRow(), 1);
        }
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(dialog.FindPlace("Madrid"), IDOK);
}

// A missing or damaged atlas: a message that names the file, and Cancel.
TEST(PlaceListAtlas, UnreadableAtlasGivesAMessageAndCancel)
{
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "damaged" : "missing");
        TempHome home;
        const QString shared = Folders::SharedFolder();
        if (present) {
            ASSERT_TRUE(QDir().mkpath(shared));
            QFile file(shared + Folders::kAtlasFileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        const QString path = GetAtlasPath();
        EXPECT_EQ(path.endsWith(Folders::kAtlasFileName), present);
        CPlaceList dialog(nullptr);
        ScriptedModal script;
        script.Then(IDOK);
        EXPECT_EQ(dialog.FindPlace("Madrid"), IDCANCEL);
        EXPECT_EQ(dialog.GetSelectedPlace(), -1);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].kind, ModalKind::MessageBox);
        EXPECT_TRUE(script.Asked()[0].text.contains(path)) << script.Asked()[0].text.toStdString();
        EXPECT_TRUE(script.Asked()[0].text.startsWith("No se puede leer el atlas"));
    }
    // A database that fails under the query is reported the same way.
    QTemporaryDir dir;
    const QString broken = dir.filePath("wbroken.mdb");
    CDaoDatabase db;
    db.Create(broken);
    CPlaceList dialog(&db);
    ScriptedModal script;
    script.Then(IDOK);
    EXPECT_EQ(dialog.FindPlace("Madrid"), IDCANCEL);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.contains(broken));
}

// The generated atlas: "San" alone or followed by more words, in longitude-text order.
TEST(PlaceListAtlas, SanOverTheRealAtlas)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"), false, true);
    CPlaceList dialog(&db);
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        CListCtrl& list = dialog.GetList();
        EXPECT_EQ(list.GetItemCount(), 3137);
        // The places named just "San" first, then the longer names; each group by longitude.
        const auto exact = [&](int row) { return FoldPlaceName(list.GetItemText(row, 0)) == QLatin1String("san"); };
        int longer = 0;
        while (longer < list.GetItemCount() && exact(longer))
            ++longer;
        EXPECT_GT(longer, 0);
        for (int row = 1; row < list.GetItemCount(); ++row) {
            if (row > longer && exact(row))
                ADD_FAILURE() << "row " << row << " named as typed after the longer names";
            if (row != longer && list.GetItemText(row - 1, 2) > list.GetItemText(row, 2))
                ADD_FAILURE() << "row " << row << " out of longitude order";
        }
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(dialog.FindPlace("San"), IDCANCEL);
    EXPECT_EQ(dialog.GetQueriesTried(), QStringList({"San"}));
}

}  // namespace
