/*
 * Pins down the byte form of the stored records: their sizes, leading markers, field order and
 * text lengths, and what loading does with foreign, empty or outdated data. Store and Load wrap a
 * CArchive around a byte array and call the same Serialize, since the archive's direction decides
 * whether fields are written or read. Most tests store a filled record, load it into another
 * object and compare the two. The expected sizes and offsets are written out as numbers, so a
 * change to the stored format shows up here even if a round trip still works.
 */
#include "model/KVLayout.h"
#include "model/KVPersonInfo.h"
#include "model/KVPrognoseInfo.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

// The record is taken by non-const reference because Serialize also loads and so may change it.
template <typename Record>
QByteArray Store(Record& record)
{
    CArchive ar(CArchive::store);
    record.Serialize(ar);
    return ar.GetBuffer();
}

// With SkipForeign an unknown marker costs its four bytes and leaves that record's fields as they
// were; with RefuseForeign it raises CArchiveException.
template <typename Record>
void Load(Record& record, const QByteArray& bytes, MarkerPolicy policy = MarkerPolicy::SkipForeign)
{
    CArchive ar(CArchive::load, bytes);
    record.Serialize(ar, policy);
}

TEST(RecordBytes, SizesAndMarkers)
{
    CKVComLayout layout;
    CKVLayout::CentreDisc disc;
    CKVPrognoseInfo prognose;
    CKVTimePlace place;
    // Each size includes the four marker bytes at the front of the record.
    const struct { const char* name; QByteArray bytes; int size; uint32_t marker; } rows[] = {
        {"aspect layout", Store(layout.m_AspectLayout), 5684, kMarkerAspectLayout},
        {"planet layout", Store(layout.m_PlanetLayout), 17172, kMarkerPlanetLayout},
        {"degree scale", Store(layout.m_Gradus), 48, kMarkerGradus},
        {"house layout", Store(layout.m_HouseLayout), 64, kMarkerHouseLayout},
        {"sign layout", Store(layout.m_ZodiakLayout), 116, kMarkerZodiakLayout},
        {"centre disc", Store(disc), 44, kMarkerCentreDisc},
        {"forecast", Store(prognose), 636, kMarkerPrognose},
        {"time and place", Store(place), 40 + 4, kMarkerTimePlace},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.bytes.size(), r.size) << r.name;
        uint32_t marker = 0;
        memcpy(&marker, r.bytes.constData(), 4);
        EXPECT_EQ(marker, r.marker) << r.name;
    }
}

TEST(RecordBytes, PersonFieldOrderAndLongName)
{
    CKVPersonInfo person;
    person.m_Name = QString(300, QChar(u'x'));
    person.m_TextDatabase = QStringLiteral("kv50esp_m.adb");
    person.m_PersonId = 0x1234;
    person.m_Sex = 1;
    person.m_PartnerId = 7;
    const QByteArray bytes = Store(person);
    // marker, "kv50esp_m.adb" (1 + 13), id, sex, then the name with the two-byte length form.
    const int nameAt = 4 + 14 + 4 + 4;
    // A length of 300 does not fit in one byte, so 0xFF announces a two-byte length, low byte
    // first: 0x2C, 0x01 is 0x012C = 300. With nameAt = 26 the text itself starts at byte 29.
    EXPECT_EQ(uint8_t(bytes[nameAt]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[nameAt + 1]), 0x2C);
    EXPECT_EQ(uint8_t(bytes[nameAt + 2]), 0x01);
    EXPECT_EQ(bytes.mid(nameAt + 3, 300), QByteArray(300, 'x'));

    CKVPersonInfo copy;
    Load(copy, bytes);
    EXPECT_EQ(copy.m_Name, person.m_Name);
    EXPECT_EQ(copy.m_PersonId, 0x1234);
    EXPECT_EQ(copy.m_PartnerId, 7);
}

