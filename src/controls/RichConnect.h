#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class CRichEditCtrl;

// Moves a rich-edit control's contents to and from memory and files through the control's
// stream interface, one transfer at a time. `format` is SF_TEXT or SF_RTF, optionally with
// SFF_SELECTION.
class CRichConnect
{
public:
    // Results of the file operations.
    static constexpr int kNoFileObject = -1;
    static constexpr int kCannotOpen = -2;
    // The file was opened but not all of it was written; the previous file is kept.
    static constexpr int kCannotWrite = -3;
    // Refused before the control was touched: larger than it takes, or not a text of the format.
    static constexpr int kTooLarge = -4;
    static constexpr int kNotText = -5;

    virtual ~CRichConnect() = default;

    // Exactly `length` bytes are offered; returns the characters the control read.
    long StreamInFromBuffer(CRichEditCtrl& control, int format, const char* buffer, int32_t length);
    // At most `capacity` bytes are stored, without a terminating zero; `written` gets their
    // number. Returns the characters the control wrote.
    long StreamOutToBuffer(CRichEditCtrl& control, int format, char* buffer, int32_t capacity, int32_t& written);
    // The bytes read, or kNoFileObject / kCannotOpen / kTooLarge / kNotText (the control is then
    // left as it was). The size is checked before anything is read; the file is read in chunks.
    int32_t StreamInFromFile(CRichEditCtrl& control, int format, const QString& path);
    // 0, or kNoFileObject / kCannotOpen / kCannotWrite. The file is replaced only once the whole
    // text is written.
    int32_t StreamOutToFile(CRichEditCtrl& control, int format, const QString& path);

    // Why the last file operation failed, in Spanish; empty after a success.
    static QString LastError();
    // What the user should know of a load that succeeded (its long lines were broken), in
    // Spanish; empty otherwise.
    static QString LastNotice();
};
