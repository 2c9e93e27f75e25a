#include "session/TrainMinSetting.h"

// Until the settings store is in the build the index lives in memory for the run.
namespace {
int g_order = 0;
}

int TrainMinSetting::Order() { return g_order; }

void TrainMinSetting::Store(int order) { g_order = order; }

void TrainMinSetting::Load() {}

bool TrainMinSetting::Available() { return false; }

void TrainMinSetting::Reset() { g_order = 0; }
