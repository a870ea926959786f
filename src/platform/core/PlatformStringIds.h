/*
 * Numbers the failure reasons so that code can hold a reason as an int and leave its wording to
 * the string table. Each value is a lookup key, so changing a number here without moving its table
 * entry would show the wrong text or none.
 */
#pragma once

// String-table entries of the platform layer: the reasons the system gives, in Spanish.
namespace platformids {
inline constexpr int IDS_REASON_DISK_FULL = 40510;
inline constexpr int IDS_REASON_QUOTA = 40511;
inline constexpr int IDS_REASON_FILE_TOO_BIG = 40512;
inline constexpr int IDS_REASON_READ_ONLY = 40513;
inline constexpr int IDS_REASON_NAME_TOO_LONG = 40514;
inline constexpr int IDS_REASON_NO_PERMISSION = 40515;
inline constexpr int IDS_REASON_NOT_FOUND = 40516;
inline constexpr int IDS_REASON_NOT_A_FOLDER = 40517;
inline constexpr int IDS_REASON_IS_A_FOLDER = 40518;
inline constexpr int IDS_REASON_EXISTS = 40519;
inline constexpr int IDS_REASON_LINK_LOOP = 40520;
inline constexpr int IDS_REASON_IO = 40521;
inline constexpr int IDS_REASON_TOO_MANY_OPEN = 40522;
inline constexpr int IDS_REASON_BUSY = 40523;
inline constexpr int IDS_REASON_OTHER_DEVICE = 40524;
inline constexpr int IDS_REASON_NOT_EMPTY = 40525;
inline constexpr int IDS_REASON_NO_MEMORY = 40526;
inline constexpr int IDS_REASON_INVALID = 40527;
// This text has a slot that must be filled in, for example with QString::arg, before it is shown;
// otherwise the reader sees a literal %1.
inline constexpr int IDS_REASON_SYSTEM_ERROR = 40528;          // %1 the error number
// The database reasons start a run of their own at 40530; 40529 is not assigned here.
inline constexpr int IDS_REASON_DATABASE_LOCKED = 40530;
inline constexpr int IDS_REASON_DATABASE_READ_ONLY = 40531;
inline constexpr int IDS_REASON_DATABASE_CANNOT_OPEN = 40532;
inline constexpr int IDS_REASON_NOT_A_DATABASE = 40533;
inline constexpr int IDS_REASON_DATABASE_DAMAGED = 40534;
inline constexpr int IDS_REASON_DATABASE_NO_TABLES = 40535;
inline constexpr int IDS_REASON_DATABASE_ERROR = 40536;        // %1 the engine's code
} // namespace platformids
