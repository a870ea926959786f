#pragma once

#include "platform/gui/RichEditCtrl.h"
#include "texts/IExportPane.h"

#include <QString>

#include <functional>

// The three faces of every export: texts, name tables and glyphs.
inline const QString g_ExportTextFont = QStringLiteral("Times New Roman");
inline const QString g_ExportTableFont = QStringLiteral("Courier New");
inline const QString g_ExportSymbolFont = QStringLiteral("Sigilla99");

// The export pane over the chart view: the writers append their blocks here, the user reads,
// saves and loads.
class CRichView : public CRichEditCtrl, public IExportPane
{
public:
    static constexpr const char* kFileFilter = "Formato RTF (*.rtf)|*.rtf|Archivo de texto (*.txt)|*.txt||";

    CRichView();
    ~CRichView() override;

    bool Create(unsigned style, const QRect& rect, CWnd* parent, UINT id);

    // At the caret, as rich text when the text begins with "{", else as plain text.
    void AppendText(const QString& text);
    // Face, height in twips, black, and the alignment (PFA_LEFT, PFA_CENTER) of the selection.
    void SetFormat(const QString& face, int twips, int alignment);
    // One block of a writer: appended at the caret, formatted from `formatStart` (the block's
    // start when negative) to the end, then the caret to the end. A table's block gives its
    // paragraphs the tab stops of its columns (twips).
    void AppendBlock(const QString& text, const QString& face, int twips, int alignment, long formatStart = -1,
                     const QList<int>& tabStops = {});

    bool SaveFile() override;
    bool LoadFile() override;

    // The chosen name with ".rtf" or ".txt" when it has no extension.
    static QString PathWithExtension(const QString& chosen, bool plainText);
    // True when the file begins as rich text does.
    static bool IsRtfFile(const QString& path);

private:
    // Asks for a file (to open or to save), then streams the whole text or the selection as
    // rich or plain text, as the chosen filter says; a failure is told to the user.
    bool StreamWithFileDialog(bool open, const std::function<bool(int format, const QString& path)>& stream);
};
