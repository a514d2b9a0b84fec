#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A line of /proc/self/status in KiB ("VmHWM" the peak resident size, "VmRSS" the present
// one); -1 when it cannot be read.
inline long statusKiB(const char *key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':')
            kib = std::strtol(line + n + 1, nullptr, 10);
    }
    std::fclose(f);
    return kib;
}