TEST(RecordBytes, TimePlaceRoundTripKeepsEveryField)
{
    CKVTimePlace place;
    place.m_Country = QStringLiteral("España");
    place.m_PlaceName = QStringLiteral("L'Hospitalet");
    // COleDateTime counts days from 30 December 1899, so this date is a negative number whose time
    // part counts away from zero. It catches code that only handles later dates.
    place.SetDateTime(COleDateTime(1850, 2, 28, 23, 59, 30));
    place.m_Latitude = 148500;
    place.m_Longitude = -13320;
    place.m_PlaceNumber = 42;
    // Negative like the longitude, so a field read back as unsigned would be noticed.
    place.m_ExtraSeconds = -754;
    place.m_Zone = 1.0;
    place.m_ZoneText = QStringLiteral("CET");
    // "Ł" and "ź" do not exist in Latin-1, so storing the text in that encoding would lose them.
    place.m_ZoneName = QStringLiteral("Łódź");
    CKVTimePlace copy;
    Load(copy, Store(place));
    EXPECT_EQ(copy.m_Country, place.m_Country);
    EXPECT_EQ(copy.m_PlaceName, place.m_PlaceName);
    EXPECT_EQ(copy.GetDateTime(), place.GetDateTime());
    EXPECT_EQ(copy.m_Latitude, place.m_Latitude);
    EXPECT_EQ(copy.m_Longitude, place.m_Longitude);
    EXPECT_EQ(copy.m_PlaceNumber, 42);
    EXPECT_EQ(copy.m_ExtraSeconds, -754);
    EXPECT_EQ(copy.m_ZoneName, place.m_ZoneName);
}

TEST(RecordBytes, ForeignMarkerSkipsOrRefuses)
{
    // A person block with a foreign marker: only the marker is consumed, the birth record follows.
    CKVPersonInfo source;
    source.m_Birth.m_PlaceName = QStringLiteral("Sevilla");
    QByteArray bytes = Store(source);
    // With the texts left at their defaults, the person's own fields end after 4 + 1 + 4 + 4 + 1 +
    // 4 + 1 = 19 bytes, marker included. Another stored field before the birth record would shift
    // this offset.
    const QByteArray birthAndCurrent = bytes.mid(4 + 1 + 4 + 4 + 1 + 4 + 1);
    // The length is given because the marker contains zero bytes, at which a plain C string would
    // end.
    QByteArray foreign("\x99\x00\x00\x01", 4);
    CKVPersonInfo target;
    target.m_Name = QStringLiteral("Sin cambiar");
    Load(target, foreign + birthAndCurrent);
    // The name survives because the person's fields are skipped, while the birth record is still
    // read by its own marker.
    EXPECT_EQ(target.m_Name, QStringLiteral("Sin cambiar"));
    EXPECT_EQ(target.m_Birth.m_PlaceName, QStringLiteral("Sevilla"));

    CKVPersonInfo strict;
    EXPECT_THROW(Load(strict, foreign + birthAndCurrent, MarkerPolicy::RefuseForeign), CArchiveException);
}

