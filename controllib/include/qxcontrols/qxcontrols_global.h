#pragma once

// Only the QxControls classes leave libQxControls.so; everything else stays hidden.
#if defined(QXCONTROLS_BUILD)
#define QXCONTROLS_EXPORT __attribute__((visibility("default")))
#else
#define QXCONTROLS_EXPORT
#endif
