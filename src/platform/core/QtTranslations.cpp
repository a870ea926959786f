#include "platform/core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt's file dialog that Qt's own Spanish translations miss (their context was renamed
// after the translations were made): the kinds of the entries in its list.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !source)
            return QString();
        static const struct
        {
            const char* english;
            const char* spanish;
        } kTexts[] = {
            {"Folder", "Carpeta"},
            {"File Folder", "Carpeta de archivos"},
            {"Drive", "Unidad"},
            {"Shortcut", "Acceso directo"},
            {"Unknown", "Desconocido"},
        };
        for (const auto& text : kTexts) {
            if (qstrcmp(source, text.english) == 0)
                return QString::fromUtf8(text.spanish);
        }
        return QString();
    }
};

}  // namespace

bool InstallQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt translations: qtbase_es not found in %s",
                 qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed last, so asked first; it answers only what the other one lacks.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    installed = translator;
    return true;
}