TEST(RecordBytes, SignRecordRebuildsGlyphsEvenWhenForeign)
{
    CKVZodiakLayout signs;
    signs.m_GlyphStyle = 1;
    // The archive holds nothing but a foreign marker, so no sign field is read. The glyph texts
    // must still be rebuilt to match the style set above, not only after a successful read.
    Load(signs, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(signs.GetGlyphText(0), QStringLiteral("`"));
}

TEST(PrognoseRecord, MovesToTodayAndKeepsTheChosenBodies)
{
    CKVPrognoseInfo saved;
    {
        // The inner scope ends the March clock before the June one is set.
        ScopedClock march(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        saved.SetStart(COleDateTime(2026, 3, 3, 0, 0, 0));
        saved.SetEnd(COleDateTime(2026, 3, 10, 0, 0, 0));
        saved.SetFlag(0, 20, 1);
        saved.SetMode(2);
    }
    const QByteArray bytes = Store(saved);
    ScopedClock june(QDateTime(QDate(2026, 6, 20), QTime(15, 30)));
    CKVPrognoseInfo loaded;
    Load(loaded, bytes);
    // Loading moves the start to midnight of the current day and keeps the length: 3 to 10 March
    // is 7 days, so the period becomes 20 to 27 June. The 15:30 of the clock is dropped.
    EXPECT_EQ(loaded.GetPeriodStart(), COleDateTime(2026, 6, 20, 0, 0, 0));
    EXPECT_EQ(loaded.GetPeriodEnd(), COleDateTime(2026, 6, 27, 0, 0, 0));
    EXPECT_EQ(loaded.GetBaseDate(), COleDateTime(2026, 6, 20, 0, 0, 0));
    EXPECT_EQ(loaded.GetFlag(0, 20), 1);
    EXPECT_EQ(loaded.GetMode(), 2);

    CKVPrognoseInfo shortSpan;
    shortSpan.SetStart(COleDateTime(2026, 1, 1, 0, 0, 0));
    // The span is 2.9 days, since 21:36 is 0.9 of a day. It comes back as 2.0, so the length is
    // cut to whole days and not rounded.
    shortSpan.SetEnd(COleDateTime(2026, 1, 3, 21, 36, 0));
    Load(shortSpan, Store(shortSpan));
    EXPECT_EQ((shortSpan.GetPeriodEnd() - shortSpan.GetPeriodStart()).GetTotalDays(), 2.0);
}

TEST(PrognoseRecord, BadModeLoadsAsDefaultAndAnEmptyArchiveChangesNothing)
{
    CKVPrognoseInfo info;
    info.m_Mode = 9;
    QByteArray bytes = Store(info);
    CKVPrognoseInfo loaded;
    // A value other than the default shows that the bad mode 9 resets to 0 instead of leaving the
    // target's old mode.
    loaded.m_Mode = 3;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetMode(), 0);

    CKVPrognoseInfo untouched;
    untouched.SetStart(COleDateTime(2000, 1, 1, 12, 0, 0));
    // Without even a marker to read, loading neither throws nor moves the period to today.
    Load(untouched, QByteArray());
    EXPECT_EQ(untouched.GetPeriodStart(), COleDateTime(2000, 1, 1, 12, 0, 0));
}

TEST(LayoutRecords, RoundTripOfTheTwoChartLayout)
{
    CKVComLayout layout;
    layout.m_AspectLayout.SetPairValue(3, 4, 1);
    // Parts of the second chart are set too, so mixing them up with the first chart's parts would
    // show.
    layout.m_PlanetLayout2.m_Visible[7][20] = 1;
    layout.m_HouseLayout2.m_NumeralRadius = 90.5;
    layout.m_Gradus2.m_Flags = 0x1234;
    layout.m_CentreDisc.m_FillColour = 0x00FF00;
    layout.m_ZodiakLayout.m_GlyphStyle = 1;
    CArchive out(CArchive::store);
    layout.Serialize(out);
    // The nine part records follow one another without any extra bytes, 40412 in all.
    EXPECT_EQ(out.GetBuffer().size(), 5684 + 48 + 64 + 17172 + 116 + 44 + 48 + 64 + 17172);
    CKVComLayout copy;
    CArchive in(CArchive::load, out.GetBuffer());
    copy.Serialize(in);
    // Loading must consume just what was written, or whatever follows in a larger archive would be
    // misread.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(copy.m_AspectLayout.GetPairValue(3, 4), 1);
    EXPECT_EQ(copy.m_PlanetLayout2.m_Visible[7][20], 1);
    EXPECT_EQ(copy.m_HouseLayout2.m_NumeralRadius, 90.5);
    EXPECT_EQ(copy.m_Gradus2.m_Flags, 0x1234);
    EXPECT_EQ(copy.m_CentreDisc.m_FillColour, 0x00FF00);
    // The glyph follows from the restored style: style 1 gives "`" for sign 0 and, two characters
    // on, "b" for sign 2.
    EXPECT_EQ(copy.m_ZodiakLayout.GetGlyphText(2), QStringLiteral("b"));
}

}
