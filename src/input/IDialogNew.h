#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CWnd;

// The modal new-chart dialog (dialog 393) as its callers see it. For an edit the caller sets the
// person id to a positive id and the value members to the person's data before the run; after OK
// it reads the getters and the plain members.
class IDialogNew
{
public:
    virtual ~IDialogNew() = default;

    // IDOK or another value.
    virtual int DoModal() = 0;

    // "Surname, First name", or the one part given.
    virtual QString GetFullName() const = 0;
    virtual COleDateTime GetBirthDateTime() const = 0;
    virtual QString GetBirthPlace() const = 0;
    virtual QString GetBirthCountry() const = 0;
    // The birth place when no residence was entered.
    virtual QString GetResidencePlace() const = 0;
    virtual QString GetResidenceCountry() const = 0;
    virtual int GetSex() const = 0;
    // The birth place's zone field, then " (", the caption of its zone button and ")".
    virtual QString GetTimeZoneLabel() const = 0;
    virtual double GetBirthTimeZone() const = 0;      // hours, east positive
    virtual double GetResidenceTimeZone() const = 0;
    // Always 0 after OK, whatever was set before the run.
    virtual int GetReservedFlag() const = 0;
    virtual int GetBirthLongitude() const = 0;        // arc seconds, east positive
    virtual int GetBirthLatitude() const = 0;         // arc seconds, north positive
    virtual int GetResidenceLongitude() const = 0;
    virtual int GetResidenceLatitude() const = 0;
    virtual QString GetTextDatabase() const = 0;
    // "Surname First.kvd", else the name followed by ".kvd".
    virtual QString GetFileName() const = 0;
    // The folder chosen in the dialog's folder tree.
    virtual QString GetFolder() const = 0;

    // The CRC-16 of the full name, computed on OK; positive before an edit run.
    int32_t m_PersonId = 0;

    // Values given before an edit run; the place numbers, extra seconds, zone names and zone
    // texts are also read after OK.
    QString m_Name;
    COleDateTime m_BirthDateTime;
    QString m_BirthPlace;
    int32_t m_BirthPlaceNumber = 0;
    double m_BirthZone = 0.0;
    int32_t m_BirthExtraSeconds = 0;
    QString m_BirthCountry;
    QString m_ResidencePlace;
    int32_t m_ResidencePlaceNumber = 0;
    double m_ResidenceZone = 0.0;
    int32_t m_ResidenceExtraSeconds = 0;
    QString m_ResidenceCountry;
    int32_t m_Sex = 0;
    int32_t m_PartnerId = 0;
    int32_t m_BirthLongitude = 0;
    int32_t m_BirthLatitude = 0;
    int32_t m_ResidenceLongitude = 0;
    int32_t m_ResidenceLatitude = 0;
    QString m_TextDatabase;
    QString m_BirthZoneName;
    QString m_BirthZoneText;
    QString m_ResidenceZoneName;
    QString m_ResidenceZoneText;
    // The edited chart's own file; its folder is shown. Empty: the folder of the first known chart
    // with the person id (ids collide, so callers that know the file give it).
    QString m_ChartPath;
    // Set by OK when the user agreed there to replace the chart file of that name.
    bool m_bReplaceAgreed = false;
    // Set by the caller for another run of a new-chart dialog whose chart could not be saved:
    // the run shows what was typed and the folder chosen, still as a new chart.
    bool m_bKeepValues = false;
};

// "El horóscopo ya existe", the file and "¿Desea reemplazarlo?", one to a line.
QString ReplaceChartQuestion(const QString& path);

// Makes the dialogs; the dialog's own module installs itself. With no factory installed there is
// no dialog to run (null).
using DialogNewFactory = std::function<std::unique_ptr<IDialogNew>(CWnd* parent)>;
DialogNewFactory InstallDialogNewFactory(DialogNewFactory factory);
std::unique_ptr<IDialogNew> CreateDialogNew(CWnd* parent);
