#pragma once

#include "platform/core/OleDateTime.h"

#include <QDateTime>
#include <QString>

class CKVTimePlace;
class IAtlas;

// The clock a place keeps at a given instant. The atlas's zone history of the record's place
// number decides; a record without one (or an atlas that does not know it) is read by its zone
// name when that names a region of the time-zone database ("Europe/Madrid"); otherwise the
// record's stored offset holds at every instant.
class CZoneInForce {
public:
    enum class Source { Stored, Atlas, Region };
    struct Reading {
        qint64 offsetSeconds = 0;   // east positive, with the record's extra seconds
        double zoneHours = 0.0;     // the record's zone field: without the extra seconds
        QString code;               // "CEST"; the atlas leaves it empty for a record with extra seconds
        QString gmtText;            // "GMT +02h00m", the extra seconds applied
        Source source = Source::Stored;
    };

    // Both must outlive the object; the atlas may be null.
    CZoneInForce(const CKVTimePlace& record, IAtlas* atlas);

    Reading At(const QDateTime& universal) const;
    // The zone of a wall-clock moment of the place.
    Reading AtLocal(const COleDateTime& local) const;
    // What the place's clock shows at the instant.
    COleDateTime LocalOf(const QDateTime& universal) const;

    // The record's zone fields as the reading gives them: from the atlas the offset, the code as
    // name and the GMT text, as the document's residence update writes them; from the time-zone
    // database the offset and the abbreviation as text, the name staying the region; nothing for
    // the stored offset.
    static void Apply(CKVTimePlace& record, const Reading& reading);

    // A local moment as the instant it stands for at a fixed offset, and back.
    static QDateTime UniversalAt(const COleDateTime& local, qint64 offsetSeconds);
    static COleDateTime LocalAt(const QDateTime& universal, qint64 offsetSeconds);

private:
    bool FromAtlas(const COleDateTime& localGuess, Reading* reading) const;
    Reading Stored() const;

    const CKVTimePlace& m_record;
    IAtlas* m_atlas;
};
