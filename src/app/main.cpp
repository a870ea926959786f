#include "Version.h"

#include <cstdio>

int main()
{
    std::printf("Orvanta %s\n", ORVANTA_VERSION);
    return 0;
}
