// The start-up settings load (every value of the settings keys read once) and a save of the five
// orb tables, on a registry file of realistic size. Prints "registry ms T": the load time.
#include "platform/core/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

// Writes sample values into a registry under a temporary home, times reading them back through one
// reused key, then times writing the orb tables again.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Set before the first key is created, so that the registry is kept in the temporary folder.
    qputenv("ORVANTA_HOME", home.path().toUtf8());
    const QString root = QStringLiteral("Software\\Orvanta\\Orvanta50esp\\");
    const char* orbNames[] = {"RadixOrben", "KompositOrben", "SynastryOrben", "TransitOrben", "SolarOrben"};
    const QByteArray orbs(3256, '\x11');
    {
        // This key lives only in this block, and the timer starts after it, so filling the
        // registry is not timed.
        CRegKey key;
        key.Create(HKEY_CURRENT_USER, root + "Settings");
        for (int i = 0; i < 18; ++i)
            key.SetBinaryValue(QStringLiteral("Value%1").arg(i), QByteArray(4, char(i)));
        key.SetBinaryValue("AspectSettings", QByteArray(5476, '\1'));
        key.Create(HKEY_CURRENT_USER, root + "OrbenTabelle");
        for (const char* name : orbNames)
            key.SetBinaryValue(name, orbs);
    }

    QElapsedTimer timer;
    timer.start();
    std::uint32_t size = 0;
    // Must hold the largest value read, the 5476 bytes of AspectSettings.
    char buffer[8192];
    CRegKey key;
    key.Open(HKEY_CURRENT_USER, root + "Settings", KEY_READ);
    for (int i = 0; i < 18; ++i) {
        // The query takes the buffer's capacity in size and returns the value's length there.
        // Without the reset, a 4-byte value would leave 4 as the capacity for the next read.
        size = sizeof buffer;
        key.QueryBinaryValue(QStringLiteral("Value%1").arg(i), buffer, &size);
    }
    size = sizeof buffer;
    key.QueryBinaryValue("AspectSettings", buffer, &size);
    key.Open(HKEY_CURRENT_USER, root + "OrbenTabelle", KEY_READ);
    for (const char* name : orbNames) {
        size = sizeof buffer;
        key.QueryBinaryValue(name, buffer, &size);
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    // Opened without KEY_READ because this pass writes; the opening counts in the save time.
    key.Open(HKEY_CURRENT_USER, root + "OrbenTabelle");
    for (const char* name : orbNames)
        key.SetBinaryValue(name, orbs);
    const double saveMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("orb tables saved (5 atomic rewrites) in %.2f ms\n", saveMs);
    std::printf("registry ms %.3f\n", loadMs);
    return 0;
}
