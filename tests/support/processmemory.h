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

// Sets the peak resident size back to the present one, so that a peak read after a step is
// that step's.
inline bool resetPeak()
{
    FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}
