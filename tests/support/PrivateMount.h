#pragma once

// Small disks for a process of a test's own (a forked child, a started program): a mount namespace
// of the process, entered through a user namespace where it may not mount by itself, in which a
// small in-memory disk covers a folder. Only system calls: it runs between fork and exec too.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace private_mount {

inline bool WriteText(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t length = ssize_t(std::strlen(text));
    const bool written = ::write(fd, text, size_t(length)) == length;
    ::close(fd);
    return written;
}

// The calling process, which must have one thread, gets mounts of its own; false when the system
// allows it no namespace.
inline bool Enter()
{
    const unsigned uid = unsigned(getuid());
    const unsigned gid = unsigned(getgid());
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        char map[64];
        WriteText("/proc/self/setgroups", "deny");
        std::snprintf(map, sizeof map, "%u %u 1", uid, uid);
        if (!WriteText("/proc/self/uid_map", map))
            return false;
        std::snprintf(map, sizeof map, "%u %u 1", gid, gid);
        if (!WriteText("/proc/self/gid_map", map))
            return false;
    }
    // Nothing mounted here reaches the rest of the machine.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// An in-memory disk of `kilobytes` over the folder.
inline bool MountDisk(const char* folder, int kilobytes)
{
    char options[32];
    std::snprintf(options, sizeof options, "size=%dk", kilobytes);
    return mount("tmpfs", folder, "tmpfs", 0, options) == 0;
}

// The disk over the folder becomes read-only.
inline bool MakeReadOnly(const char* folder)
{
    return mount(nullptr, folder, nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace private_mount
