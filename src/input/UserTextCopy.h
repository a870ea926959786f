#pragma once

#include <QString>

// The program folder is read-only to the program: the first text the user saves of a shipped text
// database makes the user's own copy of it in the user's text folder, which the chart then reads
// first. Beside the copy, NAME.shipped keeps the hash of the shipped file it was made from, so
// that a newer shipped edition can be told once (TakeNewerEditionNotices).

// The database a text shown from 'database' is saved to: the database itself, or for one of the
// program folder the user's copy, made now when there is none (then *made is true). False with the
// Spanish reason when the copy cannot be made; nothing is left behind then.
bool WritableTextDatabase(const QString& database, QString* target, bool* made, QString* error);
// Removes a copy just made by WritableTextDatabase when nothing could be written into it.
void DiscardUserTextCopy(const QString& copy);
