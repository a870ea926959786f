#pragma once

// The example charts and a reader of the chart-file bytes by the published layout, written apart
// from the model's own readers, for the chart-file tests.
#include "model/ChartFile.h"
#include "model/KVObjects.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

namespace chartfiles {

inline QString Fixture(const char* name)
{
    return QStringLiteral(ORVANTA_FIXTURES "/charts/") + QString::fromUtf8(name);
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline ChartFileResult ReadBytes(const QByteArray& bytes, CKVObjects& model)
{
    CArchive ar(CArchive::load, bytes);
    return CChartFile::Read(ar, model);
}

// Reads the bytes of a chart file by the published layout, without the model's own readers:
// every record's marker and size, the strings' length forms, and where a file may end.
class FormatWalker {
public:
    explicit FormatWalker(const QByteArray& bytes) : m_bytes(bytes) {}

    uint32_t U32()
    {
        uint32_t v = 0;
        Need(4);
        std::memcpy(&v, m_bytes.constData() + m_at, 4);
        m_at += 4;
        return v;
    }
    QByteArray String()
    {
        Need(1);
        qsizetype length = uint8_t(m_bytes[m_at++]);
        if (length == 0xFF) {
            Need(2);
            length = uint8_t(m_bytes[m_at]) | uint8_t(m_bytes[m_at + 1]) << 8;
            m_at += 2;
            EXPECT_LT(length, 0xFFFE) << "the samples hold neither Unicode nor very long strings";
        }
        Need(length);
        const QByteArray text = m_bytes.mid(m_at, length);
        m_at += length;
        return text;
    }
    void Skip(qsizetype n)
    {
        Need(n);
        m_at += n;
    }
    void Marker(uint32_t expected, const char* what)
    {
        const qsizetype at = m_at;
        EXPECT_EQ(U32(), expected) << what << " at byte " << at;
    }
    void Record(uint32_t marker, qsizetype size, const char* what)
    {
        Marker(marker, what);
        Skip(size - 4);
    }
    // 40 bytes of fixed fields with the marker, plus five strings.
    void TimePlace()
    {
        const qsizetype start = m_at;
        qsizetype strings = 0;
        const auto str = [&] { const qsizetype before = m_at; String(); strings += m_at - before; };
        Marker(kMarkerTimePlace, "time and place");
        str();               // country
        Skip(4 + 8);         // date status and days
        Skip(4 + 4);         // latitude, longitude
        str();               // place
        Skip(4 + 4 + 8);     // place number, extra seconds, zone
        str();               // zone text
        str();               // zone name
        EXPECT_EQ(m_at - start - strings, 40);
    }
    QByteArray Person()
    {
        Marker(kMarkerPerson, "person");
        String();            // text database
        Skip(4 + 4);         // id, sex
        const QByteArray name = String();
        Skip(4);             // partner id
        String();            // zone display text
        TimePlace();
        TimePlace();
        return name;
    }
    void Layout(bool twoCharts)
    {
        Record(kMarkerAspectLayout, 5684, "aspect layout");
        Record(kMarkerGradus, 48, "degree scale");
        Record(kMarkerHouseLayout, 64, "house layout");
        Record(kMarkerPlanetLayout, 17172, "planet layout");
        Record(kMarkerZodiakLayout, 116, "sign layout");
        Record(kMarkerCentreDisc, 44, "centre disc");
        if (twoCharts) {
            Record(kMarkerGradus, 48, "chart-2 degree scale");
            Record(kMarkerHouseLayout, 64, "chart-2 house layout");
            Record(kMarkerPlanetLayout, 17172, "chart-2 planet layout");
        }
    }

    qsizetype At() const { return m_at; }

private:
    void Need(qsizetype n)
    {
        if (m_at + n > m_bytes.size())
            throw std::runtime_error("chart file shorter than its records");
    }
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

struct Walked {
    QByteArray name1, name2;
    std::set<qsizetype> validEnds;   // after person 1, after person 2, before the forecast, whole
};

inline Walked Walk(const QByteArray& bytes)
{
    Walked w;
    FormatWalker f(bytes);
    EXPECT_EQ(bytes.left(6), QByteArray("\x05KVD50"));
    f.Skip(6);
    w.name1 = f.Person();
    w.validEnds.insert(f.At());
    w.name2 = f.Person();
    w.validEnds.insert(f.At());
    f.Layout(false);
    f.Layout(true);
    f.Marker(kMarkerModel, "model block");
    f.Skip(12);
    f.String();
    w.validEnds.insert(f.At());
    f.Record(kMarkerPrognose, 636, "forecast");
    EXPECT_EQ(f.At(), bytes.size()) << "a chart file ends with its forecast record";
    w.validEnds.insert(f.At());
    return w;
}

// A model whose every stored part carries a mark, to see that a failed load left it alone.
inline void Mark(CKVObjects& model)
{
    model.GetPersonInfo()->m_Name = QStringLiteral("Sin cambiar");
    model.GetPartnerInfo()->m_Name = QStringLiteral("Pareja sin cambiar");
    model.GetSingleLayout().GetCentreDisc().m_FillColour = 0x123456;
    model.GetTwoChartLayout().GetPlanetLayout2()->m_Visible[6][3] = 7;
    model.GetInfo()->GetPrognoseInfo().m_Mode = 3;
    model.m_StoredText = QStringLiteral("marca");
}

inline void ExpectMarked(CKVObjects& model, const std::string& where)
{
    EXPECT_EQ(model.GetPersonInfo()->m_Name, QStringLiteral("Sin cambiar")) << where;
    EXPECT_EQ(model.GetPartnerInfo()->m_Name, QStringLiteral("Pareja sin cambiar")) << where;
    EXPECT_EQ(model.GetSingleLayout().GetCentreDisc().m_FillColour, 0x123456) << where;
    EXPECT_EQ(model.GetTwoChartLayout().GetPlanetLayout2()->m_Visible[6][3], 7) << where;
    EXPECT_EQ(model.GetInfo()->GetPrognoseInfo().m_Mode, 3) << where;
    EXPECT_EQ(model.m_StoredText, QStringLiteral("marca")) << where;
}

} // namespace chartfiles
